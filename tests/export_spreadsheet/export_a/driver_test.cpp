// Export A's driver: which writer a file gets, when sheets are written, what
// the finish leaves behind, and what a stopped or failed file does not.
#include "export/spreadsheet/export_a/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_spreadsheet/export_a/checks.h"
#include "export_spreadsheet/export_b/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "model/output_types.h"
#include "model/text_routines.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/zip_writer.h"
#include "support/disk_full.h"
#include "support/fake_measure.h"
#include "support/model/page_model_builder.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;
using namespace sheetmill_test;
using testsupport::PageModelBuilder;

namespace {

class ExportADriverTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ASSERT_TRUE(platform::CreateFolder(work()));
    ASSERT_TRUE(platform::CreateFolder(out()));
  }

  fs::path work() const { return dir() / "work"; }
  fs::path out() const { return dir() / "out"; }

  bool Begin(int outputType, const fs::path& output, bool oneSheet, int pageCount,
             const fs::path& program = platform::ProgramFolder()) {
    return BeginExcelExportA(holder_, pageCount, work(), program, output,
                             testsupport::FakeMeasureText, oneSheet, !oneSheet, false, outputType,
                             true);
  }

  // A page of one line of words.
  nsPDFData::CTextPage& Page(const std::string& text) {
    PageModelBuilder builder;
    builder.Block().Word(WordSpecAt(text, 72, 100));
    pages_.push_back(builder.Finish());
    return *pages_.back().page;
  }

  // The package folder of the current XLSX writer.
  fs::path Package() const { return holder_.xlsxWriter->packageFolder.packageFolder; }
  // The worksheets written so far, wherever they wait: in the output's
  // archive (sheets of a page each) or in the package folder (the one
  // sheet of a whole document).
  std::vector<std::string> Sheets() const {
    CXlsxBorderExport& writer = *holder_.xlsxWriter;
    std::vector<std::string> sheets;
    for (int sheet = 1; sheet <= writer.pageCount; ++sheet) {
      const std::string part = WorksheetPartName(sheet);
      const bool archived = writer.packageFolder.archive &&
                            platform::ZipArchiveHolds(writer.packageFolder.archive->zip(), part);
      if (archived || platform::PathExists(Package() / part))
        sheets.push_back(part.substr(part.rfind('/') + 1));
    }
    return sheets;
  }

  BorderExportHolder holder_;
  std::vector<testsupport::BuiltPage> pages_;
};

TEST_F(ExportADriverTest, TheOutputTypeChoosesTheWriter) {
  ASSERT_TRUE(Begin(kOutputCsv, out() / "csv", true, 1));
  EXPECT_NE(holder_.csvWriter, nullptr);
  EXPECT_EQ(holder_.xlsxWriter, nullptr);
  EXPECT_TRUE(platform::IsFolder(out() / "csv"));
  ASSERT_TRUE(Begin(kOutputXlsx, out() / "a.xlsx", true, 1));
  EXPECT_EQ(holder_.csvWriter, nullptr);
  ASSERT_NE(holder_.xlsxWriter, nullptr);
  EXPECT_TRUE(platform::IsFolder(Package()));
  FreeBorderExportHolder(holder_);
  EXPECT_EQ(holder_.xlsxWriter, nullptr);
}

TEST_F(ExportADriverTest, OneSheetPerPageWritesEachSheetWithItsPage) {
  const fs::path output = out() / "pages.xlsx";
  ASSERT_TRUE(Begin(kOutputXlsx, output, false, 3));
  CXlsxBorderExport& writer = *holder_.xlsxWriter;
  const char* words[] = {"one", "two", "three"};
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(ExportPageA(writer, Page(words[n - 1]), n));
    EXPECT_EQ(Sheets().size(), static_cast<size_t>(n));
    EXPECT_EQ(writer.rowCount, 0);  // the next sheet starts afresh
  }
  // The sheets went straight into the output's archive.
  EXPECT_TRUE(TreeOf(Package() / "xl" / "worksheets" / "_rels").empty());
  ASSERT_TRUE(FinishExcelExportA(writer, u""));
  ExpectWellFormedWorkbook(output, dir() / "parts", 12);
  // Every sheet starts at row 1; only the first is selected.
  const std::string third = ReadText(dir() / "parts" / "xl" / "worksheets" / "sheet3.xml");
  EXPECT_NE(third.find("<row r=\"1\""), std::string::npos);
  EXPECT_EQ(third.find("tabSelected"), std::string::npos);
  EXPECT_EQ(WorkbookValues(output), "[Page1]\none\n[Page2]\ntwo\n[Page3]\nthree\n");
}

