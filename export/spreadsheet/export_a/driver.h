#pragma once
// export/spreadsheet/export_a/ holds export A's sheet building over the
// tables the analysis found from ruling lines: the driver (this file), the
// rows of a page's pieces, rich-text runs, worksheets, styles, package
// parts and CSV files; it lays wrapped cell text out as export B's
// worksheets do (export_b/worksheet.h).
//
// Export A, the spreadsheet writer of files whose tables are found by their
// ruling lines (detection method 1): each page as it comes, its detected
// tables as merged, bordered and filled cell blocks and, unless the file
// asks for table areas only, every other text line as a row of its own;
// written as an XLSX workbook (output type 3) or as CSV files (any other
// type).
//
// Calling order, per file: BeginExcelExportA; then ExportPageA (XLSX) or
// ExportPageCsvA (CSV) for each converted page, with n = 1, 2, ... its
// ordinal among the converted pages (not its page number); then, once every
// page was handed over, FinishExcelExportA or FinishCsvExportA, and
// FreeBorderExportHolder. A stopped conversion calls no finish: the next
// begin, or FreeBorderExportHolder, drops what it made, so nothing of it is
// left behind.
//
// A stopped or failed file leaves no output: the workbook is packed under a
// temporary name and moved into place at the finish, and the CSV files are
// written only at the finish, deleted again when one of them fails.
#include <filesystem>
#include <memory>
#include <string>

#include "export/spreadsheet/export_a/csv.h"
#include "export/spreadsheet/export_a/sheet.h"
#include "model/page_model.h"
#include "platform/text_measure.h"

// Export A's writers of one conversion task manager, reused for every file.
struct BorderExportHolder {
  std::unique_ptr<CCsvLineExport> csvWriter;      // CSV output
  std::unique_ptr<CXlsxBorderExport> xlsxWriter;  // XLSX output
  int outputType = 0;                             // 3 XLSX, anything else CSV
};

// Drops the writers the holder still has, then makes the writer of the
// output type: for XLSX a package folder in a private folder under
// `temporaryFolder` (the user's temporary folder when empty), seeded from
// the template below `applicationFolder`; for CSV the output folder (an
// existing one is no error). `sheetPerPage` is the negation of `oneSheet`;
// `textRows` the negation of the table-areas-only switch. False when the
// package folder or the output folder cannot be made; the page and finish
// steps then fail too.
bool BeginExcelExportA(BorderExportHolder& holder, int pageCount,
                       const std::filesystem::path& temporaryFolder,
                       const std::filesystem::path& applicationFolder,
                       const std::filesystem::path& outputPath, TextMeasureCallback measure,
                       bool oneSheet, bool sheetPerPage, bool keepFormatting, int outputType,
                       bool textRows);

// The rows of the page's blocks and floating blocks (page_blocks.h). One
// sheet per page: writes them at once as
// sheet n and starts a fresh sheet. One sheet: writes sheet 1 at the last
// page (n equal to the page count). False when the sheet could not be
// written, or n is not a page of the conversion.
bool ExportPageA(CXlsxBorderExport& writer, nsPDFData::CTextPage& page, int n);

// Writes what no page wrote (the one sheet whose last page never came, an
// empty sheet for a page that gave nothing), the styles and the workbook
// parts, and packs the package into the output file, which appears only
// when all went well. `spare` is not read. False when anything of the file
// failed.
bool FinishExcelExportA(CXlsxBorderExport& writer, const std::u16string& spare);

// Deletes both writers (with the package folder of an unfinished XLSX
// file) and clears the pointers.
void FreeBorderExportHolder(BorderExportHolder& holder);
