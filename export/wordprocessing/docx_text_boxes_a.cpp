#include "export/wordprocessing/docx_text_boxes_a.h"

#include <cmath>

#include "export/wordprocessing/docx_paragraphs_a.h"
#include "export/wordprocessing/docx_table_writer.h"
#include "export/wordprocessing/vml_graphics.h"

namespace docx_a {

namespace {

using nsPDFData::CTextBase;

enum class Flow { kHorizontal, kUpward, kDownward };

std::u16string_view TextBoxOpening(Flow flow) {
  switch (flow) {
    case Flow::kUpward:
      return u"\n\t\t\t<v:textbox inset=\"0,0,0,0\" "
             u"style=\"layout-flow:vertical;mso-layout-flow-alt:bottom-to-top\">";
    case Flow::kDownward:
      return u"\n\t\t\t<v:textbox inset=\"0,0,0,0\" style=\"layout-flow:vertical\">";
    case Flow::kHorizontal:
    default:
      return u"\n\t\t\t<v:textbox inset=\"0,0,0,0\">";
  }
}

// The wrap setting stands inside the shape, where the drawing schema puts it.
std::u16string TextBoxShape(const FloatRect& box, Flow flow, std::u16string content) {
  return u"\n\t<w:pict>"
         u"\n\t\t<v:shapetype id=\"_x0000_t202\" o:spt=\"202\" coordsize=\"21600,21600\" "
         u"path=\"m,l,21600r21600,l21600,xe\">"
         u"\n\t\t\t<v:stroke joinstyle=\"miter\"/>"
         u"\n\t\t\t<v:path gradientshapeok=\"t\" o:connecttype=\"rect\"/>"
         u"\n\t\t</v:shapetype>"
         u"\n\t\t<v:shape style=\"" +
         docx::VmlPagePosition(box) +
         u"0\" type=\"#_x0000_t202\" filled=\"f\" stroked=\"f\">" +
         std::u16string(TextBoxOpening(flow)) + u"\n\t\t\t\t<w:txbxContent>" +
         EndWithParagraph(std::move(content)) +
         u"\n\t\t\t\t</w:txbxContent>\n\t\t\t</v:textbox>"
         u"\n\t\t\t<w10:wrap type=\"none\"/>\n\t\t</v:shape>\n\t</w:pict>";
}

// A table alone in the object: the object itself, or its only child's only
// child.
bool IsLoneTable(const CTextBase& content) {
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
  if (std::abs(floating.angle - 90) <= 1) {
    return TextBoxShape({box.x, box.y - 2, box.width, box.height + 2}, Flow::kUpward,
                        WriteTextBoxBlockParagraphs(*floating.block, state));
  }
  if (std::abs(floating.angle - 270) <= 1) {
    return TextBoxShape({box.x, box.y, box.width, box.height + 2}, Flow::kDownward,
                        WriteTextBoxBlockParagraphs(*floating.block, state));
  }
  return WriteTextBox(floating.block->box, *floating.block, state);
}

std::u16string WriteTextBox(const FloatRect& box, const CTextBase& content, DocumentState& state) {
  FloatRect shape{box.x, box.y, box.width * 1.1f, box.height * 1.1f};
  if (IsLoneTable(content)) {
    shape.width = box.width;
    shape.height = box.height / 100 * 101;
  }
  return TextBoxShape(shape, Flow::kHorizontal,
                      WriteBlockParagraphs(content, false, true, true, state));
}

std::u16string WriteTextBoxBlockParagraphs(const CTextBase& content, DocumentState& state) {
  std::u16string text;
  for (const CTextBase* paragraph : ParagraphsOf(content)) {
    if (LinesOf(*paragraph).empty()) continue;
    text += WriteTextParagraph(*paragraph, false, state);
  }
  return text;
}

}  // namespace docx_a
