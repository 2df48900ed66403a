/*
 * Checks writer A's floating text boxes. Each test builds a FloatingBlock from the docxtest model
 * helpers and passes it, with a fresh DocumentState, to WriteVerticalTextBoxes. It then searches
 * the returned fragment for the expected frame style, text flow and content. FragmentProblems must
 * report nothing for every fragment, and Before checks that the words keep their order.
 */
#include "export/wordprocessing/docx_text_boxes_a.h"

#include <gtest/gtest.h>

#include <string>

#include "docx_checks.h"
#include "docx_model.h"

namespace {

using docxtest::Column;
using docxtest::FlowParagraph;
using docxtest::FragmentProblems;
using docxtest::GridTable;
using docxtest::Line;
using docxtest::List;
using docxtest::Narrow;

// Every floating block here has the same 20 by 150 point box at 100, 200; only the angle and the
// block it holds vary.
FloatingBlock Floating(int angle, docxtest::LinePtr block) {
  FloatingBlock floating;
  floating.angle = angle;
  floating.box = {100, 200, 20, 150};
  floating.block = std::move(block);
  return floating;
}

// The column's own box, 60 by 20, is what the shape is sized from at non-vertical angles: 110
// percent of it gives 66 by 22.
docxtest::LinePtr TurnedText() {
  auto column = Column(100, 20, List(FlowParagraph(List(Line({u"turned", u"text"}, 100, 200)))));
  column->box = {100, 200, 60, 20};
  return column;
}

TEST(DocxTextBoxesTest, FlowAndPlaceByAngle) {
  struct Case {
    int angle;
    std::u16string_view place;
    std::u16string_view flow;
  };
  // Angles 89 and 91 are written as 90, while 92 already falls to the horizontal case. At 90 the
  // 150-point box grows 2 upward (top 198, height 152); at 270 it keeps top 200 and grows 2
  // downward.
  const Case cases[] = {
      {90, u"margin-left:100.000pt;margin-top:198.000pt;width:20.000pt;height:152.000pt;",
       u"style=\"layout-flow:vertical;mso-layout-flow-alt:bottom-to-top\""},
      {89, u"margin-top:198.000pt;", u"mso-layout-flow-alt:bottom-to-top"},
      {91, u"margin-top:198.000pt;", u"mso-layout-flow-alt:bottom-to-top"},
      {270, u"margin-left:100.000pt;margin-top:200.000pt;width:20.000pt;height:152.000pt;",
       u"style=\"layout-flow:vertical\">"},
      // Any other angle: the text object's own box, grown to 110 percent.
      {92, u"margin-left:100.000pt;margin-top:200.000pt;width:66.000pt;height:22.000pt;",
       u"<v:textbox inset=\"0,0,0,0\">"},
      {0, u"width:66.000pt;height:22.000pt;", u"<v:textbox inset=\"0,0,0,0\">"},
  };
  // Each case gets a new state, so no case sees anything another case left in it.
  for (const Case& c : cases) {
    docx_a::DocumentState state;
    const std::u16string box = docx_a::WriteVerticalTextBoxes(Floating(c.angle, TurnedText()), state);
    EXPECT_EQ(FragmentProblems(box), "") << c.angle;
    EXPECT_NE(box.find(c.place), std::u16string::npos) << c.angle << "\n" << Narrow(box);
    EXPECT_NE(box.find(c.flow), std::u16string::npos) << c.angle;
    EXPECT_NE(box.find(u"z-index:0\" type=\"#_x0000_t202\" filled=\"f\" stroked=\"f\">"),
              std::u16string::npos);
    EXPECT_TRUE(docxtest::Before(box, u"<w:t>turned", u"<w:t>text"));
  }
}

TEST(DocxTextBoxesTest, ALoneTableKeepsItsWidth) {
  auto table = GridTable({300, 400, 500}, {100, 120});
  auto paragraph = Column(300, 200, List(FlowParagraph(List(std::move(table)))));
  paragraph->box = {300, 100, 200, 20};
  docx_a::DocumentState state;
  // The offset is set on purpose: the checks below show it does not become a table indent inside
  // the box.
  state.tableLeftOffset = 50;
  const std::u16string box = docx_a::WriteVerticalTextBoxes(Floating(0, std::move(paragraph)), state);
  EXPECT_EQ(FragmentProblems(box), "");
  // The width stays 200, while the height of 20 grows by 1 percent to 20.2.
  EXPECT_NE(box.find(u"width:200.000pt;height:20.200pt;"), std::u16string::npos) << Narrow(box);
  // Inside a text box a table has no indent, and the box ends with a
  // paragraph after it.
  EXPECT_NE(box.find(u"<w:tbl>"), std::u16string::npos);
  EXPECT_EQ(box.find(u"w:tblInd"), std::u16string::npos);
  EXPECT_NE(box.find(u"</w:tbl><w:p><w:pPr/></w:p></w:txbxContent>"), std::u16string::npos);
  // A table standing alone as the floating block, as the text layout leaves
  // it, is written the same way.
  docx_a::DocumentState other;
  // With a fresh state, the bare table must give the same 200 by 20.2 frame as the table wrapped
  // in a column.
  const std::u16string bare =
      docx_a::WriteVerticalTextBoxes(Floating(0, GridTable({300, 400, 500}, {100, 120})), other);
  EXPECT_NE(bare.find(u"width:200.000pt;height:20.200pt;"), std::u16string::npos);
}

TEST(DocxTextBoxesTest, EveryBoxEndsWithAParagraph) {
  // A vertical box whose children hold no lines writes none of them.
  auto empty = Column(100, 20, List(FlowParagraph({})));
  docx_a::DocumentState state;
  const std::u16string box = docx_a::WriteVerticalTextBoxes(Floating(90, std::move(empty)), state);
  EXPECT_EQ(FragmentProblems(box), "");
  // Even with no lines the box content is not left empty; it holds exactly one empty paragraph.
  EXPECT_NE(box.find(u"<w:txbxContent><w:p><w:pPr/></w:p></w:txbxContent>"),
            std::u16string::npos)
      << Narrow(box);
  // A floating block without its block gives nothing.
  EXPECT_EQ(docx_a::WriteVerticalTextBoxes(FloatingBlock{}, state), u"");
}

}  // namespace
