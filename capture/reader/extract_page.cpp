// PdfDocumentReader::ExtractPage and ExtractPageForRegion: a page of the
// open document captured once (recorded, replayed into the text capture and
// into the capture render) and built into the page model, then handed to
// the analysis installed in the reader's settings. For the outputs that read
// the page as rows of text, a page whose text mostly runs up or down is
// captured a second time, turned so that its text reads left to right.
#include <mupdf/pdf.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "capture/devices/capture_state.h"
#include "capture/devices/graphics_capture_device.h"
#include "capture/devices/page_capture.h"
#include "capture/devices/paint_opacity.h"
#include "capture/devices/upright_turn.h"
#include "capture/extraction/graphics_to_model.h"
#include "capture/extraction/spans_to_words.h"
#include "capture/images/image_cutouts.h"
#include "capture/images/page_render.h"
#include "capture/reader/document_reader.h"
#include "capture/reader/engine_links.h"
#include "model/table_region.h"

using nsPDFData::CTextPage;

namespace {

// Capture resolutions: conversion, and the preview's extractions.
constexpr float kConversionResolution = 192;
constexpr float kPreviewResolution = 72;

bool OutputKeepsFirstPageImage(int outputType) {
  return outputType == kOutputDocx || outputType == kOutputDoc || outputType == kOutputPptx ||
         outputType == kOutputXlsx;
}

bool OutputTakesImageCutOuts(int outputType) {
  return outputType != kOutputXlsx && outputType != kOutputCsv && outputType != kOutputTxt;
}

// The outputs that read a page as rows of text: a page whose text runs up or
// down is extracted turned so that its text reads left to right, and a
// table printed on its side comes out upright. The outputs that place
// text where the page has it keep the page as it is.
bool OutputReadsTurnedText(int outputType) {
  return outputType == kOutputXlsx || outputType == kOutputCsv || outputType == kOutputTxt;
}

// The rectangle turned as the page was for its capture.
FloatRect TurnedRect(const FloatRect& rect, fz_matrix turn) {
  const fz_rect turned =
      fz_transform_rect(fz_make_rect(rect.x, rect.y, rect.Right(), rect.Bottom()), turn);
  return FloatRect{turned.x0, turned.y0, turned.x1 - turned.x0, turned.y1 - turned.y0};
}

// The page's user image areas, drawn on the page as it is, replaced by
// copies turned with it, which `store` keeps.
void TurnUserImageAreas(fz_matrix turn, CTextPage& page,
                        std::vector<std::unique_ptr<TableRegion>>& store) {
  for (TableRegion*& area : page.userImageAreas) {
    auto turned = std::make_unique<TableRegion>();
    turned->rect = TurnedRect(area->rect, turn);
    turned->pageNumber = area->pageNumber;
    turned->type = area->type;
    area = turned.get();
    store.push_back(std::move(turned));
  }
}

// One extraction in progress: the loaded engine page, what the capture
// devices collected from it and the page model built from that. Everything
// but the page model is released with it.
class PageExtraction {
 public:
  // `previousFonts` (may be null): the fonts of the pages extracted before.
  PageExtraction(fz_context* ctx, capture::PageFonts* previousFonts) : ctx_(ctx), capture_(ctx) {
    capture_.previousFonts = previousFonts;
  }
  ~PageExtraction() { fz_drop_page(ctx_, enginePage_); }
  PageExtraction(const PageExtraction&) = delete;
  PageExtraction& operator=(const PageExtraction&) = delete;

  // Loads and captures the page at `wanted` dots per inch, or lower when the
  // page is too large for a capture bitmap at that resolution; turned
  // clockwise by `turn` degrees (CapturePage).
  bool Capture(fz_document* doc, int pageNumber, float wanted, capture::CaptureBitmap bitmap,
               int turn, std::string& error) {
    enginePage_ = capture::LoadEnginePage(ctx_, doc, pageNumber, error);
    if (enginePage_ == nullptr) return false;
    fz_rect bounds;
    if (!capture::BoundEnginePage(ctx_, enginePage_, bounds, error)) return false;
    resolution_ = capture::FittingResolution(bounds, wanted);
    if (!(resolution_ > 0)) {
      error = "the page is too large to capture";
      return false;
    }
    return capture::CapturePage(ctx_, enginePage_, resolution_, bitmap, capture_, error, turn);
  }

