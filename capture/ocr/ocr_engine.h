#pragma once
// The OCR engine behind the adapter (Tesseract): one process-wide engine
// object, initialised afresh for every page with the page's language data,
// and the recognition of one page image into the page model.
#include <filesystem>
#include <functional>
#include <string>

#include "capture/ocr/ocr_page_builders.h"
#include "model/page_model.h"
#include "platform/text_measure.h"

// Where Debian installs the engine's language data.
inline constexpr char kSystemOcrDataFolder[] = "/usr/share/tesseract-ocr/5/tessdata";

// The language data folder the engine reads: the "tessdata" folder inside
// `dataPath` (the program's folder when empty) when there is one, else
// Debian's.
std::filesystem::path OcrDataFolder(const std::filesystem::path& dataPath);

// What the recognition of one page image needs besides the page.
struct OcrRequest {
  std::filesystem::path imagePath;
  // The image's resolution in dots per inch; the image itself states 72.
  int resolution = kOcrResolution;
  int outputType = 0;  // an output type code: selects the builder and the print font
  std::string language = "eng";  // the engine's language code, e.g. "eng" or "deu+fra"
  std::filesystem::path dataFolder;  // the language data folder itself (OcrDataFolder)
  // A private folder for the engine's scratch files (its debug image and
  // saved variables); none are written without one.
  std::filesystem::path scratchFolder;
  // Measures the words of the word-processing outputs for their print font.
  TextMeasureCallback measure = nullptr;
  // A configuration file of engine variables for a second try after a
  // failed recognition: the engine's variables are saved to the scratch
  // folder, the file is read, the image recognised again and the variables
  // restored; the page stays a failure either way. The conversion sets none.
  std::filesystem::path retryConfiguration;
  int timeLimitMs = 0;  // above 0: the recognition stops after that long
  // The caller's stop request (a Cancel, a termination signal), asked
  // between the recognition's steps and while the engine reads the words;
  // true ends the recognition at once. None: it runs to its end.
  std::function<bool()> stopRequested;
};

// The error text of a recognition ended by the caller's stop request.
inline constexpr char kOcrStoppedError[] = "the recognition was stopped";

// Recognises the request's image into the page: the engine is ended and
// initialised again with the request's language data, fully automatic page
// segmentation replaces the single-block default, the places that
// segmentation passed over or read sideways are read again
// (second_reading.h), and the words are built with layout for every output that lays pages out (DOCX, PPTX, XLSX, CSV,
// RTF, DOC), as text only for TXT, and not at all for the others. DOCX,
// PPTX, RTF and DOC then set every word in the print font
// (fitted_font_size.h). An image the engine cannot read leaves the page
// without words and counts as recognised.
//
// On failure (the image cannot be opened, the language data cannot be
// loaded, the recognition fails) "Error during processing." goes to the
// standard output, the page loses its text objects and floating blocks in
// place (the page itself, its box and image boxes stay), and the reason is
// in `error`.
//
// A recognition the stop request ended returns false with kOcrStoppedError:
// the page loses its words as on failure, but nothing is printed.
//
// The engine runs on the calling thread alone: its parallel parts would
// otherwise take a thread per core that spin against each other and against
// the rest of a busy machine, however many threads OpenMP's environment
// allows.
//
// One recognition runs at a time in the process (one engine object serves
// it, GetSharedTessBaseAPI in the source); concurrent calls wait.
bool RecognizePage(const OcrRequest& request, nsPDFData::CTextPage& page, std::string& error);
