#pragma once
// DOCX writer A, for DOCX output without OCR.
#include "export/wordprocessing/docx_writer_a.h"
#include "jobs/output_writer.h"

class DocxAOutput : public OutputWriter {
 public:
  bool Begin(const WriterBegin& begin) override;
  bool AddPage(nsPDFData::CTextPage& page, int ordinal) override;
  bool Finish() override;
  void Abandon() override;
  std::string FailureText() const override;

 private:
  CDocxWriter writer_;
};
