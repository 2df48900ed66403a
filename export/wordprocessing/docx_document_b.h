#pragma once
// What DOCX writer B's page writers share while one document is written:
// the document's package (docx_package.h: package folder, relationships,
// page list, failure flag), the number of pictures written into the
// package so far, which the page body advances, the layout mode, and the
// text measure the line layout measures with (the writers' shared measure,
// taken for each page).
#include "export/wordprocessing/docx_package.h"
#include "platform/text_measure.h"

namespace docx_b {

// Writer B's layout modes.
inline constexpr int kFlowingLayout = 1;  // flowing text in sections and columns
inline constexpr int kBlackTextLayout = 2;  // the same, every word in black
inline constexpr int kTextBoxLayout = 3;  // every column of a block as a text box

struct DocumentState : docx::DocumentPackage {
  int imageCounter = 0;
  int layoutMode = kFlowingLayout;
  TextMeasureCallback measure = nullptr;
};

}  // namespace docx_b
