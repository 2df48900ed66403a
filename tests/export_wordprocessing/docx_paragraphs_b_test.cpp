/*
 * Checks the docx_b paragraph writers by calling them directly and searching the returned XML
 * text. It covers spacer paragraphs of exact height, the column break paragraph, the single
 * paragraph written for a turned text line, and the section break written in front of a block.
 * Inputs come from shared test helpers, and ScopedMeasureScript sets how measuring behaves (blank
 * width, families that fail to measure) for the length of one test. Every written fragment must
 * also leave FragmentProblems with nothing to report.
 */
#include "export/wordprocessing/docx_paragraphs_b.h"

#include <gtest/gtest.h>

#include <string>

#include "docx_b_model.h"
#include "docx_checks.h"
#include "docx_model.h"
#include "model/text_routines.h"

namespace {

using docxtest::BContainer;
using docxtest::BLine;
using docxtest::Count;
using docxtest::FragmentProblems;
using docxtest::MeasuredState;
using docxtest::Narrow;
using docxtest::ScopedMeasureScript;

TEST(DocxParagraphsBTest, SpacerParagraphs) {
  // 12.5 points make a 250 twip exact line (20 twips to a point), and the negative indent of -3 is
  // written as a left indent of 0.
  const std::u16string spacer = docx_b::WriteSpacerParagraph(12.5f, 1, -3, false, 1);
  EXPECT_EQ(
      spacer,
      u"<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"250\" "
      u"w:lineRule=\"exact\"/><w:ind w:left=\"0\" w:right=\"0\"/></w:pPr></w:p>");
  // A count of zero or below writes nothing at all, not even an empty paragraph.
  EXPECT_EQ(docx_b::WriteSpacerParagraph(10, 0, 0, false, 1), u"");
  EXPECT_EQ(docx_b::WriteSpacerParagraph(10, -2, 0, false, 1), u"");
  // A count of three is the one-paragraph spacer repeated three times, character for character.
  EXPECT_EQ(docx_b::WriteSpacerParagraph(10, 3, 36, false, 1),
            docx_b::WriteSpacerParagraph(10, 1, 36, false, 1) +
                docx_b::WriteSpacerParagraph(10, 1, 36, false, 1) +
                docx_b::WriteSpacerParagraph(10, 1, 36, false, 1));
  const std::u16string marked = docx_b::WriteSpacerParagraph(10, 1, 0, true, 3);
  EXPECT_EQ(FragmentProblems(marked), "");
  // Asked for a mark on page 3, the spacer holds bookmark PageMark3 with id 2, one below the page
  // number.
  EXPECT_NE(marked.find(u"<w:bookmarkStart w:id=\"2\" w:name=\"PageMark3\"/>"),
            std::u16string::npos);
  // Heights beyond what readers take are kept to the longest exact line.
  EXPECT_NE(docx_b::WriteSpacerParagraph(5000, 1, 0, false, 1).find(u"w:line=\"31680\""),
            std::u16string::npos);
}

TEST(DocxParagraphsBTest, ColumnBreakParagraph) {
  // 0.95 points give a 19 twip exact line; unlike the spacer, the negative indent of -12 points
  // stays negative as -240 twips.
  const std::u16string paragraph = docx_b::WriteColumnBreakParagraph(-12, 0.95f);
  EXPECT_EQ(FragmentProblems(paragraph), "");
  EXPECT_NE(paragraph.find(u"w:line=\"19\" w:lineRule=\"exact\""), std::u16string::npos);
  EXPECT_NE(paragraph.find(u"<w:ind w:left=\"-240\" w:right=\"0\"/>"), std::u16string::npos);
  // The break stands in a run.
  EXPECT_NE(paragraph.find(u"<w:r><w:br w:type=\"column\"/></w:r>"),
            std::u16string::npos);
}

TEST(DocxParagraphsBTest, TurnedLinesSpaceTheirWordsWithBlanks) {
  ScopedMeasureScript script;
  // With a blank 3 points wide, a 30 point gap between the two words comes out as 10 blanks.
  script->blankWidth = 3;
  struct Case {
    const char* name;
    int rotation;
    FloatRect first;
    FloatRect second;
    int blanks;
  };
  // In the last case the gap runs from 10 down to 2000, 1990 points or about 663 blanks, and is
  // held to 100.
  const Case cases[] = {
      // Read from top to bottom: from the first word's bottom down to the
      // second word's top.
      {"270: ten blanks", 270, {500, 100, 12, 40}, {500, 170, 12, 40}, 10},
      // Read from bottom to top: from the second word's bottom up to the
      // first word's top.
      {"90: ten blanks", 90, {500, 200, 12, 40}, {500, 130, 12, 40}, 10},
      {"90: no gap", 90, {500, 200, 12, 40}, {500, 160, 12, 40}, 0},
      {"a long gap keeps to the cap", 270, {500, 0, 12, 10}, {500, 2000, 12, 10}, 100},
  };
  for (const Case& c : cases) {
    // Each case builds its own line; the line box is the same for all, only the word rectangles
    // and the rotation change.
    auto line = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindLine);
    line->words.push_back(docxtest::NewWord(u"one", c.first, 10));
    line->words.push_back(docxtest::NewWord(u"two", c.second, 10));
    line->box = {500, 100, 12, 110};
    auto state = MeasuredState();
    // The origin passed is 90, so the expected left indent is the line's top of 100 less 90, which
    // is 10 points or 200 twips.
    const std::u16string paragraph = docx_b::WriteTextBoxLine(*line, 90, c.rotation, state);
    EXPECT_EQ(FragmentProblems(paragraph), "") << c.name;
    EXPECT_NE(paragraph.find(u"<w:t>" + std::u16string(static_cast<std::size_t>(c.blanks), u' ') +
                             u"</w:t>"),
              std::u16string::npos)
        << c.name << Narrow(paragraph);
    // Gaps in turned lines become blanks only, never a tab, however wide they are.
    EXPECT_EQ(paragraph.find(u"<w:tab/>"), std::u16string::npos) << c.name;
    // Auto spacing of 12 x 12 / 12 twelfths (the words measure 12 high),
    // indented by the line's top less the origin.
    EXPECT_NE(paragraph.find(u"w:line=\"240\" w:lineRule=\"auto\"/><w:ind w:left=\"200\""),
              std::u16string::npos)
        << c.name;
  }
}

