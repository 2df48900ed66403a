#pragma once
// The records of export B (tables rebuilt from text positions):
//  - CExcelExportState, export B's process-wide state: the switches of the
//    file being converted (what the table rebuild of the current page made
//    is kept in its own record, table_rebuild/rebuilt_tables.h);
//  - CStructureTableExport, the writer record of one conversion task
//    manager, reused for every file: package folder, work folder, shared
//    strings, cell styles, the one sheet still being written and the sheet
//    list.
//
// Only one spreadsheet conversion runs at a time, on the conversion worker;
// the process-wide records are used without locks.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/spreadsheet/export_b/package.h"
#include "export/spreadsheet/export_b/styles.h"
#include "export/spreadsheet/table_rebuild/cell_format.h"
#include "export/spreadsheet/table_rebuild/cell_model.h"
#include "export/spreadsheet/workbook/number_formats.h"
#include "export/spreadsheet/workbook/row_spool.h"
#include "export/spreadsheet/workbook/xlsx_package.h"
#include "model/page_model.h"
#include "platform/temp_folder.h"
#include "platform/text_measure.h"

class SheetStreamB;
class CsvSheetStreamB;

struct CExcelExportState {
  int32_t oneSheet = 1;      // 1: the whole document in one sheet (one CSV file)
  int32_t keepFormatting = 0;  // 1: the shared strings carry the words' formatting
  int32_t sheetPerPage = 0;  // the negation of oneSheet once a conversion began
  int32_t outputType = 3;    // 3 XLSX, anything else CSV
  std::filesystem::path outputPath;  // the XLSX file, or the CSV folder
};

// Created on first use (one sheet, keep formatting off, XLSX), never freed.
CExcelExportState& GetExcelExportState();

// The most rows and columns a worksheet holds, as spreadsheet programs
// accept them.
struct SheetLimitsB {
  size_t rows = 1048576;
  size_t columns = 16384;
};

struct CStructureTableExport {
  CStructureTableExport();
  ~CStructureTableExport();
  CStructureTableExport(const CStructureTableExport&) = delete;
  CStructureTableExport& operator=(const CStructureTableExport&) = delete;

  // The private folder for what is kept on disk while the file converts
  // (rows of a sheet not yet written, shared strings): the package's
  // private folder, beside the package, or for CSV `workFolder`; empty
  // without one.
  std::filesystem::path WorkFolder() const;

  XlsxPackageFolder package;  // XLSX only: the private folder the package is built in
  std::filesystem::path applicationFolder;  // the template is below it
  std::filesystem::path outputPath;         // the XLSX file, or the CSV folder
  std::optional<platform::TempFolder> workFolder;  // CSV in one-sheet mode only
  TextSpool sharedStrings;       // the "si" entries (UTF-8), in index order
  int32_t pageCount = 0;         // pages the conversion hands over
  int32_t sharedStringCount = 0;
  std::vector<CellStyleB> cellStyles;  // distinct styles; style i is cell style i + 2
  NumberFormatList numberFormats;  // the formats the numeric cells show their digits with
  // One-sheet mode: the sheet (XLSX) or file (CSV) the pages go into, until
  // it is written.
  std::unique_ptr<SheetStreamB> oneSheet;
  std::unique_ptr<CsvSheetStreamB> oneCsvSheet;
  std::vector<SheetEntryB> sheetList;  // sheet k is entry k - 1
  SheetLimitsB sheetLimits;  // what passes them continues on another sheet
  // How many bytes of rows (or shared strings) each spool keeps in memory
  // before the rest goes on into a file of the work folder.
  size_t spoolMemoryLimit = RowSpool::kDefaultMemoryLimit;

  // The one sheet (or "sheet.csv") of one-sheet mode has been written.
  bool oneSheetWritten = false;
  // Something could not be prepared or written; the finish step fails.
  bool failed = false;
  // The CSV files this file's conversion wrote, deleted when it stops.
  std::vector<std::filesystem::path> writtenFiles;
  // What the user should know about the output, for the conversion's
  // reports (a sheet continued on the next); taken by the caller.
  std::vector<std::string> notices;
};
