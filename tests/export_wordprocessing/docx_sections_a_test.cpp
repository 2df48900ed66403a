/*
 * Checks docx_a section writing: the table indent taken from a left margin, the section properties
 * that lay out a block's columns, the writing of a column block, and the page and spacer section
 * breaks. Each result is XML text checked with FragmentProblems and substring searches. Sizes are
 * given in points and written in twips, twenty to a point.
 */
#include "export/wordprocessing/docx_sections_a.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "docx_checks.h"
#include "docx_model.h"

namespace {

using docxtest::Block;
using docxtest::Column;
using docxtest::Count;
using docxtest::FlowParagraph;
using docxtest::FragmentProblems;
using docxtest::Line;
using docxtest::List;
using docxtest::Narrow;

TEST(DocxSectionsTest, TableIndentOffsetFromTheLeftMargin) {
  struct Case {
    float margin;
    float offset;
  };
  // The offset is the margin less 5.9 points, kept between 0 and 84: 10 gives 4.1 and 89.9 gives
  // 84, while 5.9, negatives and NaN give 0.
  const Case cases[] = {{5.9f, 0}, {-3, 0}, {0, 0}, {10, 4.1f}, {89.9f, 84}, {100, 84}, {NAN, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(docx_a::SplitPageMargins(c.margin), c.offset, 1e-5) << c.margin;
  }
}

TEST(DocxSectionsTest, ColumnsOfTheirOwnWidthsAndGaps) {
  // Three columns 120 points wide at x 50, 200 and 350: each is 2400 twips wide with 30 points, or
  // 600 twips, between them, and the last column has no space.
  auto block = Block(List(Column(50, 120, List(FlowParagraph(List(Line({u"a"}))))),
                          Column(200, 120, List(FlowParagraph(List(Line({u"b"}))))),
                          Column(350, 120, List(FlowParagraph(List(Line({u"c"})))))));
  // With both flags set, the section properties are wrapped in a paragraph and the break is
  // continuous. The 612 by 792 point page is 12240 by 15840 twips, with every margin zero.
  const std::u16string mark = docx_a::WriteSectionColumns(*block, true, true, 612, 792);
  EXPECT_EQ(FragmentProblems(mark), "");
  EXPECT_NE(mark.find(u"<w:cols w:num=\"3\" w:equalWidth=\"0\">"
                      u"<w:col w:w=\"2400\" w:space=\"600\"/>"
                      u"<w:col w:w=\"2400\" w:space=\"600\"/>"
                      u"<w:col w:w=\"2400\"/></w:cols>"),
            std::u16string::npos)
      << Narrow(mark);
  EXPECT_NE(mark.find(u"<w:type w:val=\"continuous\"/>"), std::u16string::npos);
  EXPECT_NE(mark.find(u"<w:pgSz w:w=\"12240\" w:h=\"15840\"/>"), std::u16string::npos);
  EXPECT_NE(mark.find(u"<w:pgMar w:header=\"0\" w:footer=\"0\" w:top=\"0\" w:bottom=\"0\" "
                      u"w:left=\"0\" w:right=\"0\"/>"),
            std::u16string::npos);
  EXPECT_TRUE(mark.starts_with(u"<w:p><w:pPr><w:sectPr>"));

  // Overlapping columns get no negative gap; a bare mark, not continuous.
  block->children[1]->box.x = 100;
  // The second column now starts at 100, inside the first, which ends at 170, so its gap is
  // written as 0.
  const std::u16string overlapping = docx_a::WriteSectionColumns(*block, false, false, 612, 792);
  EXPECT_NE(overlapping.find(u"<w:col w:w=\"2400\" w:space=\"0\"/>"), std::u16string::npos);
  EXPECT_TRUE(overlapping.starts_with(u"<w:sectPr>"));
  EXPECT_EQ(overlapping.find(u"w:type"), std::u16string::npos);

  // One column: no columns element. No column at all: nothing.
  auto single = Block(List(Column(0, 612, List(FlowParagraph(List(Line({u"a"})))))));
  EXPECT_EQ(docx_a::WriteSectionColumns(*single, false, false, 612, 792).find(u"w:cols"),
            std::u16string::npos);
  docx_a::DocumentState state;
  // A block without columns appends nothing.
  EXPECT_EQ(docxtest::Appended(docx_a::AppendColumnBlock, *Block({}), false, true, state, 612, 792), u"");
}

TEST(DocxSectionsTest, ABlockWritesItsColumnsThenItsSection) {
  auto block = Block(List(Column(0, 300, List(FlowParagraph(List(Line({u"left"}))))),
                          Column(306, 306, List(FlowParagraph(List(Line({u"right"})))))));
  docx_a::DocumentState state;
  // The column text comes first, with a column break between the two columns, and the section
  // properties close the output.
  const std::u16string text = docxtest::Appended(docx_a::AppendColumnBlock, *block, false, false, state, 612, 792);
  EXPECT_EQ(FragmentProblems(text), "");
  EXPECT_TRUE(docxtest::Before(text, u"<w:t>left", u"<w:br w:type=\"column\"/>"));
  EXPECT_TRUE(docxtest::Before(text, u"<w:br w:type=\"column\"/>", u"<w:t>right"));
  EXPECT_TRUE(docxtest::Before(text, u"<w:t>right", u"<w:sectPr>"));
  EXPECT_TRUE(text.ends_with(u"</w:sectPr>"));
}

TEST(DocxSectionsTest, PageSectionsAndSectionBreaks) {
  // Page 3 gets bookmark PageMark3 with id 2, closing its own paragraph; without the bookmark only
  // one paragraph is written.
  const std::u16string page = docx::WritePageSection(3, 595, 842, true);
  EXPECT_EQ(FragmentProblems(page), "");
  EXPECT_NE(page.find(u"<w:bookmarkStart w:id=\"2\" w:name=\"PageMark3\"/>"
                      u"<w:bookmarkEnd w:id=\"2\"/></w:p>"),
            std::u16string::npos)
      << Narrow(page);
  EXPECT_NE(page.find(u"<w:pgSz w:w=\"11900\" w:h=\"16840\"/>"), std::u16string::npos);
  EXPECT_EQ(page.find(u"w:type"), std::u16string::npos);
  EXPECT_EQ(Count(page, u"<w:p>"), 2);
  EXPECT_EQ(Count(docx::WritePageSection(1, 595, 842, false), u"<w:p>"), 1);

  // A 25 point spacer (500 twips, exact) with a left margin of 36 points, or 720 twips, written as
  // a continuous break.
  const std::u16string spacerBreak = docx_a::WriteSectionBreak(25, 36, true, 612, 792);
  EXPECT_EQ(FragmentProblems(spacerBreak), "");
  EXPECT_NE(spacerBreak.find(u"w:line=\"500\" w:lineRule=\"exact\""), std::u16string::npos);
  EXPECT_NE(spacerBreak.find(u"w:left=\"720\" w:right=\"0\"/></w:sectPr>"),
            std::u16string::npos);
  EXPECT_NE(spacerBreak.find(u"<w:type w:val=\"continuous\"/>"), std::u16string::npos);
  EXPECT_TRUE(spacerBreak.ends_with(u"</w:pPr></w:p>"));
  // A negative left margin is no margin.
  EXPECT_NE(docx_a::WriteSectionBreak(25, -10, false, 612, 792).find(u"w:left=\"0\" w:right=\"0\"/></w:sectPr>"),
            std::u16string::npos);
}

}  // namespace
