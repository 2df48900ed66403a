// PdfDocumentReader's OCR branch of ExtractPage: instead of capturing the
// page's content, the page is rendered into a picture, the OCR engine reads
// the words off it into the page model, and the analysis lays the page out.
#include <mupdf/fitz.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "capture/devices/capture_state.h"
#include "capture/images/page_render.h"
#include "capture/ocr/ocr_engine.h"
#include "capture/reader/document_reader.h"

namespace {

// The picture the engine reads states 72 dots per inch, whatever it was
// rendered at: the engine gives point sizes by the stated density, and the
// word sizes are fitted from that (the request tells the real resolution).
constexpr int kOcrImageStatedDensity = 72;

// The engine refuses pictures wider or taller than 32767 pixels; this
// leaves room for the render's rounding.
constexpr float kLargestOcrSide = 32000;

// The resolution for recognising a page of this size: kOcrResolution, or
// lower when the picture would exceed the largest render or the engine's
// largest side. 0 when not even 1 dot per inch fits.
int OcrRenderResolution(float width, float height) {
  const float fitting = capture::FittingResolution(fz_rect{0, 0, width, height}, kOcrResolution);
  const float sideLimit = kLargestOcrSide * 72 / std::max(width, height);
  const float resolution = std::min(fitting, sideLimit);
  return resolution >= 1 ? static_cast<int>(std::floor(resolution)) : 0;
}

}  // namespace

bool PdfDocumentReader::ExtractOcrPage(int pageNumber, bool detectTables,
                                       nsPDFData::CTextPage& page) {
  if (!pageImage_) pageImage_ = std::make_unique<PageImageRecord>();
  pageImage_->rotation = settings.rotation;
  capture::GlobalCaptureState().CaptureSwitch = 1;
  float width = 0;
  float height = 0;
  QueryPageSize(pageNumber, width, height);
  // A page that cannot be measured is rendered as asked, and its render
  // reports why it fails.
  const int resolution = width > 0 ? OcrRenderResolution(width, height) : kOcrResolution;
  if (resolution <= 0) {
    lastError_ = "the page is too large to recognise";
    return false;
  }
  if (settings.stopRequested && settings.stopRequested()) {
    lastError_ = kOcrStoppedError;
    return false;
  }
  int pixelWidth = 0;
  int pixelHeight = 0;
  const std::filesystem::path image =
      RenderPageToTempJpeg(pageNumber, resolution, pixelWidth, pixelHeight, &page,
                           kOcrImageStatedDensity);
  if (image.empty()) return false;
  // The page box in whole points, from the picture's size.
  page.box = FloatRect{0, 0, static_cast<float>(pixelWidth * 72 / resolution),
                       static_cast<float>(pixelHeight * 72 / resolution)};

  OcrRequest request;
  request.imagePath = image;
  request.resolution = resolution;
  request.outputType = settings.outputType;
  request.language = settings.ocrLanguage;
  request.dataFolder = OcrDataFolder(settings.ocrDataPath);
  if (const std::optional<std::filesystem::path> folder = TemporaryFolder())
    request.scratchFolder = *folder;
  request.measure = settings.measureCallback;
  request.stopRequested = settings.stopRequested;
  std::string ocrError;
  const bool recognised = RecognizePage(request, page, ocrError);
  // The picture served its purpose; the page names no file any more.
  std::error_code ignored;
  std::filesystem::remove(image, ignored);
  page.imagePath.clear();
  if (ocrError == kOcrStoppedError) {
    lastError_ = ocrError;
    return false;
  }

  if (settings.analysis != nullptr) settings.analysis->RunOcrPasses(settings, detectTables, page);
  if (!recognised) lastError_ = "the recognition failed: " + ocrError;
  return true;
}
