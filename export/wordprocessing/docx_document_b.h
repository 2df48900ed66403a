#pragma once
// What DOCX writer B's page writers share while one document is written:
// the document's package (docx_package.h: package folder, relationships,
// page list, failure flag) and the number of pictures written into the
// package so far, which the page body advances.
#include "export/wordprocessing/docx_package.h"

namespace docx_b {

struct DocumentState : docx::DocumentPackage {
  int imageCounter = 0;
};

}  // namespace docx_b
