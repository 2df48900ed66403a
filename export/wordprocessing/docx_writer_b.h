#pragma once
// DOCX writer B: the writer record behind three outputs of the conversion:
// plain text (output type 5), page images (8) and, with OCR on, DOCX
// documents (1). One record serves every file of a run in turn.
//
// Calling order, per file: Begin; AddPage for each entry of the page list in
// list order with ordinals 1, 2, 3, ...; then
//  - plain text: the converter writes DocumentBody() to the output file
//    (AppendUtf8WithBom) and calls Abandon;
//  - page images: Finish (the images are in the output folder already).
// A conversion that stops before its end calls Abandon (the next Begin does
// so too). Every way out removes the package folder.
//
// Begin prepares the package folder ("TempCreateDir" with the DOCX skeleton
// and the template parts, in a private temporary folder) for every kind,
// as the DOCX kind assembles its package there. The DOCX kind's page body
// and package finish are not part of this build: Begin refuses that kind.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/wordprocessing/docx_document_b.h"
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
  // MeasureText and the layout mode. False for the DOCX kind, which this
  // build cannot write; the other kinds always begin (only the DOCX kind
  // needs the package folder, so they do not fail when it cannot be made).
  bool Begin(const std::filesystem::path& temporaryFolder, std::vector<int> pageNumbers,
             int outputKind, int layoutMode, const std::filesystem::path& outputPath,
             const std::filesystem::path& programFolder, bool showPageNumber);

  // Adds page `ordinal` (1-based position in the page list): plain text
  // appends the page's text to the document body, page images move the
  // page's rendering into the output folder as "<ordinal>.jpeg". Any other
  // kind adds nothing. False when the document has not begun or the page
  // image could not be written.
  bool AddPage(nsPDFData::CTextPage& page, int ordinal);

  // Ends the document: drops the package folder and the body. True for a
  // begun document (the page images are in place already), false otherwise.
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
  int outputKind() const { return outputKind_; }
  int layoutMode() const { return layoutMode_; }
  int pageCount() const { return static_cast<int>(state_.pageNumbers.size()); }
  bool showPageNumber() const { return showPageNumber_; }
  // Empty when there is no document or its package folder could not be made.
  const std::filesystem::path& packageFolder() const { return state_.packageFolder; }

 private:
  std::u16string body_;
  docx_b::DocumentState state_;
  std::filesystem::path outputPath_;
  std::filesystem::path programFolder_;
  std::optional<platform::TempFolder> privateFolder_;
  int outputKind_ = 0;
  int layoutMode_ = 1;
  bool showPageNumber_ = false;
  bool begun_ = false;
};
