/*
 * Tests CDocxTableWriter, EndWithParagraph, WriteDocxTable and AppendDocxTable, which turn grid
 * cells into WordprocessingML table markup. Cells carry 1-based inclusive row and column ranges,
 * and the tables carry row and column boundaries in points. A writer is built with its row and
 * column counts and fed cells through AddCell, each with its content markup and the boundaries.
 * WriteTable then emits the table properties, the grid and the rows. The expected markup shows
 * sizes in twentieths of a point and border widths in eighths of a point, so a 100-point column
 * writes as 2000 and a 1-point side as sz 8. The final test checks that AppendDocxTable, which
 * hands rows on through a callback, gives the same markup as WriteTable.
 */
#include "export/wordprocessing/docx_table_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "docx_checks.h"

namespace {

using docxtest::Before;
using docxtest::Count;
using docxtest::FragmentProblems;
using docxtest::Narrow;
using docxtest::Pieces;

const RgbaBytes kBlack{0, 0, 0, 255};

// Every side is opaque black and 1 point wide, which the tests expect as a single line of sz 8.
LogicTableCell MakeCell(int rowStart, int colStart, int rowEnd, int colEnd) {
  LogicTableCell cell;
  cell.rowStart = rowStart;
  cell.colStart = colStart;
  cell.rowEnd = rowEnd;
  cell.colEnd = colEnd;
  cell.borders.leftColour = cell.borders.rightColour = kBlack;
  cell.borders.topColour = cell.borders.bottomColour = kBlack;
  cell.borders.leftWidth = cell.borders.rightWidth = 1;
  cell.borders.topWidth = cell.borders.bottomWidth = 1;
  return cell;
}

std::u16string Paragraph(std::u16string_view text) {
  return u"<w:p><w:r><w:t>" + std::u16string(text) + u"</w:t></w:r></w:p>";
}

// A 3 x 3 grid, columns 100 points wide from x 10, rows 20 points high from
// y 20, with a 2 x 2 merged cell at the top right (filled red), a dashed
// left side and a missing bottom side on the last cell.
class TableWriterTest : public ::testing::Test {
 protected:
  // Three columns of 100 points write as gridCol widths of 2000, and three rows of 20 points write
  // as exact row heights of 400.
  const std::vector<float> columns_{10, 110, 210, 310};
  const std::vector<float> rows_{20, 40, 60, 80};

