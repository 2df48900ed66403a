/*
 * Tests the writers that turn block content into slide shapes. WriteFloatingBlock makes a rotated
 * text box, or a graphic frame when the block holds a table. WriteBlockChild splits a container
 * into text boxes and table frames in reading order. Each test builds a SlideState on the
 * fixture's document, captures the markup with Written, and inspects it with Pieces and Count.
 * SlideFragmentProblems checks that the fragment is well formed. Shape ids come from the
 * SlideState's counter, which starts at 2 and is shared by every shape the slide writes.
 */
#include "export/rtf_presentation/pptx_text_boxes.h"

#include <gtest/gtest.h>

#include "pptx_pages.h"
#include "support/markup_checks.h"

namespace {

using pptxtest::Container;
using pptxtest::GridTable;
using pptxtest::WordLine;
using pptxtest::List;
using pptxtest::Narrow;
using testsupport::Count;
using testsupport::Pieces;

// Holds the measure and document that every test's SlideState is built on, so both live for the
// whole test.
class PptxTextBoxTest : public ::testing::Test {
 protected:
  pptxtest::FakeSharedMeasure measure;
  pptx::DocumentState document;
};

// The attribute rows of the shape's transform.
std::u16string Transform(std::u16string_view shape) {
  // Gives the first transform, or an empty string when there is none, so a missing transform fails
  // the comparison instead of indexing an empty list.
  const auto pieces = Pieces(shape, u"<a:xfrm", u"</a:xfrm>");
  return pieces.empty() ? u"" : pieces.front();
}

// The box is 50, 200, 10, 100 points, and each point is 12700 EMU. Near 90 or 270 the angle snaps,
// and width and height swap about the centre (55, 250). The offset becomes 5 and 245 points, which
// is 63500 and 3111500. rot is 360 minus the angle, in 60000ths of a degree: 88 gives 16320000
// with no swap. Angles within one degree of zero give no rot.
TEST_F(PptxTextBoxTest, FloatingLinesTurnedToTheirAngle) {
  struct Case {
    int angle;
    std::u16string_view transform;
  };
  // The block's box: x 50, y 200, 10 wide, 100 high.
  const Case cases[] = {
      {89, u"<a:xfrm rot=\"16200000\"><a:off x=\"63500\" y=\"3111500\"/>"
           u"<a:ext cx=\"1270000\" cy=\"127000\"/></a:xfrm>"},
      {270, u"<a:xfrm rot=\"5400000\"><a:off x=\"63500\" y=\"3111500\"/>"
            u"<a:ext cx=\"1270000\" cy=\"127000\"/></a:xfrm>"},
      {180, u"<a:xfrm rot=\"10800000\"><a:off x=\"635000\" y=\"2540000\"/>"
            u"<a:ext cx=\"127000\" cy=\"1270000\"/></a:xfrm>"},
      {88, u"<a:xfrm rot=\"16320000\"><a:off x=\"635000\" y=\"2540000\"/>"
           u"<a:ext cx=\"127000\" cy=\"1270000\"/></a:xfrm>"},
      {359, u"<a:xfrm><a:off x=\"635000\" y=\"2540000\"/>"
            u"<a:ext cx=\"127000\" cy=\"1270000\"/></a:xfrm>"},
      {1, u"<a:xfrm><a:off x=\"635000\" y=\"2540000\"/>"
          u"<a:ext cx=\"127000\" cy=\"1270000\"/></a:xfrm>"},
      {-1, u"<a:xfrm><a:off x=\"635000\" y=\"2540000\"/>"
           u"<a:ext cx=\"127000\" cy=\"1270000\"/></a:xfrm>"},
  };
  for (const Case& c : cases) {
    pptx::SlideState slide(document);
    FloatingBlock floating;
    floating.angle = c.angle;
    floating.box = {0, 0, 1, 1};  // not used: the block's own box counts
    floating.block = WordLine({u"Up"}, 50, 200);
    floating.block->box = {50, 200, 10, 100};
    const std::u16string shape = pptxtest::Written(
        [&](std::string& out) { pptx::WriteFloatingBlock(out, slide, floating); });
    EXPECT_EQ(Transform(shape), c.transform) << c.angle;
    EXPECT_EQ(pptxtest::SlideFragmentProblems(shape), "") << c.angle;
  }
}

TEST_F(PptxTextBoxTest, ABlockChildBecomesATextBoxAtItsBox) {
  // The offset 914400, 1270000 is the first line's 72, 100 points.
  pptx::SlideState slide(document);
  const auto paragraph = Container(nsPDFData::kKindParagraph,
                                   List(WordLine({u"First", u"line"}, 72, 100), WordLine({u"Second"}, 80, 140)));
  const std::u16string shape = pptxtest::Written(
      [&](std::string& out) { pptx::WriteBlockChild(out, slide, *paragraph); });
  EXPECT_NE(shape.find(u"<p:cNvPr id=\"2\" name=\"TextBox 2\"/>"), std::u16string::npos);
  EXPECT_NE(shape.find(u"<a:off x=\"914400\" y=\"1270000\"/>"), std::u16string::npos);
  EXPECT_EQ(Count(shape, u"<a:p>"), 4);  // two lines and two spacers between them
  // The 8-point indent (101600 EMU) is the second line's x of 80 minus the first line's 72.
  EXPECT_NE(shape.find(u"<a:pPr indent=\"101600\">"), std::u16string::npos);
  // The box keeps its size and place: unwrapped, and grown by no reader.
  EXPECT_EQ(Count(shape, u"<a:bodyPr wrap=\"none\""), 1);
  EXPECT_EQ(Count(shape, u"<a:noAutofit/>"), 1);
  EXPECT_EQ(Count(shape, u"AutoFit"), 0);
  EXPECT_EQ(pptxtest::SlideFragmentProblems(shape), "");
}

TEST_F(PptxTextBoxTest, TableFramesTakeTheSlidesNextIds) {
  pptx::SlideState slide(document);
  // Uses up id 2, so the two frames get ids 3 and 4 and the next id after them is 5.
  slide.TakeShapeId();  // a drawing before them
  for (int id : {3, 4}) {
    const auto paragraph = Container(nsPDFData::kKindParagraph, List(GridTable({36, 136}, {0, 20})));
    const std::u16string frame = pptxtest::Written(
        [&](std::string& out) { pptx::WriteBlockChild(out, slide, *paragraph); });
    const std::u16string number = std::u16string(1, static_cast<char16_t>(u'0' + id));
    EXPECT_NE(frame.find(u"<p:cNvPr id=\"" + number + u"\" name=\"object " + number + u"\"/>"),
              std::u16string::npos)
        << Narrow(frame);
    EXPECT_NE(frame.find(u"<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\">"
                         u"<a:tbl>"),
              std::u16string::npos);
    EXPECT_EQ(pptxtest::SlideFragmentProblems(frame), "");
  }
  EXPECT_EQ(slide.TakeShapeId(), 5);
}

// The table splits the paragraph into a box for "Above", a frame, and a box for "Below" and "End".
TEST_F(PptxTextBoxTest, AContainerOfLinesAndATableIsSplitInReadingOrder) {
  pptx::SlideState slide(document);
  auto table = GridTable({72, 172, 272}, {130, 150, 170});
  pptxtest::SetCellText(*table->cells[0], *table, u"Cell");
  const auto paragraph = Container(
      nsPDFData::kKindParagraph,
      List(WordLine({u"Above"}, 72, 100), std::move(table), WordLine({u"Below"}, 72, 180), WordLine({u"End"}, 72, 200)));
  const std::u16string shapes = pptxtest::Written(
      [&](std::string& out) { pptx::WriteBlockChild(out, slide, *paragraph); });
  const auto boxes = Pieces(shapes, u"<p:sp>", u"</p:sp>");
  const auto frames = Pieces(shapes, u"<p:graphicFrame>", u"</p:graphicFrame>");
  ASSERT_EQ(boxes.size(), 2u);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(shapes.find(u"Above") < shapes.find(u"Cell") &&
              shapes.find(u"Cell") < shapes.find(u"Below"));
  // The frame stands at the table's grid, the second box over its lines.
  EXPECT_NE(frames[0].find(u"<a:off x=\"914400\" y=\"1651000\"/>"), std::u16string::npos);
  EXPECT_NE(frames[0].find(u"<a:ext cx=\"2540000\" cy=\"508000\"/>"), std::u16string::npos);
  EXPECT_NE(boxes[1].find(u"<a:off x=\"914400\" y=\"2286000\"/>"), std::u16string::npos);
  EXPECT_NE(boxes[1].find(u"End"), std::u16string::npos);
  EXPECT_EQ(pptxtest::SlideFragmentProblems(shapes), "");
}

// An empty container writes nothing and takes no id, so the next id is still 2.
TEST_F(PptxTextBoxTest, AContainerWithoutTextGivesNoShape) {
  pptx::SlideState slide(document);
  EXPECT_EQ(pptxtest::Written([&](std::string& out) {
              pptx::WriteBlockChild(out, slide, *Container(nsPDFData::kKindParagraph, {}));
            }),
            u"");
  EXPECT_EQ(slide.TakeShapeId(), 2);
}

// A floating block whose paragraph holds only a table becomes one graphic frame and no text shape.
TEST_F(PptxTextBoxTest, AFloatingTableIsAFrameAtItsPlace) {
  pptx::SlideState slide(document);
  FloatingBlock floating;
  floating.block = Container(nsPDFData::kKindParagraph, List(GridTable({36, 136}, {0, 20})));
  const std::u16string shape = pptxtest::Written(
      [&](std::string& out) { pptx::WriteFloatingBlock(out, slide, floating); });
  EXPECT_EQ(Count(shape, u"<p:graphicFrame>"), 1);
  EXPECT_EQ(Count(shape, u"<p:sp>"), 0);
}

}  // namespace
