#pragma once
// DOCX writer B's page body: one page's WordprocessingML.
//
// The page's vector drawings and pictures become VML shapes in drawing
// order (a filled, unstroked pure white shape first, as a background), each
// behind the text where it overlaps a text line; its floating blocks become
// text boxes. Then its blocks:
//  - flowing layouts (1, and 2 with every word black): each block is a
//    section of its own (docx_sections_b.h), preceded by a section break
//    when it starts well below the content before it; the page's first
//    section starts a new page (on the document's first page it goes on);
//  - text-box layout (3): every column of every block is a text box, all
//    shapes lie behind the text, and the page ends with a bookmark paragraph
//    and its section.
// The shapes stand in runs of the page's first paragraph
// (docx_page_shapes.h). Every page carries its bookmark ("PageMark" and
// its ordinal) and ends with a section; the document's last section (of
// the last page) stands bare at the end of the body, every other closes in
// a paragraph.
#include <string>

#include "export/wordprocessing/docx_document_b.h"
#include "model/page_model.h"

namespace docx_b {

// The page's WordprocessingML. Pictures go to the package; a picture part
// that cannot be written sets the state's failure flag. The layout changes
// line boxes (and may change font families) of the page.
std::u16string WritePageBody(nsPDFData::CTextPage& page, DocumentState& state, bool firstPage,
                             bool lastPage, int ordinal);

}  // namespace docx_b