  // Only the merged cell covers row 2, columns 2 to 3. The table indent comes from the first
  // column boundary less leftOffset: with an offset of 0, 10 points gives 200.
  std::u16string WriteFixture(bool omitIndent, float leftOffset) {
    CDocxTableWriter writer(3, 3);
    writer.AddCell(MakeCell(1, 1, 1, 1), Paragraph(u"a"), columns_, rows_);
    LogicTableCell merged = MakeCell(1, 2, 2, 3);
    merged.fillRed = 255;
    merged.fillAlpha = 255;
    writer.AddCell(merged, Paragraph(u"merged"), columns_, rows_);
    writer.AddCell(MakeCell(2, 1, 2, 1), Paragraph(u"b"), columns_, rows_);
    writer.AddCell(MakeCell(3, 1, 3, 1), Paragraph(u"c"), columns_, rows_);
    writer.AddCell(MakeCell(3, 2, 3, 2), Paragraph(u"d"), columns_, rows_);
    LogicTableCell last = MakeCell(3, 3, 3, 3);
    last.borders.leftDash = 1;
    // A transparent bottom side is written as nil with colour auto, and its 0.5-point width gives
    // sz 4.
    last.borders.bottomColour.alpha = 0;
    last.borders.bottomWidth = 0.5f;
    writer.AddCell(last, Paragraph(u"e"), columns_, rows_);
    return writer.WriteTable(omitIndent, columns_, leftOffset);
  }
};

// Row 1 holds a and the merged cell, row 2 holds b and the merge's continuation, and row 3 holds
// c, d and e, giving cell counts of 2, 2 and 3.
TEST_F(TableWriterTest, MergedCellSpansColumnsAndContinuesDownward) {
  const std::u16string table = WriteFixture(false, 0);
  EXPECT_EQ(FragmentProblems(table), "");
  const auto rows = Pieces(table, u"<w:tr>", u"</w:tr>");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(Count(rows[0], u"<w:tc>"), 2);
  EXPECT_EQ(Count(rows[1], u"<w:tc>"), 2);
  EXPECT_EQ(Count(rows[2], u"<w:tc>"), 3);
  // The merged cell: one element per row, two grid columns wide.
  const auto first = Pieces(rows[0], u"<w:tc>", u"</w:tc>");
  const auto second = Pieces(rows[1], u"<w:tc>", u"</w:tc>");
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  for (const auto& cell : {first[1], second[1]}) {
    EXPECT_NE(cell.find(u"<w:tcW  w:w=\"4000\" w:type=\"dxa\"/><w:gridSpan w:val=\"2\"/>"),
              std::u16string::npos)
        << Narrow(cell);
  }
  EXPECT_NE(first[1].find(u"<w:vMerge w:val=\"restart\"/>"), std::u16string::npos);
  EXPECT_NE(first[1].find(u"merged"), std::u16string::npos);
  EXPECT_NE(second[1].find(u"<w:vMerge />"), std::u16string::npos);
  EXPECT_EQ(second[1].find(u"merged"), std::u16string::npos);
  // The continuation cell carries no content of its own, only an empty paragraph.
  EXPECT_NE(second[1].find(u"<w:p><w:pPr /></w:p>"), std::u16string::npos);
  // Both rows of the merged cell carry its fill.
  EXPECT_NE(first[1].find(u"<w:shd  w:val=\"clear\" w:color=\"auto\" w:fill=\"FF0000\"/>"),
            std::u16string::npos);
  EXPECT_NE(second[1].find(u"w:fill=\"FF0000\""), std::u16string::npos);
  // Only the merged cell is filled, and it is written once in each of its two rows, so exactly two
  // shd elements appear.
  EXPECT_EQ(Count(table, u"<w:shd"), 2);
  EXPECT_EQ(Count(table, u"<w:trHeight  w:val=\"400\" w:hRule=\"exact\"/>"), 3);
  EXPECT_EQ(Count(table, u"<w:gridCol w:w=\"2000\"/>"), 3);
}

// Within tcBorders the sides come in the order top, left, bottom, right. A dash value of 1 gives
// dashSmallGap.
TEST_F(TableWriterTest, BordersAndPropertiesInSchemaOrder) {
  const std::u16string table = WriteFixture(false, 0);
  const auto cells = Pieces(table, u"<w:tc>", u"</w:tc>");
  ASSERT_EQ(cells.size(), 7u);
  const std::u16string& last = cells.back();
  EXPECT_NE(last.find(u"<w:tcBorders>"
                      u"<w:top w:space=\"0\" w:color=\"000000\" w:val=\"single\" w:sz=\"8\"/>"
                      u"<w:left w:space=\"0\" w:color=\"000000\" w:val=\"dashSmallGap\" w:sz=\"8\"/>"
                      u"<w:bottom w:space=\"0\" w:color=\"auto\" w:val=\"nil\" w:sz=\"4\"/>"
                      u"<w:right w:space=\"0\" w:color=\"000000\" w:val=\"single\" w:sz=\"8\"/>"
                      u"</w:tcBorders>"),
            std::u16string::npos)
      << Narrow(last);
  // Table properties: width, alignment, indent, layout, cell margins, look.
  EXPECT_NE(table.find(u"<w:tblPr><w:tblW  w:w=\"0\" w:type=\"auto\"/><w:jc w:val=\"left\"/>"
                       u"<w:tblInd  w:w=\"200\" w:type=\"dxa\"/>"
                       u"<w:tblLayout w:type=\"fixed\"/><w:tblCellMar>"
                       u"<w:top  w:type=\"dxa\" w:w=\"0\"/><w:left  w:type=\"dxa\" w:w=\"0\"/>"
                       u"<w:bottom  w:type=\"dxa\" w:w=\"0\"/><w:right  w:type=\"dxa\" w:w=\"0\"/>"
                       u"</w:tblCellMar><w:tblLook w:val=\"01E0\"/></w:tblPr>"),
            std::u16string::npos)
      << Narrow(table);
  EXPECT_TRUE(Before(table, u"</w:tblPr>", u"<w:tblGrid>"));
  EXPECT_TRUE(Before(table, u"</w:tblGrid>", u"<w:tr>"));
}

// The 5.9 points become 118 twentieths.
TEST_F(TableWriterTest, IndentFollowsTheLeftOffsetUnlessOmitted) {
  // x 10 less an offset of 4.1 is 5.9 points.
  EXPECT_NE(WriteFixture(false, 4.1f).find(u"<w:tblInd  w:w=\"118\" w:type=\"dxa\"/>"),
            std::u16string::npos);
  EXPECT_EQ(WriteFixture(true, 4.1f).find(u"w:tblInd"), std::u16string::npos);
}

// An empty table, a zero-size grid and negative row or column counts each give an empty string,
// even when a cell was added.
TEST(TableWriterEdgeTest, NothingForATableWithoutCellsOrGrid) {
  const std::vector<float> columns{0, 50};
  const std::vector<float> rows{0, 10};
  EXPECT_EQ(CDocxTableWriter(1, 1).WriteTable(false, columns), u"");
  CDocxTableWriter noGrid(0, 0);
  noGrid.AddCell(MakeCell(1, 1, 1, 1), Paragraph(u"x"), {}, {});
  EXPECT_EQ(noGrid.WriteTable(false, {}), u"");
  CDocxTableWriter negative(-1, -5);
  negative.AddCell(MakeCell(1, 1, 1, 1), Paragraph(u"x"), columns, rows);
  EXPECT_EQ(negative.WriteTable(false, columns), u"");
}

// Dropped cells: "below" starts in row 2, which has no boundary pair; "wide" ends past column 2;
// "zero" starts at row 0; "reversed" ends before it starts. "kept" plus one filler for column 2
// makes two cells.
TEST(TableWriterEdgeTest, CellsOutsideTheGridOrItsBoundariesAreSkipped) {
  const std::vector<float> columns{0, 50, 100};
  const std::vector<float> rows{0, 10};  // one row, although the writer is told two
  CDocxTableWriter writer(2, 2);
  writer.AddCell(MakeCell(1, 1, 1, 1), Paragraph(u"kept"), columns, rows);
  writer.AddCell(MakeCell(2, 1, 2, 1), Paragraph(u"below"), columns, rows);
  writer.AddCell(MakeCell(1, 2, 1, 3), Paragraph(u"wide"), columns, rows);
  writer.AddCell(MakeCell(0, 2, 1, 2), Paragraph(u"zero"), columns, rows);
  writer.AddCell(MakeCell(1, 2, 1, 1), Paragraph(u"reversed"), columns, rows);
  const std::u16string table = writer.WriteTable(false, columns);
  EXPECT_EQ(FragmentProblems(table), "");
  EXPECT_NE(table.find(u"kept"), std::u16string::npos);
  for (std::u16string_view skipped : {u"below", u"wide", u"zero", u"reversed"}) {
    EXPECT_EQ(table.find(skipped), std::u16string::npos) << Narrow(skipped);
  }
  // The second column, which no valid cell covers, gets an empty cell.
  EXPECT_EQ(Count(table, u"<w:tc>"), 2);
}

// Row 2 has no cells for columns 1 and 2, so fillers stand in and keep "right" third. The first
// filler is 50 points wide (1000), and the row is 10 points high (200).
TEST(TableWriterEdgeTest, RowsWithoutAFirstColumnCellKeepTheirCellsInPlace) {
  const std::vector<float> columns{0, 50, 100, 150};
  const std::vector<float> rows{0, 10, 20};
  CDocxTableWriter writer(2, 3);
  writer.AddCell(MakeCell(1, 1, 1, 3), Paragraph(u"header"), columns, rows);
  writer.AddCell(MakeCell(2, 3, 2, 3), Paragraph(u"right"), columns, rows);
  const std::u16string table = writer.WriteTable(false, columns);
  EXPECT_EQ(FragmentProblems(table), "");
  const auto tableRows = Pieces(table, u"<w:tr>", u"</w:tr>");
  ASSERT_EQ(tableRows.size(), 2u);
  const auto cells = Pieces(tableRows[1], u"<w:tc>", u"</w:tc>");
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_NE(cells[2].find(u"right"), std::u16string::npos);
  EXPECT_NE(cells[0].find(u"<w:tcW  w:w=\"1000\""), std::u16string::npos);
  EXPECT_NE(tableRows[1].find(u"<w:trHeight  w:val=\"200\""), std::u16string::npos);
}

// Boundaries running backwards give zero row height, cell width and grid column width. A
// 1000-point side is held at sz 96, and a -2-point side gives sz 0.
TEST(TableWriterEdgeTest, ValuesStayInTheirRanges) {
  // Rows and columns running backwards, a huge and a missing border width.
  const std::vector<float> columns{100, 40};
  const std::vector<float> rows{50, 30};
  LogicTableCell cell = MakeCell(1, 1, 1, 1);
  cell.borders.topWidth = 1000;
  cell.borders.leftWidth = -2;
  CDocxTableWriter writer(1, 1);
  writer.AddCell(cell, u"", columns, rows);
  const std::u16string table = writer.WriteTable(false, columns);
  EXPECT_NE(table.find(u"<w:trHeight  w:val=\"0\""), std::u16string::npos);
  EXPECT_NE(table.find(u"<w:tcW  w:w=\"0\""), std::u16string::npos);
  EXPECT_NE(table.find(u"<w:gridCol w:w=\"0\"/>"), std::u16string::npos);
  EXPECT_NE(table.find(u"<w:top w:space=\"0\" w:color=\"000000\" w:val=\"single\" w:sz=\"96\"/>"),
            std::u16string::npos);
  EXPECT_NE(table.find(u"<w:left w:space=\"0\" w:color=\"000000\" w:val=\"single\" w:sz=\"0\"/>"),
            std::u16string::npos);
  // The indent is the first column boundary, whichever way they run.
  EXPECT_NE(table.find(u"<w:tblInd  w:w=\"2000\""), std::u16string::npos);
  // An empty content still ends the cell with a paragraph.
  EXPECT_NE(table.find(u"</w:tcPr><w:p><w:pPr/></w:p></w:tc>"), std::u16string::npos);
}

// Channels are cut to whole values within 0 to 255 and written as two uppercase hex digits. For
// example, 17.9 becomes 17 (11), 254.99 becomes 254 (FE), -5 and NaN become 0, and 300 and 1e12
// become 255.
TEST(TableWriterEdgeTest, ColourChannelsAreTwoUpperCaseDigitsWithinTheirRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    RgbaColour colour;
    std::u16string_view digits;
  };
  const Case cases[] = {
      {{0, 0, 0, 255}, u"000000"},      {{255, 171, 10, 255}, u"FFAB0A"},
      {{17.9, 1, 254.99, 1}, u"1101FE"}, {{-5, 300, nan, 255}, u"00FF00"},
      {{1e12, -1e12, 0.5, 255}, u"FF0000"},
  };
  const std::vector<float> columns{0, 50};
  const std::vector<float> rows{0, 10};
  for (const Case& entry : cases) {
    LogicTableCell cell = MakeCell(1, 1, 1, 1);
    // A cell keeps its colours in bytes: what the page gives is cut to
    // whole channels within 0 to 255 on the way in.
    cell.borders.rightColour = ToRgbaBytes(entry.colour);
    // The fill is made opaque so that the shd element is always written and its digits can be
    // checked.
    SetCellFillColour(cell, ToRgbaBytes({entry.colour.red, entry.colour.green, entry.colour.blue, 255}));
    CDocxTableWriter writer(1, 1);
    writer.AddCell(cell, u"", columns, rows);
    const std::u16string table = writer.WriteTable(false, columns);
    const std::u16string digits(entry.digits);
    EXPECT_NE(table.find(u"<w:right w:space=\"0\" w:color=\"" + digits + u"\""),
              std::u16string::npos)
        << Narrow(digits);
    EXPECT_NE(table.find(u"w:fill=\"" + digits + u"\"/>"), std::u16string::npos) << Narrow(digits);
  }
}

