#include "export/rtf_presentation/pptx_tables.h"

#include <algorithm>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "export/rtf_presentation/pptx_text_body.h"
#include "pptx_pages.h"
#include "support/markup_checks.h"
#include "support/model/word_lines.h"

namespace {

using pptxtest::CellAt;
using pptxtest::GridTable;
using pptxtest::Narrow;
using testsupport::Count;
using testsupport::Pieces;

std::u16string Write(const nsPDFData::CLogicTable& table) {
  pptx::DocumentState document;
  pptx::SlideState slide(document);
  return pptxtest::Written(
      [&](std::string& out) { pptx::WriteTableElement(out, slide, table); });
}

// The start tags of the table's cells, in row-major order.
std::vector<std::u16string> CellStarts(std::u16string_view table) {
  std::vector<std::u16string> starts;
  for (const std::u16string& piece : Pieces(table, u"<a:tc", u">")) {
    if (piece[5] == u' ' || piece[5] == u'>') starts.push_back(piece);  // not a:tcPr
  }
  return starts;
}

TEST(PptxTablesTest, OneEmptyCellTable) {
  const auto table = GridTable({36, 136}, {0, 20});
  EXPECT_EQ(Write(*table),
            u"<a:tbl><a:tblPr firstRow=\"1\" bandRow=\"1\"><a:tableStyleId>"
            u"{2D5ABB26-0587-4C30-8999-92F81FD0307C}</a:tableStyleId></a:tblPr>"
            u"<a:tblGrid><a:gridCol w=\"1270000\"/></a:tblGrid>"
            u"<a:tr h=\"254000\"><a:tc><a:txBody><a:bodyPr /><a:lstStyle />"
            u"<a:p><a:pPr/><a:endParaRPr lang=\"en-US\" sz=\"1666\"/></a:p>"
            u"</a:txBody><a:tcPr marL=\"0\" marR=\"0\" marT=\"0\" marB=\"0\"></a:tcPr ></a:tc>"
            u"</a:tr ></a:tbl>");
}

TEST(PptxTablesTest, MergedCellsCarrySpanAtTheirFirstPositionAndMarksElsewhere) {
  // Columns 1-3 of rows 1-2 form one cell; row 3 has three plain cells.
  auto table = GridTable({0, 10, 20, 30}, {0, 10, 20, 30});
  table->cells.erase(table->cells.begin() + 1, table->cells.begin() + 6);
  LogicTableCell& merged = *table->cells[0];
  merged.rowEnd = 2;
  merged.colEnd = 3;
  pptxtest::SetCellText(merged, *table, u"Total");
  merged.fillRed = 200;
  merged.fillAlpha = 255;
  const std::u16string markup = Write(*table);
  EXPECT_EQ(CellStarts(markup),
            (std::vector<std::u16string>{
                u"<a:tc rowSpan=\"2\" gridSpan=\"3\">", u"<a:tc rowSpan=\"2\" hMerge=\"1\">",
                u"<a:tc rowSpan=\"2\" hMerge=\"1\">", u"<a:tc vMerge=\"1\" gridSpan=\"3\">",
                u"<a:tc vMerge=\"1\" hMerge=\"1\">", u"<a:tc vMerge=\"1\" hMerge=\"1\">",
                u"<a:tc>", u"<a:tc>", u"<a:tc>"}));
  // The text stands once, at the first position; the other positions and
  // the empty cells hold an empty paragraph that fits a 10-point row.
  EXPECT_EQ(Count(markup, u"Total"), 1);
  EXPECT_EQ(Count(markup, u"<a:p><a:pPr/><a:endParaRPr lang=\"en-US\" sz=\"833\"/></a:p>"), 8);
  // Every position of the merged cell carries its fill.
  EXPECT_EQ(Count(markup, u"<a:srgbClr val=\"C80000\"/>"), 6);
  EXPECT_EQ(Count(markup, u"<a:tr h=\"127000\">"), 3);
  EXPECT_EQ(pptxtest::SlideFragmentProblems(markup), "");
}

TEST(PptxTablesTest, EveryRowIsWrittenAndUncoveredPositionsGetEmptyCells) {
  // Row 2 has no cell in column 1; row 3 has no cell at all.
  auto table = GridTable({0, 10, 20}, {0, 10, 25, 45});
  table->cells.erase(table->cells.begin() + 2, table->cells.end());
  auto lone = std::make_unique<LogicTableCell>();
  lone->rowStart = lone->rowEnd = 2;
  lone->colStart = lone->colEnd = 2;
  pptxtest::SetCellText(*lone, *table, u"Lone");
  table->cells.push_back(std::move(lone));
  const std::u16string markup = Write(*table);
  const auto rows = Pieces(markup, u"<a:tr ", u"</a:tr >");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].substr(0, 17), u"<a:tr h=\"190500\">");
  EXPECT_EQ(rows[2].substr(0, 17), u"<a:tr h=\"254000\">");
  for (const std::u16string& row : rows) EXPECT_EQ(Count(row, u"</a:tc>"), 2) << Narrow(row);
  EXPECT_NE(rows[1].find(u"Lone"), std::u16string::npos);
}