TEST_F(ExportADriverTest, OneSheetIsWrittenAtTheLastPageWithItsRowsNumberedOn) {
  const fs::path output = out() / "one.xlsx";
  ASSERT_TRUE(Begin(kOutputXlsx, output, true, 3));
  CXlsxBorderExport& writer = *holder_.xlsxWriter;
  ASSERT_TRUE(ExportPageA(writer, Page("one"), 1));
  ASSERT_TRUE(ExportPageA(writer, Page("12.5"), 2));
  EXPECT_TRUE(Sheets().empty());
  ASSERT_TRUE(ExportPageA(writer, Page("three"), 3));
  EXPECT_EQ(Sheets(), std::vector<std::string>{"sheet1.xml"});
  ASSERT_TRUE(FinishExcelExportA(writer, u""));
  // (openpyxl lists rows up to the last one with a cell: the last spacer
  // row is not among them.)
  EXPECT_EQ(WorkbookValues(output), "[Sheet1]\none\n\n12.5\n\nthree\n");
}

TEST_F(ExportADriverTest, EveryWorkbookHasItsSheetsEvenWhenPagesNeverCame) {
  struct Case {
    bool oneSheet;
    int pageCount;
    int pagesHandedOver;
    const char* values;
  };
  const Case cases[] = {
      {true, 0, 0, "[Sheet1]\n"},
      {false, 0, 0, "[Sheet1]\n"},
      {true, 2, 1, "[Sheet1]\nonly\n"},
      {false, 2, 1, "[Page1]\nonly\n[Page2]\n"},
  };
  int file = 0;
  for (const Case& c : cases) {
    const fs::path output = out() / ("case" + std::to_string(++file) + ".xlsx");
    ASSERT_TRUE(Begin(kOutputXlsx, output, c.oneSheet, c.pageCount));
    for (int n = 1; n <= c.pagesHandedOver; ++n) {
      ASSERT_TRUE(ExportPageA(*holder_.xlsxWriter, Page("only"), n));
    }
    ASSERT_TRUE(FinishExcelExportA(*holder_.xlsxWriter, u""));
    EXPECT_EQ(WorkbookValues(output), c.values) << output;
  }
}

