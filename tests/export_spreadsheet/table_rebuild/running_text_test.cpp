// A justified line of prose beside a table stays one piece when export B
// rebuilds the table, while the rows of the table keep being cut at their
// gutters.
#include "export/spreadsheet/table_rebuild/running_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/spreadsheet/table_rebuild/rebuilt_tables.h"
#include "export/spreadsheet/table_rebuild/table_builder.h"
#include "export_spreadsheet/export_b/checks.h"
#include "support/model/page_model_builder.h"

using nsPDFData::CTable;
using testsupport::PageModelBuilder;
using namespace sheetmill_test;

namespace {

// One block holding one paragraph of the lines, `pitch` apart from `top`,
// all 12 points high in size 10.
void AddParagraph(PageModelBuilder& builder, float top, float pitch,
                  const std::vector<std::vector<WordAt>>& lines) {
  builder.Block().Paragraph();
  float y = top;
  for (const auto& words : lines) {
    builder.Line();
    for (const WordAt& word : words) {
      testsupport::WordSpec spec;
      spec.text = word.text;
      spec.box = {word.x, y, word.width, 12};
      spec.size = 10;
      builder.Word(spec);
    }
    y += pitch;
  }
}

void AddSmallTable(PageModelBuilder& builder) {
  AddLine(builder, 70, 12, {{"State", 50, 30}, {"Date", 150, 25}, {"Days", 250, 25}});
  AddLine(builder, 90, 12, {{"Delhi", 50, 30}, {"1.12.2009", 150, 45}, {"17", 263, 12}});
  AddLine(builder, 110, 12, {{"Kerala", 50, 35}, {"2.2.2010", 150, 40}, {"19", 263, 12}});
}

// The words of the cell at (row, column), or "" for an empty position.
std::string CellOf(const CTable& table, size_t row, size_t column) {
  const std::string text = PositionText(table, row, column);
  return text == "-1" ? "" : text;
}

class RunningTextTest : public ExportBStateTest {};

TEST_F(RunningTextTest, AStretchedLineOfAParagraphBelowATableStaysOneCell) {
  PageModelBuilder builder;
  AddSmallTable(builder);
  // A justified paragraph from 50 to 330: the first line set with plain
  // word spaces, the second stretched to 11-point gaps (above the cut
  // width of 8), the last one short.
  AddParagraph(builder, 150, 14,
               {{{"reducing", 50, 45}, {"stigma", 98, 35}, {"and", 136, 20},
                 {"discrimination", 159, 75}, {"associated", 237, 55}, {"with", 295, 35}},
                {{"attached", 50, 45}, {"to", 106, 10}, {"HIV/AIDS", 127, 50}, {"and", 188, 20},
                 {"promoting", 219, 50}, {"services", 280, 50}},
                {{"related", 50, 35}, {"events.", 88, 45}}});
  CTable& table = BuildPageTable(builder);

  // The table keeps its three columns, the prose takes no column of its
  // own, and the stretched line is one cell.
  ASSERT_EQ(table.columnBoundaries.size(), 4u);
  EXPECT_EQ(CellOf(table, 1, 2), "Date");
  EXPECT_EQ(CellOf(table, 2, 3), "17");
  bool found = false;
  for (size_t r = 1; r <= table.grid.size(); ++r) {
    if (CellOf(table, r, 1).find("attached") == std::string::npos) continue;
    found = true;
    EXPECT_NE(CellOf(table, r, 1).find("attached to HIV/AIDS and promoting services"),
              std::string::npos);
    EXPECT_EQ(CellOf(table, r, 2), "");
    EXPECT_EQ(CellOf(table, r, 3), "");
  }
  EXPECT_TRUE(found);
}

TEST_F(RunningTextTest, TableRowsOfWordsKeepTheirCuts) {
  struct Case {
    const char* name;
    std::vector<std::vector<WordAt>> lines;
    size_t columns;
  };
  const Case cases[] = {
      // Rows of single words with alike gaps, but the gaps line up row
      // after row: they are gutters.
      {"gutters",
       {{{"North", 50, 40}, {"Wheat", 101, 40}, {"Barley", 152, 40}, {"Oats", 203, 40}},
        {{"South", 50, 40}, {"Maize", 101, 40}, {"Millet", 152, 40}, {"Rice", 203, 40}},
        {{"East", 50, 40}, {"Beans", 101, 40}, {"Peas", 152, 40}, {"Rye", 203, 40}}},
       4},
      // Gaps alike and not lined up, but a figure among the words.
      {"figures",
       {{{"reducing", 50, 45}, {"stigma", 98, 35}, {"and", 136, 20}, {"discrimination", 159, 75},
         {"associated", 237, 55}, {"with", 295, 35}},
        {{"attached", 50, 45}, {"to", 106, 10}, {"HIV/AIDS", 127, 50}, {"and", 188, 20},
         {"2009", 219, 50}, {"services", 280, 50}},
        {{"related", 50, 35}, {"events.", 88, 45}}},
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GetRebuiltTables().tables.clear();
    GetRebuiltTables().madeLines.clear();
    PageModelBuilder builder;
    AddParagraph(builder, 100, 14, c.lines);
    CTable& table = BuildPageTable(builder);
    EXPECT_EQ(table.columnBoundaries.size(), c.columns + 1);
  }
}

// The test itself, on the line and paragraph alone: a line of one size
// whose gaps are alike apart from a wider one after a full stop reads as
// running text; a gap that stands out (a gutter) does not.
TEST_F(RunningTextTest, AWiderGapOnlyAfterASentenceEndKeepsTheLineWhole) {
  struct Case {
    const char* secondWord;
    float sentenceGap;
    bool runningText;
  };
  for (const Case& c : {Case{"scenarios.", 12.7f, true}, Case{"scenarios", 12.7f, false},
                        Case{"scenarios.", 25.0f, false}}) {
    SCOPED_TRACE(std::string(c.secondWord) + " " + std::to_string(c.sentenceGap));
    PageModelBuilder builder;
    const float theLeft = 133 + 46 + c.sentenceGap;
    const float right = theLeft + 18 + 6.4f + 36;
    AddParagraph(builder, 100, 14,
                 {{{"in", 70, 9}, {"all", 85.4f, 11.7f}, {"three", 103.5f, 23.3f},
                   {c.secondWord, 133, 46}, {"The", theLeft, 18}, {"average", theLeft + 24.4f, 36}},
                  {{"values", 70, 100}, {"for", 175, right - 175}}});
    testsupport::BuiltPage built = builder.Finish();
    const auto& paragraph =
        dynamic_cast<const nsPDFData::CTextLine&>(*testsupport::BlockAt(built, 0).children.front());
    const auto& line = dynamic_cast<const nsPDFData::CTextLine&>(*paragraph.children.front());
    EXPECT_EQ(ReadsAsRunningText(line, paragraph), c.runningText);
  }
}

// A narrow column of justified prose stretches its few words far apart;
// its second line is running text when the lines around it fill the same
// measure, a short last line closes the paragraph and no gap lines up with
// word edges of the other lines. Rows of a table fail one of these.
TEST_F(RunningTextTest, AStretchedLineOfANarrowJustifiedColumnIsNoTableRow) {
  struct Case {
    const char* name;
    std::vector<std::vector<WordAt>> lines;
    bool runningText;
  };
  const std::vector<std::vector<WordAt>> justified = {
      {{"Inspect", 50, 32}, {"the", 97, 14}, {"roof", 126, 24}},
      {{"gutters", 50, 30}, {"after", 96, 20}, {"every", 132, 18}},
      {{"storm,", 50, 27}, {"clear", 92, 20}, {"leaves", 127, 23}},
      {{"and", 50, 15}, {"report", 68, 25}, {"damage.", 96, 35}}};
  const Case cases[] = {
      {"justified", justified, true},
      {"no short last line", {justified[0], justified[1], justified[2]}, false},
      // A label and a word set right-aligned, row after row.
      {"two columns",
       {{{"Roof", 50, 20}, {"Completed", 105, 45}},
        {{"Windows", 50, 38}, {"Pending", 115, 35}},
        {{"Heating", 50, 33}, {"Approved", 110, 40}},
        {{"All", 50, 14}, {"done", 67, 22}}},
       false},
      // Words of alike widths and gaps: their edges line up down columns.
      {"columns lined up",
       {{{"Oak", 50, 20}, {"Timber", 90, 20}, {"Grade", 130, 20}},
        {{"Elm", 50, 20}, {"Cedar", 90, 20}, {"Prime", 130, 20}},
        {{"Ash", 50, 20}, {"Beech", 90, 20}, {"Third", 130, 20}},
        {{"Sorted", 50, 30}}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageModelBuilder builder;
    AddParagraph(builder, 100, 14, c.lines);
    testsupport::BuiltPage built = builder.Finish();
    const auto& paragraph =
        dynamic_cast<const nsPDFData::CTextLine&>(*testsupport::BlockAt(built, 0).children.front());
    const auto& line = dynamic_cast<const nsPDFData::CTextLine&>(*paragraph.children.at(1));
    EXPECT_EQ(ReadsAsRunningText(line, paragraph), c.runningText);
  }
}

}  // namespace
