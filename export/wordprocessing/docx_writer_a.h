#pragma once
// DOCX writer A: turns the pages of one PDF into one WordprocessingML
// document when the output type is DOCX and OCR is off. The package is
// assembled in a private temporary folder from the template parts shipped
// beside the program, the main document generated from the pages, its
// relationships from what the pages collected, and the pictures' JPEG
// parts; at the end it is zipped under a temporary name beside the output
// and moved into place.
//
// Calling order, per file: Begin; AddPage for each entry of the page list in
// list order with ordinals 1, 2, 3, ...; Finish. A conversion that stops
// before Finish calls Abandon (the next Begin does so too): nothing of the
// file is left behind. One writer serves every DOCX file of a run in turn.
//
// Failures are reported: a package that cannot be prepared, a page whose
// picture or thumbnail cannot be written, a part, or the zip, make Finish
// return false, with no output file.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/wordprocessing/docx_document_a.h"
#include "export/wordprocessing/docx_document_body.h"
#include "model/page_model.h"
#include "platform/temp_folder.h"

class CDocxWriter {
 public:
  // Starts a document. `pageNumbers` is the conversion's page list, the PDF
  // page number of each ordinal: its size is the page count, and page links
  // are resolved against it. The package folder ("TempCreateDir") is made in
  // a new private folder under `temporaryFolder` (the user's temporary
  // folder when empty) and filled from the template below `programFolder`.
  // False when that fails; Finish then fails too. The process-wide text
  // measure of the writers gets MeasureText and the layout mode; pages are
  // written in the flowing layout whatever the mode.
  bool Begin(const std::filesystem::path& temporaryFolder, std::vector<int> pageNumbers,
             int layoutMode, const std::filesystem::path& outputPath,
             const std::filesystem::path& programFolder);

  // Appends the body of page `ordinal` (1-based position in the page list);
  // the page is the last one when the ordinal equals the page count. Page 1
  // also gives the package its thumbnail. False when the document has not
  // begun or a part of the page could not be written.
  bool AddPage(const nsPDFData::CTextPage& page, int ordinal);

  // Writes the main document and its relationships, zips the package into
  // the output file and removes the package folder. The body always ends
  // with a section of the last page's size, and links to listed pages that
  // never came are dropped. False, with no output, when anything of the
  // file failed.
  bool Finish();

  // Drops the document: the package folder goes, no output is made.
  void Abandon();

  int pageCount() const { return static_cast<int>(state_.pageNumbers.size()); }
  int layoutMode() const { return layoutMode_; }
  const std::filesystem::path& packageFolder() const { return state_.packageFolder; }

 private:
  docx::DocumentBody body_;
  std::u16string pageBody_;  // the page being written, reused
  docx_a::DocumentState state_;
  std::filesystem::path outputPath_;
  std::filesystem::path programFolder_;
  std::optional<platform::TempFolder> privateFolder_;
  int layoutMode_ = 1;
  bool begun_ = false;
};