// Cells of one row in turn, more border patterns than a writer keeps at
// hand and some coming back: each cell's borders are what its own sides
// give. A side is written from its whole eighths, and a side without a line
// from its width alone.
TEST(TableWriterEdgeTest, EachCellsBordersFollowFromItsOwnSides) {
  // Builds one expected side element with its attributes in the writer's order: space, color, val,
  // sz.
  const auto side = [](std::u16string_view name, std::u16string_view colour,
                       std::u16string_view style, std::u16string_view eighths) {
    return u"<" + std::u16string(name) + u" w:space=\"0\" w:color=\"" + std::u16string(colour) +
           u"\" w:val=\"" + std::u16string(style) + u"\" w:sz=\"" + std::u16string(eighths) +
           u"\"/>";
  };
  const std::u16string top = side(u"w:top", u"000000", u"single", u"8");
  const std::u16string left = side(u"w:left", u"000000", u"single", u"8");
  const std::u16string bottom = side(u"w:bottom", u"000000", u"single", u"8");
  const std::u16string right = side(u"w:right", u"000000", u"single", u"8");
  // A transparent side is written with colour auto and style nil, whatever its colour or dash. Its
  // sz comes from its width alone: 0.6 × 8 = 4.8 and 0.55 × 8 = 4.4, both giving 4.
  const std::u16string noBottom = side(u"w:bottom", u"auto", u"nil", u"4");
  struct Case {
    void (*change)(CellBorders&);
    std::u16string expected;  // top, left, bottom, right
  };
  const Case cases[] = {
      {[](CellBorders&) {}, top + left + bottom + right},
      {[](CellBorders& b) { b.topWidth = 0.999f; },
       side(u"w:top", u"000000", u"single", u"7") + left + bottom + right},
      {[](CellBorders& b) {
         b.leftColour = {255, 0, 0, 255};
         b.leftDash = 2;
       },
       top + side(u"w:left", u"FF0000", u"dotted", u"8") + bottom + right},
      {[](CellBorders& b) {
         b.bottomColour = {255, 0, 0, 0};
         b.bottomDash = 1;
         b.bottomWidth = 0.6f;
       },
       top + left + noBottom + right},
      {[](CellBorders& b) { b.rightWidth = 12.5f; },
       top + left + bottom + side(u"w:right", u"000000", u"single", u"96")},
      {[](CellBorders& b) { b.topWidth = b.leftWidth = 1.00001f; }, top + left + bottom + right},
      {[](CellBorders& b) {
         b.bottomColour = {0, 255, 0, 0};
         b.bottomDash = 2;
         b.bottomWidth = 0.55f;
       },
       top + left + noBottom + right},
      {[](CellBorders& b) { b.topWidth = 0.999f; },
       side(u"w:top", u"000000", u"single", u"7") + left + bottom + right},
  };
  // There is one 10-point column per case, so every case is a cell in the single row.
  const int count = static_cast<int>(std::size(cases));
  std::vector<float> columns;
  for (int i = 0; i <= count; ++i) columns.push_back(10.0f * static_cast<float>(i));
  const std::vector<float> rows{0, 10};
  // Cases 1 and 8, and cases 4 and 7, repeat a pattern. Whole eighths are truncated: 0.999 × 8 =
  // 7.992 gives 7, 1.00001 × 8 gives 8, and 12.5 × 8 = 100 is held at 96.
  CDocxTableWriter writer(1, count);
  for (int i = 0; i < count; ++i) {
    LogicTableCell cell = MakeCell(1, i + 1, 1, i + 1);
    cases[i].change(cell.borders);
    writer.AddCell(cell, u"", columns, rows);
  }
  const auto borders = Pieces(writer.WriteTable(false, columns), u"<w:tcBorders>", u"</w:tcBorders>");
  ASSERT_EQ(borders.size(), std::size(cases));
  for (std::size_t i = 0; i < borders.size(); ++i) {
    EXPECT_EQ(borders[i], u"<w:tcBorders>" + cases[i].expected + u"</w:tcBorders>")
        << "cell " << i + 1 << ": " << Narrow(borders[i]);
  }
}