TEST(PptxTablesTest, ASpanningCellTallerThanItsLastRowIsWrittenRowByRow) {
  // Column 1 of rows 1-3 (10, 10 and 10 points) is one cell with a line in
  // row 1 and one in row 3: 30 points of text, which a reader would fit
  // into the last row alone. Each row holds its own line; the fill is on
  // every row, the top line on the first, the bottom line on the last.
  // The same cell with both lines in row 1 keeps its span.
  for (const float second : {20.5f, 1.0f}) {
    auto table = GridTable({0, 40, 80}, {0, 10, 20, 30});
    table->cells.erase(table->cells.begin() + 4);  // rows 2 and 3 of column 1
    table->cells.erase(table->cells.begin() + 2);
    LogicTableCell& tall = *table->cells[0];
    tall.rowEnd = 3;
    tall.fillRed = 200;
    tall.fillAlpha = 255;
    tall.borders.topColour = tall.borders.bottomColour = tall.borders.leftColour = {0, 0, 0, 255};
    tall.borders.topWidth = tall.borders.bottomWidth = tall.borders.leftWidth = 1;
    pptxtest::SetCellText(tall, *table, u"Upper");
    auto& lines = tall.content->children;
    auto lower = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindLine);
    lower->SetOwnsWords(true);
    lower->words.push_back(testsupport::NewWord(u"Lower", {0, second, 30, 9}));
    lower->box = lower->words.front()->box;
    lines.push_back(std::move(lower));
    const std::u16string markup = Write(*table);
    EXPECT_EQ(pptxtest::SlideFragmentProblems(markup), "");
    const auto starts = CellStarts(markup);
    ASSERT_EQ(starts.size(), 6u) << Narrow(markup);
    if (second > 20) {
      const std::pair<std::u16string_view, int> counts[] = {
          {u"rowSpan", 0}, {u"vMerge", 0}, {u"<a:srgbClr val=\"C80000\"/>", 3},
          {u"<a:lnT", 1},  {u"<a:lnB", 1},  {u"<a:lnL", 3}};
      for (const auto& [piece, count] : counts) EXPECT_EQ(Count(markup, piece), count) << Narrow(piece);
      // Row 1 holds "Upper", row 3 "Lower", each spaced within its row.
      const auto rows = Pieces(markup, u"<a:tr ", u"</a:tr >");
      ASSERT_EQ(rows.size(), 3u);
      EXPECT_NE(rows[0].find(u"Upper"), std::u16string::npos);
      EXPECT_NE(rows[2].find(u"Lower"), std::u16string::npos);
      EXPECT_EQ(Count(rows[1], u"<a:t>"), 0);
    } else {
      EXPECT_EQ(starts[0], u"<a:tc rowSpan=\"3\">");
      EXPECT_EQ(Count(markup, u"vMerge"), 2);
    }
  }
}

