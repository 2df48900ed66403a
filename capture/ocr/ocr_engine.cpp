#include "capture/ocr/ocr_engine.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <system_error>

#include "capture/ocr/fitted_font_size.h"
#include "capture/ocr/read_recognised_words.h"
#include "model/output_types.h"
#include "platform/folders.h"

namespace {

// The engine's scratch files, written only into the request's private folder.
constexpr char kDebugImageName[] = "tessinput.tif";
constexpr char kSavedVariablesName[] = "failed_vars.txt";

// The one engine of the process, made on first use and kept until the
// process ends, and its lock: one recognition at a time.
tesseract::TessBaseAPI& GetSharedTessBaseAPI() {
  static tesseract::TessBaseAPI engine;
  return engine;
}

// Releases the engine's language data and results.
void EndSharedTessBaseAPI() { GetSharedTessBaseAPI().End(); }

std::mutex& EngineMutex() {
  static std::mutex mutex;
  return mutex;
}

enum class OcrPageBuilder { kNone, kLayout, kTextOnly };

OcrPageBuilder BuilderForOutput(int outputType) {
  if (OutputPlacesText(outputType)) return OcrPageBuilder::kLayout;
  return outputType == kOutputTxt ? OcrPageBuilder::kTextOnly : OcrPageBuilder::kNone;
}

bool OutputUsesPrintFont(int outputType) {
  return outputType == kOutputDocx || outputType == kOutputPptx || outputType == kOutputRtf ||
         outputType == kOutputDoc;
}

// The pixels the engine ends up holding, released with the holder.
struct PixDeleter {
  void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using PixHolder = std::unique_ptr<Pix, PixDeleter>;

// The engine's thresholded image, written when its debug variable asks for it.
void WriteDebugImage(tesseract::TessBaseAPI& engine, const OcrRequest& request) {
  bool wanted = false;
  if (request.scratchFolder.empty() || !engine.GetBoolVariable("tessedit_write_images", &wanted) ||
      !wanted)
    return;
  const PixHolder thresholded(engine.GetThresholdedImage());
  if (thresholded) {
    pixWrite((request.scratchFolder / kDebugImageName).c_str(), thresholded.get(), IFF_TIFF_G4);
  }
}

// The second try after a failed recognition, with the retry configuration's
// variables; the engine's own are restored afterwards.
void RetryWithConfiguration(tesseract::TessBaseAPI& engine, const OcrRequest& request, Pix* image) {
  if (request.retryConfiguration.empty() || request.scratchFolder.empty()) return;
  const std::filesystem::path saved = request.scratchFolder / kSavedVariablesName;
  FILE* file = std::fopen(saved.c_str(), "wb");
  if (file == nullptr) return;
  engine.PrintVariables(file);
  const bool savedAll = std::fclose(file) == 0;
  engine.ReadConfigFile(request.retryConfiguration.c_str());
  engine.SetImage(image);
  engine.Recognize(nullptr);
  if (savedAll) engine.ReadConfigFile(saved.c_str());
}

// Recognises the image and builds its words into the page; false when the
// recognition fails.
bool ProcessPageIntoTextPage(tesseract::TessBaseAPI& engine, Pix* image, const OcrRequest& request,
                             OcrPageBuilder builder, nsPDFData::CTextPage& page) {
  engine.SetInputName(request.imagePath.c_str());
  engine.SetImage(image);
  bool failed = false;
  const tesseract::PageSegMode mode = engine.GetPageSegMode();
  if (request.timeLimitMs > 0) {
    tesseract::ETEXT_DESC monitor;
    monitor.set_deadline_msecs(request.timeLimitMs);
    failed = engine.Recognize(&monitor) < 0;
  } else if (mode == tesseract::PSM_OSD_ONLY || mode == tesseract::PSM_AUTO_ONLY) {
    // Layout analysis alone finds no words.
    const std::unique_ptr<tesseract::PageIterator> layout(engine.AnalyseLayout());
    return layout != nullptr;
  } else {
    failed = engine.Recognize(nullptr) < 0;
  }
  WriteDebugImage(engine, request);
  if (failed) {
    RetryWithConfiguration(engine, request, image);
    return false;
  }
  const std::unique_ptr<tesseract::ResultIterator> results(engine.GetIterator());
  if (!results) return true;
  const std::vector<RecognisedWord> words = ReadRecognisedWords(*results);
  if (builder == OcrPageBuilder::kLayout) {
    FillTextPageWithLayout(words, request.resolution, page);
  } else {
    FillTextPageWithText(words, page);
  }
  return true;
}

bool ProcessImageFileIntoTextPage(tesseract::TessBaseAPI& engine, const OcrRequest& request,
                                  OcrPageBuilder builder, nsPDFData::CTextPage& page,
                                  std::string& error) {
  FILE* file = std::fopen(request.imagePath.c_str(), "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "Image file %s cannot be opened!\n", request.imagePath.c_str());
    error = "the page image cannot be opened";
    return false;
  }
  std::fclose(file);
  const PixHolder image(pixRead(request.imagePath.c_str()));
  // An image the image library cannot read has no words.
  if (!image) return true;
  if (!ProcessPageIntoTextPage(engine, image.get(), request, builder, page)) {
    error = "the recognition failed";
    return false;
  }
  return true;
}

// Ends the shared engine when it goes out of scope.
struct EngineEnd {
  EngineEnd() = default;
  EngineEnd(const EngineEnd&) = delete;
  EngineEnd& operator=(const EngineEnd&) = delete;
  ~EngineEnd() { EndSharedTessBaseAPI(); }
};

void EmptyPage(nsPDFData::CTextPage& page) {
  page.textObjects.clear();
  page.floatingBlocks.clear();
}

}  // namespace

std::filesystem::path OcrDataFolder(const std::filesystem::path& dataPath) {
  const std::filesystem::path base = dataPath.empty() ? platform::ProgramFolder() : dataPath;
  std::error_code error;
  if (!base.empty() && std::filesystem::is_directory(base / "tessdata", error))
    return base / "tessdata";
  return kSystemOcrDataFolder;
}

bool RecognizePage(const OcrRequest& request, nsPDFData::CTextPage& page, std::string& error) {
  const std::lock_guard<std::mutex> lock(EngineMutex());
  error.clear();
  tesseract::TessBaseAPI& engine = GetSharedTessBaseAPI();
  EndSharedTessBaseAPI();
  // The next page loads its language data afresh anyway: the engine lets go
  // of this page's as soon as it is done, rather than holding it until then
  // (or past the engine's own caches at the end of the process).
  const EngineEnd endWhenDone;
  bool recognised = false;
  if (engine.Init(request.dataFolder.c_str(), request.language.c_str(), tesseract::OEM_DEFAULT) !=
      0) {
    error = "cannot load the OCR language data \"" + request.language + "\" from " +
            request.dataFolder.string();
  } else {
    if (engine.GetPageSegMode() == tesseract::PSM_SINGLE_BLOCK)
      engine.SetPageSegMode(tesseract::PSM_AUTO);
    const OcrPageBuilder builder = BuilderForOutput(request.outputType);
    recognised = builder == OcrPageBuilder::kNone ||
                 ProcessImageFileIntoTextPage(engine, request, builder, page, error);
  }
  if (!recognised) {
    std::fputs("Error during processing.\n", stdout);
    std::fflush(stdout);
    EmptyPage(page);
    return false;
  }
  if (!page.textObjects.empty() && OutputUsesPrintFont(request.outputType))
    SetWordsInPrintFont(page, request.measure);
  return true;
}