  // Builds the words, graphic groups and image boxes into `page`, whose
  // user image areas are set; collects the decoration candidates first
  // when an analysis is installed.
  void BuildPage(const ReaderSettings& settings, const FontNameMapper* fontNames, bool strokesOnly,
                 CTextPage& page) {
    const fz_rect& bounds = capture_.bounds;
    page.box = FloatRect{0, 0, bounds.x1 - bounds.x0, bounds.y1 - bounds.y0};
    PathsToGraphics(capture_.paths, page);
    RegionsToImageBoxes(capture_.regions, page);
    if (settings.analysis != nullptr)
      settings.analysis->CollectDecorationShapes(page, strokesOnly, candidates_);
    WordFontSettings fonts;
    fonts.fontNames = fontNames;
    fonts.fontOverride = settings.fontOverride;
    fonts.measure = settings.measureCallback;
    SpansToWords(capture_.textPage, candidates_.filledShapes, fonts, &capture_.opaque, page);
    capture::GlobalCaptureState().hiddenGlyphs.Clear();
  }

  // The image boxes' pixels from the capture render, painted over the
  // smallest area that holds every box's pixels.
  bool CutCapturedImages(CTextPage& page, std::string& error) {
    const fz_irect box = capture::CapturePixelBox(capture_.bounds, resolution_);
    const int width = box.x1 - box.x0;
    const int height = box.y1 - box.y0;
    fz_irect area = fz_empty_irect;
    for (const auto& image : page.imageBoxes) {
      fz_irect cut;
      if (!ImageRegionPixels(image->box, resolution_, width, height, cut.x0, cut.y0, cut.x1, cut.y1))
        continue;
      if (fz_is_empty_irect(area)) {
        area = cut;
        continue;
      }
      area = {std::min(area.x0, cut.x0), std::min(area.y0, cut.y0), std::max(area.x1, cut.x1),
              std::max(area.y1, cut.y1)};
    }
    if (fz_is_empty_irect(area)) return true;  // no box has pixels to cut
    if (!capture::RecordPageAgain(ctx_, enginePage_, capture_, error)) return false;
    fz_pixmap* pixmap =
        capture::PaintCaptureArea(ctx_, capture_.recording, capture_.bounds, resolution_, area, error);
    if (pixmap == nullptr) return false;
    PixelRows pixels = capture::PixelRowsOf(ctx_, pixmap);
    pixels.left = fz_pixmap_x(ctx_, pixmap) - box.x0;
    pixels.top = fz_pixmap_y(ctx_, pixmap) - box.y0;
    pixels.paintedWidth = pixels.width;
    pixels.paintedHeight = pixels.height;
    pixels.width = width;
    pixels.height = height;
    try {
      CutImageBoxesFromCapture(pixels, resolution_, page);
    } catch (...) {
      fz_drop_pixmap(ctx_, pixmap);
      throw;
    }
    fz_drop_pixmap(ctx_, pixmap);
    return true;
  }

  // The image boxes' pixels from the capture render, and the user image
  // areas cut from a second, complete render of the recording.
  bool CutImages(CTextPage& page, std::string& error) {
    if (!page.imageBoxes.empty() && capture_.paintsImageRegions && !CutCapturedImages(page, error))
      return false;
    if (page.userImageAreas.empty()) return true;
    if (!capture::RecordPageAgain(ctx_, enginePage_, capture_, error)) return false;
    capture::GlobalCaptureState().CaptureSwitch = 1;
    fz_pixmap* pixmap =
        capture::RenderRecordingPixmap(ctx_, capture_.recording, capture_.bounds, resolution_, error);
    if (pixmap == nullptr) return false;
    ImageBox bitmap;
    try {
      bitmap = capture::RgbBitmapFromPixmap(ctx_, pixmap);
    } catch (...) {
      fz_drop_pixmap(ctx_, pixmap);
      throw;
    }
    fz_drop_pixmap(ctx_, pixmap);
    CutImageBoxesFromRender(bitmap, resolution_, page);
    return true;
  }

