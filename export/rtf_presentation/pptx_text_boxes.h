#pragma once
// The text of a slide as shapes at the page coordinates of the text: one
// text box per child of each block of the page (a paragraph container, its
// lines one paragraph each), a table frame for a container that holds a
// table, and one text box per floating block (vertical text turned to its
// angle, a line set apart from the flow).
//
// A container that holds lines and tables together is split in reading
// order: each run of lines becomes a text box over those lines, each table
// a frame at its grid, so that no line is lost behind a table and no table
// stands inside a text body. A container without any line or table gives
// no shape.
#include <string>

#include "export/rtf_presentation/pptx_slide_state.h"
#include "model/page_model.h"

namespace pptx {

// Each Write function appends its shapes (UTF-8) to `out`.

// The shapes of one child of a page block (or of a text object that is a
// bare line or table), each with the next shape id of the slide.
void WriteBlockChild(std::string& out, SlideState& slide, const nsPDFData::CTextBase& child);

// The shape of a floating block: a line becomes a text box at the block's
// box, turned to its angle (snapped to a right angle within 2 degrees); a
// table or a container is written as a block child is. A text box of `id`
// at `box` turned by `angle` degrees has the rotation (360 - angle) x 60000
// and, at 90 and 270, its box turned about its centre, so that the turned
// box covers the text.
void WriteFloatingBlock(std::string& out, SlideState& slide, const FloatingBlock& floating);

// The angle within 2 degrees of 90, 180 or 270 becomes that angle, within 2
// degrees of 0 or 360 becomes 0; any other stays.
int SnapAngle(int angle);

}  // namespace pptx
