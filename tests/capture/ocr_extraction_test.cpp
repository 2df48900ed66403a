// The OCR branch of the page extraction with the real OCR engine: a page
// rendered, recognised and built into the page model; a language data
// folder that cannot serve; where the engine's data is looked for. The
// engine is slow under the sanitizers: keep recognitions here few.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "capture/images/jpeg_writer.h"
#include "capture/ocr/ocr_engine.h"
#include "capture/reader/document_reader.h"
#include "model/output_types.h"
#include "platform/folders.h"
#include "support/fake_measure.h"
#include "support/page_words.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

class OcrExtractionTest : public testsupport::TempFolderTest {
 protected:
  // Opens the fixture for an OCR conversion to the output type, without an
  // analysis: the page comes back as recognised.
  void Open(const std::string& fixture, int outputType) {
    reader_.settings.ocrOn = true;
    reader_.settings.outputType = outputType;
    reader_.settings.measureCallback = testsupport::FakeMeasureText;
    ASSERT_EQ(reader_.OpenDocument(testsupport::FixturePath(fixture), "", ""), 1);
  }

  // The files left in the reader's temporary folder.
  std::vector<fs::path> LeftOverFiles() {
    std::vector<fs::path> files;
    if (const auto folder = reader_.TemporaryFolder()) {
      for (const auto& entry : fs::directory_iterator(*folder)) files.push_back(entry.path());
    }
    return files;
  }

  PdfDocumentReader reader_;
};

// Where ocr_total.pdf draws its words in 18-point Helvetica: from each
// glyph's outline box in the font's metrics (the T, l and A rise 0.718 em
// above the baseline at y 72, the digits 0.703, the p falls 0.207 below).
struct DrawnWord {
  std::u16string text;
  float left, top, right, bottom;
};
const DrawnWord kDrawnWords[] = {
    {u"Total", 72.4f, 59.1f, 110.8f, 72.3f},
    {u"1234", 118.8f, 59.3f, 156.5f, 72.3f},
    {u"Apples", 162.3f, 59.1f, 216.4f, 75.7f},
};

TEST_F(OcrExtractionTest, RecognisesTheWordsWhereThePageDrewThem) {
  Open("ocr_total.pdf", kOutputXlsx);
  const CTextPage* page = reader_.ExtractPage(1, false, false, false);
  ASSERT_NE(page, nullptr) << reader_.LastError();
  EXPECT_EQ(reader_.LastError(), "");
  EXPECT_FLOAT_EQ(page->box.width, 612);
  EXPECT_FLOAT_EQ(page->box.height, 792);
  const auto words = testsupport::PageWords(*page);
  ASSERT_EQ(words.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const DrawnWord& drawn = kDrawnWords[i];
    const CTextWord& word = *words[i];
    SCOPED_TRACE(testing::PrintToString(i));
    EXPECT_EQ(word.text, drawn.text);
    EXPECT_NEAR(word.box.x, drawn.left, 2);
    EXPECT_NEAR(word.box.y, drawn.top, 2);
    EXPECT_NEAR(word.box.Right(), drawn.right, 2);
    EXPECT_NEAR(word.box.Bottom(), drawn.bottom, 2);
    EXPECT_GE(word.attributes.size, 17);
    EXPECT_LE(word.attributes.size, 18);
    EXPECT_EQ(word.order, static_cast<int>(i));
    // The engine's line models know no font.
    EXPECT_EQ(word.attributes.fontFamily, u"");
  }
  // The picture is gone and the page names none.
  EXPECT_TRUE(page->imagePath.empty());
  EXPECT_TRUE(LeftOverFiles().empty());
}

