#pragma once
// export/spreadsheet/export_b/ holds export B's sheet building over the
// table engine of export/spreadsheet/table_rebuild/: the driver (this
// file), the conversion state, worksheets streamed as their tables come,
// shared strings, styles, package parts and CSV files.
//
// Export B, the default spreadsheet writer: rebuilds a table from the text
// positions of each page and writes it as a worksheet of an XLSX package or
// as a CSV file, one per page or, in one-sheet mode, one for the whole
// document.
//
// Calling order, per file: BeginExcelExportB; ExportPageB for n = 1, 2, ...
// (n is the ordinal among the converted pages, not the page number);
// FinishExcelExportB once every page was handed over. A stopped conversion
// calls AbandonExcelExportB (the next begin does so too): nothing the file
// made is left behind.
//
// A page is read only during its call: its table is written (or, in
// one-sheet mode, its rows are added to the one sheet) before the call
// returns, so the caller may free the page right after. What grows with the
// document is kept on disk in the record's private work folder: the rows of
// the one sheet until its width is known, the shared strings until the
// finish. A sheet holds at most 1,048,576 rows and 16,384 columns; what
// passes them continues on a following sheet (sheet_stream.h), and
// the record's notices say so.
#include <filesystem>

#include "export/spreadsheet/export_b/state.h"
#include "model/page_model.h"

// Prepares a conversion: the switches of the export state, an empty record
// with a private work folder under `temporaryFolder`, and for XLSX (output
// type 3) a package folder in a private folder there too, seeded from the
// template below `applicationFolder`.
// For CSV the output folder must exist; the files are written straight into
// it. The detection method and the table-areas-only switch do not change
// export B. False when a folder cannot be prepared; the finish
// step then fails too.
bool BeginExcelExportB(const std::filesystem::path& applicationFolder,
                       const std::filesystem::path& temporaryFolder, CStructureTableExport& record,
                       int pageCount, int outputType, const std::filesystem::path& outputPath,
                       int detectionMethod, bool oneSheet, bool keepFormatting,
                       bool tableAreasOnly);

// Rebuilds the page's table. One sheet per page: writes it at once as the
// next worksheet, or as "Page<n>.csv". One-sheet mode: adds its rows to the
// one sheet or "sheet.csv", which is written at the last page (n equal to
// the page count). False when something could not be written (and for
// every page after such a failure).
bool ExportPageB(CStructureTableExport& record, nsPDFData::CTextPage& page, int n);

// The one-sheet-per-page step of ExportPageB.
bool ExportPageTablesB(nsPDFData::CTextPage& page, CStructureTableExport& record, int n);

// Writes what is still unwritten (the one sheet of a document whose last
// page never came), then for XLSX the workbook parts and styles, and packs
// the package into the output file, which appears only when all went well.
// Releases the tables and line pieces of the conversion. False when any
// step of the file failed; its CSV files are then deleted.
bool FinishExcelExportB(CStructureTableExport& record);

// Drops a conversion that will not be finished: deletes its package folder
// and the CSV files it wrote, and releases its tables and line pieces.
void AbandonExcelExportB(CStructureTableExport& record);
