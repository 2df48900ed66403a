/*
 * Tests export B's CSV output at three levels: the text of a whole rebuilt table, the field of one
 * cell's content, and the files written for a page or a whole document. Each test builds page
 * models of positioned words with PageModelBuilder and rebuilds a table through the fixture, which
 * starts from a clean export state with the fake measure. Expected text is compared as UTF-8.
 */
#include "export/spreadsheet/export_b/csv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "export/spreadsheet/export_b/state.h"
#include "export/spreadsheet/table_rebuild/table_builder.h"
#include "export_spreadsheet/export_b/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "model/text_routines.h"
#include "platform/temp_folder.h"
#include "support/model/page_model_builder.h"

using nsPDFData::CTable;
using testsupport::PageModelBuilder;
using namespace sheetmill_test;

namespace {

// FieldOf lets a test read how one content would appear as a field without building a table around
// it.
class CsvTest : public ExportBStateTest {
 protected:
  // The field text of a content, without its quotes, in UTF-8.
  static std::string FieldOf(nsPDFData::CTextLine& content) {
    // The content is placed at its own box position, so the field depends only on the content's
    // lines and words.
    nsPDFData::CShowCell cell;
    cell.content = &content;
    const std::string field = WideToUtf8(CsvCellFieldB(cell, content.box.x, content.box.y));
    // A quoted field has at least its two quotes; this check comes before the substr below, which
    // needs a size of two or more.
    EXPECT_GE(field.size(), 2u);
    return field.substr(1, field.size() - 2);
  }

};

TEST_F(CsvTest, EveryPositionEndsWithACommaAndEveryRowWithALineFeed) {
  PageModelBuilder builder;
  AddLine(builder, 100, 12, {{"a", 0, 10}, {"b", 100, 10}});
  AddLine(builder, 120, 12, {{"c", 0, 10}});
  // The second row has one word, so its second position is empty and gives ",," after "c": every
  // position ends with a comma, whether it is filled or empty.
  EXPECT_EQ(WideToUtf8(CsvTableTextB(BuildPageTable(builder))), "\"a\",\"b\",\n\"c\",,\n");

  PageModelBuilder empty;
  // A page with no words still yields one empty quoted field, and no line feed follows it.
  EXPECT_EQ(CsvTableTextB(BuildPageTable(empty)), u"\"\"");
}

TEST_F(CsvTest, WordsJoinWithExactlyOneBlankAndQuotesAreDoubled) {
  // The fake measure makes a 10-point blank 5 wide: one unit is 4 points.
  testsupport::BuiltPage line = OneLinePage(100, 12, {{"12\"", 0, 10}, {"wide", 25, 20}, {"x", 49, 5}});
  // "12\"" ends at 10 and "wide" starts at 25, a 15-point gap. "wide" ends at 45 and "x" starts at
  // 49, a 4-point gap. Each gap gives exactly one blank, and the inch quote is doubled.
  EXPECT_EQ(FieldOf(FirstLine(*line.page)), "12\"\" wide x");
  // Gaps under a unit, none and overlaps still part two words.
  testsupport::BuiltPage tight =
      OneLinePage(100, 12, {{"a", 0, 10}, {"b", 12, 10}, {"c", 22, 10}, {"d", 30, 10}});
  // "b" starts 2 points after "a" ends, "c" starts exactly where "b" ends, and "d" starts 2 points
  // before "c" ends.
  EXPECT_EQ(FieldOf(FirstLine(*tight.page)), "a b c d");
}

TEST_F(CsvTest, AHebrewLineJoinsItsWordsFromRightToLeft) {
  // "\u05E1\u05DA \u05D4\u05DB\u05DC" (total) is read right word first.
  testsupport::BuiltPage line =
      OneLinePage(100, 12, {{"\u05D4\u05DB\u05DC", 0, 15}, {"\u05E1\u05DA", 25, 10}});
  // The word at x=25 is the right one, so it comes first in the field.
  EXPECT_EQ(FieldOf(FirstLine(*line.page)), "\u05E1\u05DA \u05D4\u05DB\u05DC");
}

TEST_F(CsvTest, LinesOfACellJoinOrBreakOnceAndKeepTheirIndent) {
  struct Case {
    float secondTop;  // the first line spans 300 to 312
    float secondLeft;
    const char* text;
  };
  const Case cases[] = {
      {316, 400, "side note"},    // 4 points apart: joined by a blank
      {327, 400, "side\nnote"},   // 15 points apart: one line feed
      {360, 400, "side\nnote"},   // 48 points apart: still one
      {327, 410, "side\n note"},  // indented by two blanks: one blank
      {316, 410, "side note"},    // joined: one blank, whatever the indent
      {316, 380, "side note"},    // the first line set in: no blank before it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PageModelBuilder lines;
    AddLine(lines, 300, 12, {{"side", 400, 30}});
    AddLine(lines, c.secondTop, 12, {{"note", c.secondLeft, 30}});
    testsupport::BuiltPage source = lines.Finish();
    nsPDFData::CTextPage page;
    // Both lines become one paragraph of a single block, so FieldOf reads them as the lines of one
    // cell.
    nsPDFData::CTextLine& content = AddFloatingBlock(page, *source.page);
    EXPECT_EQ(FieldOf(content), c.text);
  }
}

TEST_F(CsvTest, AWordBrokenWithAHyphenAtALineEndReadsWhole) {
  struct Case {
    const char* upper;
    const char* lower;
    const char* text;
  };
  const Case cases[] = {
      {"Preva-", "lence", "Preva-lence"},
      {"Accra\u2010", "North", "Accra\u2010North"},
      {"Total -", "lence", "Total - lence"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PageModelBuilder lines;
    const std::string upper = c.upper;
    // An upper text with a blank is split into two words, "Total" and a lone "-" at 424, so the
    // hyphen does not end a word.
    const size_t blank = upper.find(' ');
    if (blank == std::string::npos) {
      AddLine(lines, 300, 12, {{c.upper, 400, 30}});
    } else {
      AddLine(lines, 300, 12,
              {{upper.substr(0, blank).c_str(), 400, 20}, {upper.substr(blank + 1).c_str(), 424, 4}});
    }
    AddLine(lines, 316, 12, {{c.lower, 400, 30}});
    testsupport::BuiltPage source = lines.Finish();
    nsPDFData::CTextPage page;
    nsPDFData::CTextLine& content = AddFloatingBlock(page, *source.page);
    EXPECT_EQ(FieldOf(content), c.text);
  }
}

TEST_F(CsvTest, FilesAreNamedByModeAndWrittenInUtf8WithAByteOrderMark) {
  auto temp = platform::TempFolder::Create("sheetmill-csv-test-");
  ASSERT_TRUE(temp);
  CExcelExportState& state = GetExcelExportState();
  state.outputPath = temp->path();
  PageModelBuilder builder;
  AddLine(builder, 100, 12, {{"Grüße", 0, 30}, {"中文", 100, 20}});
  const CTable& table = BuildPageTable(builder);

  // With oneSheet at 0, the file is named after the page number (3). It starts with the UTF-8 byte
  // order mark.
  state.oneSheet = 0;
  ASSERT_TRUE(WriteCsvTableB(1, table, 3));
  EXPECT_EQ(ReadText(temp->path() / "Page3.csv"), "\xEF\xBB\xBF\"Grüße\",\"中文\",\n");
  state.oneSheet = 1;
  // In one-sheet mode the same table goes to "sheet.csv", and the earlier Page3.csv is left in
  // place.
  ASSERT_TRUE(WriteCsvTableB(1, table, 3));
  EXPECT_EQ(TreeOf(temp->path()), (std::vector<std::string>{"Page3.csv", "sheet.csv"}));

  state.outputPath = temp->path() / "missing";
  // An output folder that does not exist makes the write return false.
  EXPECT_FALSE(WriteCsvTableB(1, table, 3));
  state.oneSheet = 1;
}

}  // namespace
