#pragma once
// Export B, the default spreadsheet writer (tables rebuilt from the text
// positions), for XLSX and CSV with detection by data structures.
#include "export/spreadsheet/export_b/state.h"
#include "jobs/output_writer.h"

class ExportBOutput : public OutputWriter {
 public:
  bool Begin(const WriterBegin& begin) override;
  bool AddPage(nsPDFData::CTextPage& page, int ordinal) override;
  bool Finish() override;
  void Abandon() override;
  std::string FailureText() const override;
  std::vector<std::string> TakeNotices() override;

 private:
  CStructureTableExport record_;
};
