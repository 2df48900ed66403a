#pragma once
// capture/reader: the capture layer's public face. Everything above capture/
// reaches the PDF engine through PdfDocumentReader (open with passwords,
// probe, extract a page into the page model, render, close) and hands its
// analysis in through page_analysis.h; the engine context and document
// (engine_context.h, engine_document.h) stay inside capture/.
//
// PdfDocumentReader: the program's handle on one PDF file. It opens the
// file in the PDF engine with the user's password, keeps the engine context
// and document while open, owns the pages extracted from it and the
// temporary files made for it, and releases everything on CloseDocument.
// ProbePdfFile is a self-contained open that only counts the pages.
//
// A reader is used by one thread at a time; it has its own engine context,
// never shared. Engine errors never leave a reader operation: they become
// the result codes of engine_document.h, a 0 by 0 page size, or no page.
//
// Calling order: construct, fill the settings, OpenDocument, any number of
// extractions, page-size queries and renders, CloseDocument, destroy.
// Extraction, rendering and OCR are members defined in their own files.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/devices/page_budget.h"
#include "capture/extraction/font_names.h"
#include "capture/reader/engine_document.h"
#include "capture/reader/page_analysis.h"
#include "capture/reader/page_phases.h"
#include "model/output_types.h"
#include "model/page_model.h"
#include "platform/temp_folder.h"
#include "platform/text_measure.h"

struct TableRegion;

namespace capture {
class PageFonts;
}

// The page-image state of a reader, made for page-image output and for OCR.
struct PageImageRecord {
  std::filesystem::path lastImagePath;
  int rotation = 0;  // clockwise degrees: 0, 90, 180 or 270
};

// What the caller sets before the calls that need it; the reader never
// derives these itself, and a close keeps them.
struct ReaderSettings {
  int outputType = 0;  // an output type code; selects the extraction pipeline
  int layoutMode = 0;  // 1 or 2 enable the word-processing flow pass
  bool useGivenTables = false;  // build tables only from the user's table areas
  int imageResolution = 0;  // dots per inch of page-image output
  // Each extraction deletes the previous page; when off, the previous page
  // is kept until CloseDocument (for a caller that reads earlier pages).
  bool deletePreviousPage = true;
  bool ocrOn = false;
  int rotation = 0;  // degrees, for the current page (0, or 360 minus the user's)
  std::string ocrLanguage = "eng";
  // The user's areas on the current page; not owned.
  std::vector<TableRegion*> userImageAreas;
  std::vector<TableRegion*> userTableAreas;
  // When not empty, every extracted word gets this font family.
  std::u16string fontOverride;
  // Handed to every page made; every extraction needs it.
  TextMeasureCallback measureCallback = nullptr;
  // The folder whose "tessdata" folder holds the OCR language data (the
  // program's folder when empty); without one, the system's data is read.
  std::filesystem::path ocrDataPath;
  // The caller's stop request (a Cancel, a termination signal), asked
  // during an OCR extraction, which takes seconds: true ends it at its next
  // step and the page comes back as nothing. None: every extraction runs to
  // its end.
  std::function<bool()> stopRequested;
  // The analysis run on extracted pages (analysis/extraction_analysis.h);
  // not owned. Without one, pages come out as captured: no decorations and
  // no analysis passes.
  const PageAnalysis* analysis = nullptr;
  // When set, an extraction or render ends as soon as it turns true, also
  // in the middle of a page (the page then gives what was read); not owned.
  const std::atomic<bool>* cancel = nullptr;
  // What one interpretation of the page (capture, render) may do before it
  // is cut short and the page converted as far as it was read.
  capture::PageBudget pageBudget;
  // Told as each step of a captured page's extraction ends (a bench's
  // clock); not owned. None in the program.
  PagePhaseObserver* phaseObserver = nullptr;
};

class PdfDocumentReader {
 public:
  struct WithoutFontTable {};
  // For a reader that only renders pages and reports page sizes:
  // PdfDocumentReader reader(PdfDocumentReader::ConstructWithoutFontTable);
  static constexpr WithoutFontTable ConstructWithoutFontTable{};

  PdfDocumentReader();
  explicit PdfDocumentReader(WithoutFontTable);
  ~PdfDocumentReader();
  PdfDocumentReader(const PdfDocumentReader&) = delete;
  PdfDocumentReader& operator=(const PdfDocumentReader&) = delete;

