#pragma once
// What DOCX writer A's page writers share while one document is written:
// the document's package (docx_package.h) and the table indent offset of
// the page being written.
#include "export/wordprocessing/docx_package.h"

namespace docx_a {

struct DocumentState : docx::DocumentPackage {
  // Subtracted from a table's left edge for its indent (SplitPageMargins).
  float tableLeftOffset = 0;
};

}  // namespace docx_a
