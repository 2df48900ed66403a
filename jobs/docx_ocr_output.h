#pragma once
// DOCX writer B, for DOCX with OCR, plain text and page images. Plain text
// ends here, as the converter's own step: the text of all pages is written
// to the output file as UTF-8 after a byte-order mark, also when no page
// had any text.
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
  CDocxOcrWriter writer_;
  int outputType_ = 0;
  std::filesystem::path outputPath_;
};
