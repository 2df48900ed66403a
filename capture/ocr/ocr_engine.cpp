#include "capture/ocr/ocr_engine.h"

#include <leptonica/allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <system_error>

#include "capture/ocr/fitted_font_size.h"
#include "capture/ocr/leptonica_holders.h"
#include "capture/ocr/read_recognised_words.h"
#include "capture/ocr/second_reading.h"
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

// How a recognition ended.
enum class Outcome { kRecognised, kFailed, kStopped };

bool StopRequested(const OcrRequest& request) {
  return request.stopRequested && request.stopRequested();
}

// The engine's cancel callback: asked for every word it recognises.
bool StopCallback(void* request, int /*words*/) {
  return StopRequested(*static_cast<const OcrRequest*>(request));
}

// No parallel region the engine opens on this thread takes more threads
// than the thread itself: its OpenMP loops run one after the other, as
// OMP_THREAD_LIMIT=1 would have them, whatever the environment says. The
// setting belongs to the calling thread, so it is made before every
// recognition.
void KeepEngineOnCallingThread() { omp_set_max_active_levels(0); }

OcrPageBuilder BuilderForOutput(int outputType) {
  if (OutputPlacesText(outputType)) return OcrPageBuilder::kLayout;
  return outputType == kOutputTxt ? OcrPageBuilder::kTextOnly : OcrPageBuilder::kNone;
}

bool OutputUsesPrintFont(int outputType) {
  return outputType == kOutputDocx || outputType == kOutputPptx || outputType == kOutputRtf ||
         outputType == kOutputDoc;
}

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

// Recognises the image and builds its words into the page.
Outcome ProcessPageIntoTextPage(tesseract::TessBaseAPI& engine, Pix* image,
                                const OcrRequest& request, OcrPageBuilder builder,
                                nsPDFData::CTextPage& page) {
  engine.SetInputName(request.imagePath.c_str());
  engine.SetImage(image);
  const tesseract::PageSegMode mode = engine.GetPageSegMode();
  if (request.timeLimitMs <= 0 &&
      (mode == tesseract::PSM_OSD_ONLY || mode == tesseract::PSM_AUTO_ONLY)) {
    // Layout analysis alone finds no words.
    const std::unique_ptr<tesseract::PageIterator> layout(engine.AnalyseLayout());
    return layout != nullptr ? Outcome::kRecognised : Outcome::kFailed;
  }
  tesseract::ETEXT_DESC monitor;
  if (request.timeLimitMs > 0) monitor.set_deadline_msecs(request.timeLimitMs);
  if (request.stopRequested) {
    monitor.cancel = StopCallback;
    monitor.cancel_this = const_cast<OcrRequest*>(&request);
  }
  const bool failed = engine.Recognize(&monitor) < 0;
  if (StopRequested(request)) return Outcome::kStopped;
  WriteDebugImage(engine, request);
  if (failed) {
    RetryWithConfiguration(engine, request, image);
    return Outcome::kFailed;
  }
  std::vector<RecognisedWord> words;
  {
    const std::unique_ptr<tesseract::ResultIterator> results(engine.GetIterator());
    if (!results) return Outcome::kRecognised;
    words = ReadRecognisedWords(*results);
  }
  const auto stop = [&request] { return StopRequested(request); };
  if (!ReadMissedTextAgain(engine, monitor, stop, request.resolution, words))
    return Outcome::kStopped;
  if (builder == OcrPageBuilder::kLayout) {
    FillTextPageWithLayout(words, request.resolution, page);
  } else {
    FillTextPageWithText(words, page);
  }
  return Outcome::kRecognised;
}

Outcome ProcessImageFileIntoTextPage(tesseract::TessBaseAPI& engine, const OcrRequest& request,
                                     OcrPageBuilder builder, nsPDFData::CTextPage& page,
                                     std::string& error) {
  FILE* file = std::fopen(request.imagePath.c_str(), "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "Image file %s cannot be opened!\n", request.imagePath.c_str());
    error = "the page image cannot be opened";
    return Outcome::kFailed;
  }
  std::fclose(file);
  const PixHolder image(pixRead(request.imagePath.c_str()));
  // An image the image library cannot read has no words.
  if (!image) return Outcome::kRecognised;
  if (StopRequested(request)) return Outcome::kStopped;
  const Outcome outcome = ProcessPageIntoTextPage(engine, image.get(), request, builder, page);
  if (outcome == Outcome::kFailed) error = "the recognition failed";
  return outcome;
}

// Initialises the engine with the request's language data and recognises
// the request's image into the page.
Outcome InitialiseAndRecognise(tesseract::TessBaseAPI& engine, const OcrRequest& request,
                               nsPDFData::CTextPage& page, std::string& error) {
  if (StopRequested(request)) return Outcome::kStopped;
  if (engine.Init(request.dataFolder.c_str(), request.language.c_str(), tesseract::OEM_DEFAULT) !=
      0) {
    error = "cannot load the OCR language data \"" + request.language + "\" from " +
            request.dataFolder.string();
    return Outcome::kFailed;
  }
  if (engine.GetPageSegMode() == tesseract::PSM_SINGLE_BLOCK)
    engine.SetPageSegMode(tesseract::PSM_AUTO);
  const OcrPageBuilder builder = BuilderForOutput(request.outputType);
  if (builder == OcrPageBuilder::kNone) return Outcome::kRecognised;
  return ProcessImageFileIntoTextPage(engine, request, builder, page, error);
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
  KeepEngineOnCallingThread();
  const Outcome outcome = InitialiseAndRecognise(engine, request, page, error);
  if (outcome == Outcome::kStopped) {
    error = kOcrStoppedError;
    EmptyPage(page);
    return false;
  }
  if (outcome == Outcome::kFailed) {
    std::fputs("Error during processing.\n", stdout);
    std::fflush(stdout);
    EmptyPage(page);
    return false;
  }
  if (!page.textObjects.empty() && OutputUsesPrintFont(request.outputType))
    SetWordsInPrintFont(page, request.measure);
  return true;
}
