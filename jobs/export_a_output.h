#pragma once
// Export A, the spreadsheet writer of the tables found by their ruling
// lines, for XLSX and CSV with detection by table borders (method 1).
#include "export/spreadsheet/export_a/driver.h"
#include "jobs/output_writer.h"

class ExportAOutput : public OutputWriter {
 public:
  bool Begin(const WriterBegin& begin) override;
  bool AddPage(nsPDFData::CTextPage& page, int ordinal) override;
  bool Finish() override;
  void Abandon() override;
  std::string FailureText() const override;

 private:
  BorderExportHolder holder_;
};
