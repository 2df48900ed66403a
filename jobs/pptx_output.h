/*
 * Adapts CPptxWriter to the OutputWriter steps. The one writer it holds is reused for each file in
 * turn.
 */
#pragma once
// The PPTX writer, for presentation output.
#include "export/rtf_presentation/pptx_writer.h"
#include "jobs/output_writer.h"

class PptxOutput : public OutputWriter {
 public:
  bool Begin(const WriterBegin& begin) override;
  bool AddPage(nsPDFData::CTextPage& page, int ordinal) override;
  bool Finish() override;
  void Abandon() override;
  std::string FailureText() const override;

 private:
  CPptxWriter writer_;
};
