/*
 * Drives export B in a fixed order: BeginExcelExportB resets the record and the shared state,
 * ExportPageB runs once per page, and FinishExcelExportB writes what remains and releases
 * everything. For each page, the page's single region is built into tables and the first table is
 * written as a CSV file or a worksheet. With one sheet, the pages' tables collect in
 * record.pageTables and are merged into one sheet at the last page. Any failure sticks in
 * record.failed through Note. A failed or abandoned conversion deletes every file listed in
 * record.writtenFiles.
 */
#include "export/spreadsheet/export_b_driver.h"

#include <system_error>
#include <vector>

#include "export/spreadsheet/export_b_csv.h"
#include "export/spreadsheet/export_b_table_builder.h"
#include "export/spreadsheet/export_b_table_merge.h"
#include "export/spreadsheet/export_b_worksheet.h"
#include "export/spreadsheet/xlsx_package.h"
#include "export/spreadsheet/xlsx_package_b.h"
#include "model/output_types.h"

using nsPDFData::CTable;
using nsPDFData::CTextPage;

namespace {

bool WritesXlsx() { return GetExcelExportState().outputType == kOutputXlsx; }

// One region, the page rectangle.
std::vector<LayoutRegion> PageRegions(const CTextPage& page) { return {LayoutRegion{page.box}}; }

// Writes a table as a CSV file and remembers the file, so that a stopped or
// failed conversion can take it back.
bool WriteCsvFile(CStructureTableExport& record, const CTable& table, int n) {
  // The path is listed before writing, so a partly written file is still removed on failure.
  record.writtenFiles.push_back(CsvFilePathB(n));
  return WriteCsvTableB(1, table, n);
}

// Merges the tables of all pages and writes them as sheet 1 or "sheet.csv".
bool WriteOneSheet(CStructureTableExport& record, int n) {
  CExcelExportState& state = GetExcelExportState();
  // The merged table is owned by state.tables and lives until ReleaseConversion clears it.
  state.tables.push_back(nsPDFData::MakeOwnedTable());
  CTable& merged = *state.tables.back();
  MergeTables(merged, record.pageTables);
  // Set before writing, so FinishExcelExportB never writes the sheet a second time, even when this
  // write fails.
  record.oneSheetWritten = true;
  return WritesXlsx() ? WriteSheetXmlB(1, merged, record) : WriteCsvFile(record, merged, n);
}

bool Note(CStructureTableExport& record, bool succeeded) {
  if (!succeeded) record.failed = true;
  return succeeded;
}

void ReleaseConversion(CStructureTableExport& record) {
  CExcelExportState& state = GetExcelExportState();
  record.pageTables.clear();
  state.tables.clear();
  state.madeLines.clear();
  RemoveXlsxPackageFolder(record.package);
}

void DeleteWrittenFiles(CStructureTableExport& record) {
  for (const auto& file : record.writtenFiles) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
  record.writtenFiles.clear();
}

}  // namespace

void AbandonExcelExportB(CStructureTableExport& record) {
  ReleaseConversion(record);
  DeleteWrittenFiles(record);
}

bool BeginExcelExportB(const std::filesystem::path& applicationFolder,
                       const std::filesystem::path& temporaryFolder, CStructureTableExport& record,
                       int pageCount, int outputType, const std::filesystem::path& outputPath,
                       int /*detectionMethod*/, bool oneSheet, bool keepFormatting,
                       bool /*tableAreasOnly*/) {
  // Clears whatever an earlier conversion left, deleting its listed files, before the new settings
  // are stored.
  AbandonExcelExportB(record);
  // From here on, BlankUnit measures blanks through this.
  GetSharedTextMeasure().measure = MeasureText;
  record.pageCount = pageCount;

  CExcelExportState& state = GetExcelExportState();
  state.outputType = outputType;
  state.oneSheet = oneSheet ? 1 : 0;
  state.sheetPerPage = oneSheet ? 0 : 1;
  state.keepFormatting = keepFormatting ? 1 : 0;
  state.outputPath = outputPath;

  record.outputPath = outputPath;
  record.applicationFolder = applicationFolder;
  record.sharedStrings.clear();
  record.sharedStringCount = 0;
  record.cellFormats.clear();
  record.sheetList.clear();
  record.oneSheetWritten = false;
  record.failed = false;
  if (!WritesXlsx()) return true;
  return Note(record, PrepareXlsxPackageFolder(record.package, temporaryFolder, applicationFolder));
}

bool ExportPageTablesB(CTextPage& page, CStructureTableExport& record, int n) {
  std::vector<CTable*> tables;
  BuildRegionTables(PageRegions(page), page, tables);
  CTable& table = *tables.front();
  if (!WritesXlsx()) return Note(record, WriteCsvFile(record, table, n));
  // Sheets are numbered from 1 in the order pages are exported, not by page number.
  record.sheetList.push_back({n, 1});
  return Note(record,
              WriteSheetXmlB(static_cast<int>(record.sheetList.size()), table, record));
}

bool ExportPageB(CStructureTableExport& record, CTextPage& page, int n) {
  if (GetExcelExportState().oneSheet != 1) return ExportPageTablesB(page, record, n);
  BuildRegionTables(PageRegions(page), page, record.pageTables);
  // Pages before the last only collect their tables.
  if (n != record.pageCount) return true;
  return Note(record, WriteOneSheet(record, n));
}

bool FinishExcelExportB(CStructureTableExport& record) {
  CExcelExportState& state = GetExcelExportState();
  // Covers a run that ended before page pageCount was exported.
  if (state.oneSheet == 1 && !record.oneSheetWritten && !record.failed) {
    Note(record, WriteOneSheet(record, record.pageCount));
  }
  if (WritesXlsx() && !record.failed) {
    Note(record, WriteXlsxPackageB(record.package.packageFolder, state.oneSheet == 1,
                                   record.sheetList, record.cellFormats, record.sharedStrings,
                                   record.sharedStringCount) &&
                     ZipPackageFolder(record.package.packageFolder, record.outputPath));
  }
  ReleaseConversion(record);
  if (record.failed) {
    DeleteWrittenFiles(record);
    return false;
  }
  // On success the files are kept, and emptying the list stops a later Begin or Abandon from
  // deleting them.
  record.writtenFiles.clear();
  return true;
}