  fz_page* enginePage() const { return enginePage_; }
  // The page's fonts, kept loaded for the next page's capture.
  void HandOverFonts(capture::PageFonts& keeper) { keeper.TakeOver(capture_.fonts); }
  const capture::CapturedTextPage& capturedText() const { return capture_.textPage; }
  fz_matrix turn() const { return capture_.turn; }
  DecorationCandidates& candidates() { return candidates_; }

 private:
  fz_context* ctx_;
  fz_page* enginePage_ = nullptr;
  capture::PageCapture capture_;
  float resolution_ = 0;
  DecorationCandidates candidates_;
};

}  // namespace

nsPDFData::CTextPage* PdfDocumentReader::ExtractPage(int pageNumber, bool detectTables,
                                                     bool byDataStructure, bool byIndividualData) {
  capture::CaptureLock lock;
  lastError_.clear();
  pageNotice_.clear();
  BeginPageWork();
  std::unique_ptr<CTextPage> page;
  try {
    if (!IsOpen()) {
      lastError_ = "no document is open";
    } else if (settings.measureCallback == nullptr) {
      lastError_ = "no text measure is set for the extraction";
    } else {
      page = std::make_unique<CTextPage>();
      page->measureCallback = settings.measureCallback;
      page->userImageAreas = settings.userImageAreas;
      if (settings.ocrOn) {
        if (!ExtractOcrPage(pageNumber, detectTables, *page)) page.reset();
      } else if (settings.outputType == kOutputPageImages) {
        if (!ExtractPageImage(pageNumber, *page)) page.reset();
      } else if (!ExtractCapturedPage(pageNumber, detectTables, byDataStructure, byIndividualData,
                                      *page)) {
        page.reset();
      }
    }
  } catch (const std::exception& error) {
    lastError_ = std::string("the extraction failed: ") + error.what();
    page.reset();
  }
  if (page) pageNotice_ = PageWorkNotice();
  SetCurrentPage(std::move(page));
  if (currentPage_ && pageNumber == 1 && OutputKeepsFirstPageImage(settings.outputType))
    KeepFirstPageImage();
  return currentPage_.get();
}

bool PdfDocumentReader::ExtractCapturedPage(int pageNumber, bool detectTables, bool byDataStructure,
                                            bool byIndividualData, CTextPage& page) {
  // Only the outputs that take image cut-outs read the capture bitmap.
  const bool cutsImages = OutputTakesImageCutOuts(settings.outputType);
  const capture::CaptureBitmap bitmap =
      cutsImages ? capture::CaptureBitmap::ForImageRegions : capture::CaptureBitmap::None;
  fz_document* document = &engine_.document->super;
  const auto ended = [this](PagePhase phase) {
    if (settings.phaseObserver != nullptr) settings.phaseObserver->PhaseEnded(phase);
  };
  // The second capture of a turned page numbers its drawings as the first.
  const int firstDrawing = capture::GlobalCaptureState().DrawingCounter;
  // The previous page retires before this one is captured, while what its
  // last reader touched is still in the processor's cache: deleting it
  // afterwards would read its words again after the capture pushed them
  // out, and push out in turn the capture this page's words are built from.
  SetCurrentPage(nullptr);
  ended(PagePhase::kRetirePrevious);
  if (!lastPageFonts_) lastPageFonts_ = std::make_unique<capture::PageFonts>(engine_.context);
  auto extraction = std::make_unique<PageExtraction>(engine_.context, lastPageFonts_.get());
  if (!extraction->Capture(document, pageNumber, kConversionResolution, bitmap, 0, lastError_))
    return false;
  const int turn = OutputReadsTurnedText(settings.outputType)
                       ? capture::UprightQuarterTurn(extraction->capturedText())
                       : 0;
  if (turn != 0) {
    extraction.reset();
    capture::GlobalCaptureState().DrawingCounter = firstDrawing;
    extraction = std::make_unique<PageExtraction>(engine_.context, lastPageFonts_.get());
    if (!extraction->Capture(document, pageNumber, kConversionResolution, bitmap, turn, lastError_))
      return false;
    TurnUserImageAreas(extraction->turn(), page, turnedImageAreas_);
  }
  extraction->HandOverFonts(*lastPageFonts_);
  ended(PagePhase::kCapture);
  extraction->BuildPage(settings, fontNames_.get(), false, page);
  ended(PagePhase::kBuildPage);
  if (settings.analysis != nullptr) {
    // The analysis passes of a converted page plug in here.
    std::vector<PageLink> links = ReadPageLinks(engine_.context, document, extraction->enginePage());
    for (PageLink& link : links) link.rect = TurnedRect(link.rect, extraction->turn());
    const ExtractionPassInput input{settings,        links,           detectTables,
                                    byDataStructure, byIndividualData, turn};
    settings.analysis->RunExtractionPasses(input, page, extraction->candidates());
    ended(PagePhase::kAnalysis);
  }
  if (cutsImages) {
    if (!extraction->CutImages(page, lastError_)) return false;
    ended(PagePhase::kCutImages);
  }
  extraction.reset();
  ended(PagePhase::kRelease);
  return true;
}


