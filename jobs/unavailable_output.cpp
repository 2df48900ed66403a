/*
 * Refuses to begin any file and records a readable name of the refused output for FailureText's
 * message.
 */
#include "jobs/unavailable_output.h"

#include "jobs/output_names.h"
#include "model/output_types.h"
#include "model/text_routines.h"

bool UnavailableOutput::Begin(const WriterBegin& begin) {
  const int type = begin.task.outputType;
  refused_ = WideToUtf8(OutputTypeName(type));
  // When no name comes back, the code number is used instead, so 42 gives "type 42".
  if (refused_.empty()) refused_ = "type " + std::to_string(type);
  const bool ocrMatters = type == kOutputDocx || type == kOutputRtf || type == kOutputDoc;
  if (ocrMatters && begin.task.ocr) refused_ += " with OCR";
  return false;
}

std::string UnavailableOutput::FailureText() const {
  return "this build has no writer for " + refused_ + " output";
}
