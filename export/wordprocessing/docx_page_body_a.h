#pragma once
// DOCX writer A's page body: one page's WordprocessingML. The page's
// drawings and pictures become VML shapes in their drawing order (pictures
// that overlap the text go behind it, drawings always do), its floating
// blocks become text boxes, and its blocks flowing paragraphs, each block
// closed by a section mark of the page's size and the block's columns.
//
// The shapes and the page's bookmark stand in runs of the page's first
// paragraph (docx_page_shapes.h). Every page carries its bookmark, so that page links
// find it, and every page ends with a section mark.
#include <functional>
#include <string>
#include <string_view>

#include "export/wordprocessing/docx_document_a.h"
#include "export/wordprocessing/docx_page_shapes.h"
#include "model/page_model.h"

namespace docx_a {

// Replaces `body` with the page's WordprocessingML; the writer hands the
// same string for every page, so that its storage is reused. The document's
// last section (of the last block of the last page) stands alone in the
// body; every other closes in a paragraph. Pictures go to the package; a
// picture part that cannot be written sets the state's failure flag.
void WritePageBody(std::u16string& body, const nsPDFData::CTextPage& page, DocumentState& state,
                   bool lastPage, int ordinal);

// Takes the start of a page's markup that is complete.
using PageMarkupSink = std::function<void(std::u16string_view)>;

// WritePageBody, handing the markup written so far to `handOn` (when given)
// after each row of a table that stands straight in the body and after a
// paragraph once the markup is long (DocumentState::partWritten), and
// leaving in `body` only what follows the last piece handed on. What `handOn` is
// given and then `body` make exactly the markup the first form writes.
void StreamPageBody(std::u16string& body, const nsPDFData::CTextPage& page, DocumentState& state,
                    bool lastPage, int ordinal, const PageMarkupSink& handOn);

}  // namespace docx_a