TEST(PptxTablesTest, ATableWhoseTextFillsManyChunksKeepsEachCellsTextInItsRow) {
  // Sixty rows of long text, placed bottom row first, so that the text of
  // the first rows is written last.
  constexpr int kRows = 60;
  std::vector<float> rowBoundaries;
  for (int r = 0; r <= kRows; ++r) rowBoundaries.push_back(static_cast<float>(r * 20));
  auto table = GridTable({0, 400}, rowBoundaries);
  const auto textOf = [](int row) {
    return u"Row" + std::u16string{static_cast<char16_t>(u'A' + row / 10),
                                   static_cast<char16_t>(u'A' + row % 10)} + u"|" +
           std::u16string(3000, u'x');
  };
  for (int r = 1; r <= kRows; ++r) pptxtest::SetCellText(*table->cells[r - 1], *table, textOf(r));
  std::reverse(table->cells.begin(), table->cells.end());
  const std::u16string markup = Write(*table);
  const auto rows = Pieces(markup, u"<a:tr ", u"</a:tr >");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kRows));
  for (int r = 1; r <= kRows; ++r) {
    EXPECT_EQ(Count(rows[r - 1], u"Row"), 1) << r;
    EXPECT_NE(rows[r - 1].find(textOf(r)), std::u16string::npos) << r;
  }
}

TEST(PptxTablesTest, CellsOutsideTheGridOrClaimingATakenPositionAreLeftOut) {
  auto table = GridTable({0, 10}, {0, 10});
  pptxtest::SetCellText(*table->cells[0], *table, u"First");
  auto second = std::make_unique<LogicTableCell>();
  second->rowStart = second->rowEnd = second->colStart = second->colEnd = 1;
  pptxtest::SetCellText(*second, *table, u"Second");
  table->cells.push_back(std::move(second));
  for (const auto& [rowEnd, colEnd] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{0, 1}}) {
    auto outside = std::make_unique<LogicTableCell>();
    outside->rowStart = outside->colStart = 1;
    outside->rowEnd = rowEnd;
    outside->colEnd = colEnd;
    table->cells.push_back(std::move(outside));
  }
  const std::u16string markup = Write(*table);
  EXPECT_EQ(Count(markup, u"</a:tc>"), 1);
  EXPECT_NE(markup.find(u"First"), std::u16string::npos);
  EXPECT_EQ(markup.find(u"Second"), std::u16string::npos);
}

TEST(PptxTablesTest, EmptyCellsKeepTheirRowsHeight) {
  // A default line would make every row at least 18 points high.
  struct Case {
    float height;
    std::u16string_view size;
  };
  const Case cases[] = {{10, u"833"}, {30, u"1800"}, {0.5f, u"100"}, {-4, u"100"}};
  for (const Case& c : cases) {
    const auto markup = Write(*GridTable({0, 10}, {100, 100 + c.height}));
    EXPECT_NE(markup.find(u"<a:endParaRPr lang=\"en-US\" sz=\"" + std::u16string(c.size) + u"\"/>"),
              std::u16string::npos)
        << c.height;
  }
}

TEST(PptxTablesTest, TablesWithoutRowsOrColumnsGiveNothing) {
  EXPECT_EQ(Write(*GridTable({0}, {0, 10})), u"");
  EXPECT_EQ(Write(*GridTable({0, 10}, {5})), u"");
}