bool PdfDocumentReader::ExtractPageImage(int pageNumber, CTextPage& page) {
  if (!pageImage_) pageImage_ = std::make_unique<PageImageRecord>();
  pageImage_->rotation = 0;
  capture::GlobalCaptureState().CaptureSwitch = 1;
  int width = 0;
  int height = 0;
  // The picture a person opens states the density it was rendered at.
  page.imagePath = RenderPageToTempJpeg(pageNumber, settings.imageResolution, width, height, nullptr,
                                        settings.imageResolution);
  if (page.imagePath.empty()) return false;
  pageImage_->lastImagePath = page.imagePath;
  AddTemporaryFile(page.imagePath);
  return true;
}

std::unique_ptr<CTextPage> PdfDocumentReader::ExtractPageForRegion(int pageNumber, bool upright) {
  capture::CaptureLock lock;
  lastError_.clear();
  BeginPageWork();
  if (!IsOpen()) {
    lastError_ = "no document is open";
    return nullptr;
  }
  if (settings.measureCallback == nullptr) {
    lastError_ = "no text measure is set for the extraction";
    return nullptr;
  }
  try {
    auto page = std::make_unique<CTextPage>();
    page->measureCallback = settings.measureCallback;
    page->pageNumber = pageNumber;
    fz_document* document = &engine_.document->super;
    auto extraction = std::make_unique<PageExtraction>(engine_.context, nullptr);
    if (!extraction->Capture(document, pageNumber, kPreviewResolution, capture::CaptureBitmap::None,
                             0, lastError_))
      return nullptr;
    const int turn = upright ? capture::UprightQuarterTurn(extraction->capturedText()) : 0;
    if (turn != 0) {
      extraction = std::make_unique<PageExtraction>(engine_.context, nullptr);
      if (!extraction->Capture(document, pageNumber, kPreviewResolution,
                               capture::CaptureBitmap::None, turn, lastError_))
        return nullptr;
      page->uprightTurn = turn;
    }
    extraction->BuildPage(settings, fontNames_.get(), true, *page);
    if (settings.analysis != nullptr)
      settings.analysis->ApplyTextDecorations(true, extraction->candidates(), *page);
    return page;
  } catch (const std::exception& error) {
    lastError_ = std::string("the extraction failed: ") + error.what();
    return nullptr;
  }
}

std::unique_ptr<CTextPage> PdfDocumentReader::ExtractPageForDetection(
    int pageNumber, std::vector<std::unique_ptr<TableRegion>>& regions) {
  std::unique_ptr<CTextPage> page = ExtractPageForRegion(pageNumber, true);
  if (page && settings.analysis != nullptr) settings.analysis->DetectTables(*page, regions);
  return page;
}

void PdfDocumentReader::KeepFirstPageImage() {
  if (!pageImage_) pageImage_ = std::make_unique<PageImageRecord>();
  if (currentPage_) currentPage_->imagePath.clear();
}
