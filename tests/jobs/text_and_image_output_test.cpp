// Plain text and page images end to end, through the task manager with the
// real reader and writer as the main window converts them: generated
// documents, and the text of every page of the real-world corpus against
// the engine's own text extraction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "jobs/writer_dispatch.h"
#include "model/output_types.h"
#include "model/reading_order.h"
#include "model/text_routines.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "support/conversion/file_conversion.h"
#include "support/conversion/test_jpeg.h"
#include "support/disk_full.h"
#include "support/package_checks.h"
#include "support/run_command.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::ConvertFile;
using testsupport::FileConversionRequest;
using testsupport::JpegSize;
using testsupport::TreeOf;

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

std::string Banner(int ordinal) {
  const std::string stars(28, '*');
  return stars + " Page " + std::to_string(ordinal) + stars + "\r\n";
}

std::string ReadBytes(const fs::path& path) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
  return bytes;
}

// Sets TMPDIR for the conversions of one test, and back afterwards.
class TemporaryFolderOverride {
 public:
  explicit TemporaryFolderOverride(const fs::path& folder) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TemporaryFolderOverride() {
    if (old_) {
      setenv("TMPDIR", old_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> old_;
};

class TextAndImageOutputTest : public testsupport::TempFolderTest {
 protected:
  // A TXT conversion of a generated fixture into the test's folder.
  FileConversionRequest TextRequest(const std::string& fixture) {
    FileConversionRequest request;
    request.pdf = testsupport::FixturePath(fixture);
    request.outputFolder = dir();
    request.outputType = kOutputTxt;
    return request;
  }
};

TEST_F(TextAndImageOutputTest, ListedPagesGiveOneTextFileWithBannersAndTheWordsInReadingOrder) {
  FileConversionRequest request = TextRequest("text_four_pages.pdf");
  request.pageRange = u"2,4";
  request.showPageNumbers = true;
  const auto outcome = ConvertFile(request);
  ASSERT_EQ(outcome.kind, ConversionKind::Done);
  EXPECT_EQ(outcome.output, dir() / "text_four_pages.txt");
  // The text layout keeps the column of a page as one paragraph.
  EXPECT_EQ(ReadBytes(outcome.output),
            kByteOrderMark + Banner(1) +
                "Chapter Bravo Bravo rivers run north and Bravo hills stand Closing note Bravo\r\n"
                "\r\n" +
                Banner(2) +
                "Chapter Delta Delta rivers run north and Delta hills stand Closing note Delta\r\n"
                "\r\n");
  EXPECT_EQ(TreeOf(dir()), std::vector<std::string>{"text_four_pages.txt"});
}

TEST_F(TextAndImageOutputTest, AnExponentAfterANumberStaysAWordOfItsOwn) {
  // "24.91" with a raised, smaller "2" at its pen reads "24.91 2", never
  // as the number 24.912; a name cut at its cell's edge stays apart from
  // the next cell's text.
  FileConversionRequest request = TextRequest("words_in_pieces.pdf");
  const auto outcome = ConvertFile(request);
  ASSERT_EQ(outcome.kind, ConversionKind::Done);
  const std::string text = ReadBytes(outcome.output);
  EXPECT_NE(text.find("24.91 2"), std::string::npos) << text;
  EXPECT_EQ(text.find("24.912"), std::string::npos) << text;
  EXPECT_NE(text.find("Elizab 2165"), std::string::npos) << text;
}

// A line of Hebrew words reads from the right; Arabic comes as its letters,
// never its shaped forms.
TEST_F(TextAndImageOutputTest, RightToLeftLinesAreWrittenInReadingOrder) {
  FileConversionRequest request = TextRequest("extract_right_to_left.pdf");
  const auto outcome = ConvertFile(request);
  ASSERT_EQ(outcome.kind, ConversionKind::Done);
  const std::string text = ReadBytes(outcome.output);
  EXPECT_NE(text.find("\u05D0\u05D1 \u05D1\u05D2 \u05D2\u05D0 \u0645\u0644\u0627"), std::string::npos)
      << text;
  const std::u16string wide = Utf8ToWide(text);
  EXPECT_TRUE(std::none_of(wide.begin(), wide.end(),
                           [](char16_t c) { return !ArabicBaseLetters(c).empty(); }));
}

TEST_F(TextAndImageOutputTest, ADocumentWithoutTextEndsAsDoneWithOnlyTheByteOrderMark) {
  FileConversionRequest request = TextRequest("extract_corners.pdf");
  const auto outcome = ConvertFile(request);
  ASSERT_EQ(outcome.kind, ConversionKind::Done);
  EXPECT_EQ(ReadBytes(outcome.output), kByteOrderMark);
}

TEST_F(TextAndImageOutputTest, ListedPagesBecomeJfifImagesNumberedFromOneAndNothingElseIsLeft) {
  const fs::path temporary = dir() / "tmp";
  ASSERT_TRUE(platform::CreateFolder(temporary));
  const fs::path output = dir() / "out";
  ASSERT_TRUE(platform::CreateFolder(output));
  const TemporaryFolderOverride override(temporary);

  FileConversionRequest request;
  request.pdf = testsupport::FixturePath("image_five_pages.pdf");
  request.outputFolder = output;
  request.outputType = kOutputPageImages;
  request.pageRange = u"3,5";
  const auto outcome = ConvertFile(request);
  ASSERT_EQ(outcome.kind, ConversionKind::Done);
  EXPECT_EQ(outcome.output, output / "image_five_pages");
  EXPECT_EQ(TreeOf(output), (std::vector<std::string>{"image_five_pages", "image_five_pages/1.jpeg",
                                                      "image_five_pages/2.jpeg"}));
  for (const char* name : {"1.jpeg", "2.jpeg"}) {
    SCOPED_TRACE(name);
    const std::string jpeg = ReadBytes(outcome.output / name);
    ASSERT_GT(jpeg.size(), 20u);
    EXPECT_EQ(jpeg.substr(0, 4), "\xFF\xD8\xFF\xE0");
    EXPECT_EQ(jpeg.substr(6, 5), std::string("JFIF\0", 5));
    EXPECT_EQ(jpeg.substr(jpeg.size() - 2), "\xFF\xD9");
    // A Letter page at the default 96 dots per inch, as its header says.
    EXPECT_EQ(JpegSize(jpeg), std::make_pair(816, 1056));
    EXPECT_EQ(jpeg[13], 1);  // dots per inch
    EXPECT_EQ(jpeg.substr(14, 4), std::string("\0\x60\0\x60", 4));
  }
  // The renderings, the package folder and the staging folder are gone.
  EXPECT_TRUE(TreeOf(temporary).empty());
  EXPECT_NE(ReadBytes(outcome.output / "1.jpeg"), ReadBytes(outcome.output / "2.jpeg"));
}

TEST_F(TextAndImageOutputTest, DocxWithOcrGoesToTheSameWriterAndNeedsItsTemplate) {
  ConversionTask task;
  task.outputType = kOutputDocx;
  task.ocr = true;
  task.pages = {1};
  ConversionWriters writers;
  OutputWriter& writer = writers.For(task);
  EXPECT_TRUE(writer.Available());
  EXPECT_TRUE(writer.Begin({task, 1, dir() / "out.docx", platform::ProgramFolder(), dir()}));
  writer.Abandon();
  EXPECT_TRUE(TreeOf(dir()).empty());
  EXPECT_FALSE(writer.Begin({task, 1, dir() / "out.docx", dir() / "no-program-here", dir()}));
  EXPECT_EQ(writer.FailureText(),
            "the document could not be written (a missing template, or the disk is full)");
  writer.Abandon();
  EXPECT_TRUE(TreeOf(dir()).empty());
}

// A page of one block, one paragraph and one line of `count` words.
std::unique_ptr<nsPDFData::CTextPage> PageOfWords(int count) {
  auto line = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindLine);
  for (int i = 0; i < count; ++i) {
    line->words.push_back(new nsPDFData::CTextWord());
    line->words.back()->text = u"word";
  }
  auto paragraph = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindParagraph);
  paragraph->children.push_back(std::move(line));
  auto block = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindBlock);
  block->children.push_back(std::move(paragraph));
  auto page = std::make_unique<nsPDFData::CTextPage>();
  page->textObjects.push_back(std::move(block));
  return page;
}

