#pragma once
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
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/engine_document.h"
#include "capture/font_names.h"
#include "capture/output_types.h"
#include "capture/page_model.h"
#include "platform/temp_folder.h"
#include "platform/text_measure.h"

struct TableRegion;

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
  // is kept until CloseDocument (the spreadsheet writers read them all).
  bool deletePreviousPage = true;
  bool ocrOn = false;
  int rotation = 0;  // degrees, for the current page (0, or 360 minus the user's)
  std::string ocrLanguage = "eng";
  // The user's areas on the current page; not owned.
  std::vector<TableRegion*> userImageAreas;
  std::vector<TableRegion*> userTableAreas;
  // When not empty, every extracted word gets this font family.
  std::u16string fontOverride;
  TextMeasureCallback measureCallback = nullptr;  // handed to every page made
  std::filesystem::path ocrDataPath;  // the folder holding the OCR data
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
  // Returns the page count or a negative result (engine_document.h). A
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

 private:
  std::filesystem::path inputPath_;
  std::string password_;
  std::unique_ptr<FontNameMapper> fontNames_;
  EngineDocument engine_;
  int pageCount_ = 0;
  std::unique_ptr<nsPDFData::CTextPage> currentPage_;
  std::vector<std::unique_ptr<nsPDFData::CTextPage>> keptPages_;
  std::unique_ptr<PageImageRecord> pageImage_;
  std::vector<std::filesystem::path> temporaryFiles_;
  std::optional<platform::TempFolder> temporaryFolder_;
};

// Counts the pages of a PDF, or reports why it cannot: the results of
// OpenDocument. Keeps nothing, and touches no reader.
int ProbePdfFile(const std::filesystem::path& path, const std::string& password1,
                 const std::string& password2);