// An empty paragraph is appended unless the content already ends with a paragraph; trailing
// whitespace after that paragraph is kept as it is.
TEST(TableWriterEdgeTest, EveryCellEndsWithAParagraph) {
  EXPECT_EQ(EndWithParagraph(u""), u"<w:p><w:pPr/></w:p>");
  EXPECT_EQ(EndWithParagraph(u"<w:p></w:p>\n\t"), u"<w:p></w:p>\n\t");
  EXPECT_EQ(EndWithParagraph(u"<w:tbl></w:tbl>"), u"<w:tbl></w:tbl><w:p><w:pPr/></w:p>");
}

// The content callback runs once per cell in the table's cell order, and the true argument omits
// the table indent.
TEST(TableWriterEdgeTest, WritesATableOfThePageModel) {
  nsPDFData::CLogicTable table;
  table.columnBoundaries = {0, 30, 60};
  table.rowBoundaries = {0, 12};
  for (int column = 1; column <= 2; ++column) {
    auto cell = std::make_unique<LogicTableCell>(MakeCell(1, column, 1, column));
    cell->extraIndex = column;
    table.cells.push_back(std::move(cell));
  }
  std::vector<int> order;
  const std::u16string text = WriteDocxTable(
      table,
      [&](const LogicTableCell& cell) {
        order.push_back(cell.extraIndex);
        return Paragraph(cell.extraIndex == 1 ? u"one" : u"two");
      },
      true, 0);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_TRUE(Before(text, u"one", u"two"));
  EXPECT_EQ(text.find(u"w:tblInd"), std::u16string::npos);
}


