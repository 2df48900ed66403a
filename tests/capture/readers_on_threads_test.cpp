// Readers working at once on threads of their own. Each reader has an
// engine context of its own, and only the engine's FreeType lock is shared
// between contexts: readers at work together must not disturb each other,
// so every thread gets, page for page, the words and the bitmap that one
// reader alone gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "capture/reader/document_reader.h"
#include "support/fake_measure.h"
#include "support/page_words.h"
#include "support/test_paths.h"

namespace {

constexpr int kPagesPerDocument = 2;
constexpr float kBitmapZoom = 36;

// What a reader makes of one page: its words with their places, and its
// bitmap's pixels.
struct PageResult {
  std::u16string words;
  std::vector<unsigned char> pixels;
  bool operator==(const PageResult&) const = default;
};

std::u16string WordsWithPlaces(const nsPDFData::CTextPage& page) {
  std::u16string listed;
  for (const nsPDFData::CTextWord* word : testsupport::PageWords(page)) {
    listed += word->text;
    for (const float edge : {word->box.x, word->box.y, word->box.width, word->box.height}) {
      const std::string number = std::to_string(edge);
      listed.append(u" ").append(number.begin(), number.end());
    }
    listed += u'\n';
  }
  return listed;
}

// Each document's first pages, read by a reader of its own.
std::vector<PageResult> ReadDocuments(const std::vector<std::filesystem::path>& documents) {
  std::vector<PageResult> results;
  for (const std::filesystem::path& document : documents) {
    PdfDocumentReader reader;
    reader.settings.measureCallback = testsupport::FakeMeasureText;
    const int pages = reader.OpenDocument(document, testsupport::CorpusUserPassword(document), "");
    for (int page = 1; page <= std::min(pages, kPagesPerDocument); ++page) {
      PageResult result;
      if (const nsPDFData::CTextPage* extracted = reader.ExtractPage(page, false, false, false))
        result.words = WordsWithPlaces(*extracted);
      if (const auto bitmap = reader.RenderPageBitmap(page, kBitmapZoom)) result.pixels = bitmap->bytes;
      results.push_back(std::move(result));
    }
  }
  return results;
}

TEST(ReadersOnThreads, EachThreadGetsWhatOneReaderAloneGets) {
  std::vector<std::filesystem::path> documents = testsupport::CorpusPdfs();
  if (documents.empty()) GTEST_SKIP() << "the corpus is not available";
  documents.resize(std::min<std::size_t>(documents.size(), 8));
  const std::vector<PageResult> alone = ReadDocuments(documents);
  ASSERT_FALSE(alone.empty());
  ASSERT_TRUE(std::any_of(alone.begin(), alone.end(), [](const PageResult& r) { return !r.words.empty(); }));

  constexpr int kThreads = 4;
  std::vector<std::vector<PageResult>> together(kThreads);
  std::atomic<int> ready{0};  // the threads start together
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      together[t] = ReadDocuments(documents);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(together[t].size(), alone.size()) << "thread " << t;
    for (std::size_t i = 0; i < alone.size(); ++i)
      EXPECT_TRUE(together[t][i] == alone[i]) << "thread " << t << ", page result " << i;
  }
}

}  // namespace
