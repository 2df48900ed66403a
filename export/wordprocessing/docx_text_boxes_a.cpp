/*
 * Turns writer A's floating blocks into VML text boxes. WriteVerticalTextBoxes chooses the flow
 * from the block's angle: turned text goes through WriteTextBoxBlockParagraphs, and every other
 * block goes through WriteTextBox, which lays it out with AppendBlockParagraphs. IsLoneTable stops
 * a box that holds only a table from being grown. DocumentState is passed on unchanged to the
 * paragraph writers.
 */
#include "export/wordprocessing/docx_text_boxes_a.h"

#include <cmath>

#include "export/wordprocessing/docx_paragraphs_a.h"
#include "export/wordprocessing/docx_table_writer.h"
#include "export/wordprocessing/vml_graphics.h"

namespace docx_a {

namespace {

using nsPDFData::CTextBase;

// A table alone in the object: the object itself, or its only child's only
// child.
bool IsLoneTable(const CTextBase& content) {
  // Besides a table object itself, the object must give exactly one paragraph other than itself,
  // and that paragraph must be a CTextLine with a single table child.
  if (content.kind == nsPDFData::kKindTable) return true;
  const auto paragraphs = ParagraphsOf(content);
  if (paragraphs.size() != 1 || paragraphs.front() == &content) return false;
  const auto* paragraph = dynamic_cast<const nsPDFData::CTextLine*>(paragraphs.front());
  return paragraph && paragraph->children.size() == 1 &&
         paragraph->children.front()->kind == nsPDFData::kKindTable;
}

}  // namespace

std::u16string WriteVerticalTextBoxes(const FloatingBlock& floating, DocumentState& state) {
  if (!floating.block) return {};
  const FloatRect& box = floating.box;
  // Within one degree of 90, the box is moved up 2 points and made 2 points taller, so its bottom
  // stays put: y 100 and height 50 become y 98 and height 52.
  if (std::abs(floating.angle - 90) <= 1) {
    return docx::VmlTextBox({box.x, box.y - 2, box.width, box.height + 2},
                            docx::TextBoxFlow::kUpward,
                            WriteTextBoxBlockParagraphs(*floating.block, state));
  }
  // At 270 only the height grows by 2, so the top stays where it is.
  if (std::abs(floating.angle - 270) <= 1) {
    return docx::VmlTextBox({box.x, box.y, box.width, box.height + 2}, docx::TextBoxFlow::kDownward,
                            WriteTextBoxBlockParagraphs(*floating.block, state));
  }
  // Any other angle uses the block's own box, not the floating entry's.
  return WriteTextBox(floating.block->box, *floating.block, state);
}

std::u16string WriteTextBox(const FloatRect& box, const CTextBase& content, DocumentState& state) {
  // A 200 by 40 box becomes 220 by 44, and its top-left corner does not move.
  FloatRect shape{box.x, box.y, box.width * 1.1f, box.height * 1.1f};
  if (IsLoneTable(content)) {
    shape.width = box.width;
    // Dividing first gives 101 percent: a height of 200 becomes 202.
    shape.height = box.height / 100 * 101;
  }
  std::u16string paragraphs;
  AppendBlockParagraphs(paragraphs, content, false, true, true, state);
  return docx::VmlTextBox(shape, docx::TextBoxFlow::kHorizontal, paragraphs);
}

std::u16string WriteTextBoxBlockParagraphs(const CTextBase& content, DocumentState& state) {
  std::u16string text;
  for (const CTextBase* paragraph : ParagraphsOf(content)) {
    // A child without lines is skipped, so it adds no empty paragraph.
    if (LinesOf(*paragraph).empty()) continue;
    text += WriteTextParagraph(*paragraph, false, state);
  }
  return text;
}

}  // namespace docx_a
