#include "export/spreadsheet/export_b/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/spreadsheet/table_rebuild/rebuilt_tables.h"
#include "export_spreadsheet/export_b/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "model/output_types.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/temp_folder.h"
#include "support/model/page_model_builder.h"

namespace fs = std::filesystem;
using namespace sheetmill_test;

namespace {

class ExportBDriverTest : public ExportBStateTest {
 protected:
  void SetUp() override {
    ExportBStateTest::SetUp();
    auto made = platform::TempFolder::Create("sheetmill-exportb-test-");
    ASSERT_TRUE(made);
    temp_.emplace(std::move(*made));
    ASSERT_TRUE(platform::CreateFolder(work()));
    ASSERT_TRUE(platform::CreateFolder(out()));
  }
  void TearDown() override {
    AbandonExcelExportB(record_);
    ExportBStateTest::TearDown();
  }

  fs::path work() const { return temp_->path() / "work"; }
  fs::path out() const { return temp_->path() / "out"; }

  // Three pages: a small price list, a blank page, one more row.
  void MakePages() {
    testsupport::PageModelBuilder first;
    AddLine(first, 100, 12, {{"Item", 50, 30}, {"Price", 300, 30}});
    AddLine(first, 120, 12, {{"Apples", 50, 40}, {"3.50", 300, 30}});
    pages_.push_back(first.Finish());
    pages_.push_back(testsupport::PageModelBuilder().Finish());
    testsupport::PageModelBuilder third;
    AddLine(third, 100, 12, {{"Pears", 50, 40}, {"+12", 300, 30}});
    pages_.push_back(third.Finish());
  }

  bool Begin(int outputType, const fs::path& output, bool oneSheet, int pageCount = 3) {
    return BeginExcelExportB(platform::ProgramFolder(), work(), record_, pageCount, outputType,
                             output, 2, oneSheet, false, false);
  }

  // Hands pages 1..count over and finishes.
  bool Convert(size_t count) {
    bool pagesWritten = true;
    for (size_t n = 1; n <= count; ++n) {
      pagesWritten &= ExportPageB(record_, *pages_[n - 1].page, static_cast<int>(n));
    }
    const bool finished = FinishExcelExportB(record_);
    EXPECT_EQ(pagesWritten, finished);
    return finished;
  }

  void ExpectWellFormedParts(const fs::path& xlsx) {
    ExpectWellFormedWorkbook(xlsx, temp_->path() / ("parts-" + xlsx.stem().string()), 9);
  }

  // The outputs of one-sheet mode: a workbook, and a folder for "sheet.csv".
  struct OneSheetOutput {
    int outputType;
    const char* name;
  };
  static constexpr OneSheetOutput kOneSheetOutputs[] = {{kOutputXlsx, "one.xlsx"},
                                                        {kOutputCsv, "whole"}};

  // Fresh pages (MakePages), and the path of the output (for CSV a folder,
  // made).
  fs::path PrepareOneSheet(const OneSheetOutput& output) {
    pages_.clear();
    MakePages();
    const fs::path path = out() / output.name;
    if (output.outputType == kOutputCsv) {
      EXPECT_TRUE(platform::CreateFolder(path));
    }
    return path;
  }

  // The three pages of MakePages in one sheet.
  void ExpectOneSheetDocument(const OneSheetOutput& output, const fs::path& path) {
    if (output.outputType == kOutputXlsx) {
      EXPECT_EQ(WorkbookValues(path), "[Sheet1]\nItem|Price\nApples|3.5\n|\n|\nPears|12\n");
    } else {
      EXPECT_EQ(ReadText(path / "sheet.csv"),
                "\xEF\xBB\xBF\"Item\",\"Price\",\n\"Apples\",\"3.50\",\n,,\n,,\n\"Pears\",\"+12\",\n");
    }
  }

