#pragma once
// The stand-in for a writer this build does not have yet: it refuses to
// begin, so that the file ends as failed and never as done.
#include <string>

#include "jobs/output_writer.h"

class UnavailableOutput : public OutputWriter {
 public:
  bool Begin(const WriterBegin& begin) override;
  bool AddPage(nsPDFData::CTextPage&, int) override { return false; }
  bool Finish() override { return false; }
  void Abandon() override {}
  // "this build has no writer for docx output with OCR", naming the output
  // of the last file refused.
  std::string FailureText() const override;
  bool Available() const override { return false; }

 private:
  std::string refused_;
};