TEST_F(OcrExtractionTest, SetsTheWordsOfADocumentInThePrintFontFittedToTheirBoxes) {
  Open("ocr_total.pdf", kOutputDocx);
  const CTextPage* page = reader_.ExtractPage(1, false, false, false);
  ASSERT_NE(page, nullptr) << reader_.LastError();
  const auto words = testsupport::PageWords(*page);
  ASSERT_EQ(words.size(), 3u);
  for (const CTextWord* word : words) {
    SCOPED_TRACE(testing::PrintToString(word->box.width));
    EXPECT_EQ(word->attributes.fontFamily, u"Times New Roman");
    // The largest whole size whose measure still fits the box.
    float width = 0;
    float height = 0;
    testsupport::FakeMeasureText(word->text, u"", word->attributes.size, false, false, width, height);
    EXPECT_LE(width, word->box.width);
    testsupport::FakeMeasureText(word->text, u"", word->attributes.size + 1, false, false, width,
                                 height);
    EXPECT_GT(width, word->box.width);
  }
}

// ocr_figure_columns.pdf: two groups of three columns of figures in
// 12-point Times, one row every 13.8 points from the baseline at y 67.6
// (from the top). The engine's page layout alone reads the column 1-24 as
// one garbled line of vertical text.
struct FigureColumn {
  int first;  // the figure of the column's first row
  int rows;
  float left;  // where its figures begin, in points from the page's left
};
const FigureColumn kFigureColumns[] = {
    {1, 24, 56.8f},   {100, 24, 92.3f},  {200, 24, 127.8f},
    {25, 20, 219.8f}, {124, 20, 255.3f}, {224, 20, 290.8f},
};

TEST_F(OcrExtractionTest, ReadsEveryFigureOfAPageOfNumberColumnsInItsPlace) {
  Open("ocr_figure_columns.pdf", kOutputXlsx);
  const CTextPage* page = reader_.ExtractPage(1, false, false, false);
  ASSERT_NE(page, nullptr) << reader_.LastError();
  std::map<std::u16string, const CTextWord*> found;
  for (const CTextWord* word : testsupport::PageWords(*page)) {
    EXPECT_TRUE(found.emplace(word->text, word).second)
        << "twice: " << testing::PrintToString(word->text);
  }
  std::size_t drawn = 0;
  for (const FigureColumn& column : kFigureColumns) {
    for (int row = 0; row < column.rows; ++row, ++drawn) {
      const std::string figure = std::to_string(column.first + row);
      SCOPED_TRACE(figure);
      const auto word = found.find(std::u16string(figure.begin(), figure.end()));
      ASSERT_TRUE(word != found.end()) << "not read";
      const float baseline = 67.6f + 13.8f * static_cast<float>(row);
      EXPECT_NEAR(word->second->box.x, column.left, 2);
      EXPECT_LT(word->second->box.y, baseline);
      EXPECT_GT(word->second->box.Bottom(), baseline - 1);
    }
  }
  // Nothing else: no garbled reading of a column beside its figures.
  EXPECT_EQ(found.size(), drawn);
}

// The caller's stop request is asked before the render, between the
// engine's steps and for each word it recognises; once it says stop, the
// extraction ends there, gives no page, prints nothing and leaves no file.
TEST_F(OcrExtractionTest, EndsAtTheStopRequestWhereverItComes) {
  const struct {
    int stopAt;  // the question answered with stop; 0: never
    const char* where;
  } cases[] = {
      {1, "before the render"},
      {3, "between the engine's steps"},
      {8, "amid the words"},
      {0, "never"},
  };
  Open("scanned_price_list.pdf", kOutputXlsx);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    int asked = 0;
    reader_.settings.stopRequested = [&asked, stopAt = c.stopAt] {
      return ++asked == stopAt || (stopAt > 0 && asked > stopAt);
    };
    testing::internal::CaptureStdout();
    const CTextPage* page = reader_.ExtractPage(1, false, false, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(LeftOverFiles().empty());
    if (c.stopAt == 0) {
      ASSERT_NE(page, nullptr) << reader_.LastError();
      EXPECT_GT(testsupport::PageWords(*page).size(), 10u);
      // The engine asked as it went through the words.
      EXPECT_GT(asked, 8);
    } else {
      EXPECT_EQ(page, nullptr);
      EXPECT_EQ(reader_.LastError(), kOcrStoppedError);
      // Told to stop, it asks once more at most on its way out.
      EXPECT_LE(asked, c.stopAt + 1);
    }
  }
}

