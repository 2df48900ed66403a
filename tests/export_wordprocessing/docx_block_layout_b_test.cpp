/*
 * Checks how writer B's WriteBlockParagraphs turns a column of line boxes into WordprocessingML
 * paragraphs, and also checks WriteCellContent. Columns are built with BLine, BContainer and
 * BTable and measured with the scripted measure. Each test reads the result three ways: the
 * compact paragraph shape from Paragraphs, the line boxes that the writer moves in place, and the
 * bottom it reports. Every figure in twips is twenty times its value in points, so 226 is 11.3
 * points.
 */
#include "export/wordprocessing/docx_block_layout_b.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx_b_model.h"
#include "docx_checks.h"
#include "docx_model.h"
#include "export/wordprocessing/docx_paragraphs_b.h"
#include "model/text_routines.h"
#include "support/package_checks.h"

namespace {

using docxtest::BContainer;
using docxtest::BLine;
using docxtest::Count;
using docxtest::FragmentProblems;
using docxtest::List;
using docxtest::MeasuredState;
using docxtest::Narrow;
using docxtest::Pieces;
using docxtest::ScopedMeasureScript;
using nsPDFData::CTextLine;

// The w:line values of the paragraphs, in order, with "e" (exact), "a"
// (auto) or "s" (a spacer: no run), and "b<twips>" for spacing before.
std::string Paragraphs(std::u16string_view text) {
  // Shapes are joined by single spaces; for example, "s141 e226" is a 7.05-point spacer followed
  // by an exact 11.3-point line.
  std::string shape;
  for (const std::u16string& paragraph : Pieces(text, u"<w:p>", u"</w:p>")) {
    const std::vector<std::string> lines =
        testsupport::AttributeValues(Narrow(paragraph), "w:line");
    const std::vector<std::string> before =
        testsupport::AttributeValues(Narrow(paragraph), "w:before");
    // A paragraph counts as a spacer only when it has neither text nor a break.
    const bool spacer = paragraph.find(u"<w:t>") == std::u16string::npos &&
                        paragraph.find(u"<w:br ") == std::u16string::npos;
    const bool automatic = paragraph.find(u"\"auto\"") != std::u16string::npos;
    if (!shape.empty()) shape += " ";
    // "?" marks a paragraph with no w:line, and only the first w:line value is used.
    shape += (spacer ? "s" : automatic ? "a" : "e") + (lines.empty() ? "?" : lines.front());
    // A spacing before of "0" is left out, so "e226" and "e226b0" read the same.
    if (!before.empty() && before.front() != "0") shape += "b" + before.front();
    if (paragraph.find(u"<w:br w:type=\"column\"/>") != std::u16string::npos) shape += "|";
  }
  return shape;
}

// The right bound 600 is the same in every test, and the default lastNextTop of 1000 sits far
// below every line used here.
docx_b::BlockPlacement At(float current, float lastNextTop = 1000) {
  docx_b::BlockPlacement placement;
  placement.current = current;
  placement.rightBound = 600;
  placement.lastNextTop = lastNextTop;
  return placement;
}

TEST(DocxBlockLayoutTest, GapsAboveLinesBecomeSpacingOrSpacers) {
  ScopedMeasureScript script;
  // The word "x" measures 11.25 high, which is written as an exact 11.3-point line (226 twips).
  script->heights = {{u"x", 11.25f}};
  struct Case {
    const char* name;
    float current;
    float top;
    float boxHeight;
    std::string shape;
    float movedTop;
    float height;
  };
  const Case cases[] = {
      {"no gap: the height rounded up", 100, 100, 12, "e226", 100, 12},
      {"3 points: rounded up to 3.05, spacing before", 100, 103, 12, "e226b61", 103.05f, 11.95f},
      {"7 points: one spacer", 100, 107, 12, "s141 e226", 107.05f, 11.95f},
      {"25 points: 10 points and the rest", 100, 125, 12, "s200 s301 e226", 125.05f, 11.95f},
      {"2 points above: moved down and shortened", 100, 98, 12, "e226", 100, 10},
      {"a tall box shrinks to its words, keeping its bottom", 100, 100, 20, "s176 e226", 108.8f,
       11.2f},
  };
  for (const Case& c : cases) {
    // Each case is a single line of "x" at x 72, so only the gap above it and its box height
    // change.
    auto column =
        BContainer(nsPDFData::kKindParagraph, List(BLine({{u"x", 72, 10}}, c.top, c.boxHeight)));
    auto state = MeasuredState();
    float bottom = 0;
    const std::u16string text =
        docx_b::WriteBlockParagraphs(*column, At(c.current), 1, state, bottom);
    EXPECT_EQ(FragmentProblems(text), "") << c.name;
    EXPECT_EQ(Paragraphs(text), c.shape) << c.name;
    // The writer moves and shortens the line's own box, so the test reads the box back from the
    // column after writing.
    const CTextLine& line = dynamic_cast<const CTextLine&>(*column->children.front());
    EXPECT_NEAR(line.box.y, c.movedTop, 1e-4) << c.name;
    EXPECT_NEAR(line.box.height, c.height, 1e-4) << c.name;
    // The bottom is the line's new top plus the written height of 11.3; for the 3-point gap that
    // is 103.05 + 11.3 = 114.35.
    EXPECT_NEAR(bottom, line.box.y + 11.3f, 1e-4) << c.name;
    // With no origin set, the word's x of 72 points becomes a left indent of 1440 twips.
    EXPECT_NE(text.find(u"<w:ind w:left=\"1440\" w:right=\"0\"/>"), std::u16string::npos) << c.name;
  }
}

TEST(DocxBlockLayoutTest, LinesFollowOneAnother) {
  ScopedMeasureScript script;
  script->heights = {{u"first", 11.25f}, {u"second", 11.25f}};
  auto column = BContainer(nsPDFData::kKindParagraph, List(BLine({{u"first", 72, 30}}, 100, 12),
                                                           BLine({{u"second", 72, 30}}, 114, 12)));
  auto state = MeasuredState();
  float bottom = 0;
  const std::u16string text = docx_b::WriteBlockParagraphs(*column, At(100, 126), 1, state, bottom);
  // The first ends at 111.3; the second starts 2.7 lower (in single
  // precision just below 2.7, which rounds up to 2.7).
  EXPECT_EQ(Paragraphs(text), "e226 e226b54");
  // Bottom comes from the second line's top, 114, plus its written height of 11.3.
  EXPECT_NEAR(bottom, 114 + 11.3f, 1e-4);
}

TEST(DocxBlockLayoutTest, AColumnBreakComesFirstAndMovesTheStartDown) {
  ScopedMeasureScript script;
  script->heights = {{u"x", 11.25f}};
  auto column = BContainer(nsPDFData::kKindParagraph, List(BLine({{u"x", 300, 10}}, 107, 12)));
  docx_b::BlockPlacement placement = At(100);
  // The column-break paragraph is indented by breakIndent: 36 points is 720 twips.
  placement.newColumn = true;
  placement.breakIndent = 36;
  // The word's x of 300 equals the origin, so its own paragraph has a left indent of 0.
  placement.originX = 300;
  auto state = MeasuredState();
  float bottom = 0;
  const std::u16string text = docx_b::WriteBlockParagraphs(*column, placement, 1, state, bottom);
  // 107 - 100.95 = 6.05: one spacer of 6.1.
  EXPECT_EQ(Paragraphs(text), "e19| s122 e226");
  EXPECT_NE(text.find(u"w:line=\"19\" w:lineRule=\"exact\"/><w:ind w:left=\"720\""),
            std::u16string::npos);
  EXPECT_NE(text.find(u"<w:ind w:left=\"0\" w:right=\"0\"/></w:pPr><w:r>"),
            std::u16string::npos)
      << "indents from the column's origin";
}

TEST(DocxBlockLayoutTest, ASectionsFirstParagraphTakesItsGapAsASpacer) {
  ScopedMeasureScript script;
  script->heights = {{u"x", 11.25f}};
  auto column = BContainer(nsPDFData::kKindParagraph, List(BLine({{u"x", 72, 10}}, 103, 12),
                                                           BLine({{u"x", 72, 10}}, 118, 12)));
  docx_b::BlockPlacement placement = At(100);
  // Opening a section turns the 3-point gap above the first line into a spacer (s61) instead of
  // spacing before. The second line then starts 118 - (103.05 + 11.3) = 3.65 points lower, which
  // gives b73.
  placement.opensSection = true;
  auto state = MeasuredState();
  float bottom = 0;
  EXPECT_EQ(Paragraphs(docx_b::WriteBlockParagraphs(*column, placement, 1, state, bottom)),
            "s61 e226 e226b73");
}

TEST(DocxBlockLayoutTest, TheBookmarkStandsInTheFirstParagraphOnly) {
  auto column = BContainer(nsPDFData::kKindParagraph,
                           List(BLine({{u"one", 72, 20}}, 100), BLine({{u"two", 72, 20}}, 120)));
  // Starting at 80 puts a 20-point spacer in front of the first line.
  docx_b::BlockPlacement placement = At(80);
  placement.bookmark = true;
  auto state = MeasuredState();
  float bottom = 0;
  // The 6 passed here becomes the bookmark's name suffix, PageMark6.
  const std::u16string text = docx_b::WriteBlockParagraphs(*column, placement, 6, state, bottom);
  EXPECT_EQ(Count(text, u"w:name=\"PageMark6\""), 1);
  EXPECT_TRUE(docxtest::Before(text, u"PageMark6", u"<w:t>one</w:t>"));
  // Not in the spacer in front of the line.
  EXPECT_TRUE(docxtest::Before(text, u"</w:p>", u"PageMark6"));
}

TEST(DocxBlockLayoutTest, TablesAndTheirSpacer) {
  struct Case {
    const char* name;
    bool multiColumn;
    bool textBox;
    std::u16string_view after;  // what follows the table
  };
  const Case cases[] = {
      {"a spacer of 1 % carries the bookmark", false, false,
       u"</w:tbl><w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" "
       u"w:line=\"10\""},
      {"no spacer in a block of several columns", true, false, u"</w:tbl>"},
      {"a spacer in a text box too", false, true, u"</w:tbl><w:p>"},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<CTextLine>> lines;
    // A 2-by-2 grid from x 100 to 300 and y 100 to 150.
    lines.push_back(docxtest::BTable({100, 200, 300}, {100, 125, 150}));
    auto column = BContainer(nsPDFData::kKindParagraph, std::move(lines));
    // Starting at 90, 10 points above the table's top of 100, produces a single leading spacer.
    docx_b::BlockPlacement placement = At(90);
    placement.multiColumn = c.multiColumn;
    placement.textBox = c.textBox;
    placement.bookmark = true;
    // The table's left of 100 minus the origin of 50 gives the 50-point (1000 twips) indent
    // checked below.
    placement.originX = 50;
    auto state = MeasuredState();
    float bottom = 0;
    const std::u16string text = docx_b::WriteBlockParagraphs(*column, placement, 1, state, bottom);
    EXPECT_EQ(FragmentProblems(text), "") << c.name;
    // 10 points above the table: one spacer.
    EXPECT_TRUE(text.starts_with(docx_b::WriteSpacerParagraph(10, 1, 50, false, 1))) << c.name;
    EXPECT_NE(text.find(c.after), std::u16string::npos) << c.name << Narrow(text);
    EXPECT_EQ(Count(text, u"PageMark1"), c.multiColumn ? 0 : 1) << c.name;
    // The cells are laid out from their own top left.
    EXPECT_EQ(Count(text, u"<w:tc>"), 4) << c.name;
    EXPECT_NE(text.find(u"<w:t>r2c2</w:t>"), std::u16string::npos) << c.name;
    // Every paragraph of every cell keeps with the next (readers keep the
    // rows on their page); the paragraphs outside the table do not.
    const std::size_t tableStart = text.find(u"<w:tbl>");
    const std::u16string table = text.substr(tableStart, text.find(u"</w:tbl>") - tableStart);
    // The cell paragraphs and the keepNext marks must match one to one, and the whole text may
    // hold no keepNext outside the table.
    EXPECT_EQ(Count(table, u"<w:keepNext/>"), Count(table, u"<w:p>")) << c.name;
    EXPECT_GE(Count(table, u"<w:p>"), 4) << c.name;
    EXPECT_EQ(Count(text, u"<w:keepNext/>"), Count(table, u"<w:keepNext/>")) << c.name;
    // Indented from the column's origin, or not at all in a text box.
    EXPECT_EQ(text.find(u"w:w=\"1000\" w:type=\"dxa\"/>") != std::u16string::npos, !c.textBox)
        << c.name;
    EXPECT_NEAR(bottom, 150 + (c.multiColumn ? 0 : 0.5f), 1e-4) << c.name;
  }
}

TEST(DocxBlockLayoutTest, CellContents) {
  LogicTableCell empty;
  auto state = MeasuredState();
  // An empty cell still gets one paragraph, holding only keepNext.
  EXPECT_EQ(docx_b::WriteCellContent(empty, 0, 0, 100, 20, 1, state),
            u"<w:p><w:pPr><w:keepNext/></w:pPr></w:p>");

  LogicTableCell cell;
  cell.content = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindParagraph);
  cell.content->SetOwnsWords(true);
  auto line = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindLine);
  line->SetOwnsWords(true);
  line->words.push_back(docxtest::NewWord(u"cell", {110, 52, 20, 10}, 10));
  line->box = line->words.back()->box;
  cell.content->children.push_back(std::move(line));
  // The word at x 110 in a cell whose left edge is 100 gives a 10-point indent, which is 200
  // twips.
  const std::u16string text = docx_b::WriteCellContent(cell, 100, 50, 200, 70, 1, state);
  EXPECT_EQ(FragmentProblems(text), "");
  EXPECT_NE(text.find(u"<w:ind w:left=\"200\" w:right=\"0\"/>"), std::u16string::npos)
      << Narrow(text);
  EXPECT_TRUE(text.ends_with(u"</w:p>"));
  EXPECT_NE(text.find(u"<w:pPr><w:keepNext/>"), std::u16string::npos) << Narrow(text);
}

