#pragma once
// DOCX writer B: the writer record behind three outputs of the conversion:
// plain text (output type 5), page images (8) and, with OCR on, DOCX
// documents (1). One record serves every file of a run in turn.
//
// Calling order, per file: Begin; AddPage for each entry of the page list in
// list order with ordinals 1, 2, 3, ...; then
//  - DOCX: Finish writes the main document and its relationships into the
//    package and zips it into the output file;
//  - plain text: the converter takes the text of the pages added so far
//    (TakeDocumentBody) after each page and appends it to the output file
//    (AppendUtf8WithBom), then calls Abandon;
//  - page images: Finish (the images are in the output folder already).
// A conversion that stops before its end calls Abandon (the next Begin does
// so too). Every way out removes the package folder.
//
// Begin prepares the package folder ("TempCreateDir" with the DOCX skeleton
// and the template parts, in a private temporary folder) for every kind,
// as the DOCX kind assembles its package there.
//
// A DOCX page is laid out in the writer's layout mode (docx_page_body_b.h):
// 1 flowing text in sections and columns, 2 the same in black, 3 every
// column of a block as a text box. Its lines are measured with the writers'
// shared text measure (GetSharedTextMeasure), which Begin sets to the
// program's measure and each page reads.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/wordprocessing/docx_document_b.h"
#include "export/wordprocessing/docx_document_body.h"
#include "model/page_model.h"
#include "platform/temp_folder.h"

class CDocxOcrWriter {
 public:
  // Starts a document of `outputKind`. `pageNumbers` is the conversion's
  // page list, the PDF page number of each ordinal: its size is the page
  // count. `outputPath` is the text file for plain text and an existing
  // folder for page images. `showPageNumber` puts a banner before each
  // page's text. The package folder is made under `temporaryFolder` (the
  // user's temporary folder when empty) from the template below
  // `programFolder`; the process-wide text measure of the writers gets
  // MeasureText and the layout mode. False for the DOCX kind when its
  // package folder cannot be made (Finish then fails too); the other kinds
  // always begin, as they never use the package folder.
  bool Begin(const std::filesystem::path& temporaryFolder, std::vector<int> pageNumbers,
             int outputKind, int layoutMode, const std::filesystem::path& outputPath,
             const std::filesystem::path& programFolder, bool showPageNumber);

  // Adds page `ordinal` (1-based position in the page list): DOCX appends
  // the page's body (page 1 also gives the package its thumbnail), plain
  // text appends the page's text to the document body, page images move the
  // page's rendering into the output folder as "<ordinal>.jpeg". Any other
  // kind adds nothing. False when the document has not begun or a part of
  // the page (a picture, the thumbnail, the page image) could not be
  // written. The page's line boxes and font families may change (DOCX).
  bool AddPage(nsPDFData::CTextPage& page, int ordinal);

  // Ends the document. DOCX: writes the package and zips it into the output
  // file, false, with no output, when anything of the file failed. Page
  // images: true (the images are in place already). Afterwards the package
  // folder and the body are gone. False for a document not begun.
  bool Finish();

  // Drops the document: the package folder and the body go.
  void Abandon();

  // The plain text of a page: the banner when the page-number switch is on,
  // each block's paragraphs one per line (the lines of a paragraph joined
  // by one blank) followed by an empty line, then the text of the page's
  // floating blocks, one entry per line. Line ends are CR LF. Nothing of a
  // block, a table cell or a floating block is left out: the text of
  // containers is taken from their children, and a table is written one
  // row per line, its cells separated by a tab.
  std::u16string PageToText(const nsPDFData::CTextPage& page, int ordinal) const;

  // Copies the page's rendering to "<ordinal>.jpeg" in `outputFolder`
  // (replacing a file of that name) and deletes the rendering, copied or
  // not. False when the page has no rendering or the copy failed (a write
  // that fails part-way leaves no file).
  static bool SavePageImage(const std::filesystem::path& outputFolder, int ordinal,
                            nsPDFData::CTextPage& page);

  // Plain text: the text of the pages added so far.
  const std::u16string& DocumentBody() const { return body_; }
  // Plain text: the text of the pages added since it was last taken, which
  // the writer no longer keeps.
  std::u16string TakeDocumentBody() { return std::exchange(body_, std::u16string()); }
  int outputKind() const { return outputKind_; }
  int layoutMode() const { return layoutMode_; }
  int pageCount() const { return static_cast<int>(state_.pageNumbers.size()); }
  bool showPageNumber() const { return showPageNumber_; }
  // Empty when there is no document or its package folder could not be made.
  const std::filesystem::path& packageFolder() const { return state_.packageFolder; }

 private:
  std::u16string body_;  // plain text
  docx::DocumentBody document_;  // DOCX
  docx_b::DocumentState state_;
  std::filesystem::path outputPath_;
  std::filesystem::path programFolder_;
  std::optional<platform::TempFolder> privateFolder_;
  int outputKind_ = 0;
  int layoutMode_ = 1;
  bool showPageNumber_ = false;
  bool begun_ = false;
};
