// Sections, columns and paragraphs of writer 1: a section per block, the
// block's columns as section columns, the paragraph formatting of the
// layout pass, and the paragraph marks inside table cells.
#include <gtest/gtest.h>

#include <string>

#include "export/rtf_presentation/rtf_sections.h"
#include "rtf_test_pages.h"

namespace {

using nsPDFData::kKindBlock;
using nsPDFData::kKindParagraph;
using rtf::RtfParagraphFormat;
using rtf::RtfUnits;
using rtftest::Children;
using rtftest::Container;
using rtftest::RecordFixture;
using rtftest::WordLine;

TEST(RtfSections, TheFirstSectionOfAPageStartsItsPage) {
  // On page 1 the first section only resets section properties. A later page breaks the section
  // and states its size in twips, 20 per point, so 792 becomes 15840.
  EXPECT_EQ(rtf::WriteRtfSectionStart(1, 612, 792, RtfUnits::kRounded), "\\sectd\\sbknone");
  // 612.35f is stored just below 612.35, so times 20 it is just under 12247. Rounding gives 12247
  // and truncation gives 12246, as the next check shows.
  EXPECT_EQ(rtf::WriteRtfSectionStart(2, 612.35f, 792, RtfUnits::kRounded),
            "\\sect\\sectd\\sbkpage\\paperw12247\\paperh15840");
  EXPECT_EQ(rtf::WriteRtfSectionStart(2, 612.35f, 792, RtfUnits::kTruncated),
            "\\sect\\sectd\\sbkpage\\paperw12246\\paperh15840");
}

TEST(RtfSections, ParagraphSpacingFollowsTheLineRule) {
  // Each case holds a format, whether the paragraph is in a table cell, and the expected start.
  // The outputs show the field order: the rule comes first, then 6 and 3 giving \sb120 and \sa60,
  // 36 and 18 giving \li720 and \ri360, -18 giving \fi-360, and last the size, 14 giving the
  // 280-twip height.
  const struct {
    RtfParagraphFormat format;
    bool inTable;
    std::string text;
  } cases[] = {
      {{1, 0, 0, 0, 0, 0, 14}, false, "\\pard"},
      {{2, 0, 0, 0, 0, 0, 14}, false, "\\pard\\sl-280\\slmult0"},
      {{3, 0, 0, 0, 0, 0, 14}, false, "\\pard\\sl280\\slmult1"},
      {{0, 0, 0, 0, 0, 0, 14}, false, "\\pard\\sl-280\\slmult1"},
      {{1, 6, 3, 36, 18, -18, 0}, true, "\\pard\\intbl\\li720\\ri360\\sa60\\sb120\\fi-360"},
  };
  // Rule 1 writes no line spacing. Rule 2 writes a negative (exact) height with \slmult0, rule 3 a
  // positive one with \slmult1, and rule 0 a negative one with \slmult1.
  for (const auto& c : cases) {
    EXPECT_EQ(rtf::WriteRtfParagraphStart(c.format, c.inTable), c.text);
  }
  // An empty paragraph is the same start followed at once by its \par; here size 10 gives -200.
  EXPECT_EQ(rtf::WriteRtfEmptyParagraph({2, 0, 0, 0, 0, 0, 10}, false), "\\pard\\sl-200\\slmult0\\par");
}

// A block of two columns of one line each.
std::unique_ptr<nsPDFData::CTextLine> TwoColumnBlock() {
  // The paragraphs lie side by side at x 72 and 300, each 200 wide, at the same y, so the block
  // reads as two columns.
  return Container(kKindBlock,
                   Children(Container(kKindParagraph, Children(WordLine(u"Left", {72, 100, 200, 12}))),
                            Container(kKindParagraph, Children(WordLine(u"Right", {300, 100, 200, 12})))));
}

TEST(RtfSections, ABlockOfColumnsDefinesThemAndALaterPageResetsThem) {
  RecordFixture record(RtfUnits::kRounded);
  auto block = TwoColumnBlock();
  const std::string columns = rtf::WriteColumns(record.context, *block);
  // Each column is 200 points, 4000 twips. The space from the first column's right edge at 272 to
  // the second's left at 300 is 28 points, 560 twips.
  EXPECT_EQ(columns.substr(0, columns.find("\\pard")),
            "\\cols2\\colno1\\colw4000\\colsr560\\colno2\\colw4000");
  EXPECT_TRUE(rtftest::Before(columns, "Left", "\\column"));
  EXPECT_TRUE(rtftest::Before(columns, "\\column", "Right"));
  // The flag in the context records that several columns are active, and it decides whether a
  // later single column must reset them.
  EXPECT_TRUE(record.context.multiColumn);

  // One column after the two: page 1 needs no reset, page 2 does.
  auto single = Container(kKindBlock, Children(WordLine(u"Alone", {72, 300, 200, 12})));
  // On the same page, the single column clears the flag left by the two-column block without
  // writing any \cols.
  EXPECT_EQ(rtf::WriteColumns(record.context, *single).find("\\cols"), std::string::npos);
  EXPECT_FALSE(record.context.multiColumn);
  // Turn the columns on again so that the page-2 write has something to reset.
  rtf::WriteColumns(record.context, *block);
  record.context.pageNumber = 2;
  // The reset is one column as wide as the page: 612 points give 12240 twips.
  EXPECT_TRUE(rtftest::StartsWith(rtf::WriteColumns(record.context, *single),
                                  "\\cols1\\colno1\\colw12240\\pard"));
  EXPECT_FALSE(record.context.multiColumn);
}

TEST(RtfSections, LinesOfAParagraphRunOnAndCellParagraphsEndBeforeTheCellMark) {
  auto paragraph = [](float y) {
    return Container(kKindParagraph, Children(WordLine(u"a", {72, y, 10, 12}),
                                              WordLine(u"b", {72, y + 14, 10, 12}),
                                              WordLine(u"c", {72, y + 28, 10, 12})));
  };
  auto column = Container(kKindBlock, Children(paragraph(100), paragraph(200)));
  RecordFixture record(RtfUnits::kRounded);
  const std::string flowing = rtf::WriteColumnBody(record.context, false, false, *column);
  // Counting \par also matches every \pard, so the difference counts the paragraph marks alone:
  // one per paragraph, with the lines inside each running on.
  EXPECT_EQ(rtftest::Count(flowing, "\\par") - rtftest::Count(flowing, "\\pard"), 2);
  EXPECT_EQ(rtftest::Count(flowing, "\\pard"), 2);
  const std::string inCell = rtf::WriteColumnBody(record.context, true, false, *column);
  // Three marks for the first paragraph's lines, none for the last one's.
  EXPECT_EQ(rtftest::Count(inCell, "\\par") - rtftest::Count(inCell, "\\pard"), 3);
  // Every paragraph in a cell starts with \pard\intbl.
  EXPECT_EQ(rtftest::Count(inCell, "\\pard\\intbl"), 2);
  // The text ends with the last line's word and no mark, so the cell mark that follows closes that
  // paragraph.
  EXPECT_EQ(inCell.substr(inCell.size() - 1), "c");
}

TEST(RtfSections, ATableAmongLinesStartsAfterTheirParagraphMark) {
  auto table = rtftest::Table({150, 170}, {72, 200});
  rtftest::Cell(*table, 1, 1, 1, 1, u"cell");
  auto paragraph = Container(kKindParagraph, Children(WordLine(u"before", {72, 100, 40, 12}),
                                                      std::move(table),
                                                      WordLine(u"after", {72, 200, 40, 12})));
  RecordFixture record(RtfUnits::kRounded);
  const std::string text = rtf::WriteParagraph(record.context, false, false, *paragraph, true);
  // The mark after "before" precedes the table row. After the row a new \pard opens the paragraph
  // that holds "after".
  EXPECT_TRUE(rtftest::Before(text, "before\\par", "\\trowd"));
  EXPECT_TRUE(rtftest::Before(text, "\\row\\pard", "after\\par"));
}

}  // namespace
