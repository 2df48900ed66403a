/*
 * Implements the reader's document lifetime: opening through the engine helpers, page-size
 * queries, retiring extracted pages, and the temporary files and folder that CloseDocument
 * deletes. OpenDocument closes first, so nothing from a previous document mixes with the new one,
 * and its failure path ends in CloseDocument, which releases pages, files and the engine document
 * and wipes the stored password. ProbePdfFile runs the same engine open on a local EngineDocument
 * and closes it at once.
 */
#include "capture/reader/document_reader.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cmath>
#include <system_error>
#include <utility>

#include "capture/devices/capture_state.h"
#include "capture/devices/glyph_name_guess.h"
#include "capture/reader/password_forms.h"
#include "model/table_region.h"

PdfDocumentReader::PdfDocumentReader() : fontNames_(BuildFontNameTable()) {}

PdfDocumentReader::PdfDocumentReader(WithoutFontTable) {}

PdfDocumentReader::~PdfDocumentReader() { CloseDocument(); }

int PdfDocumentReader::OpenDocument(const std::filesystem::path& path, const std::string& password1,
                                    const std::string& password2) {
  CloseDocument();
  // A new document decides afresh whether its glyph names are hexadecimal.
  capture::ResetGlyphNameGuessing();
  inputPath_ = path;
  // password1 is used when non-empty, else password2, which may be empty too.
  password_ = password1.empty() ? password2 : password1;
  // The record is made only for outputs that render the page: page images or OCR.
  if (settings.outputType == kOutputPageImages || settings.ocrOn) {
    pageImage_ = std::make_unique<PageImageRecord>();
  }
  const int result = OpenEngineDocument(path, password_, engine_);
  if (result < 0) {
    // The engine parts are already released by a failed open; this close drops the page-image
    // record just made and wipes the stored password.
    CloseDocument();
    return result;
  }
  pageCount_ = result;
  return result;
}

void PdfDocumentReader::QueryPageSize(int pageNumber, float& width, float& height) {
  width = 0;
  height = 0;
  if (!IsOpen()) return;
  fz_context* ctx = engine_.context;
  fz_document* doc = &engine_.document->super;
  fz_page* page = nullptr;
  fz_rect bounds = fz_empty_rect;
  // Kept valid across the engine's error jump, so fz_always drops a page loaded before
  // fz_bound_page failed.
  fz_var(page);
  fz_var(bounds);
  fz_try(ctx) {
    // The engine numbers pages from 0, the caller from 1.
    page = fz_load_page(ctx, doc, pageNumber - 1);
    bounds = fz_bound_page(ctx, page);
  }
  fz_always(ctx) { fz_drop_page(ctx, page); }
  fz_catch(ctx) {
    fz_warn(ctx, "cannot load page %d", pageNumber);
    return;
  }
  const float w = bounds.x1 - bounds.x0;
  const float h = bounds.y1 - bounds.y0;
  // An empty, inverted or infinite box leaves the 0 by 0 answer.
  if (std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0) {
    width = w;
    height = h;
  }
}

void PdfDocumentReader::CloseDocument() {
  currentPage_.reset();
  pageImage_.reset();
  keptPages_.clear();
  turnedImageAreas_.clear();
  lastPageFonts_.reset();
  // Removal errors are ignored: a file already gone must not stop the close.
  for (const std::filesystem::path& file : temporaryFiles_) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
  temporaryFiles_.clear();
  temporaryFolder_.reset();
  CloseEngineDocument(engine_);
  pageCount_ = 0;
  WipeSecret(password_);
}

void PdfDocumentReader::SetCurrentPage(std::unique_ptr<nsPDFData::CTextPage> page) {
  // Kept only when deletePreviousPage is off; otherwise the assignment below deletes the old page.
  if (currentPage_ && !settings.deletePreviousPage) keptPages_.push_back(std::move(currentPage_));
  currentPage_ = std::move(page);
}

std::optional<std::filesystem::path> PdfDocumentReader::TemporaryFolder() {
  if (!IsOpen()) return std::nullopt;
  // Made on first use; a failed creation is tried again on the next call.
  if (!temporaryFolder_) temporaryFolder_ = platform::TempFolder::Create("sheetmill-pages-");
  if (!temporaryFolder_) return std::nullopt;
  return temporaryFolder_->path();
}

void PdfDocumentReader::AddTemporaryFile(std::filesystem::path file) {
  temporaryFiles_.push_back(std::move(file));
}

int ProbePdfFile(const std::filesystem::path& path, const std::string& password1,
                 const std::string& password2) {
  // A local engine document, so no open reader is touched.
  EngineDocument engine;
  const int result = OpenEngineDocument(path, password1.empty() ? password2 : password1, engine);
  CloseEngineDocument(engine);
  return result;
}
