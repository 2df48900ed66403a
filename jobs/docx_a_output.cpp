/*
 * Adapts DOCX writer A to the output writer interface. Begin passes the task's pages, layout mode
 * and paths to the writer, and each page, finish and abandon is forwarded to it.
 */
#include "jobs/docx_a_output.h"

bool DocxAOutput::Begin(const WriterBegin& begin) {
  // The writer resolves page links against the task's page list.
  return writer_.Begin(begin.temporaryFolder, begin.task.pages, begin.task.layoutMode,
                       begin.outputPath, begin.programFolder);
}

bool DocxAOutput::AddPage(nsPDFData::CTextPage& page, int ordinal) {
  return writer_.AddPage(page, ordinal);
}

bool DocxAOutput::Finish() { return writer_.Finish(); }

void DocxAOutput::Abandon() { writer_.Abandon(); }

std::string DocxAOutput::FailureText() const {
  return "the document could not be written (a missing template, or the disk is full)";
}