TEST_F(TextAndImageOutputTest, AFullDiskFailsTextAndImagesWithTheirReasonAndLeavesNoFile) {
  ConversionWriters writers;
  ConversionTask task;
  task.pages = {1};

  task.outputType = kOutputTxt;
  OutputWriter& text = writers.For(task);
  ASSERT_TRUE(text.Begin({task, 1, dir() / "out.txt", platform::ProgramFolder(), dir()}));
  {
    const testsupport::FileSizeLimit full(64);
    EXPECT_FALSE(text.AddPage(*PageOfWords(100), 1));  // a page's text goes to the file at once
  }
  EXPECT_EQ(text.FailureText(), "the text file could not be written (the disk may be full)");
  text.Abandon();
  EXPECT_TRUE(TreeOf(dir()).empty());

  task.outputType = kOutputPageImages;
  OutputWriter& images = writers.For(task);
  ASSERT_TRUE(platform::CreateFolder(dir() / "images"));
  ASSERT_TRUE(images.Begin({task, 1, dir() / "images", platform::ProgramFolder(), dir()}));
  auto page = PageOfWords(0);
  page->imagePath = dir() / "render.jpg";
  ASSERT_TRUE(platform::WriteWholeFile(page->imagePath, std::string(1000, 'j')));
  {
    const testsupport::FileSizeLimit full(64);
    EXPECT_FALSE(images.AddPage(*page, 1));
  }
  EXPECT_EQ(images.FailureText(), "a page image could not be written (the disk may be full)");
  images.Abandon();
  EXPECT_EQ(TreeOf(dir()), std::vector<std::string>{"images"});
}

