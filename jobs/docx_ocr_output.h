#pragma once
// DOCX writer B, for DOCX with OCR, plain text and page images. Plain text
// is written here, as the converter's own step: each page's text is
// appended to the output file as UTF-8 as the page comes (after a
// byte-order mark at the file's start), so that no page's text waits in
// memory; Finish leaves the file holding the byte-order mark also when no
// page had any text. A document abandoned before its end takes back what
// it appended (a file it made is removed).
#include <cstdint>
#include <filesystem>
#include <string>

#include "export/wordprocessing/docx_writer_b.h"
#include "jobs/output_writer.h"

class DocxOcrOutput : public OutputWriter {
 public:
  bool Begin(const WriterBegin& begin) override;
  bool AddPage(nsPDFData::CTextPage& page, int ordinal) override;
  bool Finish() override;
  void Abandon() override;
  std::string FailureText() const override;

 private:
  // Appends the text taken from the writer to the output file; the first
  // append notes what the file was before it.
  bool AppendText();
  // Takes back every append of a document that did not finish.
  void TakeBackText();

  CDocxOcrWriter writer_;
  int outputType_ = 0;
  std::filesystem::path outputPath_;
  bool textStarted_ = false;     // the output file was appended to
  bool textExisted_ = false;     // ... and existed before the first append
  std::uintmax_t textSizeBefore_ = 0;
};
