// Tables: rows with exact heights, cells with borders and fills, merged
// cells written once, gaps in the grid filled, and a table inside a cell
// kept inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "export/rtf_presentation/rtf_sections.h"
#include "export/rtf_presentation/rtf_tables.h"
#include "rtf_test_pages.h"

namespace {

using rtf::RtfUnits;
using rtftest::Cell;
using rtftest::Count;
using rtftest::RecordFixture;

// The cell text is the cell's first word.
void FirstWord(std::string& out, const LogicTableCell& cell) {
  const auto& line = dynamic_cast<const nsPDFData::CTextLine&>(*cell.content->children.front());
  out.append(line.words.front()->text.begin(), line.words.front()->text.end());
}

std::string Write(RecordFixture& record, const nsPDFData::CLogicTable& table,
                  rtf::RtfTableOptions options = {}) {
  return rtf::WriteRtfTable(record.context, table, options, FirstWord);
}

TEST(RtfTables, AOneCellTableWithALeftBorder) {
  RecordFixture record(RtfUnits::kRounded);
  record.context.ColorIndex(false, 0, 0, 0);
  auto table = rtftest::Table({0, 14.2f}, {36, 100});
  LogicTableCell& cell = Cell(*table, 1, 1, 1, 1, u"T");
  cell.borders.leftColour = {255, 0, 0, 255};
  cell.borders.leftWidth = 1;
  EXPECT_EQ(Write(record, *table),
            "\n\\trowd\\irow0\\trgaph0\\trrh-284\\trql\\trleft720"
            "\n\\clvertalt\\clbrdrl\\brdrs\\brdrcf2\\brdrw20\n"
            "\n\\cltxlrtb\\cellx2000 T\\cell\\row\\pard");
}

TEST(RtfTables, MergedCellsAreWrittenOnceAndGapsGetEmptyCells) {
  RecordFixture record(RtfUnits::kRounded);
  auto table = rtftest::Table({0, 20, 40, 60}, {0, 50, 100, 150});
  Cell(*table, 1, 1, 1, 2, u"Wide");  // two columns
  Cell(*table, 1, 3, 2, 3, u"Tall");  // two rows
  Cell(*table, 2, 1, 2, 1, u"Left");
  // Row 2 column 2 and all of row 3 have no cell.
  const std::string text = Write(record, *table);
  EXPECT_EQ(Count(text, "Wide"), 1);
  EXPECT_EQ(Count(text, "Tall"), 1);
  EXPECT_EQ(Count(text, "\\trowd"), 3);
  EXPECT_EQ(Count(text, "\\row"), 3);
  // Row 1: the wide cell ends at the second boundary, the tall one starts.
  EXPECT_NE(text.find("\\cellx2000 Wide\\cell\n\\clvmgf\n\\clvertalt\n\\cltxlrtb\\cellx3000 Tall\\cell\\row"),
            std::string::npos)
      << text;
  // Row 2: the empty position, then the tall cell's empty continuation.
  EXPECT_NE(text.find("\\cellx1000 Left\\cell\n\\clvertalt\n\\cltxlrtb\\cellx2000 \\cell"
                      "\n\\clvmrg\n\\clvertalt\n\\cltxlrtb\\cellx3000 \\cell\\row"),
            std::string::npos)
      << text;
  // Row 3: three empty cells.
  EXPECT_EQ(Count(text.substr(text.rfind("\\trowd")), " \\cell"), 3);
}

// A table whose cells come in writing order is written as they come, any
// other after gathering its cells' texts: the same text either way, and
// the cells' colours numbered in the order the cells come.
TEST(RtfTables, TheOrderCellsComeInNumbersTheirColoursOnly) {
  const RgbaBytes red{255, 0, 0, 255};
  const RgbaBytes green{0, 255, 0, 255};
  const RgbaBytes blue{0, 0, 255, 255};
  const auto table = [&](bool coloured, bool inWritingOrder) {
    auto grid = rtftest::Table({0, 20, 40, 60}, {0, 50, 100, 150});
    Cell(*grid, 1, 1, 1, 2, u"Wide").borders.leftColour = coloured ? red : RgbaBytes{0, 0, 0, 255};
    Cell(*grid, 1, 3, 2, 3, u"Tall").borders.leftColour = coloured ? green : RgbaBytes{0, 0, 0, 255};
    Cell(*grid, 2, 1, 2, 1, u"Left").borders.leftColour = coloured ? blue : RgbaBytes{0, 0, 0, 255};
    if (!inWritingOrder) std::reverse(grid->cells.begin(), grid->cells.end());
    return grid;
  };
  RecordFixture inOrder(RtfUnits::kRounded);
  RecordFixture reversed(RtfUnits::kRounded);
  const std::string written = Write(inOrder, *table(false, true));
  EXPECT_EQ(written, Write(reversed, *table(false, false)));
  EXPECT_EQ(Count(written, "Wide"), 1);
  EXPECT_EQ(Count(written, "\\row"), 3);

  for (const bool inWritingOrder : {true, false}) {
    SCOPED_TRACE(inWritingOrder);
    RecordFixture record(RtfUnits::kRounded);
    Write(record, *table(true, inWritingOrder));
    const int redAt = record.context.ColorIndex(false, 255, 0, 0);
    const int greenAt = record.context.ColorIndex(false, 0, 255, 0);
    const int blueAt = record.context.ColorIndex(false, 0, 0, 255);
    EXPECT_EQ(redAt < greenAt, inWritingOrder);
    EXPECT_EQ(greenAt < blueAt, inWritingOrder);
  }
}

TEST(RtfTables, DamagedCellIndexesStayInTheGridAndKeepTheirText) {
  RecordFixture record(RtfUnits::kRounded);
  auto table = rtftest::Table({0, 20}, {0, 50, 100});
  Cell(*table, 1, 1, 1, 1, u"First");
  Cell(*table, 1, 1, 1, 1, u"Second");   // the same position
  Cell(*table, 0, 7, 9, 9, u"Outside");  // beyond the grid
  Cell(*table, 1, 1, 1, 1, u"Third");    // the same position again, after another cell
  const std::string text = Write(record, *table);
  EXPECT_NE(text.find("\\cellx1000 FirstSecondThird\\cell"), std::string::npos) << text;
  EXPECT_NE(text.find("\\cellx2000 Outside\\cell\\row"), std::string::npos) << text;
  EXPECT_EQ(Write(record, *rtftest::Table({0}, {0, 50})), "\\pard");
}

TEST(RtfTables, BordersFillsAndTheWritersDifferences) {
  RecordFixture record(RtfUnits::kTruncated);
  auto table = rtftest::Table({0, 20}, {0, 50});
  LogicTableCell& cell = Cell(*table, 1, 1, 1, 1, u"x");
  cell.borders.topColour = {0, 0, 255, 255};
  cell.borders.topWidth = 0.35f;
  cell.borders.bottomColour = {0, 0, 255, 255};
  cell.borders.bottomWidth = 0.35f;
  cell.fillRed = 200;
  cell.fillAlpha = 255;
  rtf::RtfTableOptions options;
  options.inTextBox = true;
  options.offsetX = 10;
  options.borderUnits = RtfUnits::kTruncated;
  options.blankBeforeCellMark = true;
  // Colours: black (left, right), blue (top, bottom), the fill.
  EXPECT_EQ(Write(record, *table, options),
            "\n\\trowd\\irow0\\trgaph0\\trrh-400\\trql"
            "\n\\clvertalt\\clbrdrt\\brdrs\\brdrcf2\\brdrw6\n\\clbrdrb\\brdrs\\brdrcf2\\brdrw6"
            "\n\\clcbpat3\n\\cltxlrtb\\cellx800 x \\cell\\row\\pard");
  EXPECT_EQ(record.document.colorCount(), 3u);
}

TEST(RtfTables, ATableInsideACellStaysInThatCell) {
  RecordFixture record(RtfUnits::kRounded);
  auto inner = rtftest::Table({20, 40, 60}, {10, 60});
  Cell(*inner, 1, 1, 1, 1, u"InnerOne");
  Cell(*inner, 2, 1, 2, 1, u"InnerTwo");
  auto outer = rtftest::Table({0, 80}, {0, 100, 200});
  LogicTableCell& host = Cell(*outer, 1, 1, 1, 1, u"Before");
  host.content->children.push_back(std::move(inner));
  Cell(*outer, 1, 2, 1, 2, u"Beside");
  const std::string text = rtf::WriteTable(record.context, *outer, false, 0);
  for (const char* word : {"Before", "InnerOne", "InnerTwo", "Beside"}) {
    EXPECT_EQ(Count(text, word), 1) << word;
  }
  EXPECT_EQ(Count(text, "\\trowd"), 1);
  EXPECT_EQ(Count(text, "\\row"), 1);
  EXPECT_EQ(Count(text, "\\cell") - Count(text, "\\cellx"), 2);
  EXPECT_TRUE(rtftest::Before(text, "InnerTwo", "\\cellx4000"));
  EXPECT_EQ(rtftest::BraceBalance(text), 0);
}

}  // namespace