// Each page's text is in the file once the page is added, none of it kept
// until the end; a document abandoned part-way leaves no file, and one
// appended to an existing file gives that file back as it was.
TEST_F(TextAndImageOutputTest, EachPagesTextGoesToTheFileAsItComes) {
  ConversionWriters writers;
  ConversionTask task;
  task.pages = {1, 2, 3};
  task.outputType = kOutputTxt;
  OutputWriter& text = writers.For(task);
  const fs::path output = dir() / "out.txt";
  ASSERT_TRUE(text.Begin({task, 1, output, platform::ProgramFolder(), dir()}));
  ASSERT_TRUE(text.AddPage(*PageOfWords(2), 1));
  const std::string firstPage = ReadBytes(output);
  EXPECT_EQ(firstPage, kByteOrderMark + "word word\r\n\r\n");
  ASSERT_TRUE(text.AddPage(*PageOfWords(1), 2));
  EXPECT_EQ(ReadBytes(output), firstPage + "word\r\n\r\n");
  text.Abandon();
  EXPECT_TRUE(TreeOf(dir()).empty());

  ASSERT_TRUE(platform::WriteWholeFile(output, "kept"));
  ASSERT_TRUE(text.Begin({task, 1, output, platform::ProgramFolder(), dir()}));
  ASSERT_TRUE(text.AddPage(*PageOfWords(3), 1));
  EXPECT_EQ(ReadBytes(output), "keptword word word\r\n\r\n");
  text.Abandon();
  EXPECT_EQ(ReadBytes(output), "kept");

  ASSERT_TRUE(fs::remove(output));
  ASSERT_TRUE(text.Begin({task, 1, output, platform::ProgramFolder(), dir()}));
  ASSERT_TRUE(text.AddPage(*PageOfWords(1), 1));
  ASSERT_TRUE(text.AddPage(*PageOfWords(1), 2));
  ASSERT_TRUE(text.AddPage(*PageOfWords(1), 3));
  ASSERT_TRUE(text.Finish());
  text.Abandon();  // a finished file stays
  EXPECT_EQ(ReadBytes(output), kByteOrderMark + "word\r\n\r\nword\r\n\r\nword\r\n\r\n");
}

// ---- The corpus against the engine's text extraction ---------------------

