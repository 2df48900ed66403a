/*
 * Drives DOCX writer B. For text output it also appends each page's body, taken from the writer,
 * to the output file itself. The first append records whether the file existed and its size, so an
 * unfinished document can be rolled back.
 */
#include "jobs/docx_ocr_output.h"

#include <filesystem>
#include <system_error>

#include "model/output_types.h"
#include "model/text_routines.h"

bool DocxOcrOutput::Begin(const WriterBegin& begin) {
  // A text append left by a document that neither finished nor was abandoned is taken back here,
  // before the new output path replaces the one it refers to.
  TakeBackText();
  outputType_ = begin.task.outputType;
  outputPath_ = begin.outputPath;
  return writer_.Begin(begin.temporaryFolder, begin.task.pages, outputType_, begin.task.layoutMode,
                       begin.outputPath, begin.programFolder, begin.task.showPageNumbers);
}

bool DocxOcrOutput::AddPage(nsPDFData::CTextPage& page, int ordinal) {
  if (!writer_.AddPage(page, ordinal)) return false;
  return outputType_ != kOutputTxt || AppendText();
}

bool DocxOcrOutput::Finish() {
  if (outputType_ != kOutputTxt) return writer_.Finish();
  const bool written = AppendText();
  // For text, the writer's own output is dropped even on success because its body has already been
  // taken. A failed final append rolls back every earlier append.
  writer_.Abandon();
  if (!written) TakeBackText();
  textStarted_ = false;  // the file is the document's now
  return written;
}

void DocxOcrOutput::Abandon() {
  TakeBackText();
  writer_.Abandon();
}

bool DocxOcrOutput::AppendText() {
  if (!textStarted_) {
    std::error_code error;
    textExisted_ = std::filesystem::exists(std::filesystem::symlink_status(outputPath_, error));
    textSizeBefore_ = textExisted_ ? std::filesystem::file_size(outputPath_, error) : 0;
    // When the size cannot be read, a rollback truncates the existing file to empty.
    if (error) textSizeBefore_ = 0;
    textStarted_ = true;
  }
  return AppendUtf8WithBom(outputPath_, writer_.TakeDocumentBody());
}

void DocxOcrOutput::TakeBackText() {
  if (!textStarted_) return;
  textStarted_ = false;
  std::error_code ignored;
  if (!textExisted_) {
    std::filesystem::remove(outputPath_, ignored);
  } else if (std::filesystem::is_regular_file(outputPath_, ignored)) {
    std::filesystem::resize_file(outputPath_, textSizeBefore_, ignored);
  }
}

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
