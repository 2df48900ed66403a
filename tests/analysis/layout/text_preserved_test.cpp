// No layout loses text: on every model fixture, the characters of the page
// after each layout are those before it, less the duplicated text the
// fixture declares; on every page of the real-world corpus, every word is
// still there or left as a duplicate of text that stays at its place.
#include <gtest/gtest.h>

#include "analysis/layout/page_layout.h"
#include "capture/reader/document_reader.h"
#include "support/model/page_model_summary.h"
#include "support/model/page_model_text.h"
#include "support/model/page_text_record.h"
#include "support/test_paths.h"

namespace {

using Layout = void (*)(nsPDFData::CTextPage&);

const struct {
  const char* name;
  Layout layout;
} kLayoutPasses[] = {
    {"text", LayoutPageForText},
    {"spreadsheet", LayoutPageForSpreadsheet},
    {"ocr-spreadsheet", LayoutOcrPageForSpreadsheet},
    {"ocr-text", LayoutOcrPageForText},
};

TEST(LayoutsKeepTheText, OnEveryModelFixture) {
  const auto fixtures = testsupport::PageModelFixtures();
  ASSERT_GE(fixtures.size(), 7u);
  for (const auto& path : fixtures) {
    for (const auto& layout : kLayoutPasses) {
      SCOPED_TRACE(path.filename().string() + " " + layout.name);
      testsupport::LoadedPageModel model = testsupport::LoadPageModel(path);
      nsPDFData::CTextPage& page = *model.built.page;
      const std::size_t before = testsupport::CountPageCharacters(page);
      layout.layout(page);
      const std::size_t after = testsupport::CountPageCharacters(page);
      const std::size_t dropped = layout.layout == LayoutOcrPageForSpreadsheet
                                      ? model.droppedCharactersOcr
                                      : model.droppedCharacters;
      EXPECT_EQ(after + dropped, before);
    }
  }
}

// The pages as captured (no analysis passes), laid out by each layout.
TEST(LayoutsKeepTheText, OnEveryPageOfTheCorpus) {
  const auto pdfs = testsupport::CorpusPdfs();
  if (pdfs.empty()) GTEST_SKIP() << "the corpus is not available";
  int pagesChecked = 0;
  for (const auto& pdf : pdfs) {
    PdfDocumentReader reader;
    reader.settings.outputType = kOutputXlsx;
    reader.settings.measureCallback = MeasureText;
    const int pages = reader.OpenDocument(pdf, "", "");
    if (pages < 0) continue;  // password-protected
    for (int number = 1; number <= pages; ++number) {
      for (const auto& layout : kLayoutPasses) {
        SCOPED_TRACE(pdf.filename().string() + " page " + std::to_string(number) + " " + layout.name);
        nsPDFData::CTextPage* page = reader.ExtractPage(number, false, false, false);
        ASSERT_NE(page, nullptr) << reader.LastError();
        const testsupport::PageTextRecord record(*page);
        layout.layout(*page);
        for (const std::string& word : record.LostWords(*page)) ADD_FAILURE() << word;
      }
      ++pagesChecked;
    }
  }
  EXPECT_GT(pagesChecked, 30);
}

}  // namespace