  // Opens the PDF with the first non-empty of the two passwords (UTF-8).
  // Returns the page count (the pages that can be loaded, which a damaged
  // page tree may make fewer than it declares: loadable_pages.h) or a
  // negative result (engine_document.h). A
  // failed open leaves the reader closed with nothing held; opening an open
  // reader closes it first.
  int OpenDocument(const std::filesystem::path& path, const std::string& password1,
                   const std::string& password2);

  // The page's size in points, rotation applied; 0 by 0 when the page cannot
  // be loaded (or no document is open). `pageNumber` is 1-based.
  void QueryPageSize(int pageNumber, float& width, float& height);

  // Releases, in this order: the current page, the page-image record, the
  // kept pages, the temporary files and folder, the document, the engine
  // context; then wipes the password. Harmless when already closed. The
  // font-name table and the settings stay.
  void CloseDocument();

  bool IsOpen() const { return engine_.document != nullptr; }
  int PageCount() const { return pageCount_; }
  // The page count the open document declares; above PageCount() when its
  // page tree holds fewer pages than it says.
  int DeclaredPageCount() const { return engine_.declaredPageCount; }
  const std::filesystem::path& InputPath() const { return inputPath_; }
  const std::string& Password() const { return password_; }
  // Null for a reader made without the font-name table.
  const FontNameMapper* FontNames() const { return fontNames_.get(); }

  ReaderSettings settings;

  // ---- Pages and temporary files, for the extraction and rendering ----

  // The page of the last extraction; owned.
  nsPDFData::CTextPage* CurrentPage() const { return currentPage_.get(); }
  // Earlier pages kept until CloseDocument; owned.
  const std::vector<std::unique_ptr<nsPDFData::CTextPage>>& KeptPages() const { return keptPages_; }
  // Makes `page` the current page. The previous one is deleted, or joins the
  // kept pages when settings.deletePreviousPage is off. A null page only
  // retires the previous one.
  void SetCurrentPage(std::unique_ptr<nsPDFData::CTextPage> page);

  // Made by OpenDocument for page-image output and for OCR; null otherwise.
  PageImageRecord* PageImage() const { return pageImage_.get(); }

  // A private folder (mode 0700) for this document's temporary files, made
  // on first use and deleted with its contents by CloseDocument; nothing
  // when it cannot be made or no document is open.
  std::optional<std::filesystem::path> TemporaryFolder();
  // A file for CloseDocument to delete.
  void AddTemporaryFile(std::filesystem::path file);
  const std::vector<std::filesystem::path>& TemporaryFiles() const { return temporaryFiles_; }

  // ---- Extraction and rendering ----
  // Each catches every engine error, on failure leaves the reason in
  // LastError(), and holds the capture lock for its whole run.

  // Extracts page `pageNumber` (1-based) into a new page model that becomes
  // the current page (the previous one is retired as SetCurrentPage says)
  // and returns it; null, with the current page null, when the page cannot
  // be loaded or captured or no measure callback is set. The three flags
  // select the table building of the analysis passes. (extract_page.cpp)
  // With settings.ocrOn the words are recognised from a render of the page
  // instead (extract_ocr_page.cpp); a page whose recognition fails comes
  // back without text, with the reason in LastError().
  nsPDFData::CTextPage* ExtractPage(int pageNumber, bool detectTables, bool byDataStructure,
                                    bool byIndividualData);

  // The preview's lighter extraction of one page at 72 dots per inch:
  // captured words and graphics with underlines and strike-throughs, no
  // highlights, tables, drawings, links or layout. The page belongs to the
  // caller and has its page number set; null on failure, the reader's pages
  // untouched. With `upright`, a page whose text mostly runs up or down the
  // page is captured turned by the quarter turn that sets it upright (as a
  // conversion to rows of text captures it), which the page's uprightTurn
  // records. (extract_page.cpp)
  std::unique_ptr<nsPDFData::CTextPage> ExtractPageForRegion(int pageNumber, bool upright = false);

