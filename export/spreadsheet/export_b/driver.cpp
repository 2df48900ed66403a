#include "export/spreadsheet/export_b/driver.h"

#include <system_error>
#include <vector>

#include "export/spreadsheet/export_b/csv.h"
#include "export/spreadsheet/export_b/package.h"
#include "export/spreadsheet/export_b/sheet_stream.h"
#include "export/spreadsheet/table_rebuild/rebuilt_tables.h"
#include "export/spreadsheet/table_rebuild/table_builder.h"
#include "export/spreadsheet/workbook/xlsx_package.h"
#include "model/output_types.h"
#include "model/text_routines.h"
#include "platform/shared_text_measure.h"

using nsPDFData::CTable;
using nsPDFData::CTextPage;

namespace {

bool WritesXlsx() { return GetExcelExportState().outputType == kOutputXlsx; }

// One region, the page rectangle.
std::vector<LayoutRegion> PageRegions(const CTextPage& page) { return {LayoutRegion{page.box}}; }

// The page's table, rebuilt from its text positions; it and the line
// pieces it borrows live until ReleasePageTables.
const CTable& BuildPageTable(const CTextPage& page) {
  std::vector<CTable*> tables;
  BuildRegionTables(PageRegions(page), page, tables);
  return *tables.front();
}

// Once a page is written nothing refers to its tables and line pieces any
// more (the sheets and shared strings hold text), so the page itself can
// go too.
void ReleasePageTables() {
  RebuiltTables& rebuilt = GetRebuiltTables();
  rebuilt.tables.clear();
  rebuilt.madeLines.clear();
}

// Writes a table as a CSV file and remembers the file, so that a stopped or
// failed conversion can take it back.
bool WriteCsvFile(CStructureTableExport& record, const CTable& table, int n) {
  record.writtenFiles.push_back(CsvFilePathB(n));
  return WriteCsvTableB(1, table, n);
}

// A count with its thousands grouped: 1048576 gives "1,048,576".
std::string GroupedCount(size_t count) {
  std::string digits = std::to_string(count);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

// Lists the sheets a stream wrote since it had written `before`, and tells
// the user where a sheet went on because the one before it was full.
void ListWrittenSheets(CStructureTableExport& record, const SheetStreamB& stream, size_t before,
                       int pageOrdinal) {
  const std::vector<SheetStartB>& written = stream.WrittenSheets();
  const bool oneSheet = GetExcelExportState().oneSheet == 1;
  for (size_t i = before; i < written.size(); ++i) {
    const int part = oneSheet ? static_cast<int>(record.sheetList.size()) + 1
                              : static_cast<int>(i) + 1;
    record.sheetList.push_back({pageOrdinal, part});
    if (written[i] == SheetStartB::First) continue;
    const std::string name = WideToUtf8(SheetNamesB(oneSheet, {record.sheetList.back()}).front());
    record.notices.push_back(
        written[i] == SheetStartB::MoreRows
            ? "the sheet before \"" + name + "\" was full (a sheet holds " +
                  GroupedCount(record.sheetLimits.rows) + " rows): the rows that follow are on \"" +
                  name + "\""
            : "the table is wider than a sheet (" + GroupedCount(record.sheetLimits.columns) +
                  " columns): the columns beyond are on \"" + name + "\", beside the same rows");
  }
}

// Adds the page's table to the one sheet or CSV file of the document.
bool AddToOneSheet(CStructureTableExport& record, const CTable& table, int n) {
  if (!WritesXlsx()) {
    if (!record.oneCsvSheet) {
      record.oneCsvSheet =
          std::make_unique<CsvSheetStreamB>(record.WorkFolder(), record.spoolMemoryLimit);
    }
    record.oneCsvSheet->Add(table);
    return true;
  }
  if (!record.oneSheet) record.oneSheet = std::make_unique<SheetStreamB>(record, 1);
  const size_t before = record.oneSheet->WrittenSheets().size();
  const bool added = record.oneSheet->Add(table);
  ListWrittenSheets(record, *record.oneSheet, before, n);
  return added;
}

// Writes the one sheet (the rest of it) or "sheet.csv".
bool WriteOneSheet(CStructureTableExport& record, int n) {
  record.oneSheetWritten = true;
  if (!WritesXlsx()) {
    CsvSheetStreamB empty(record.WorkFolder());
    CsvSheetStreamB& stream = record.oneCsvSheet ? *record.oneCsvSheet : empty;
    record.writtenFiles.push_back(CsvFilePathB(n));
    const bool written = stream.Write(record.writtenFiles.back());
    record.oneCsvSheet.reset();
    return written;
  }
  if (!record.oneSheet) record.oneSheet = std::make_unique<SheetStreamB>(record, 1);
  const size_t before = record.oneSheet->WrittenSheets().size();
  const bool written = record.oneSheet->Close();
  ListWrittenSheets(record, *record.oneSheet, before, n);
  record.oneSheet.reset();
  return written;
}

bool Note(CStructureTableExport& record, bool succeeded) {
  if (!succeeded) record.failed = true;
  return succeeded;
}

void ReleaseConversion(CStructureTableExport& record) {
  ReleasePageTables();
  record.oneSheet.reset();
  record.oneCsvSheet.reset();
  record.sharedStrings.Reset({});
  record.workFolder.reset();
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
  AbandonExcelExportB(record);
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
  record.sharedStringCount = 0;
  record.cellStyles.clear();
  record.numberFormats = NumberFormatList();
  record.sheetList.clear();
  record.notices.clear();
  record.oneSheetWritten = false;
  record.failed = false;
  if (WritesXlsx()) {
    if (!PrepareXlsxPackageFolder(record.package, temporaryFolder, applicationFolder))
      return Note(record, false);
    // A page's sheets go straight into the output's archive as they are
    // finished (SheetStreamB::WriteSheet); without it, and for the sheets
    // of a whole document, which can grow large, into the package folder.
    if (!oneSheet) BeginXlsxArchive(record.package, outputPath);
  } else if (oneSheet) {
    // The rows of "sheet.csv" wait here until the file's width is known.
    record.workFolder = platform::TempFolder::Create("sheetmill-csv-", temporaryFolder);
    if (!record.workFolder) return Note(record, false);
  }
  record.sharedStrings.Reset(record.WorkFolder(), record.spoolMemoryLimit);
  return true;
}

bool ExportPageTablesB(CTextPage& page, CStructureTableExport& record, int n) {
  const CTable& table = BuildPageTable(page);
  bool written;
  if (!WritesXlsx()) {
    written = WriteCsvFile(record, table, n);
  } else {
    SheetStreamB stream(record, static_cast<int>(record.sheetList.size()) + 1);
    written = stream.Add(table) && stream.Close();
    ListWrittenSheets(record, stream, 0, n);
  }
  ReleasePageTables();
  return Note(record, written);
}

bool ExportPageB(CStructureTableExport& record, CTextPage& page, int n) {
  if (record.failed) return false;
  if (GetExcelExportState().oneSheet != 1) return ExportPageTablesB(page, record, n);
  const bool added = AddToOneSheet(record, BuildPageTable(page), n);
  ReleasePageTables();
  if (!added || n != record.pageCount) return Note(record, added);
  return Note(record, WriteOneSheet(record, n));
}

bool FinishExcelExportB(CStructureTableExport& record) {
  CExcelExportState& state = GetExcelExportState();
  if (state.oneSheet == 1 && !record.oneSheetWritten && !record.failed) {
    Note(record, WriteOneSheet(record, record.pageCount));
  }
  if (WritesXlsx() && !record.failed) {
    Note(record, WriteXlsxPackageB(record.package, state.oneSheet == 1, record.sheetList,
                                   record.cellStyles, record.numberFormats, record.sharedStrings,
                                   record.sharedStringCount) &&
                     PackXlsxPackage(record.package, record.outputPath));
  }
  ReleaseConversion(record);
  if (record.failed) {
    DeleteWrittenFiles(record);
    return false;
  }
  record.writtenFiles.clear();
  return true;
}