// Language data that cannot serve: the page comes back without text and
// the conversion can go on.
TEST_F(OcrExtractionTest, GivesAnEmptyPageWhenTheLanguageDataCannotBeLoaded) {
  struct Case {
    const char* name;
    const char* dataFile;  // written into tessdata/, or none
    const char* contents;
  } cases[] = {
      {"an empty data folder", nullptr, nullptr},
      {"data that is not language data", "eng.traineddata", "not a model"},
  };
  Open("ocr_total.pdf", kOutputXlsx);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path programFolder = dir() / c.name;
    fs::create_directories(programFolder / "tessdata");
    if (c.dataFile != nullptr) std::ofstream(programFolder / "tessdata" / c.dataFile) << c.contents;
    reader_.settings.ocrDataPath = programFolder;
    testing::internal::CaptureStdout();
    const CTextPage* page = reader_.ExtractPage(1, false, false, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error during processing.\n");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->textObjects.empty());
    EXPECT_TRUE(page->floatingBlocks.empty());
    EXPECT_FLOAT_EQ(page->box.width, 612);
    EXPECT_NE(reader_.LastError().find("cannot load the OCR language data \"eng\""),
              std::string::npos)
        << reader_.LastError();
    EXPECT_TRUE(LeftOverFiles().empty());
  }
}

// A picture taller than the engine takes fails the recognition itself. The
// page is emptied in place, and the engine's scratch files of the second
// try go into the private folder, never into the working folder.
TEST_F(OcrExtractionTest, KeepsTheEnginesScratchFilesInThePrivateFolder) {
  const fs::path scratch = dir() / "scratch";
  const fs::path working = dir() / "working";
  fs::create_directories(scratch);
  fs::create_directories(working);
  OcrRequest request;
  request.imagePath = dir() / "tall.jpg";
  request.outputType = kOutputXlsx;
  request.dataFolder = kSystemOcrDataFolder;
  request.scratchFolder = scratch;
  request.retryConfiguration = dir() / "retry.config";
  std::ofstream(request.retryConfiguration) << "tessedit_char_whitelist 0123456789\n";
  const std::vector<unsigned char> white(20 * 40000 * 3, 255);
  const auto jpeg = EncodeRgbJpeg(white.data(), white.size(), 20, 40000);
  ASSERT_TRUE(jpeg);
  std::ofstream(request.imagePath, std::ios::binary)
      .write(reinterpret_cast<const char*>(jpeg->data()), static_cast<std::streamsize>(jpeg->size()));

  CTextPage page;
  page.box = FloatRect{0, 0, 612, 792};
  page.textObjects.push_back(std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindBlock));
  const fs::path before = fs::current_path();
  fs::current_path(working);
  testing::internal::CaptureStdout();
  std::string error;
  const bool recognised = RecognizePage(request, page, error);
  const std::string printed = testing::internal::GetCapturedStdout();
  fs::current_path(before);

  EXPECT_FALSE(recognised);
  EXPECT_EQ(printed, "Error during processing.\n");
  EXPECT_EQ(error, "the recognition failed");
  EXPECT_TRUE(page.textObjects.empty());
  EXPECT_FLOAT_EQ(page.box.height, 792);
  EXPECT_TRUE(fs::exists(scratch / "failed_vars.txt"));
  EXPECT_TRUE(fs::is_empty(working));
}

TEST_F(OcrExtractionTest, ReadsTheLanguageDataBesideTheProgramWhenThereIsSome) {
  fs::create_directories(dir() / "with" / "tessdata");
  fs::create_directories(dir() / "without");
  EXPECT_EQ(OcrDataFolder(dir() / "with"), dir() / "with" / "tessdata");
  EXPECT_EQ(OcrDataFolder(dir() / "without"), fs::path(kSystemOcrDataFolder));
  const fs::path besideProgram = platform::ProgramFolder() / "tessdata";
  EXPECT_EQ(OcrDataFolder({}),
            fs::is_directory(besideProgram) ? besideProgram : fs::path(kSystemOcrDataFolder));
}

}  // namespace
