#pragma once
// The records of export B (tables rebuilt from text positions):
//  - SharedTextMeasure, the process-wide text measure of the writers;
//  - CExcelExportState, export B's process-wide state: the switches of the
//    file being converted and everything its table rebuild made (tables and
//    line pieces), held until the finish step;
//  - CStructureTableExport, the writer record of one conversion task
//    manager, reused for every file: package folder, shared strings, cell
//    formats, the one-sheet tables and the sheet list.
//
// Only one spreadsheet conversion runs at a time, on the conversion worker;
// the process-wide records are used without locks.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "export/spreadsheet/cell_format.h"
#include "export/spreadsheet/export_b_cell_model.h"
#include "export/spreadsheet/xlsx_package.h"
#include "export/spreadsheet/xlsx_package_b.h"
#include "model/page_model.h"
#include "platform/text_measure.h"

struct SharedTextMeasure {
  int32_t layoutMode = 0;  // set by the word-processing writers; export B ignores it
  TextMeasureCallback measure = nullptr;
};

// Created on first use, never freed.
SharedTextMeasure& GetSharedTextMeasure();

struct CExcelExportState {
  int32_t oneSheet = 1;      // 1: the whole document in one sheet (one CSV file)
  int32_t keepFormatting = 0;  // 1: the shared strings carry the words' formatting
  int32_t sheetPerPage = 0;  // the negation of oneSheet once a conversion began
  int32_t outputType = 3;    // 3 XLSX, anything else CSV
  // Every table built or merged for the current file, released by the
  // finish step (or by the next begin after a stopped file).
  std::vector<nsPDFData::OwnedTable> tables;
  // The line pieces cut by the table rebuild; they borrow the page's words
  // and release only themselves.
  std::vector<std::unique_ptr<nsPDFData::CTextLineCopy>> madeLines;
  std::filesystem::path outputPath;  // the XLSX file, or the CSV folder
};

// Created on first use (one sheet, keep formatting off, XLSX), never freed.
CExcelExportState& GetExcelExportState();

struct CStructureTableExport {
  XlsxPackageFolder package;  // XLSX only: the private folder the package is built in
  std::filesystem::path applicationFolder;  // the template is below it
  std::filesystem::path outputPath;         // the XLSX file, or the CSV folder
  std::u16string sharedStrings;             // the "si" entries, in index order
  int32_t pageCount = 0;                    // pages the conversion hands over
  int32_t sharedStringCount = 0;
  std::vector<nsPDFData::CCellFmt> cellFormats;  // distinct formats; format i is style i + 2
  // One-sheet mode: the tables of the pages so far (owned by the state).
  std::vector<nsPDFData::CTable*> pageTables;
  std::vector<SheetEntryB> sheetList;  // sheet k is entry k - 1

  // The one sheet (or "sheet.csv") of one-sheet mode has been written.
  bool oneSheetWritten = false;
  // Something could not be prepared or written; the finish step fails.
  bool failed = false;
  // The CSV files this file's conversion wrote, deleted when it stops.
  std::vector<std::filesystem::path> writtenFiles;
};