// A page whose table and a tall line the layout took out of the reading
// flow: "Above" at the top, the table lower down, "Below" under it, and a
// tall line at the bottom, the last two floating.
nsPDFData::CTextPage& PageWithFloatingBlocks(std::vector<testsupport::BuiltPage>& pages) {
  PageModelBuilder builder;
  builder.Block().Word(WordSpecAt("Above", 72, 50));
  builder.Block()
      .Table({100, 120}, {72, 122, 172})
      .Cell({.colStart = 1})
      .Word(WordSpecAt("x", 75, 105))
      .Cell({.colStart = 2})
      .Word(WordSpecAt("y", 125, 105));
  builder.Block().Word(WordSpecAt("Below", 72, 300));
  builder.Block().Word(WordSpecAt("Tall", 72, 400));
  pages.push_back(builder.Finish());
  nsPDFData::CTextPage& page = *pages.back().page;
  for (size_t index : {3u, 1u}) {
    auto& block = dynamic_cast<nsPDFData::CTextLine&>(*page.textObjects[index]);
    auto floating = std::make_unique<FloatingBlock>();
    floating->box = block.box;
    floating->block.reset(dynamic_cast<nsPDFData::CTextLine*>(block.children.front().release()));
    page.floatingBlocks.push_back(std::move(floating));
    page.textObjects.erase(page.textObjects.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return page;
}

TEST_F(ExportADriverTest, FloatingTablesAndLinesTakeTheirPlaceByTheirTop) {
  const fs::path output = out() / "floating.xlsx";
  ASSERT_TRUE(Begin(kOutputXlsx, output, true, 1));
  ASSERT_TRUE(ExportPageA(*holder_.xlsxWriter, PageWithFloatingBlocks(pages_), 1));
  ASSERT_TRUE(FinishExcelExportA(*holder_.xlsxWriter, u""));
  EXPECT_EQ(WorkbookValues(output), "[Sheet1]\nAbove|\n|\nx|y\n|\nBelow|\n|\nTall|\n");

  ASSERT_TRUE(Begin(kOutputCsv, out() / "csv", true, 1));
  ExportPageCsvA(*holder_.csvWriter, PageWithFloatingBlocks(pages_));
  EXPECT_EQ(WideToUtf8(holder_.csvWriter->documentText),
            "\"Above\",\n,\n\"x\",\"y\",\n,\n,\n\"Below\",\n,\n\"Tall\",\n,\n");
}

TEST_F(ExportADriverTest, AStoppedFileLeavesNothingBehind) {
  ASSERT_TRUE(Begin(kOutputXlsx, out() / "stopped.xlsx", false, 2));
  ASSERT_TRUE(ExportPageA(*holder_.xlsxWriter, Page("one"), 1));
  const fs::path stoppedPackage = Package();
  // The next file's begin drops the stopped one.
  const fs::path output = out() / "next.xlsx";
  ASSERT_TRUE(Begin(kOutputXlsx, output, true, 1));
  EXPECT_FALSE(platform::PathExists(stoppedPackage));
  ASSERT_TRUE(ExportPageA(*holder_.xlsxWriter, Page("next"), 1));
  ASSERT_TRUE(FinishExcelExportA(*holder_.xlsxWriter, u""));
  FreeBorderExportHolder(holder_);
  EXPECT_EQ(TreeOf(out()), std::vector<std::string>{"next.xlsx"});
  EXPECT_TRUE(TreeOf(work()).empty());
}

TEST_F(ExportADriverTest, FailuresAreReportedAndLeaveNoOutput) {
  // No template beside the program: nothing can be written.
  const fs::path noTemplate = out() / "a.xlsx";
  EXPECT_FALSE(Begin(kOutputXlsx, noTemplate, true, 1, dir() / "nowhere"));
  EXPECT_FALSE(ExportPageA(*holder_.xlsxWriter, Page("x"), 1));
  EXPECT_FALSE(FinishExcelExportA(*holder_.xlsxWriter, u""));

  // An output folder that does not exist.
  const fs::path unwritable = out() / "missing" / "b.xlsx";
  ASSERT_TRUE(Begin(kOutputXlsx, unwritable, true, 1));
  EXPECT_FALSE(ExportPageA(*holder_.xlsxWriter, Page("x"), 2));  // not a page of the file
  ASSERT_TRUE(ExportPageA(*holder_.xlsxWriter, Page("x"), 1));
  EXPECT_FALSE(FinishExcelExportA(*holder_.xlsxWriter, u""));
  EXPECT_TRUE(TreeOf(out()).empty());
  EXPECT_TRUE(TreeOf(work()).empty());

  // A full disk while the pages' sheets go into the output's archive.
  ASSERT_TRUE(Begin(kOutputXlsx, out() / "c.xlsx", false, 2));
  {
    const testsupport::FileSizeLimit fullDisk(100);
    ExportPageA(*holder_.xlsxWriter, Page("first"), 1);
    ExportPageA(*holder_.xlsxWriter, Page("second"), 2);
    EXPECT_FALSE(FinishExcelExportA(*holder_.xlsxWriter, u""));
  }
  FreeBorderExportHolder(holder_);
  EXPECT_TRUE(TreeOf(out()).empty());
  EXPECT_TRUE(TreeOf(work()).empty());

  // A CSV folder that cannot be made.
  EXPECT_FALSE(Begin(kOutputCsv, out() / "missing" / "csv", true, 1));
}

}  // namespace
