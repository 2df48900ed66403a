// Export B end to end: a generated two-page PDF (a title over a three-column
// list, continued on the second page) is converted as the main window has
// it converted (the page extraction with its analysis passes, then export
// B), and independent readers check the result.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "export/spreadsheet/export_b/styles.h"
#include "export_spreadsheet/export_b/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "support/conversion/file_conversion.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::ConvertFile;
using testsupport::FileConversionRequest;
using namespace sheetmill_test;

namespace {

constexpr char kFirstPage[] =
    "Fruit Price List||\n"
    "Item|Quantity|Price\n"
    "Apples|12|3.5\n"
    "Pears|7|2.25\n"
    "Plums|30|\n";
constexpr char kSecondPage[] =
    "Item|Quantity|Price\n"
    "Figs \"dried\"|007|1.75\n"
    "Dates|5|4.0\n";

class ExportBEndToEndTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
  }

  // Converts the fixture; every page must come through.
  void Convert(const fs::path& output, FileConversionRequest request) {
    request.pdf = testsupport::FixturePath("price_list.pdf");
    request.outputPath = output;
    const auto outcome = ConvertFile(request);
    EXPECT_EQ(outcome.probeResult, 2);
    EXPECT_TRUE(outcome.problems.empty()) << outcome.problems.front().text;
    EXPECT_EQ(outcome.kind, ConversionKind::Done);
  }

  // Two sheets with their relationships make at least ten parts.
  void ExpectWellFormedParts(const fs::path& xlsx) {
    ExpectWellFormedWorkbook(xlsx, dir() / ("parts-" + xlsx.stem().string()), 10);
  }

};

TEST_F(ExportBEndToEndTest, OneSheetPerPage) {
  const fs::path output = dir() / "pages.xlsx";
  FileConversionRequest options;
  options.spreadsheet.oneSheet = false;
  Convert(output, options);
  ExpectWellFormedParts(output);
  EXPECT_EQ(WorkbookValues(output),
            std::string("[Page1]\n") + kFirstPage + "[Page2]\n" + kSecondPage);
}

// Runs of blanks as one blank.
std::string CollapseBlanks(const std::string& text) {
  std::string collapsed;
  for (char c : text) {
    if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') collapsed += c;
  }
  return collapsed;
}

// The first page scanned (a picture and nothing else) and recognised by OCR
// gives the same cells, with the same words, as the page's own text. (The
// recognised boxes are those of the ink, whose gaps are wider than the
// text's own: a wide gap may stand for two blanks.)
TEST_F(ExportBEndToEndTest, AScannedPageRecognisedByOcr) {
  const fs::path output = dir() / "scanned.xlsx";
  FileConversionRequest request;
  request.pdf = testsupport::FixturePath("scanned_price_list.pdf");
  request.outputPath = output;
  request.spreadsheet.oneSheet = false;
  request.ocr = true;
  const auto outcome = ConvertFile(request);
  EXPECT_EQ(outcome.probeResult, 1);
  EXPECT_TRUE(outcome.problems.empty()) << outcome.problems.front().text;
  EXPECT_EQ(outcome.kind, ConversionKind::Done);
  ExpectWellFormedWorkbook(output, dir() / "parts-scanned", 8);
  EXPECT_EQ(CollapseBlanks(WorkbookValues(output)), std::string("[Page1]\n") + kFirstPage);
}

TEST_F(ExportBEndToEndTest, TheWholeDocumentInOneSheetWithKeptFormatting) {
  const fs::path output = dir() / "one.xlsx";
  FileConversionRequest options;
  options.spreadsheet.oneSheet = true;
  options.spreadsheet.keepFormatting = true;
  Convert(output, options);
  ExpectWellFormedParts(output);
  EXPECT_EQ(WorkbookValues(output), std::string("[Sheet1]\n") + kFirstPage + "||\n" + kSecondPage);
  // Cells of plain text carry their look in their style: the bold title and
  // header keep their weight and size, the other cells are regular.
  std::map<std::string, CellLook> looks;
  for (const CellLook& look : WorkbookCellLooks(output)) looks.emplace(look.value, look);
  EXPECT_TRUE(looks["Fruit Price List"].bold);
  EXPECT_EQ(looks["Fruit Price List"].size, 16);
  EXPECT_TRUE(looks["Item"].bold);
  EXPECT_EQ(looks["Item"].size, 11);
  EXPECT_EQ(looks["Item"].colour, "FF000000");
  EXPECT_FALSE(looks["Apples"].bold);
  EXPECT_EQ(looks["Apples"].size, 11);
}

