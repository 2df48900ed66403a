#pragma once
// The modes of pagedump. Each mode lives in its own file and gets the
// arguments after the mode's name; it prints to standard output and returns
// the process exit code.
#include <string>
#include <vector>

using ModeArguments = std::vector<std::string>;

// probe FILE [PASSWORD]: the page count (or the reader's negative result)
// and each page's size in points.
int RunProbeMode(const ModeArguments& arguments);

// capture FILE PAGE|all [PASSWORD]: what the capture devices saw of a page
// (listing/capture_listing.h): recorded nodes, styles, text, paths, regions and
// hidden glyphs. Exits with 3 when a page cannot be captured.
int RunCaptureMode(const ModeArguments& arguments);

// extract FILE PAGE|all [PASSWORD]: the page model an XLSX conversion
// extracts (listing/page_model_listing.h): the block tree with every word's box,
// characters and attributes, floating blocks, graphic groups and image
// boxes. Exits with 3 when a page gives nothing. With --layout
// spreadsheet|text|ocr-spreadsheet|ocr-text|none, the page after that layout pass
// (none: before any), extracted as the conversion that runs it; with
// --type N, as a conversion to output type N extracts it. With
// --tables METHOD and/or --area X,Y,W,H, what the table detection entry
// points build (tables_option.h) in place of the page model. With --ocr,
// the words recognised from a render of the page (ocr_option.h).
int RunExtractMode(const ModeArguments& arguments);

// detect FILE [PASSWORD]: the preview's table detection on every page, one
// line per table area found: "page P table X0 Y0 X1 Y1" in points, origin
// at the top left of the unrotated page; nothing else on standard output.
// Pages that cannot be read are reported on standard error and the tool
// exits with 3 after the others.
int RunDetectMode(const ModeArguments& arguments);

// render FILE PAGE ZOOM OUT.png: the preview's bitmap of the page at ZOOM
// dots per inch, written as PNG; prints its size and first pixel. Exits
// with 3 when the page cannot be drawn or written.
int RunRenderMode(const ModeArguments& arguments);

// convert FILE OUTDIR [switches]: runs the file through the conversion task
// manager as the main window does, printing each progress report and the
// file's end (convert_mode.cpp). xlsx FILE OUT.xlsx and csv FILE OUTDIR
// are its short forms writing to the path given. Exits with 3 when the
// file failed.
inline constexpr char kConvertUsage[] =
    "convert FILE OUTDIR [--type xlsx|csv|txt|docx|pptx|rtf|doc|images|epub|html] "
    "[--pages LIST] [--password PW] [--method 1|2] [--one-sheet] [--keep-formatting] "
    "[--table-areas-only] [--show-page-number] [--ocr] [--layout-mode 1|2|3]";
inline constexpr char kXlsxUsage[] =
    "xlsx FILE OUT.xlsx [--one-sheet] [--keep-formatting] [--password PW] [--ocr] [--method 1|2]";
inline constexpr char kCsvUsage[] =
    "csv FILE OUTDIR [--one-sheet] [--password PW] [--ocr] [--method 1|2]";
int RunConvertMode(const ModeArguments& arguments);
int RunXlsxMode(const ModeArguments& arguments);
int RunCsvMode(const ModeArguments& arguments);

// Exit codes shared by the modes.
inline constexpr int kExitDone = 0;
inline constexpr int kExitDocumentFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitSomePagesFailed = 3;
