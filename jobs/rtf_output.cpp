/*
 * Wraps one RTF writer, chosen once at construction by the OCR flag, behind the OutputWriter
 * steps.
 */
#include "jobs/rtf_output.h"

RtfOutput::RtfOutput(bool ocr)
    : writer_(ocr ? std::make_unique<CRtfOcrWriter>() : std::make_unique<CRtfWriter>()) {}

bool RtfOutput::Begin(const WriterBegin& begin) {
  writer_->Begin(begin.outputPath);
  // Always true, so a failure can be reported only by AddPage or Finish.
  return true;
}

bool RtfOutput::AddPage(nsPDFData::CTextPage& page, int ordinal) {
  return writer_->AddPage(page, ordinal);
}

bool RtfOutput::Finish() { return writer_->Finish(); }

void RtfOutput::Abandon() { writer_->Abandon(); }

std::string RtfOutput::FailureText() const {
  return "the document could not be written (the disk may be full)";
}
