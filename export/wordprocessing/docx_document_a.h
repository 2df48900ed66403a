#pragma once
// What DOCX writer A's page writers share while one document is written:
// the document's package (docx_package.h), the table indent offset of
// the page being written, what the page writer does with finished markup
// and the run properties composed last.
#include <functional>
#include <string>

#include "export/wordprocessing/docx_package.h"
#include "export/wordprocessing/docx_run_looks_a.h"

namespace docx_a {

struct DocumentState : docx::DocumentPackage {
  // Subtracted from a table's left edge for its indent (SplitPageMargins).
  float tableLeftOffset = 0;
  RunLooks runLooks;
  // Called with the markup a table or paragraphs are appended to where all
  // of it is finished: after each table row, and after a paragraph once
  // the markup has grown long (the page writer hands on the page's
  // finished markup); may be empty.
  std::function<void(std::u16string&)> partWritten;
};

}  // namespace docx_a
