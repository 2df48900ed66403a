#pragma once
// DOCX writer A's text boxes: the page's floating blocks (vertical text,
// drop capitals, tables taken out of the flow) as absolutely positioned VML
// text boxes without fill, stroke or inner margins, placed relative to the
// page in points, in front of the drawings (z-index 0). Text turned by 90
// or 270 degrees (within a degree) flows vertically; all other floating text
// flows horizontally in a box grown to 110 percent (a table alone keeps its
// width and grows to 101 percent of its height). Every box's content ends
// with a paragraph.
#include <string>

#include "export/wordprocessing/docx_document_a.h"
#include "model/page_model.h"

namespace docx_a {

// The text box of one floating block.
std::u16string WriteVerticalTextBoxes(const FloatingBlock& floating, DocumentState& state);

// A horizontal text box at `box` holding the object's paragraphs.
std::u16string WriteTextBox(const FloatRect& box, const nsPDFData::CTextBase& content,
                            DocumentState& state);

// The paragraphs of a vertical box: every child as a text paragraph, never
// a table and never with a column break.
std::u16string WriteTextBoxBlockParagraphs(const nsPDFData::CTextBase& content,
                                           DocumentState& state);

}  // namespace docx_a
