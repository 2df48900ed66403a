#include "jobs/docx_ocr_output.h"

#include "model/output_types.h"
#include "model/text_routines.h"

bool DocxOcrOutput::Begin(const WriterBegin& begin) {
  outputType_ = begin.task.outputType;
  outputPath_ = begin.outputPath;
  return writer_.Begin(begin.temporaryFolder, begin.task.pages, outputType_, begin.task.layoutMode,
                       begin.outputPath, begin.programFolder, begin.task.showPageNumbers);
}

bool DocxOcrOutput::AddPage(nsPDFData::CTextPage& page, int ordinal) {
  return writer_.AddPage(page, ordinal);
}

bool DocxOcrOutput::Finish() {
  if (outputType_ != kOutputTxt) return writer_.Finish();
  const bool written = AppendUtf8WithBom(outputPath_, writer_.DocumentBody());
  writer_.Abandon();
  return written;
}

void DocxOcrOutput::Abandon() { writer_.Abandon(); }

std::string DocxOcrOutput::FailureText() const {
  switch (outputType_) {
    case kOutputDocx:
      return "the document could not be written (a missing template, or the disk is full)";
    case kOutputTxt:
      return "the text file could not be written (the disk may be full)";
    default:
      return "a page image could not be written (the disk may be full)";
  }
}