// A grid cell of a page-model table: rows and columns 1-based, inclusive.
struct GridCell {
  int rowStart, colStart, rowEnd, colEnd;
};

struct TableCase {
  const char* name;
  std::vector<GridCell> cells;  // in the table's cell order
  // When true, every cell is asked for and placed as soon as it comes; when false, the writer must
  // gather the whole table first.
  bool writtenAsTheyCome;       // every cell written at its start, in this order
};

// What a table writer is asked and hands on while a table is written: the
// content of cell N ("cN"), and the markup after each row ("row").
struct WritingTrace {
  std::u16string markup;
  std::vector<std::string> events;
};

// extraIndex tags each cell for the trace, and fillGreen of 20 × i makes each cell's fill differ
// in the markup. The row callback moves what it is handed into the trace and clears it, and
// whatever is left in out is appended last.
WritingTrace WriteThroughPageTable(const std::vector<GridCell>& cells) {
  nsPDFData::CLogicTable table;
  table.columnBoundaries = {0, 40, 90, 150};
  table.rowBoundaries = {0, 10, 25, 45};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const GridCell& at = cells[i];
    auto cell = std::make_unique<LogicTableCell>(
        MakeCell(at.rowStart, at.colStart, at.rowEnd, at.colEnd));
    cell->extraIndex = static_cast<int>(i);
    cell->fillGreen = static_cast<int>(20 * i);
    cell->fillAlpha = 255;
    table.cells.push_back(std::move(cell));
  }
  WritingTrace trace;
  std::u16string out = u"<before/>";
  AppendDocxTable(
      out, table,
      [&](const LogicTableCell& cell) {
        trace.events.push_back("c" + std::to_string(cell.extraIndex));
        return Paragraph(u"cell " + std::u16string(1, u'0' + cell.extraIndex));
      },
      false, 3, [&](std::u16string& written) {
        trace.events.push_back("row");
        trace.markup += written;
        written.clear();
      });
  trace.markup += out;
  return trace;
}

