#pragma once
// The RTF writers, for RTF and DOC output: CRtfWriter when the task's OCR is
// off, CRtfOcrWriter when it is on.
#include <memory>

#include "export/rtf_presentation/rtf_writer.h"
#include "jobs/output_writer.h"

class RtfOutput : public OutputWriter {
 public:
  // The writer with OCR when `ocr`.
  explicit RtfOutput(bool ocr);

  bool Begin(const WriterBegin& begin) override;
  bool AddPage(nsPDFData::CTextPage& page, int ordinal) override;
  bool Finish() override;
  void Abandon() override;
  std::string FailureText() const override;

 private:
  std::unique_ptr<CRtfWriter> writer_;
};
