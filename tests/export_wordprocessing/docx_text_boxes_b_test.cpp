/*
 * Checks writer B's text boxes. WriteTextBox writes a paragraph or a table, and
 * WriteVerticalTextBoxes writes floating blocks; each call takes a MeasuredState and returns a
 * fragment that is searched for frame, flow and text. Frame builds the expected margin and size
 * text through FloatToText, so expected numbers are formatted the same way. WriteVerticalTextBoxes
 * can change the FloatingBlock it is given, moving and resizing it before writing, and one test
 * reads those changes back.
 */
#include "export/wordprocessing/docx_text_boxes_b.h"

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
using docxtest::List;
using docxtest::MeasuredState;
using docxtest::Narrow;
using docxtest::ScopedMeasureScript;

// The shape's place and size as written in its style.
std::u16string Frame(float left, float top, float width, float height) {
  // Building the expected text with FloatToText means no number format is hard-coded in the
  // expectations.
  return u"margin-left:" + FloatToText(left) + u"pt;margin-top:" + FloatToText(top) + u"pt;width:" +
         FloatToText(width) + u"pt;height:" + FloatToText(height) + u"pt;";
}

TEST(DocxTextBoxesBTest, TextBoxesAreLargerThanTheirText) {
  auto column = BContainer(nsPDFData::kKindParagraph, List(BLine({{u"boxed", 100, 50}}, 200, 20)));
  auto state = MeasuredState();
  const std::u16string box = docx_b::WriteTextBox(1, column->box, *column, state);
  EXPECT_EQ(FragmentProblems(box), "");
  // The frame starts 2 points left of the text's left edge at 100 and is enlarged around the text,
  // giving 98, 200, 60 by 22 for this line.
  EXPECT_NE(box.find(Frame(98, 200, 60, 22)), std::u16string::npos) << Narrow(box);
  for (std::u16string_view piece :
       {u"z-index:0\" type=\"#_x0000_t202\" filled=\"f\" stroked=\"f\">",
        u"<v:textbox inset=\"0,0,0,0\">", u"<w:t>boxed</w:t>", u"<w10:wrap type=\"none\"/>"}) {
    EXPECT_NE(box.find(piece), std::u16string::npos) << Narrow(piece);
  }
  // No page bookmark is written inside a text box.
  EXPECT_EQ(box.find(u"PageMark"), std::u16string::npos);

  // A table keeps its width and grows by 1 % in height; no indent.
  auto table = docxtest::BTable({100, 200, 300}, {100, 150, 200});
  const std::u16string tableBox = docx_b::WriteTextBox(1, table->box, *table, state);
  EXPECT_EQ(FragmentProblems(tableBox), "");
  // A table 100 high becomes 101 while its width stays 200, and, as with text, the left edge moves
  // 2 points out, to 98.
  EXPECT_NE(tableBox.find(Frame(98, 100, 200, 101)), std::u16string::npos) << Narrow(tableBox);
  EXPECT_EQ(tableBox.find(u"w:tblInd"), std::u16string::npos);
  // The box still ends with a closing paragraph after the table.
  EXPECT_TRUE(tableBox.find(u"</w:p></w:txbxContent>") != std::u16string::npos);
}

