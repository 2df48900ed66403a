#pragma once
// Output type codes of a conversion. The document reader selects its
// extraction pipeline by them; EPUB and HTML produce nothing.
inline constexpr int kOutputDocx = 1;
inline constexpr int kOutputPptx = 2;
inline constexpr int kOutputXlsx = 3;  // the default
inline constexpr int kOutputCsv = 4;
inline constexpr int kOutputTxt = 5;
inline constexpr int kOutputEpub = 6;
inline constexpr int kOutputHtml = 7;
inline constexpr int kOutputPageImages = 8;
inline constexpr int kOutputRtf = 9;
inline constexpr int kOutputDoc = 10;  // RTF text under the ".doc" extension

// The outputs that place the text where the page has it (DOCX, PPTX, XLSX,
// CSV, RTF, DOC): their pages carry decorations and are built with layout.
// Not plain text, page images, EPUB or HTML.
constexpr bool OutputPlacesText(int outputType) {
  switch (outputType) {
    case kOutputDocx:
    case kOutputPptx:
    case kOutputXlsx:
    case kOutputCsv:
    case kOutputRtf:
    case kOutputDoc:
      return true;
    default:
      return false;
  }
}
