// Export A's CSV text and files, from page models built in code. The fake
// measure makes a blank 5 points wide at size 10.
#include "export/spreadsheet/export_a/csv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "export_spreadsheet/export_a/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "model/text_routines.h"
#include "support/fake_measure.h"
#include "support/model/page_model_builder.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;
using testsupport::BuiltPage;
using testsupport::CellSpec;
using testsupport::PageModelBuilder;
using testsupport::WordSpec;

namespace {

using sheetmill_test::At;

// oneSheet and sheetPerPage are always set opposite, so the writer has exactly one of the two
// layouts.
CCsvLineExport Writer(bool textRows = true, bool oneSheet = true) {
  CCsvLineExport writer;
  writer.oneSheet = oneSheet;
  writer.sheetPerPage = !oneSheet;
  writer.textRows = textRows;
  writer.measure = testsupport::FakeMeasureText;
  return writer;
}

// Each top-level object must be a CTextLine block; otherwise dynamic_cast on a reference throws
// std::bad_cast. The blocks' CSV is joined, then converted to UTF-8.
std::string PageCsv(const CCsvLineExport& writer, PageModelBuilder& builder) {
  const BuiltPage built = builder.Finish();
  std::u16string text;
  for (const auto& object : built.page->textObjects) {
    text += BlockCsvA(writer, dynamic_cast<const nsPDFData::CTextLine&>(*object));
  }
  return WideToUtf8(text);
}

TEST(ExportACsvTest, PagesBecomeRowsOfQuotedFields) {
  struct Case {
    const char* what;
    std::function<void(PageModelBuilder&)> build;
    bool textRows;
    std::string csv;
  };
  const Case cases[] = {
      {"two lines of an item, then the empty row",
       [](PageModelBuilder& b) {
         b.Block().Word(At("Total", 72, 50)).Line().Word(At("Sum", 72, 62));
       },
       true, "\"Total\",\n\"Sum\",\n,\n"},
      {"a gap of four blank widths, and one of less than one",
       [](PageModelBuilder& b) {
         // "a" ends at 77, so "b" at 97 is 20 points away, four blanks of 5. "b" ends at 102, and
         // "c" at 105 is 3 points away, less than one blank, yet still gets one space.
         b.Block().Word(At("a", 72, 50)).Word(At("b", 97, 50)).Word(At("c", 105, 50));
       },
       true, "\"a    b c\",\n,\n"},
      {"a Hebrew line reads from right to left",
       [](PageModelBuilder& b) { b.Block().Word(At("עולם", 72, 50)).Word(At("שלום", 120, 50)); },
       true, "\"שלום עולם\",\n,\n"},
      {"double quotes doubled, an ampersand kept",
       [](PageModelBuilder& b) {
         b.Block().Word(At("say", 72, 50)).Word(At("\"hi\"", 92, 50)).Word(At("&", 117, 50));
       },
       true, "\"say \"\"hi\"\" &\",\n,\n"},
      {"a 2 x 2 table with an empty cell, and a cell without a content line",
       [](PageModelBuilder& b) {
         // Rows run 100–120 and 120–140, columns 72–122 and 122–172. Each row of fields ends in a
         // comma, and the empty cell is an empty, unquoted field.
         b.Block()
             .Table({100, 120, 140}, {72, 122, 172})
             .Cell({.rowStart = 1, .colStart = 1})
             .Word(At("A", 75, 105))
             .Cell({.rowStart = 1, .colStart = 2})
             .Word(At("B", 125, 105))
             .Cell({.rowStart = 2, .colStart = 1})
             .Word(At("C", 75, 125))
             .Cell({.rowStart = 2, .colStart = 2});
       },
       true, "\"A\",\"B\",\n\"C\",,\n,\n,\n"},
      {"a cell merged over two columns",
       [](PageModelBuilder& b) {
         // One field for the merged cell, and an empty one for the column it covers.
         b.Block().Table({100, 120}, {72, 122, 172}).Cell({.colEnd = 2}).Word(At("AB", 75, 105));
       },
       false, "\"AB\",,\n,\n"},
      {"a cell of two lines is one field",
       [](PageModelBuilder& b) {
         // The cell's two lines join with a newline inside one quoted field.
         b.Block()
             .Table({100, 130}, {72, 122})
             .Cell({})
             .Word(At("x", 75, 105))
             .Line()
             .Word(At("y", 75, 117));
       },
       false, "\"x\ny\",\n,\n"},
      {"an empty first line keeps the field quoted",
       [](PageModelBuilder& b) {
         // The cell's first line has no words, yet the field still opens with its quote, followed
         // by the newline.
         b.Block().Table({100, 130}, {72, 122, 172}).Cell({}).Line().Line().Word(At("y", 75, 117));
         b.Cell({.colStart = 2}).Word(At("z", 125, 105));
       },
       false, "\"\ny\",\"z\",\n,\n"},
      {"an empty last line closes the field",
       [](PageModelBuilder& b) {
         // The trailing Line gives an empty last line, kept as a final newline inside the quotes.
         b.Block().Table({100, 130}, {72, 122, 172}).Cell({}).Word(At("x", 75, 105)).Line();
         b.Cell({.colStart = 2}).Word(At("z", 125, 105));
       },
       false, "\"x\n\",\"z\",\n,\n"},
      {"table areas only: lines give nothing",
       [](PageModelBuilder& b) {
         // With textRows false, the line block "Title" gives no row; only the table does.
         b.Block().Word(At("Title", 72, 50));
         b.Block().Table({100, 120}, {72, 122}).Cell({}).Word(At("T", 75, 105));
       },
       false, "\"T\",\n,\n"},
  };
  for (const Case& c : cases) {
    PageModelBuilder builder;
    c.build(builder);
    // A fresh builder per case, so no case sees another case's page.
    EXPECT_EQ(PageCsv(Writer(c.textRows), builder), c.csv) << c.what;
  }
}

// FailingMeasureText gives no blank width, yet the 20-point gap still comes out as one space, not
// four.
TEST(ExportACsvTest, AnUnmeasuredBlankStillSeparatesTheWords) {
  CCsvLineExport writer = Writer();
  writer.measure = testsupport::FailingMeasureText;
  PageModelBuilder builder;
  builder.Block().Word(At("a", 72, 50)).Word(At("b", 97, 50));
  EXPECT_EQ(PageCsv(writer, builder), "\"a b\",\n,\n");
}

class ExportACsvFilesTest : public testsupport::TempFolderTest {
 protected:
  // Hands over `pages` pages of one line each, then finishes.
  bool Convert(CCsvLineExport& writer, const std::vector<std::string>& lines) {
    // Each line becomes a page of one word, and the result returned is the finish's.
    writer.outputFolder = dir();
    for (const std::string& line : lines) {
      PageModelBuilder builder;
      builder.Block().Word(At(line, 72, 50));
      const BuiltPage built = builder.Finish();
      ExportPageCsvA(writer, *built.page);
    }
    return FinishCsvExportA(writer);
  }
};

// Files are named Page1.csv, Page2.csv and so on by ordinal, each opening with the UTF-8 byte
// order mark EF BB BF.
TEST_F(ExportACsvFilesTest, OneFilePerPageByOrdinal) {
  CCsvLineExport writer = Writer(true, false);
  ASSERT_TRUE(Convert(writer, {"one", "zwei", "三"}));
  EXPECT_EQ(sheetmill_test::TreeOf(dir()),
            (std::vector<std::string>{"Page1.csv", "Page2.csv", "Page3.csv"}));
  EXPECT_EQ(sheetmill_test::ReadText(dir() / "Page2.csv"), "\xEF\xBB\xBF\"zwei\",\n,\n");
  EXPECT_EQ(sheetmill_test::ReadText(dir() / "Page3.csv"), "\xEF\xBB\xBF\"三\",\n,\n");
}

TEST_F(ExportACsvFilesTest, ADocumentWithoutTablesInTableAreasOnlyIsOneComma) {
  // One sheet with textRows false. There is no table anywhere, so after the mark the whole file is
  // a single comma.
  CCsvLineExport writer = Writer(false, true);
  ASSERT_TRUE(Convert(writer, {"Straße", "x"}));
  EXPECT_EQ(sheetmill_test::TreeOf(dir()), std::vector<std::string>{"sheet.csv"});
  EXPECT_EQ(sheetmill_test::ReadText(dir() / "sheet.csv"), "\xEF\xBB\xBF,");
}

TEST_F(ExportACsvFilesTest, AFileThatCannotBeWrittenTakesTheOthersBack) {
  CCsvLineExport writer = Writer(true, false);
  // A folder named Page2.csv keeps that file from being written. The failed finish removes
  // Page1.csv and Page3.csv, leaving only the folder.
  fs::create_directory(dir() / "Page2.csv");
  EXPECT_FALSE(Convert(writer, {"one", "two", "three"}));
  EXPECT_EQ(sheetmill_test::TreeOf(dir()), std::vector<std::string>{"Page2.csv"});

  CCsvLineExport missing = Writer();
  // A missing output folder fails the finish, which does not create the folder.
  missing.outputFolder = dir() / "missing";
  EXPECT_FALSE(FinishCsvExportA(missing));
  EXPECT_FALSE(fs::exists(dir() / "missing"));
}

}  // namespace