// The same table gathered whole by the table writer, every cell's content
// given in the table's cell order.
std::u16string WriteGathered(const std::vector<GridCell>& cells) {
  // These are the same boundaries and the same indent offset of 3 as WriteThroughPageTable, so the
  // two markups can be compared directly.
  const std::vector<float> columns{0, 40, 90, 150};
  const std::vector<float> rows{0, 10, 25, 45};
  CDocxTableWriter writer(3, 3);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const GridCell& at = cells[i];
    LogicTableCell cell = MakeCell(at.rowStart, at.colStart, at.rowEnd, at.colEnd);
    cell.fillGreen = static_cast<int>(20 * i);
    cell.fillAlpha = 255;
    // Cells outside the 3 by 3 grid are skipped before AddCell, matching the page-table path,
    // which never asks for their content.
    const bool inside = at.rowStart >= 1 && at.colStart >= 1 && at.rowEnd >= at.rowStart &&
                        at.colEnd >= at.colStart && at.rowEnd <= 3 && at.colEnd <= 3;
    if (!inside) continue;
    writer.AddCell(cell, Paragraph(u"cell " + std::u16string(1, u'0' + static_cast<int>(i))),
                   columns, rows);
  }
  // The 9-character <before/> prefix matches the string that WriteThroughPageTable starts its
  // output with.
  return u"<before/>" + writer.WriteTable(false, columns, 3);
}

