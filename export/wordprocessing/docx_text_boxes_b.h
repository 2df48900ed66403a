#pragma once
// DOCX writer B's text boxes: text that does not flow with the page's
// blocks, as VML text boxes placed on the page (vml_graphics.h): every
// column of every block in the text-box layout, and every floating block of
// the page (vertical text, and blocks taken out of the flow).
//
// A horizontal box is 2 points left of its text and larger than it (120 %
// wide and 110 % high; a table keeps its width and grows to 101 % of its
// height), its content laid out by the block layout from the box's top. A
// floating block turned by 90 degrees (89 to 91) reads from bottom to top,
// one turned by 270 (269 to 271) from top to bottom; each of its lines is
// one paragraph (a table in it is laid out as in a horizontal box).
#include <string>

#include "export/wordprocessing/docx_document_b.h"
#include "model/page_model.h"

namespace docx_b {

// A horizontal text box at `box` holding the container's lines.
std::u16string WriteTextBox(int page, const FloatRect& box, nsPDFData::CTextLine& container,
                            DocumentState& state);

// The text box of one floating block. A horizontal one whose own words
// measure more than 2 points less than its height first shrinks to their
// height plus one point, keeping its bottom one point lower (the entry's
// box and its text's box change with it).
std::u16string WriteVerticalTextBoxes(int page, FloatingBlock& entry, DocumentState& state);

}  // namespace docx_b
