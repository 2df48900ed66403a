/*
 * Adapts export B to the output writer interface through a single export record. Begin fills the
 * record with the task's spreadsheet options, and every later call passes the same record on.
 */
#include "jobs/export_b_output.h"

#include "export/spreadsheet/export_b/driver.h"

#include <utility>

bool ExportBOutput::Begin(const WriterBegin& begin) {
  const ExcelOptions& options = begin.task.spreadsheet;
  return BeginExcelExportB(begin.programFolder, begin.temporaryFolder, record_, begin.pageCount,
                           begin.task.outputType, begin.outputPath, options.detectionMethod,
                           options.oneSheet, options.keepFormatting, options.tableAreasOnly);
}

bool ExportBOutput::AddPage(nsPDFData::CTextPage& page, int ordinal) {
  return ExportPageB(record_, page, ordinal);
}

bool ExportBOutput::Finish() { return FinishExcelExportB(record_); }

void ExportBOutput::Abandon() { AbandonExcelExportB(record_); }

std::string ExportBOutput::FailureText() const {
  return "the spreadsheet could not be written (a missing template, or the disk is full)";
}

// Hands over the notices gathered so far and leaves the record's list empty, so each notice is
// taken only once.
std::vector<std::string> ExportBOutput::TakeNotices() { return std::exchange(record_.notices, {}); }