TEST(DocxParagraphsBTest, ATurnedLineWithoutMeasureOrBlankDividesByNothing) {
  ScopedMeasureScript script;
  // Measuring fails for both families and the words have size 0, so the writer has neither a line
  // height nor a blank width to divide by.
  script->failingFamilies = {u"Arial", u"Times New Roman"};
  auto line = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindLine);
  line->words.push_back(docxtest::NewWord(u"one", {0, 0, 10, 10}, 0));
  line->words.push_back(docxtest::NewWord(u"two", {0, 30, 10, 10}, 0));
  line->box = {0, 0, 10, 40};
  auto state = MeasuredState();
  const std::u16string paragraph = docx_b::WriteTextBoxLine(*line, 0, 270, state);
  // No height: single spacing; no blank width: one blank for the gap.
  EXPECT_NE(paragraph.find(u"w:line=\"240\" w:lineRule=\"auto\""), std::u16string::npos);
  EXPECT_NE(paragraph.find(u"<w:t> </w:t>"), std::u16string::npos) << Narrow(paragraph);
}

TEST(DocxParagraphsBTest, SectionBreaksInFrontOfBlocks) {
  // Two paragraphs side by side at x 50 and 300, both with their line at the given top, give a
  // block of more than one column.
  const auto twoColumns = [](float top) {
    return BContainer(
        nsPDFData::kKindBlock,
        docxtest::List(
            BContainer(nsPDFData::kKindParagraph, docxtest::List(BLine({{u"a", 50, 10}}, top))),
            BContainer(nsPDFData::kKindParagraph, docxtest::List(BLine({{u"b", 300, 10}}, top)))));
  };
  struct Case {
    const char* name;
    float current;
    float top;
    bool oneColumn;
    bool written;
    float correction;
    int spacerTwips;
  };
  // Whenever nothing is written the correction is the whole gap, top less current: 0.95, -10 and
  // 25. Written cases put the gap into a spacer: 25 points give 500 twips, 5 points give 100.
  const Case cases[] = {
      {"25 points: a spacer of the gap, the rest rounded up", 0, 25, false, true, -0.05f, 500},
      {"5 points: no rounding", 100, 105, false, true, 0, 100},
      {"0.95 points exactly: nothing", 100, 100.95f, false, false, 0.95f, 0},
      {"above the current position: nothing", 100, 90, false, false, -10, 0},
      {"one column: nothing", 0, 25, true, false, 25, 0},
  };
  for (const Case& c : cases) {
    auto block =
        c.oneColumn
            ? BContainer(nsPDFData::kKindBlock,
                         docxtest::List(BContainer(nsPDFData::kKindParagraph,
                                                   docxtest::List(BLine({{u"a", 50, 10}}, c.top)))))
            : twoColumns(c.top);
    docx_b::SectionBreak result;
    const std::u16string text =
        docx_b::WriteSectionBreak(2, *block, c.current, true, true, 595, 842, result);
    EXPECT_EQ(result.written, c.written) << c.name;
    EXPECT_NEAR(result.correction, c.correction, 1e-4) << c.name;
    if (!c.written) {
      EXPECT_EQ(text, u"") << c.name;
      continue;
    }
    EXPECT_EQ(FragmentProblems(text), "") << c.name;
    // The text must open with the spacer for the gap, indented 50 points and carrying the page 2
    // mark, and that mark must appear only once in the whole break.
    EXPECT_TRUE(text.starts_with(docx_b::WriteSpacerParagraph(c.top - c.current, 1, 50, true, 2)))
        << c.name << Narrow(text);
    EXPECT_NE(text.find(u"w:line=\"" + IntToText(c.spacerTwips) + u"\""), std::u16string::npos)
        << c.name;
    EXPECT_NE(text.find(u"<w:type w:val=\"continuous\"/>"), std::u16string::npos) << c.name;
    EXPECT_NE(text.find(u"<w:pgSz w:w=\"11900\" w:h=\"16840\"/>"), std::u16string::npos) << c.name;
    EXPECT_TRUE(text.ends_with(u"</w:sectPr></w:pPr></w:p>")) << c.name;
    EXPECT_EQ(Count(text, u"PageMark2"), 1) << c.name;
  }
}

}  // namespace
