/*
 * Tests the docx_a paragraph writers, AppendParagraph, AppendBlockParagraphs and WriteCellContent,
 * on text models built with the docxtest helpers. Each case appends the XML into a string and
 * checks substrings, their order and the result's well-formedness. The paragraph tests cover
 * spacing rules, indents and tabs, right-to-left ordering and column breaks. The table tests cover
 * table paragraphs and cell links; links in cells share the DocumentState relationship list with
 * the rest of the document.
 */
#include "export/wordprocessing/docx_paragraphs_a.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx_checks.h"
#include "docx_model.h"
#include "export/wordprocessing/docx_run_pieces.h"

namespace {

using docxtest::Before;
using docxtest::Block;
using docxtest::Column;
using docxtest::Count;
using docxtest::FlowParagraph;
using docxtest::FragmentProblems;
using docxtest::GridTable;
using docxtest::Line;
using docxtest::List;
using docxtest::Narrow;
using docxtest::Spacer;

TEST(DocxParagraphsTest, SpacingByLineRule) {
  struct Case {
    int rule;
    float value;
    float before;
    std::u16string_view spacing;  // empty: no spacing element
  };
  // Values are points times 20, giving twips: 12 becomes 240 and 13.8 becomes 276. A negative
  // space before or a negative exact line becomes 0, rules 1 and 3 write auto, rule 2 writes
  // exact, and rule 0 writes no spacing element.
  const Case cases[] = {
      {1, 12, 6, u"<w:spacing w:before=\"120\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"},
      {1, 12, -3, u"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"},
      {2, 13.8f, 2, u"<w:spacing w:before=\"40\" w:after=\"0\" w:line=\"276\" w:lineRule=\"exact\"/>"},
      {2, 13.8f, -2, u"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"276\" w:lineRule=\"exact\"/>"},
      {2, -5, 0, u"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"0\" w:lineRule=\"exact\"/>"},
      {3, 14.4f, -1, u"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"288\" w:lineRule=\"auto\"/>"},
      {0, 12, 6, u""},
  };
  for (const Case& c : cases) {
    docx_a::DocumentState state;
    const auto paragraph = FlowParagraph(List(Line({u"a"})), c.rule, c.value, c.before);
    const std::u16string text = docxtest::Appended(docx_a::AppendParagraph, *paragraph, false, false, state);
    if (c.spacing.empty()) {
      EXPECT_EQ(text.find(u"w:spacing"), std::u16string::npos) << c.rule;
    } else {
      EXPECT_NE(text.find(c.spacing), std::u16string::npos) << c.rule << "\n" << Narrow(text);
    }
  }
}

TEST(DocxParagraphsTest, IndentsTabsAndRuns) {
  auto line = Line({u"Name", u"Value", u"End"});
  // A blanksAfter of -1 marks a tab after the word, stopping at tabPosition.
  line->words[0]->blanksAfter = -1;
  line->words[0]->tabPosition = 200;
  line->words[1]->blanksAfter = -1;
  line->words[1]->tabPosition = 200;  // the same stop twice: both are kept
  auto second = Line({u"two", u"words"}, 72, 90);
  second->words[0]->blanksAfter = 2;
  // The trailing arguments are a left indent of 36, a right indent of 10.5 and a first-line indent
  // of -18, written as left 720, right 210 and hanging 360 twips.
  const auto paragraph = FlowParagraph(List(std::move(line), std::move(second)), 1, 12, 0, 36,
                                       10.5f, -18);
  docx_a::DocumentState state;
  const std::u16string text = docxtest::Appended(docx_a::AppendParagraph, *paragraph, false, false, state);
  EXPECT_EQ(FragmentProblems(text), "");
  // Tab position 200 points becomes pos 4000. The repeated stop yields two tab definitions and two
  // tab runs.
  EXPECT_EQ(Count(text, u"<w:tab w:val=\"left\" w:pos=\"4000\"/>"), 2);
  EXPECT_EQ(Count(text, u"<w:tab/>"), 2);
  EXPECT_NE(text.find(u"<w:ind w:left=\"720\" w:right=\"210\" w:hanging=\"360\"/>"),
            std::u16string::npos)
      << Narrow(text);
  EXPECT_TRUE(Before(text, u"<w:tabs>", u"<w:spacing"));
  EXPECT_TRUE(Before(text, u"<w:spacing", u"<w:ind"));
  EXPECT_TRUE(Before(text, u"Name", u"Value"));
  EXPECT_TRUE(Before(text, u"End", u"two"));
  // Two blanks after "two" become a run of two spaces.
  EXPECT_NE(text.find(u"<w:t>  </w:t>"), std::u16string::npos);
  // A positive first-line indent stays one.
  const auto indented = FlowParagraph(List(Line({u"a"})), 1, 12, 0, 0, 0, 9);
  EXPECT_NE(docxtest::Appended(docx_a::AppendParagraph, *indented, false, false, state).find(u"w:firstLine=\"180\""),
            std::u16string::npos);
}

TEST(DocxParagraphsTest, ARightToLeftLineIsWrittenInReadingOrderSegmentBySegment) {
  // As drawn, left to right: alef-bet, "PDF", "2024", gimel-dalet, a tab,
  // he, vav. The gaps have 1, 2 and 3 blanks, then the tab, then 4.
  const std::u16string ab = u"\u05D0\u05D1";
  const std::u16string gd = u"\u05D2\u05D3";
  const std::u16string he = u"\u05D4";
  const std::u16string vav = u"\u05D5";
  auto line = Line({ab, u"PDF", u"2024", gd, he, vav});
  // The -1 puts a tab after gimel-dalet, splitting the line into two tab segments.
  const int blanks[] = {1, 2, 3, -1, 4, 0};
  for (std::size_t i = 0; i < 6; ++i) line->words[i]->blanksAfter = blanks[i];
  line->words[3]->tabPosition = 100;
  line->words[0]->characterSpacing = 1;    // its fitted letter spacing, 20 twips
  line->words[2]->blankSpacing = 0.5f;     // the 3-blank gap's, 10 twips
  docx_a::DocumentState state;
  const auto paragraph = FlowParagraph(List(std::move(line)), 1, 12, 0, 0, 0, 0);
  const std::u16string text = docxtest::Appended(docx_a::AppendParagraph, *paragraph, false, false, state);
  EXPECT_EQ(FragmentProblems(text), "");
  // U+202B and U+202C are the Unicode right-to-left embedding and pop-directional-formatting
  // marks.
  const std::u16string open(1, u'\u202B');
  const std::u16string close(1, u'\u202C');
  // Each tab segment from the right inside a right-to-left embedding; the
  // Latin word and the number drawn right of it keep their order; every
  // gap stays between the words it parts on the page.
  const std::vector<std::u16string> expected = {open, gd,  u"   ", u"PDF", u"  ", u"2024", u" ",
                                                ab,   close, u"TAB", open,   vav,   u"    ", he,
                                                close};
  EXPECT_EQ(docxtest::RunTexts(text), expected) << Narrow(text);
  EXPECT_EQ(Count(text, u"<w:tab w:val=\"left\" w:pos=\"2000\"/>"), 1);
  // The fitted spacings stay with their word and gap; the marks have none.
  EXPECT_TRUE(Before(text, u"<w:spacing w:val=\"20\" />", u"<w:t>" + ab + u"</w:t>"));
  EXPECT_TRUE(Before(text, u"<w:t>" + gd + u"</w:t>", u"<w:spacing w:val=\"10\" />"));
  EXPECT_TRUE(Before(text, u"<w:spacing w:val=\"10\" />", u"<w:t>   </w:t>"));
  // Only the word and the gap given fitted spacings get a spacing element.
  EXPECT_EQ(Count(text, u"<w:spacing w:val="), 2) << Narrow(text);
}

TEST(DocxParagraphsTest, LaterColumnsStartWithABreakInARun) {
  auto block = Block(List(Column(0, 300, List(FlowParagraph(List(Line({u"left"}))),
                                               FlowParagraph(List(Line({u"more"}))))),
                          Column(310, 300, List(FlowParagraph(List(Line({u"right"}))))),
                          Column(620, 300, List(Spacer(20), FlowParagraph(List(Line({u"third"})))))));
  docx_a::DocumentState state;
  const auto& columns = block->children;
  // Only the first column's call passes true as its second flag. The later columns each gain one
  // column-break run after their paragraph properties.
  const std::u16string first = docxtest::Appended(docx_a::AppendBlockParagraphs, *columns[0], true, true, false, state);
  const std::u16string second = docxtest::Appended(docx_a::AppendBlockParagraphs, *columns[1], true, false, false, state);
  const std::u16string third = docxtest::Appended(docx_a::AppendBlockParagraphs, *columns[2], true, false, false, state);
  EXPECT_EQ(first.find(u"w:br"), std::u16string::npos);
  EXPECT_EQ(Count(second, docx::kColumnBreakRun), 1);
  EXPECT_TRUE(Before(second, u"</w:pPr>", u"<w:br w:type=\"column\"/>"));
  EXPECT_TRUE(Before(second, u"<w:br w:type=\"column\"/>", u"<w:t>right"));
  // A spacer opening a column carries the break itself.
  EXPECT_EQ(Count(third, docx::kColumnBreakRun), 1);
  // The 20-point spacer becomes an exact 400-twip line and carries the break, so no extra
  // paragraph is added.
  EXPECT_TRUE(Before(third, u"w:line=\"400\" w:lineRule=\"exact\"", u"<w:br"));
  EXPECT_TRUE(Before(third, u"<w:br", u"<w:t>third"));
  EXPECT_EQ(FragmentProblems(first + second + third), "");
}

TEST(DocxParagraphsTest, ATableParagraphIsWrittenAsATable) {
  auto table = GridTable({100, 200, 300}, {100, 120});
  table->cells[1]->content.reset();  // an empty cell
  auto paragraph = FlowParagraph(List(std::move(table)), 2, 20);
  docx_a::DocumentState state;
  // The expected indent 1918 equals (100 − 4.1) × 20 twips, the first column edge less this
  // offset.
  state.tableLeftOffset = 4.1f;
  const std::u16string text = docxtest::Appended(docx_a::AppendParagraph, *paragraph, false, false, state);
  EXPECT_TRUE(text.starts_with(u"<w:tbl>")) << Narrow(text);
  // Each cell, including the emptied one, holds exactly one paragraph.
  EXPECT_EQ(Count(text, u"<w:p>"), Count(text, u"<w:tc>"));
  EXPECT_NE(text.find(u"r1c1"), std::u16string::npos);
  EXPECT_NE(text.find(u"<w:p><w:pPr/></w:p>"), std::u16string::npos);
  EXPECT_NE(text.find(u"<w:tblInd  w:w=\"1918\""), std::u16string::npos);
  // With the second flag true, the table is written without an indent.
  EXPECT_EQ(docxtest::Appended(docx_a::AppendParagraph, *paragraph, false, true, state).find(u"w:tblInd"),
            std::u16string::npos);
  // A table opening a later column is preceded by a thin spacer carrying
  // the column break.
  const std::u16string opening = docxtest::Appended(docx_a::AppendParagraph, *paragraph, true, false, state);
  EXPECT_TRUE(Before(opening, docx::kColumnBreakRun, u"<w:tbl>"));
  EXPECT_EQ(FragmentProblems(opening), "");
}

TEST(DocxParagraphsTest, CellLinksShareTheDocumentsNumbering) {
  auto table = GridTable({0, 50}, {0, 20});
  auto& word = *dynamic_cast<nsPDFData::CTextLine&>(*table->cells[0]->content->children[0]).words[0];
  word.linkKind = kWebLink;
  word.SetLinkTarget(u"https://example.com");
  docx_a::DocumentState state;
  // One relationship already exists, so the link becomes the second entry; its id must match the
  // one written into the cell.
  state.relationships.resize(1);
  const std::u16string cell = docx_a::WriteCellContent(*table->cells[0], state);
  EXPECT_NE(cell.find(u"r:id=\"rId8\""), std::u16string::npos);
  ASSERT_EQ(state.relationships.size(), 2u);
  EXPECT_EQ(state.relationships[1].target, u"https://example.com");
  LogicTableCell empty;
  // A cell with no content still gets the bare paragraph that a table cell needs.
  EXPECT_EQ(docx_a::WriteCellContent(empty, state), u"<w:p><w:pPr/></w:p>");
}

TEST(DocxParagraphsTest, LinesAndTablesOutsideFlowParagraphsKeepTheirText) {
  // A column as the text layout leaves it: lines and a table, no flow
  // paragraphs. Each line becomes a paragraph, the table a table.
  std::vector<docxtest::LinePtr> children = List(Line({u"first"}), Line({u"second"}, 72, 90));
  auto column = Column(0, 600, std::move(children));
  column->children.push_back(GridTable({72, 172}, {110, 130}));
  docx_a::DocumentState state;
  const std::u16string text = docxtest::Appended(docx_a::AppendBlockParagraphs, *column, false, true, false, state);
  EXPECT_EQ(FragmentProblems(text), "");
  // The two lines before the table become two paragraphs; the table follows them.
  EXPECT_EQ(Count(text.substr(0, text.find(u"<w:tbl>")), u"<w:p>"), 2);
  EXPECT_TRUE(Before(text, u"first", u"second"));
  EXPECT_TRUE(Before(text, u"second", u"<w:tbl>"));
  // A paragraph whose lines hold no words still writes its properties.
  const auto empty = FlowParagraph(List(Line({})));
  const std::u16string bare = docxtest::Appended(docx_a::AppendParagraph, *empty, false, false, state);
  // Even with no words, the paragraph closes its properties before ending.
  EXPECT_NE(bare.find(u"</w:pPr></w:p>"), std::u16string::npos) << Narrow(bare);
}

}  // namespace
