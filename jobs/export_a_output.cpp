/*
 * Adapts export A to the output writer interface. Begin fills a holder with either an XLSX or a
 * CSV writer, pages go to whichever one exists, and both Finish and Abandon free the holder.
 */
#include "jobs/export_a_output.h"

#include "platform/text_measure.h"

bool ExportAOutput::Begin(const WriterBegin& begin) {
  const ExcelOptions& options = begin.task.spreadsheet;
  // oneSheet is passed twice, once as given and once negated, and tableAreasOnly is inverted into
  // an all-content flag.
  return BeginExcelExportA(holder_, begin.pageCount, begin.temporaryFolder, begin.programFolder,
                           begin.outputPath, MeasureText, options.oneSheet, !options.oneSheet,
                           options.keepFormatting, begin.task.outputType, !options.tableAreasOnly);
}

bool ExportAOutput::AddPage(nsPDFData::CTextPage& page, int ordinal) {
  if (holder_.xlsxWriter) return ExportPageA(*holder_.xlsxWriter, page, ordinal);
  if (!holder_.csvWriter) return false;
  ExportPageCsvA(*holder_.csvWriter, page);
  return true;
}

bool ExportAOutput::Finish() {
  bool finished = false;
  if (holder_.xlsxWriter) {
    finished = FinishExcelExportA(*holder_.xlsxWriter, u"");
  } else if (holder_.csvWriter) {
    finished = FinishCsvExportA(*holder_.csvWriter);
  }
  // The holder is freed whether or not the finish succeeded, so nothing of this document is held
  // after Finish.
  FreeBorderExportHolder(holder_);
  return finished;
}

void ExportAOutput::Abandon() { FreeBorderExportHolder(holder_); }

std::string ExportAOutput::FailureText() const {
  return "the spreadsheet could not be written (a missing template, or the disk is full)";
}