  // The preview's extraction for table detection: ExtractPageForRegion
  // upright, then the installed analysis' table detection on the page,
  // whose areas (with their tables, in the space of the page as it is) go
  // to `regions` and are listed in the page's table regions. The page
  // belongs to the caller; null on failure.
  // (extract_page.cpp)
  std::unique_ptr<nsPDFData::CTextPage> ExtractPageForDetection(
      int pageNumber, std::vector<std::unique_ptr<TableRegion>>& regions);

  // Turns rectangles of the page's space (as the extraction gives them,
  // the page's rotation applied) into the space of the unrotated page,
  // origin at its top left. False, leaving them as they were, when the page
  // cannot be loaded. (page_geometry.cpp)
  bool MapToUnrotatedPage(int pageNumber, std::vector<FloatRect>& rects);

  // Makes sure a page-image record exists and empties the current page's
  // image path, so that deleting the page deletes no image file.
  void KeepFirstPageImage();

  // The page drawn at `zoom` dots per inch for the preview: an image box
  // whose pixel width and height are the picture's, whose bytes are BGRA
  // rows from the bottom row of the page up (a bottom-up bitmap), on opaque
  // white. Null when the page cannot be loaded or drawn, or would exceed
  // the largest picture a render makes. (render_preview_bitmap.cpp)
  std::unique_ptr<ImageBox> RenderPageBitmap(int pageNumber, float zoom);

  // Renders the page at `resolution` dots per inch, rotated clockwise by the
  // page-image record's rotation (0 without a record), into a new JPEG file
  // "cpcXXXXXX.jpg" in the reader's private temporary folder, reporting the
  // picture's size in pixels. With `page` given, each of its user image
  // areas is first cut out of the render into an image box of the page and
  // then blacked out in the picture. The caller owns the file. An empty path
  // when the page cannot be loaded, rendered or written.
  // (render_page_image_file.cpp)
  // The picture states `statedDensity` dots per inch in its header.
  std::filesystem::path RenderPageToTempJpeg(int pageNumber, int resolution, int& pixelWidth,
                                             int& pixelHeight, nsPDFData::CTextPage* page,
                                             int statedDensity);

  // Why the last extraction or render gave nothing; empty after a success.
  const std::string& LastError() const { return lastError_; }
  // What the last extraction left out of its page, which it converted only
  // in part: a page past its budget of drawing operations (converted as
  // far as it was read), or parts of it that need more memory than a page
  // may take. Empty for a page converted whole.
  const std::string& PageNotice() const { return pageNotice_; }

 private:
  // The captured pipeline of ExtractPage and its page-image branch; false
  // with LastError() set when the page gives nothing.
  bool ExtractCapturedPage(int pageNumber, bool detectTables, bool byDataStructure,
                           bool byIndividualData, nsPDFData::CTextPage& page);
  bool ExtractPageImage(int pageNumber, nsPDFData::CTextPage& page);
  bool ExtractOcrPage(int pageNumber, bool detectTables, nsPDFData::CTextPage& page);
  // Sets the limits of the page's interpretations (page_work.cpp) and
  // clears what they met; each extraction and render starts with it.
  void BeginPageWork();
  // What the interpretations since met: PageNotice()'s text.
  std::string PageWorkNotice() const;

  std::filesystem::path inputPath_;
  std::string password_;
  std::unique_ptr<FontNameMapper> fontNames_;
  EngineDocument engine_;
  int pageCount_ = 0;
  std::unique_ptr<nsPDFData::CTextPage> currentPage_;
  std::vector<std::unique_ptr<nsPDFData::CTextPage>> keptPages_;
  // Copies of the user image areas of pages extracted turned, turned with
  // them; the pages point at them until CloseDocument.
  std::vector<std::unique_ptr<TableRegion>> turnedImageAreas_;
  std::unique_ptr<PageImageRecord> pageImage_;
  // The fonts the last extracted page loaded, kept for the next page.
  std::unique_ptr<capture::PageFonts> lastPageFonts_;
  std::vector<std::filesystem::path> temporaryFiles_;
  std::optional<platform::TempFolder> temporaryFolder_;
  std::string lastError_;
  std::string pageNotice_;
};

// Counts the pages of a PDF, or reports why it cannot: the results of
// OpenDocument. Keeps nothing, and touches no reader.
int ProbePdfFile(const std::filesystem::path& path, const std::string& password1,
                 const std::string& password2);