  std::optional<platform::TempFolder> temp_;
  CStructureTableExport record_;
};

TEST_F(ExportBDriverTest, OneSheetPerPageGivesAWorksheetForEveryPage) {
  MakePages();
  const fs::path output = out() / "pages.xlsx";
  ASSERT_TRUE(Begin(kOutputXlsx, output, false));
  ASSERT_TRUE(Convert(3));
  ExpectWellFormedParts(output);
  EXPECT_EQ(WorkbookValues(output),
            "[Page1]\nItem|Price\nApples|3.5\n"
            "[Page2]\n"
            "[Page3]\nPears|12\n");
  // Nothing of the conversion is left: no package folder, no tables.
  EXPECT_EQ(TreeOf(work()), std::vector<std::string>{});
  EXPECT_TRUE(GetRebuiltTables().tables.empty());
  EXPECT_TRUE(GetRebuiltTables().madeLines.empty());
}

TEST_F(ExportBDriverTest, OneSheetModeWritesTheMergedDocumentAtTheLastPage) {
  MakePages();
  const fs::path output = out() / "one.xlsx";
  ASSERT_TRUE(Begin(kOutputXlsx, output, true));
  ASSERT_TRUE(ExportPageB(record_, *pages_[0].page, 1));
  EXPECT_FALSE(platform::PathExists(WorksheetPartPath(record_.package.packageFolder, 1)));
  ASSERT_TRUE(ExportPageB(record_, *pages_[1].page, 2));
  ASSERT_TRUE(ExportPageB(record_, *pages_[2].page, 3));
  EXPECT_TRUE(platform::PathExists(WorksheetPartPath(record_.package.packageFolder, 1)));
  ASSERT_TRUE(FinishExcelExportB(record_));
  ExpectWellFormedParts(output);
  // A separator row after the first page and after the blank one.
  EXPECT_EQ(WorkbookValues(output), "[Sheet1]\nItem|Price\nApples|3.5\n|\n|\nPears|12\n");
}

TEST_F(ExportBDriverTest, AOneSheetDocumentWhoseLastPageNeverCameStillGetsItsSheet) {
  MakePages();
  const fs::path output = out() / "short.xlsx";
  ASSERT_TRUE(Begin(kOutputXlsx, output, true, 4));
  ASSERT_TRUE(Convert(3));
  ExpectWellFormedParts(output);
  EXPECT_EQ(WorkbookValues(output), "[Sheet1]\nItem|Price\nApples|3.5\n|\n|\nPears|12\n");
}

TEST_F(ExportBDriverTest, APageIsReadOnlyDuringItsCall) {
  // Each page goes as soon as its call returns, as the conversion frees it:
  // the one sheet and the one CSV file hold what they need of it.
  for (const OneSheetOutput& output : kOneSheetOutputs) {
    SCOPED_TRACE(output.name);
    const fs::path path = PrepareOneSheet(output);
    ASSERT_TRUE(Begin(output.outputType, path, true));
    for (int n = 1; n <= 3; ++n) {
      ASSERT_TRUE(ExportPageB(record_, *pages_[n - 1].page, n));
      pages_[n - 1].page.reset();
    }
    ASSERT_TRUE(FinishExcelExportB(record_));
    ExpectOneSheetDocument(output, path);
  }
}

TEST_F(ExportBDriverTest, RowsPastASheetsLimitGoOnOnTheNextSheetAndTheUserIsTold) {
  // Sheets of four rows: page 3's row (after a separator) no longer fits
  // under the first two pages.
  MakePages();
  const fs::path one = out() / "one.xlsx";
  ASSERT_TRUE(Begin(kOutputXlsx, one, true));
  record_.sheetLimits = {4, 16384};
  ASSERT_TRUE(Convert(3));
  ExpectWellFormedParts(one);
  EXPECT_EQ(WorkbookValues(one), "[Sheet1]\nItem|Price\nApples|3.5\n|\n[Sheet2]\nPears|12\n");
  ASSERT_EQ(record_.notices.size(), 1u);
  EXPECT_EQ(record_.notices[0],
            "the sheet before \"Sheet2\" was full (a sheet holds 4 rows): the rows that follow "
            "are on \"Sheet2\"");

  // A sheet per page: page 1's second row goes on a sheet of its own.
  pages_.clear();
  MakePages();
  const fs::path pages = out() / "pages.xlsx";
  ASSERT_TRUE(Begin(kOutputXlsx, pages, false));
  record_.sheetLimits = {1, 1};
  ASSERT_TRUE(Convert(3));
  ExpectWellFormedParts(pages);
  EXPECT_EQ(WorkbookValues(pages),
            "[Page1]\nItem\n[Page1 (2)]\nPrice\n[Page1 (3)]\nApples\n[Page1 (4)]\n3.5\n"
            "[Page2]\n[Page3]\nPears\n[Page3 (2)]\n12\n");
  ASSERT_EQ(record_.notices.size(), 4u);
  EXPECT_EQ(record_.notices[0],
            "the table is wider than a sheet (1 columns): the columns beyond are on "
            "\"Page1 (2)\", beside the same rows");
  EXPECT_EQ(record_.notices[1],
            "the sheet before \"Page1 (3)\" was full (a sheet holds 1 rows): the rows that "
            "follow are on \"Page1 (3)\"");
}

TEST_F(ExportBDriverTest, RowsKeptOnDiskAreRemovedWhetherTheDocumentEndsOrStops) {
  // Spools of eight bytes: the one sheet's rows go into files of the private
  // folders at once.
  auto spoolFiles = [this] {
    const std::vector<std::string> tree = TreeOf(work());
    return std::count_if(tree.begin(), tree.end(),
                         [](const std::string& name) { return name.ends_with(".spool"); });
  };
  for (const OneSheetOutput& output : kOneSheetOutputs) {
    SCOPED_TRACE(output.name);
    const fs::path path = PrepareOneSheet(output);
    record_.spoolMemoryLimit = 8;

    // Stopped after two pages.
    ASSERT_TRUE(Begin(output.outputType, path, true));
    ASSERT_TRUE(ExportPageB(record_, *pages_[0].page, 1));
    ASSERT_TRUE(ExportPageB(record_, *pages_[1].page, 2));
    EXPECT_GE(spoolFiles(), 1);
    AbandonExcelExportB(record_);
    EXPECT_EQ(TreeOf(work()), std::vector<std::string>{});

    // Converted whole.
    ASSERT_TRUE(Begin(output.outputType, path, true));
    ASSERT_TRUE(Convert(3));
    EXPECT_EQ(TreeOf(work()), std::vector<std::string>{});
    ExpectOneSheetDocument(output, path);
  }
}

TEST_F(ExportBDriverTest, CsvFilesPerPageOrForTheWholeDocument) {
  MakePages();
  ASSERT_TRUE(Begin(kOutputCsv, out(), false));
  ASSERT_TRUE(Convert(3));
  EXPECT_EQ(TreeOf(out()), (std::vector<std::string>{"Page1.csv", "Page2.csv", "Page3.csv"}));
  EXPECT_EQ(ReadText(out() / "Page1.csv"), "\xEF\xBB\xBF\"Item\",\"Price\",\n\"Apples\",\"3.50\",\n");
  EXPECT_EQ(ReadText(out() / "Page2.csv"), "\xEF\xBB\xBF\"\"");

  const fs::path whole = out() / "whole";
  ASSERT_TRUE(platform::CreateFolder(whole));
  ASSERT_TRUE(Begin(kOutputCsv, whole, true));
  ASSERT_TRUE(Convert(3));
  EXPECT_EQ(TreeOf(whole), std::vector<std::string>{"sheet.csv"});
  EXPECT_EQ(ReadText(whole / "sheet.csv"),
            "\xEF\xBB\xBF\"Item\",\"Price\",\n\"Apples\",\"3.50\",\n,,\n,,\n\"Pears\",\"+12\",\n");
}

TEST_F(ExportBDriverTest, AStoppedDocumentLeavesNothingAndTheNextBeginStartsClean) {
  MakePages();
  ASSERT_TRUE(Begin(kOutputCsv, out(), false));
  ASSERT_TRUE(ExportPageB(record_, *pages_[0].page, 1));
  EXPECT_EQ(TreeOf(out()), std::vector<std::string>{"Page1.csv"});
  AbandonExcelExportB(record_);
  EXPECT_EQ(TreeOf(out()), std::vector<std::string>{});
  EXPECT_TRUE(GetRebuiltTables().tables.empty());

  // An XLSX conversion stopped after a page, then another file.
  ASSERT_TRUE(Begin(kOutputXlsx, out() / "stopped.xlsx", false));
  ASSERT_TRUE(ExportPageB(record_, *pages_[0].page, 1));
  EXPECT_EQ(record_.sharedStringCount, 4);
  const fs::path next = out() / "next.xlsx";
  ASSERT_TRUE(Begin(kOutputXlsx, next, false, 1));
  EXPECT_EQ(record_.sharedStringCount, 0);
  EXPECT_TRUE(record_.sheetList.empty());
  EXPECT_TRUE(GetRebuiltTables().tables.empty());
  // One private folder for the package: the stopped one's is gone.
  const std::vector<std::string> tree = TreeOf(work());
  EXPECT_EQ(std::count_if(tree.begin(), tree.end(),
                          [](const std::string& name) { return name.find('/') == std::string::npos; }),
            1);
  ASSERT_TRUE(ExportPageB(record_, *pages_[2].page, 1));
  ASSERT_TRUE(FinishExcelExportB(record_));
  EXPECT_EQ(WorkbookValues(next), "[Page1]\nPears|12\n");
  EXPECT_EQ(TreeOf(out()), std::vector<std::string>{"next.xlsx"});
}

TEST_F(ExportBDriverTest, AFinishThatCannotWriteReportsFailureAndLeavesNothing) {
  MakePages();
  // The output folder is missing: the package cannot be packed.
  ASSERT_TRUE(Begin(kOutputXlsx, out() / "missing" / "book.xlsx", false));
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(ExportPageB(record_, *pages_[n - 1].page, n));
  EXPECT_FALSE(FinishExcelExportB(record_));
  EXPECT_EQ(TreeOf(out()), std::vector<std::string>{});
  EXPECT_EQ(TreeOf(work()), std::vector<std::string>{});

  // The template is missing: begin and finish fail, no output appears.
  CStructureTableExport record;
  EXPECT_FALSE(BeginExcelExportB(temp_->path() / "no-program", work(), record, 1, kOutputXlsx,
                                 out() / "book.xlsx", 2, false, false, false));
  EXPECT_FALSE(ExportPageB(record, *pages_[0].page, 1));
  EXPECT_FALSE(FinishExcelExportB(record));
  EXPECT_EQ(TreeOf(out()), std::vector<std::string>{});

  // No private folder can be made for the package: nothing is written, not
  // even beside the program's working folder, where the sheet's folders are.
  const fs::path working = temp_->path() / "working";
  ASSERT_TRUE(platform::CreateFolder(working));
  ASSERT_TRUE(platform::CreateFolder(working / "xl"));
  ASSERT_TRUE(platform::CreateFolder(working / "xl" / "worksheets"));
  ASSERT_TRUE(platform::CreateFolder(working / "xl" / "worksheets" / "_rels"));
  const fs::path previous = fs::current_path();
  fs::current_path(working);
  const bool begun = BeginExcelExportB(platform::ProgramFolder(), temp_->path() / "no-temp",
                                       record, 1, kOutputXlsx, out() / "book.xlsx", 2, false,
                                       false, false);
  const bool pageWritten = ExportPageB(record, *pages_[0].page, 1);
  const bool finished = FinishExcelExportB(record);
  fs::current_path(previous);
  EXPECT_FALSE(begun);
  EXPECT_FALSE(pageWritten);
  EXPECT_FALSE(finished);
  EXPECT_EQ(TreeOf(working), (std::vector<std::string>{"xl", "xl/worksheets",
                                                       "xl/worksheets/_rels"}));
  EXPECT_EQ(TreeOf(out()), std::vector<std::string>{});

  // CSV files that cannot be written fail the file; what was written goes.
  ASSERT_TRUE(Begin(kOutputCsv, out() / "missing", false));
  EXPECT_FALSE(ExportPageB(record_, *pages_[0].page, 1));
  EXPECT_FALSE(FinishExcelExportB(record_));
}

}  // namespace
