#pragma once
// The PPTX writer: turns the pages of one PDF into one presentation, a
// slide per converted page at the page's own coordinates with the page's
// drawings, pictures, text boxes and tables. The package is assembled in a
// private temporary folder from the template parts shipped beside the
// program (Resource/PptxRes) and in an archive under a temporary name
// beside the output: each page adds its slide (into the archive as it is
// written, see pptx_slide_links.h), its relationships and its pictures; at
// the end the relationships and presentation parts go into the archive
// straight from memory, the folder's parts follow, and the archive is moved
// into place.
//
// Calling order, per file: Begin; AddPage for each entry of the page list in
// list order with ordinals 1, 2, 3, ... (a page that could not be extracted
// is left out); Finish. A conversion that stops before Finish calls Abandon
// (the next Begin does so too): nothing of the file is left behind. One
// writer serves every PPTX file of a run in turn.
//
// The presentation lists the slides actually written; its slide size is the
// largest page width and height (a US Letter page when no page came), kept
// within the range a slide may have. Links to a page that is not converted,
// or whose slide never came, are dropped.
//
// Failures are reported: a package that cannot be prepared, a slide or
// picture part that cannot be written, the presentation parts or the zip
// make Finish return false, with no output file.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/rtf_presentation/pptx_slide_state.h"
#include "model/page_model.h"
#include "platform/temp_folder.h"
#include "platform/zip_package.h"

class CPptxWriter {
 public:
  // Starts a document. `pageNumbers` is the conversion's page list, the PDF
  // page number of each ordinal: its size is the page count, and page links
  // are resolved against it. The package folder ("TempCreateDir") is made in
  // a new private folder under `temporaryFolder` (the user's temporary
  // folder when empty) and filled from the template below `programFolder`.
  // The writers' shared text measure gets MeasureText. False when the
  // package cannot be prepared or the archive not begun beside the output
  // (its folder missing); Finish then fails too.
  bool Begin(const std::filesystem::path& outputPath, std::vector<int> pageNumbers,
             const std::filesystem::path& programFolder,
             const std::filesystem::path& temporaryFolder);

  // Writes the slide of page `ordinal` (1-based position in the page list)
  // with its relationships and pictures; the first page added also gives
  // the package its thumbnail. False when the document has not begun, the
  // ordinal lies outside the page list or was written already, or a part
  // could not be written.
  bool AddPage(const nsPDFData::CTextPage& page, int ordinal);

  // Writes the presentation parts, zips the package into the output file
  // and removes the package folder. False, with no output, when anything
  // of the file failed.
  bool Finish();

  // Drops the document: the package folder goes, no output is made.
  void Abandon();

  int pageCount() const { return static_cast<int>(document_.pageNumbers.size()); }
  const std::filesystem::path& packageFolder() const { return document_.packageFolder; }

 private:
  // The relationships of each slide written, by ordinal - 1; kept until
  // Finish, when the links to slides that never came are taken out.
  struct WrittenSlide {
    bool written = false;
    bool filed = false;  // kept as a file of the package folder
    std::vector<docx::PackageRelationship> relationships;
  };

  // Whether each slide is written, by ordinal - 1.
  std::vector<bool> SlidesWritten() const;
  bool DropLinksToMissingSlides(int ordinal);

  pptx::DocumentState document_;
  std::vector<WrittenSlide> slides_;
  std::filesystem::path outputPath_;
  std::optional<platform::TempFolder> privateFolder_;
  std::optional<platform::ZipPackage> package_;
  bool begun_ = false;
  bool thumbnailDone_ = false;
  float slideWidth_ = 0;
  float slideHeight_ = 0;
  // The markup of the slide being written, in UTF-8.
  std::string slideMarkup_;
};
