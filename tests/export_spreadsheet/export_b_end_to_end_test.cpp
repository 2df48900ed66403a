// Export B end to end: a generated two-page PDF (a title over a three-column
// list, continued on the second page) goes through the page extraction with
// its analysis passes and export B, and independent readers check the
// result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_b_checks.h"
#include "package_checks.h"
#include "support/conversion/export_b_conversion.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::ConvertWithExportB;
using testsupport::ExportBOptions;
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
  void Convert(const fs::path& output, const ExportBOptions& options) {
    int pages = 0;
    const auto outcome = ConvertWithExportB(
        testsupport::FixturePath("price_list.pdf"), output, options,
        [&pages](const testsupport::ExportBPageTimes& times) { pages += times.extracted ? 1 : 0; });
    EXPECT_EQ(outcome.openResult, 2);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(outcome.finished);
  }

  // Two sheets with their relationships make at least ten parts.
  void ExpectWellFormedParts(const fs::path& xlsx) {
    ExpectWellFormedWorkbook(xlsx, dir() / ("parts-" + xlsx.stem().string()), 10);
  }

};

TEST_F(ExportBEndToEndTest, OneSheetPerPage) {
  const fs::path output = dir() / "pages.xlsx";
  ExportBOptions options;
  options.oneSheet = false;
  Convert(output, options);
  ExpectWellFormedParts(output);
  EXPECT_EQ(WorkbookValues(output),
            std::string("[Page1]\n") + kFirstPage + "[Page2]\n" + kSecondPage);
}

TEST_F(ExportBEndToEndTest, TheWholeDocumentInOneSheetWithKeptFormatting) {
  const fs::path output = dir() / "one.xlsx";
  ExportBOptions options;
  options.oneSheet = true;
  options.keepFormatting = true;
  Convert(output, options);
  ExpectWellFormedParts(output);
  EXPECT_EQ(WorkbookValues(output), std::string("[Sheet1]\n") + kFirstPage + "||\n" + kSecondPage);
  // The bold header keeps its weight in the shared strings.
  const std::string strings = ReadText(dir() / "parts-one" / "xl" / "sharedStrings.xml");
  EXPECT_NE(strings.find("<b/>"), std::string::npos);
}

TEST_F(ExportBEndToEndTest, TheCsvOfTheDocumentMatchesItsGoldenFile) {
  const fs::path folder = dir() / "csv";
  ExportBOptions options;
  options.outputType = kOutputCsv;
  options.oneSheet = true;
  Convert(folder, options);
  EXPECT_EQ(TreeOf(folder), std::vector<std::string>{"sheet.csv"});
  EXPECT_EQ(ReadText(folder / "sheet.csv"),
            ReadText(testsupport::FixtureSourcePath("golden/export_b_price_list.csv")));
}

}  // namespace