TEST(PptxTablesTest, BorderLines) {
  struct Case {
    RgbaColour colour;
    float width;
    int dash;
    std::u16string_view line;
  };
  const Case cases[] = {
      {{255, 0, 0, 255}, 0.5f, 0,
       u"<a:lnL w=\"6350\"><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>"
       u"<a:prstDash val=\"solid\"/></a:lnL>"},
      {{0, 0, 255, 255}, 0.75f, 2,
       u"<a:lnL w=\"9525\"><a:solidFill><a:srgbClr val=\"0000FF\"/></a:solidFill>"
       u"<a:prstDash val=\"dot\"/></a:lnL>"},
      {{0, 0, 0, 255}, -1, 7,
       u"<a:lnL w=\"0\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill>"
       u"<a:prstDash val=\"solid\"/></a:lnL>"},
      {{0, 0, 0, 0}, 1, 0, u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pptxtest::Written([&](std::string& out) {
                pptx::WriteCellBorderLine(out, pptx::CellSide::kLeft, c.width, c.dash, c.colour);
              }),
              c.line)
        << c.width;
  }
  // One line on every side in turn, twice: each side's own element, also
  // where the side before wrote the same line.
  const std::u16string_view body =
      u" w=\"6350\"><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>"
      u"<a:prstDash val=\"solid\"/>";
  const std::pair<pptx::CellSide, std::u16string_view> sides[] = {
      {pptx::CellSide::kLeft, u"a:lnL"},
      {pptx::CellSide::kRight, u"a:lnR"},
      {pptx::CellSide::kTop, u"a:lnT"},
      {pptx::CellSide::kBottom, u"a:lnB"},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto& [side, name] : sides) {
      const std::u16string expected =
          u"<" + std::u16string(name) + std::u16string(body) + u"</" + std::u16string(name) + u">";
      EXPECT_EQ(pptxtest::Written([&](std::string& out) {
                  pptx::WriteCellBorderLine(out, side, 0.5f, 0, RgbaColour{255, 0, 0, 255});
                }),
                expected)
          << std::string(name.begin(), name.end()) << " round " << round;
    }
  }
}

TEST(PptxTablesTest, FillsNearWhiteAreNotWritten) {
  struct Case {
    RgbaColour fill;
    std::u16string_view markup;
  };
  // In this order: a fill like the one before, and fills that differ from
  // the one before in one channel only, each show their own colour.
  const Case cases[] = {
      {{240, 240, 240, 255}, u""},
      {{225, 250, 250, 255}, u"<a:solidFill><a:srgbClr val=\"E1FAFA\"/></a:solidFill>"},
      {{225, 250, 250, 255}, u"<a:solidFill><a:srgbClr val=\"E1FAFA\"/></a:solidFill>"},
      {{225, 200, 250, 255}, u"<a:solidFill><a:srgbClr val=\"E1C8FA\"/></a:solidFill>"},
      {{225, 200, 16, 255}, u"<a:solidFill><a:srgbClr val=\"E1C810\"/></a:solidFill>"},
      {{1, 200, 16, 255}, u"<a:solidFill><a:srgbClr val=\"01C810\"/></a:solidFill>"},
      {{0, 0, 0, 255}, u"<a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill>"},
      {{0, 0, 0, 0}, u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pptxtest::Written([&](std::string& out) { pptx::WriteCellFill(out, c.fill); }),
              c.markup)
        << c.fill.red;
}

TEST(PptxTablesTest, LinesGoInTheOrderLeftRightTopBottomBeforeTheFill) {
  CellBorders borders;
  for (RgbaBytes* side : {&borders.leftColour, &borders.rightColour, &borders.topColour,
                           &borders.bottomColour}) {
    *side = {0, 0, 0, 255};
  }
  const std::u16string body = pptxtest::Written([&](std::string& out) {
    pptx::WriteCellBody(out, "<a:p/>", borders, {10, 20, 30, 255});
  });
  std::size_t at = 0;
  for (std::u16string_view element : {u"<a:txBody>", u"<a:p/>", u"<a:tcPr ", u"<a:lnL ",
                                      u"<a:lnR ", u"<a:lnT ", u"<a:lnB ", u"0A141E"}) {
    const std::size_t found = body.find(element, at);
    ASSERT_NE(found, std::u16string::npos) << Narrow(element);
    at = found;
  }
}

}  // namespace
