#pragma once
// The records that travel between the main window and the conversion
// worker: the spreadsheet options of a file, the self-contained task of one
// file, and the progress report the worker sends back.
#include <filesystem>
#include <string>
#include <vector>

// Table detection methods of the spreadsheet outputs.
inline constexpr int kDetectByBorders = 1;        // tables from ruling lines (export A)
inline constexpr int kDetectByDataStructure = 2;  // tables rebuilt from text positions (export B)

// The spreadsheet options of one output (XLSX or CSV).
struct ExcelOptions {
  int detectionMethod = kDetectByDataStructure;
  bool oneSheet = false;        // the whole document in one sheet (else one per page)
  bool keepFormatting = false;  // the words' fonts and colours in the cells
  bool tableAreasOnly = false;  // only the table areas (else all content)
};

// One file's conversion settings, copied out of its file item when the file
// is queued; the worker reads nothing else of the item except the page
// areas, rotations and detection switches it asks the host for.
struct ConversionTask {
  std::filesystem::path inputPath;
  // The output file, or the output folder for the folder outputs (CSV,
  // HTML, page images). Nothing of this name exists when the file is queued.
  std::filesystem::path outputPath;
  std::vector<int> pages;  // 1-based, in conversion order; may repeat a page
  // UTF-8; the reader also tries their Latin-1 and code page 936 forms.
  std::string userPassword;
  std::string ownerPassword;
  int outputType = 0;  // model/output_types.h
  int layoutMode = 1;
  int imageResolution = 0;  // dots per inch; page-image output only
  int fileNumber = 0;       // the item's 1-based number, echoed in every report
  ExcelOptions spreadsheet;  // the XLSX or CSV options; other types ignore them
  bool showPageNumbers = false;  // text output only
  bool structureAnalysis = false;       // with individualDataAnalysis: the method
  bool individualDataAnalysis = false;  // of automatically detected tables
  bool ocr = false;
  std::string ocrLanguage = "eng";  // a three-letter OCR language code
  std::u16string fontName;          // empty keeps the document's fonts
  bool autoDetection = true;        // the file's automatic table detection switch
};

// How one file's conversion ended, and the kind of a progress report.
enum class ConversionKind : int { Done = 0, Failed = 1, Stopped = 2, Progress = 3 };

// A report of the worker: the final kind of a file, or its progress. Valid
// only during the host's call that receives it.
struct ConversionProgress {
  int fileNumber = 0;
  ConversionKind kind = ConversionKind::Progress;
  float fraction = 0;  // 0..1 for progress reports, 0 otherwise
  // A done file's output: its task's output path, or the next free name
  // when another conversion took that one meanwhile. Empty otherwise.
  std::filesystem::path output;
};