bool IsBlank(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

std::vector<std::u16string> Words(std::u16string_view text) {
  std::vector<std::u16string> words;
  std::u16string word;
  for (char16_t c : text) {
    if (!IsBlank(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// The characters of the text other than blanks, sorted: the text with
// order and word breaks aside. Arabic presentation forms count as the
// letters they stand for: the engine writes the shaped forms, we the
// letters.
std::u16string Characters(std::u16string_view text) {
  std::u16string characters;
  for (char16_t c : text) {
    if (const std::u16string_view letters = ArabicBaseLetters(c); !letters.empty()) {
      for (char16_t letter : letters) {
        if (!IsBlank(letter)) characters += letter;
      }
    } else if (!IsBlank(c)) {
      characters += c;
    }
  }
  std::sort(characters.begin(), characters.end());
  return characters;
}

// What `a` has beyond `b`, both sorted.
std::u16string Beyond(const std::u16string& a, const std::u16string& b) {
  std::u16string rest;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(rest));
  return rest;
}

// The engine's words that are neither one of ours nor a run of up to eight
// consecutive words of ours written together (where our capture breaks a
// word at a change of font, size or baseline that the engine joins).
std::vector<std::u16string> WordsNotFound(const std::vector<std::u16string>& engine,
                                          const std::vector<std::u16string>& ours) {
  std::unordered_set<std::u16string> runs;
  for (std::size_t first = 0; first < ours.size(); ++first) {
    std::u16string run;
    for (std::size_t last = first; last < ours.size() && last < first + 8; ++last) {
      run += ours[last];
      runs.insert(run);
    }
  }
  std::vector<std::u16string> missing;
  for (const std::u16string& word : engine) {
    if (!runs.contains(word)) missing.push_back(word);
  }
  return missing;
}

// Our text file split at its page banners.
std::vector<std::u16string> PagesOfTextFile(const std::string& bytes) {
  EXPECT_TRUE(bytes.starts_with(kByteOrderMark));
  const std::u16string text = Utf8ToWide(std::string_view(bytes).substr(kByteOrderMark.size()));
  const std::u16string stars(28, u'*');
  std::vector<std::u16string> pages;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(u"\r\n", at);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string_view line(text.data() + at, end - at);
    if (line.starts_with(stars + u" Page ") && line.ends_with(stars)) {
      pages.emplace_back();
    } else if (!pages.empty()) {
      pages.back() += line;
      pages.back() += u'\n';
    }
    at = end + 2;
  }
  return pages;
}

// The engine's text of every page of the document, through `file`.
std::vector<std::u16string> EngineText(const fs::path& pdf, const std::string& password,
                                       const fs::path& file) {
  std::string command = "mutool draw -q -F txt -o " + testsupport::ShellQuote(file);
  if (!password.empty()) command += " -p " + testsupport::ShellQuote(password);
  const auto result = testsupport::RunCommand(command + " " + testsupport::ShellQuote(pdf));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::vector<std::u16string> pages;
  const std::u16string text = Utf8ToWide(ReadBytes(file));
  std::size_t at = 0;
  for (std::size_t end; (end = text.find(u'\f', at)) != std::u16string::npos; at = end + 1) {
    pages.push_back(text.substr(at, end - at));
  }
  return pages;
}

// Where our text of a page differs from the engine's, and why.
struct CorpusException {
  const char* file;
  int page;
  // Text the engine extracts that the page does not show.
  const char* hiddenText;
  // False where the two break the page's text into words in ways that are
  // not runs of each other's words (or the engine's words hold the hidden
  // text).
  bool wordsCompared;
};

const CorpusException kCorpusExceptions[] = {
    // Two control characters drawn with no width and a second copy of the
    // page number, turned, both inside a clip that hides them.
    {"camelot-anticlockwise_table_2.pdf", 1, "\x18\x18 54", false},
    {"camelot-clockwise_table_2.pdf", 1, "\x18\x18 54", false},
    // Right-to-left text: the engine writes each word in drawing order, we
    // in reading order (the same letters, reversed), and the engine Arabic
    // in its shaped forms, we in its letters.
    {"camelot-arabic.pdf", 1, "", false},
    {"tabula-indictb1h_14.pdf", 1, "", false},
    // The bold figures draw their decimal point with a glyph whose text
    // reads " .": the engine writes "11,062 .6", we the figure whole.
    {"camelot-12s0324.pdf", 1, "", false},
    // Turned letters spaced far apart: each tool breaks them into words at
    // other gaps.
    {"camelot-detect_vertical_false.pdf", 1, "", false},
    // The title is drawn four times over itself to look bold; the layout
    // keeps one copy (the title's font encodes its letters as these).
    {"tabula-argentina_diputados_voting_record.pdf", 1,
     "[ÉÇÉÜtuÄx VöÅtÜt wx W|ÑâàtwÉá wx Ät atv|™Ç [ÉÇÉÜtuÄx VöÅtÜt wx W|ÑâàtwÉá wx Ät atv|™Ç "
     "[ÉÇÉÜtuÄx VöÅtÜt wx W|ÑâàtwÉá wx Ät atv|™Ç",
     true},
    // The ends of words cut off by the clip of their table cell.
    {"tabula-schools.pdf", 1, "a", false},
    {"tabula-schools.pdf", 2, "4Jeeehnty", false},
    {"tabula-schools.pdf", 4, "ces", false},
    {"tabula-schools.pdf", 5, "tv", false},
    // A printer's slug at the foot of the page, outside the page's clip.
    {"tabula-twotables.pdf", 1,
     "決算短信 （宝印刷）  2014年05月08日 09時14分 17ページ （Tess 1.40 20131220_01）", false},
};

const CorpusException* ExceptionFor(const std::string& file, int page) {
  for (const CorpusException& exception : kCorpusExceptions) {
    if (exception.file == file && exception.page == page) return &exception;
  }
  return nullptr;
}

std::string Show(const std::vector<std::u16string>& words) {
  std::string shown;
  for (const std::u16string& word : words) shown += "[" + WideToUtf8(word) + "] ";
  return shown;
}

TEST_F(TextAndImageOutputTest, EveryCorpusPageHasTheTextTheEngineExtractsWordForWord) {
  const auto pdfs = testsupport::CorpusPdfs();
  if (pdfs.empty()) GTEST_SKIP() << "the corpus is not available";
  const std::map<std::string, std::string> passwords = {
      {"camelot-health_protected.pdf", "userpass"}, {"tabula-encrypted.pdf", "userpassword"}};
  for (const fs::path& pdf : pdfs) {
    const std::string file = pdf.filename().string();
    SCOPED_TRACE(file);
    FileConversionRequest request;
    request.pdf = pdf;
    request.outputFolder = dir();
    request.outputType = kOutputTxt;
    request.showPageNumbers = true;
    if (const auto found = passwords.find(file); found != passwords.end()) {
      request.password = found->second;
    }
    const auto outcome = ConvertFile(request);
    ASSERT_EQ(outcome.kind, ConversionKind::Done);
    const std::vector<std::u16string> ours = PagesOfTextFile(ReadBytes(outcome.output));
    const std::vector<std::u16string> engine = EngineText(pdf, request.password, dir() / "engine.txt");
    ASSERT_EQ(ours.size(), static_cast<std::size_t>(outcome.probeResult));
    ASSERT_EQ(engine.size(), ours.size());
    for (std::size_t i = 0; i < ours.size(); ++i) {
      const int page = static_cast<int>(i) + 1;
      SCOPED_TRACE("page " + std::to_string(page));
      const CorpusException* exception = ExceptionFor(file, page);
      const std::u16string hidden = Utf8ToWide(exception ? exception->hiddenText : "");
      const std::u16string ourCharacters = Characters(ours[i]);
      const std::u16string engineCharacters = Characters(engine[i]);
      EXPECT_EQ(WideToUtf8(Beyond(ourCharacters, engineCharacters)), "") << "text the engine does not see";
      EXPECT_EQ(WideToUtf8(Beyond(engineCharacters, ourCharacters)), WideToUtf8(Characters(hidden)))
          << "text missing";
      if (exception == nullptr || exception->wordsCompared) {
        EXPECT_EQ(Show(WordsNotFound(Words(engine[i]), Words(ours[i]))), "") << "words missing";
      }
    }
  }
}

}  // namespace
