/*
 * Runs export A for one file. BeginExcelExportA installs either an XLSX or a CSV writer in the
 * holder. ExportPageA adds a page's rows to the XLSX writer and writes sheets as they complete.
 * FinishExcelExportA writes any sheets still missing, then the workbook parts, then packs
 * everything into the output. The writer's failed flag is shared state: once set, later page and
 * finish calls return false, and the finish step removes the package folder. writtenSheets records
 * which sheet numbers already have their part.
 */
#include "export/spreadsheet/export_a/driver.h"

#include <algorithm>

#include "export/spreadsheet/export_a/package.h"
#include "export/spreadsheet/export_a/page_blocks.h"
#include "export/spreadsheet/export_a/rows.h"
#include "model/output_types.h"
#include "platform/files.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextPage;

namespace {

// Always returns a writer, even when the package folder could not be prepared; its failed flag
// then carries the error to the caller.
std::unique_ptr<CXlsxBorderExport> MakeXlsxWriter(int pageCount,
                                                  const std::filesystem::path& temporaryFolder,
                                                  const std::filesystem::path& applicationFolder,
                                                  const std::filesystem::path& outputPath,
                                                  TextMeasureCallback measure, bool oneSheet,
                                                  bool keepFormatting, bool textRows) {
  auto writer = std::make_unique<CXlsxBorderExport>();
  writer->failed =
      !PrepareXlsxPackageFolder(writer->packageFolder, temporaryFolder, applicationFolder);
  const XlsxPackageFolder& package = writer->packageFolder;
  const std::filesystem::path workFolder =
      package.privateFolder ? package.privateFolder->path() : std::filesystem::path();
  writer->packageWriter =
      std::make_unique<XlsxPackageWriter>(package.packageFolder, pageCount, oneSheet, workFolder);
  // A page's sheet goes straight into the output's archive as it is
  // finished, instead of into files read back at the end; without it, and
  // for the one sheet of a whole document (a file the packing streams; the
  // archive's compressor would only be held through the conversion), into
  // the package folder.
  if (!writer->failed && !oneSheet && BeginXlsxArchive(writer->packageFolder, outputPath))
    writer->packageWriter->WriteInto(&writer->packageFolder.archive->zip());
  writer->rowsXml.Reset(workFolder);
  writer->runSettings.measure = measure;
  writer->measure = measure;
  writer->oneSheet = oneSheet;
  writer->sheetPerPage = !oneSheet;
  writer->keepFormatting = keepFormatting;
  writer->textRows = textRows;
  writer->pageCount = pageCount;
  writer->outputPath = outputPath;
  return writer;
}

// Linear search through the sheet numbers that have already been written.
bool Written(const CXlsxBorderExport& writer, int sheet) {
  return std::find(writer.writtenSheets.begin(), writer.writtenSheets.end(), sheet) !=
         writer.writtenSheets.end();
}

// Writes the current sheet as sheet `sheet` with its relationships.
bool WriteSheetA(CXlsxBorderExport& writer, int sheet) {
  // Skipped when the writer has failed. The relationships part is written only after the worksheet
  // part succeeds.
  const bool written =
      !writer.failed &&
      writer.packageWriter->WriteWorksheetPartA(sheet, SheetHeadA(writer, sheet), writer.rowsXml,
                                                SheetTailA(writer)) &&
      writer.packageWriter->WriteWorksheetRelsA(sheet, SheetRelsA(writer));
  // Any failure sets failed, so every later page and the finish step fail too.
  if (!written) {
    writer.failed = true;
    return false;
  }
  writer.writtenSheets.push_back(sheet);
  return true;
}

}  // namespace

bool BeginExcelExportA(BorderExportHolder& holder, int pageCount,
                       const std::filesystem::path& temporaryFolder,
                       const std::filesystem::path& applicationFolder,
                       const std::filesystem::path& outputPath, TextMeasureCallback measure,
                       bool oneSheet, bool sheetPerPage, bool keepFormatting, int outputType,
                       bool textRows) {
  // Freeing first drops whatever an earlier conversion that never finished left behind.
  FreeBorderExportHolder(holder);
  holder.outputType = outputType;
  if (outputType == kOutputXlsx) {
    // A negative page count becomes 0, so ExportPageA then rejects every n.
    holder.xlsxWriter = MakeXlsxWriter(std::max(pageCount, 0), temporaryFolder, applicationFolder,
                                       outputPath, measure, oneSheet, keepFormatting, textRows);
    return !holder.xlsxWriter->failed;
  }
  auto writer = std::make_unique<CCsvLineExport>();
  writer->oneSheet = oneSheet;
  writer->sheetPerPage = sheetPerPage;
  writer->textRows = textRows;
  writer->measure = measure;
  // For CSV the output path is treated as a folder that will hold the files.
  writer->outputFolder = outputPath;
  holder.csvWriter = std::move(writer);
  // The writer is installed even when the folder cannot be created; only the return value reports
  // that.
  return platform::CreateFolder(outputPath);
}

bool ExportPageA(CXlsxBorderExport& writer, CTextPage& page, int n) {
  // n must lie between 1 and the page count.
  if (writer.failed || n < 1 || n > writer.pageCount) return false;
  for (const CTextLine* block : PageBlocksInOrder(page)) {
    PageBlockRowsA(writer, *block);
    // The numeric-cell records only serve lookups for the block just written, so they are cleared
    // after each block.
    writer.numericCellNumbers.clear();
    writer.numericCellTexts.clear();
  }
  if (writer.sheetPerPage) {
    const bool written = WriteSheetA(writer, n);
    // The next sheet is started even when writing this one failed; the failed flag already records
    // the error.
    StartNewSheetA(writer);
    return written;
  }
  // In one-sheet mode the rows of earlier pages keep building up, and sheet 1 is written only when
  // the last page arrives.
  if (n == writer.pageCount) return WriteSheetA(writer, 1);
  return true;
}

bool FinishExcelExportA(CXlsxBorderExport& writer, const std::u16string& /*spare*/) {
  if (writer.failed) {
    RemoveXlsxPackageFolder(writer.packageFolder);
    return false;
  }
  if (writer.sheetPerPage) {
    // A page that never came gets an empty sheet, so that every sheet the
    // workbook lists has its part.
    StartNewSheetA(writer);
    for (int sheet = 1; sheet <= writer.pageCount; ++sheet) {
      if (!Written(writer, sheet) && !WriteSheetA(writer, sheet)) break;
    }
  } else if (!Written(writer, 1)) {
    // Covers one-sheet output whose last page never arrived.
    WriteSheetA(writer, 1);
  }
  // Packing runs only when every earlier step succeeded.
  const bool packed = !writer.failed &&
                      WriteXlsxPackageA(writer.packageFolder, writer.styles.StylesBodyA(),
                                        writer.sharedStringCount, *writer.packageWriter) &&
                      ZipAndRemoveFolderA(writer.packageFolder, writer.outputPath);
  // Removes the folder in every case, including when the chain stopped before ZipAndRemoveFolderA
  // could remove it.
  RemoveXlsxPackageFolder(writer.packageFolder);
  if (!packed) writer.failed = true;
  return packed;
}

void FreeBorderExportHolder(BorderExportHolder& holder) {
  holder.xlsxWriter.reset();
  holder.csvWriter.reset();
}