TEST_F(ExportBEndToEndTest, TheCsvOfTheDocumentMatchesItsGoldenFile) {
  const fs::path folder = dir() / "csv";
  FileConversionRequest options;
  options.outputType = kOutputCsv;
  options.spreadsheet.oneSheet = true;
  Convert(folder, options);
  EXPECT_EQ(TreeOf(folder), std::vector<std::string>{"sheet.csv"});
  EXPECT_EQ(ReadText(folder / "sheet.csv"),
            ReadText(testsupport::FixtureSourcePath("golden/export_b_price_list.csv")));
}

// Each run of shared strings as its colour element and its text.
std::vector<std::pair<std::string, std::string>> ColouredRuns(const std::string& sharedStrings) {
  std::vector<std::pair<std::string, std::string>> runs;
  size_t at = 0;
  while ((at = sharedStrings.find("<r>", at)) != std::string::npos) {
    const size_t end = sharedStrings.find("</r>", at);
    const std::string run = sharedStrings.substr(at, end - at);
    const size_t colour = run.find("<color ");
    const size_t text = run.find("<t xml:space=\"preserve\">");
    if (colour != std::string::npos && text != std::string::npos) {
      const size_t textStart = text + std::string("<t xml:space=\"preserve\">").size();
      runs.emplace_back(run.substr(colour, run.find("/>", colour) + 2 - colour),
                        run.substr(textStart, run.find("</t>", textStart) - textStart));
    }
    at = end;
  }
  return runs;
}

// The header of this page is white text on a dark fill; cells have no fill,
// so with kept formatting the header takes the automatic colour and every
// colour written stays readable on white.
TEST_F(ExportBEndToEndTest, WhiteTextOnADarkFillComesOutReadable) {
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  const fs::path output = dir() / "header.xlsx";
  FileConversionRequest request;
  request.pdf = testsupport::CorpusFolder() / "camelot-background_lines_1.pdf";
  request.outputPath = output;
  request.spreadsheet.keepFormatting = true;
  ASSERT_EQ(ConvertFile(request).kind, ConversionKind::Done);
  ExpectWellFormedWorkbook(output, dir() / "parts", 8);
  // A header cell, by its first word (a header of two lines, "Halt
  // stations", is one cell).
  auto isHeaderWord = [](std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    const std::string first = text.substr(0, text.find(' '));
    return first == "State" || first == "Halt" || first == "Date";
  };
  auto expectReadable = [](const std::string& argb) {
    const int rgb = std::stoi(argb.substr(2, 6), nullptr, 16);
    EXPECT_FALSE(IsUnreadableOnWhite(
        {(rgb >> 16) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1}));
  };
  // The looks of plain texts are their cells' styles; the runs of the
  // others are in the shared strings.
  int headerWords = 0;
  for (const CellLook& look : WorkbookCellLooks(output)) {
    SCOPED_TRACE(look.colour + " " + look.value);
    if (isHeaderWord(look.value)) {
      EXPECT_EQ(look.colour, "auto");
      ++headerWords;
    }
    if (look.colour.size() == 8) expectReadable(look.colour);
  }
  for (const auto& [colour, text] : ColouredRuns(ReadText(dir() / "parts" / "xl" / "sharedStrings.xml"))) {
    SCOPED_TRACE(colour + " " + text);
    if (isHeaderWord(text)) {
      EXPECT_EQ(colour, "<color auto=\"1\"/>");
      ++headerWords;
    }
    const std::string opaque = "<color rgb=\"";
    if (colour.starts_with(opaque)) expectReadable(colour.substr(opaque.size(), 8));
  }
  EXPECT_GE(headerWords, 3);
}

}  // namespace
