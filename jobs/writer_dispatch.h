#pragma once
// Which writer serves which output: the dispatch table by output type and
// the task's options, and the writer objects the task manager keeps, one
// per writer family, reused for every file.
//
// A writer that is not in this build is an UnavailableOutput, which fails
// every file of its types. To plug a writer in, give it an OutputWriter
// adapter (as export_b_output.h does for export B) and install it in
// ConversionWriters' constructor.
#include <array>
#include <memory>

#include "jobs/conversion_task.h"
#include "jobs/output_writer.h"

enum class WriterRecord : int {
  DocxA,            // DOCX without OCR
  DocxOcr,          // DOCX with OCR, plain text and page images
  Pptx,             // PPTX
  BorderExport,     // XLSX and CSV with tables by their ruling lines (export A)
  StructureExport,  // XLSX and CSV with tables rebuilt from text positions (export B)
  Rtf,              // RTF and DOC without OCR
  RtfOcr,           // RTF and DOC with OCR
  None,             // EPUB, HTML and unknown codes: nothing is written
};
inline constexpr int kWriterRecordCount = static_cast<int>(WriterRecord::None) + 1;

// The dispatch table:
//   1 DOCX            OCR off: DocxA; OCR on: DocxOcr
//   2 PPTX            Pptx
//   3 XLSX, 4 CSV     method 1: BorderExport; any other method: StructureExport
//   5 TXT, 8 images   DocxOcr
//   9 RTF, 10 DOC     OCR off: Rtf; OCR on: RtfOcr
//   6 EPUB, 7 HTML    None
WriterRecord SelectWriterRecord(const ConversionTask& task);

class ConversionWriters {
 public:
  // Every writer of this build, and stand-ins that fail for the others.
  ConversionWriters();

  OutputWriter& For(const ConversionTask& task);
  // Replaces the writer of a record (tests install recording writers).
  void Install(WriterRecord record, std::unique_ptr<OutputWriter> writer);

 private:
  std::array<std::unique_ptr<OutputWriter>, kWriterRecordCount> writers_;
};
