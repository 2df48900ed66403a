/*
 * Forwards each OutputWriter step to one CPptxWriter. It adds only the task data that Begin needs
 * and a fixed failure text.
 */
#include "jobs/pptx_output.h"

bool PptxOutput::Begin(const WriterBegin& begin) {
  // The writer resolves page links against the task's page list.
  return writer_.Begin(begin.outputPath, begin.task.pages, begin.programFolder,
                       begin.temporaryFolder);
}

bool PptxOutput::AddPage(nsPDFData::CTextPage& page, int ordinal) {
  return writer_.AddPage(page, ordinal);
}

bool PptxOutput::Finish() { return writer_.Finish(); }

void PptxOutput::Abandon() { writer_.Abandon(); }

std::string PptxOutput::FailureText() const {
  // One text serves every failure, whichever step failed.
  return "the presentation could not be written (a missing template, or the disk is full)";
}