TEST(DocxBlockLayoutTest, TabStopsInTheOrderOfTheWords) {
  ScopedMeasureScript script;
  // Blanks are scripted at 3 points wide.
  script->blankWidth = 3;
  auto column = BContainer(nsPDFData::kKindParagraph,
                           List(BLine({{u"a", 72, 10}, {u"b", 150, 10}, {u"c", 300, 10}}, 100)));
  auto state = MeasuredState();
  float bottom = 0;
  const std::u16string text = docx_b::WriteBlockParagraphs(*column, At(100), 1, state, bottom);
  // The tab stops fall at the later words' x values, 150 and 300 points (3000 and 6000 twips), in
  // word order.
  EXPECT_NE(
      text.find(
          u"<w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"3000\"/>"
          u"<w:tab w:val=\"left\" w:pos=\"6000\"/></w:tabs><w:spacing"),
      std::u16string::npos)
      << Narrow(text);
  // One tab is written for each word after the first.
  EXPECT_EQ(Count(text, u"<w:tab/>"), 2);
}

TEST(DocxBlockLayoutTest, AbsurdGapsStayBounded) {
  // A gap of about 1e9 points must neither fill the document with spacers nor drop the word.
  auto column = BContainer(nsPDFData::kKindParagraph, List(BLine({{u"far", 72, 10}}, 1e9f)));
  auto state = MeasuredState();
  float bottom = 0;
  const std::u16string text = docx_b::WriteBlockParagraphs(*column, At(0), 1, state, bottom);
  EXPECT_EQ(FragmentProblems(text), "");
  // However large the gap, at most 2002 paragraphs are written, and the word is still there.
  EXPECT_LE(Count(text, u"<w:p>"), 2002);
  EXPECT_NE(text.find(u"<w:t>far</w:t>"), std::u16string::npos);
}

TEST(DocxBlockLayoutTest, ContainersAmongLinesGiveTheirLines) {
  // A paragraph found where a line is expected: its lines are laid out in
  // its place, none is lost.
  auto column = BContainer(
      nsPDFData::kKindParagraph,
      List(BLine({{u"before", 72, 30}}, 100),
           BContainer(nsPDFData::kKindParagraph,
                      List(BLine({{u"inner", 72, 30}}, 120), BLine({{u"more", 72, 30}}, 140))),
           BLine({{u"after", 72, 30}}, 160)));
  auto state = MeasuredState();
  float bottom = 0;
  const std::u16string text = docx_b::WriteBlockParagraphs(*column, At(100), 1, state, bottom);
  // Each word of the nested paragraph appears exactly once, in the order of the column.
  for (const char16_t* word : {u"before", u"inner", u"more", u"after"}) {
    EXPECT_EQ(Count(text, u"<w:t>" + std::u16string(word) + u"</w:t>"), 1) << Narrow(word);
  }
  EXPECT_TRUE(docxtest::Before(text, u"<w:t>more</w:t>", u"<w:t>after</w:t>"));
}

}  // namespace
