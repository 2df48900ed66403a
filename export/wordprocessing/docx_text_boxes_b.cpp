/*
 * Writes writer B's text boxes. WriteVerticalTextBoxes sends turned blocks through TurnedLines,
 * which writes one paragraph per line. It first shrinks any other floating block to its measured
 * height, then passes it to WriteTextBox. WriteTextBox lays the container out with
 * WriteBlockParagraphs, using a placement whose fields bound the layout to the box's left edge,
 * top, right edge and bottom.
 */
#include "export/wordprocessing/docx_text_boxes_b.h"

#include "export/wordprocessing/docx_block_columns_b.h"
#include "export/wordprocessing/docx_block_layout_b.h"
#include "export/wordprocessing/docx_line_metrics_b.h"
#include "export/wordprocessing/docx_paragraphs_b.h"
#include "export/wordprocessing/vml_graphics.h"

namespace docx_b {

namespace {

using nsPDFData::CTextLine;

// The tolerance is inclusive: 89, 90 and 91 are all near 90.
bool Near(int angle, int target) { return angle >= target - 1 && angle <= target + 1; }

// The paragraphs of a turned text object: each line's, from the object's
// top; a table keeps the horizontal layout of a text box.
std::u16string TurnedLines(CTextLine& object, int rotation, int page, DocumentState& state) {
  std::u16string text;
  for (CTextLine* line : LinesOf(object)) {
    // A table line is laid out as a text-box paragraph that starts at the table's own left edge.
    if (line->kind == nsPDFData::kKindTable) {
      BlockPlacement placement;
      placement.originX = line->box.x;
      placement.textBox = true;
      text += WriteParagraph(*line, placement, LineSpacing{}, -1, false, page, state);
    } else {
      // Other lines are placed against the object's top and written for the turned direction.
      text += WriteTextBoxLine(*line, object.box.y, rotation, state);
    }
  }
  return text;
}

}  // namespace

std::u16string WriteTextBox(int page, const FloatRect& box, CTextLine& container,
                            DocumentState& state) {
  // The frame starts 2 points left of the text: x 50, width 100 and height 20 give x 48, width 120
  // and height 22.
  FloatRect frame{box.x - 2, box.y, box.width * 1.2f, box.height * 1.1f};
  if (container.kind == nsPDFData::kKindTable) {
    frame.width = box.width;
    // A table keeps its width; a height of 100 becomes 101.
    frame.height = box.height / 100 * 101;
  }
  BlockPlacement placement;
  placement.originX = box.x;
  placement.current = box.y;
  placement.rightBound = box.x + box.width;
  placement.lastNextTop = box.y + box.height;
  placement.textBox = true;
  // The block layout reports a value through this out parameter, and the box does not use it.
  float unused = 0;
  return docx::VmlTextBox(frame, docx::TextBoxFlow::kHorizontal,
                          WriteBlockParagraphs(container, placement, page, state, unused));
}

std::u16string WriteVerticalTextBoxes(int page, FloatingBlock& entry, DocumentState& state) {
  if (!entry.block) return {};
  CTextLine& object = *entry.block;
  const bool upward = Near(entry.angle, 90);
  // The same test picks both the flow and the rotation given to TurnedLines.
  if (upward || Near(entry.angle, 270)) {
    const FloatRect frame{entry.box.x, entry.box.y, entry.box.width, entry.box.height * 1.1f};
    return docx::VmlTextBox(frame,
                            upward ? docx::TextBoxFlow::kUpward : docx::TextBoxFlow::kDownward,
                            TurnedLines(object, upward ? 90 : 270, page, state));
  }
  // The box shrinks only when the measured height is positive and more than 2 points below the box
  // height. For example, y 100, height 40 and a measure of 20 give y 120 and height 21, so the
  // bottom moves from 140 to 141.
  const float height = MeasureLineHeight(object, state.measure);
  if (height > 0 && height + 2 < entry.box.height) {
    entry.box.y += entry.box.height - height;
    entry.box.height = height + 1;
    // The object's box must change too, because WriteTextBox receives object.box and not the
    // entry's box.
    object.box.y = entry.box.y;
    object.box.height = entry.box.height;
  }
  return WriteTextBox(page, object.box, object, state);
}

}  // namespace docx_b