TEST(TableWriterEdgeTest, CellsInWritingOrderGoStraightIntoTheirRowsWithTheSameMarkup) {
  const std::vector<TableCase> cases = {
      {"plain grid", {{1, 1, 1, 1}, {1, 2, 1, 2}, {1, 3, 1, 3}, {2, 1, 2, 3}, {3, 1, 3, 3}}, true},
      {"merged down and across",
       {{1, 1, 1, 1}, {1, 2, 2, 3}, {2, 1, 2, 1}, {3, 1, 3, 1}, {3, 2, 3, 2}, {3, 3, 3, 3}},
       true},
      {"gaps and a row with no cell", {{1, 2, 1, 2}, {3, 3, 3, 3}}, true},
      {"a cell outside the grid", {{1, 1, 1, 1}, {4, 1, 4, 1}, {2, 2, 2, 2}}, true},
      {"rows out of order", {{2, 1, 2, 1}, {1, 1, 1, 1}, {3, 1, 3, 3}}, false},
      {"a cell replaced at its start", {{1, 1, 1, 1}, {1, 1, 1, 2}, {2, 1, 2, 1}}, false},
      {"a cell under another's span", {{1, 1, 1, 3}, {1, 2, 1, 2}, {2, 1, 2, 1}}, false},
      {"a merge cut by a later cell", {{1, 1, 3, 1}, {2, 1, 2, 2}, {1, 2, 1, 3}}, false},
  };
  for (const TableCase& test : cases) {
    SCOPED_TRACE(test.name);
    const WritingTrace trace = WriteThroughPageTable(test.cells);
    EXPECT_EQ(trace.markup, WriteGathered(test.cells));
    // substr(9) drops the <before/> prefix so that only the table markup is checked.
    EXPECT_EQ(FragmentProblems(trace.markup.substr(9)), "");
    // The content of every cell inside the grid is asked once, in the
    // table's order.
    std::vector<std::string> asked;
    for (const std::string& event : trace.events) {
      if (event != "row") asked.push_back(event);
    }
    std::vector<std::string> inside;
    for (std::size_t i = 0; i < test.cells.size(); ++i) {
      // Checking rowEnd alone suffices here: the only out-of-grid cell in these cases starts and
      // ends in row 4.
      if (test.cells[i].rowEnd <= 3) inside.push_back("c" + std::to_string(i));
    }
    EXPECT_EQ(asked, inside);
    // Written as they come, a later row's cells are asked only once the
    // rows before them are handed on; otherwise every cell is gathered
    // before the first row goes.
    const auto firstRow = std::find(trace.events.begin(), trace.events.end(), "row");
    // base() on the reverse iterator points one past the last content request, so a row event
    // before it means rows were handed on while cells were still being asked for.
    const auto lastContent =
        std::find_if(trace.events.rbegin(), trace.events.rend(),
                     [](const std::string& event) { return event != "row"; })
            .base();
    EXPECT_EQ(firstRow < lastContent, test.writtenAsTheyCome);
  }
}

}  // namespace