TEST(DocxTextBoxesBTest, FloatingBlocksByAngle) {
  struct Case {
    const char* name;
    int angle;
    std::u16string_view textbox;
  };
  // Angles within one degree of 90 or 270 are treated as those angles; 268 is two degrees away and
  // is written as horizontal text.
  const Case cases[] = {
      {"90: bottom to top", 90,
       u"<v:textbox inset=\"0,0,0,0\" "
       u"style=\"layout-flow:vertical;mso-layout-flow-alt:bottom-to-top\">"},
      {"91 as 90", 91,
       u"<v:textbox inset=\"0,0,0,0\" "
       u"style=\"layout-flow:vertical;mso-layout-flow-alt:bottom-to-top\">"},
      {"270: top to bottom", 270, u"<v:textbox inset=\"0,0,0,0\" style=\"layout-flow:vertical\">"},
      {"269 as 270", 269, u"<v:textbox inset=\"0,0,0,0\" style=\"layout-flow:vertical\">"},
      {"268: horizontal", 268, u"<v:textbox inset=\"0,0,0,0\">"},
  };
  for (const Case& c : cases) {
    FloatingBlock entry;
    entry.angle = c.angle;
    entry.box = {500, 300, 12, 100};
    entry.block = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindLine);
    entry.block->words.push_back(docxtest::NewWord(u"up", {500, 300, 12, 40}, 10));
    entry.block->words.push_back(docxtest::NewWord(u"side", {500, 350, 12, 50}, 10));
    entry.block->box = entry.box;
    auto state = MeasuredState();
    const std::u16string box = docx_b::WriteVerticalTextBoxes(1, entry, state);
    EXPECT_EQ(FragmentProblems(box), "") << c.name;
    EXPECT_NE(box.find(c.textbox), std::u16string::npos) << c.name << Narrow(box);
    EXPECT_TRUE(docxtest::Before(box, u"<w:t>up</w:t>", u"<w:t>side</w:t>")) << c.name;
    // The horizontal case is skipped here because a horizontal block is fitted to its words
    // instead; the vertical ones keep the 12-point width and grow 100 to 110.
    if (c.angle != 268) {
      EXPECT_NE(box.find(Frame(500, 300, 12, 110)), std::u16string::npos) << c.name << Narrow(box);
    }
  }
}

TEST(DocxTextBoxesBTest, AHorizontalFloatingBlockShrinksToItsWords) {
  // Sets the heights the text measure reports for given words; each case below sets its own.
  ScopedMeasureScript script;
  struct Case {
    float wordHeight;
    float top;
    float height;
  };
  // 30 points high: words of 12 move it 18 down and make it 13 high; words
  // of 29 leave it as it is.
  const Case cases[] = {{12, 118, 13}, {29, 100, 30}};
  // The box's bottom edge, 100 + 30 = 130, stays put, so a 12-point word gives a top of 130 - 12 =
  // 118.
  for (const Case& c : cases) {
    script->heights = {{u"drop", c.wordHeight}};
    FloatingBlock entry;
    entry.box = {72, 100, 40, 30};
    entry.block = BLine({{u"drop", 72, 40}}, 100, 30);
    auto state = MeasuredState();
    const std::u16string box = docx_b::WriteVerticalTextBoxes(1, entry, state);
    // The call changes the entry itself: both its box and its block's box move to the new top.
    EXPECT_FLOAT_EQ(entry.box.y, c.top) << c.wordHeight;
    EXPECT_FLOAT_EQ(entry.box.height, c.height) << c.wordHeight;
    EXPECT_FLOAT_EQ(entry.block->box.y, c.top) << c.wordHeight;
    EXPECT_NE(box.find(u"margin-top:" + FloatToText(c.top) + u"pt;"), std::u16string::npos)
        << Narrow(box);
  }
}

TEST(DocxTextBoxesBTest, AFloatingParagraphGivesEveryLine) {
  FloatingBlock entry;
  entry.angle = 270;
  entry.box = {500, 100, 30, 200};
  entry.block = BContainer(nsPDFData::kKindParagraph, List(BLine({{u"first", 500, 12}}, 100, 80),
                                                           BLine({{u"second", 515, 12}}, 100, 90)));
  auto state = MeasuredState();
  const std::u16string box = docx_b::WriteVerticalTextBoxes(1, entry, state);
  // Each line of the floating paragraph becomes its own paragraph in the box, in the same order.
  EXPECT_EQ(Count(box, u"<w:p>"), 2) << Narrow(box);
  EXPECT_TRUE(docxtest::Before(box, u"<w:t>first</w:t>", u"<w:t>second</w:t>"));
  FloatingBlock empty;
  // A FloatingBlock without a block writes nothing, even with a state that has already been used.
  EXPECT_EQ(docx_b::WriteVerticalTextBoxes(1, empty, state), u"");
}

}  // namespace
