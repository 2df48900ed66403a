/*
 * Turns one queued file item into a self-contained ConversionTask. The output path is chosen and
 * stored in the item first, then read back, so the task and the item agree on it. Options that do
 * not apply to the item's output type keep the task's defaults.
 */
#include "jobs/conversion_task_builder.h"

#include "jobs/output_names.h"
#include "jobs/page_range.h"
#include "model/text_routines.h"

ConversionTask BuildConversionTask(PdfFileItem& item, const std::filesystem::path& outputFolder) {
  ConversionTask task;
  task.outputType = item.outputType;
  task.layoutMode = item.layoutMode;
  task.inputPath = item.SourcePath();
  item.SetOutputPath(ChooseOutputPath(outputFolder, item.SourceName(), item.outputType));
  task.outputPath = item.OutputPath();

  if (item.outputType == kOutputXlsx) task.spreadsheet = item.xlsxOptions;
  if (item.outputType == kOutputCsv) task.spreadsheet = item.csvOptions;
  task.imageResolution = item.outputType == kOutputPageImages ? item.imageResolution : 0;
  task.showPageNumbers = item.outputType == kOutputTxt && item.showPageNumbers;

  task.pages = ParsePageRange(item.PageCount(), item.pageRange);
  // The parsed range may hold more entries than the file has pages, since it may repeat pages.
  // Extra entries are cut from the end: 5 entries for a 3-page file keep the first 3.
  if (task.pages.size() > static_cast<size_t>(item.PageCount())) {
    task.pages.resize(static_cast<size_t>(item.PageCount()));
  }
  if (item.needsPassword) {
    task.userPassword = WideToUtf8(item.userPassword);
    task.ownerPassword = WideToUtf8(item.ownerPassword);
  }
  task.autoDetection = item.autoDetection;
  task.fileNumber = item.number;
  task.ocr = item.ocr && item.outputType != kOutputPageImages;
  task.ocrLanguage = std::string(OcrLanguageCode(item.ocrLanguage));
  task.structureAnalysis = false;
  task.individualDataAnalysis = false;
  task.fontName = item.fontName;
  return task;
}
