/*
 * Maps a task to one WriterRecord slot and keeps one writer object per slot. The constructor fills
 * the slots first and then replaces those this build has writers for, so every slot holds a
 * writer; Install can also swap a slot later.
 */
#include "jobs/writer_dispatch.h"

#include <utility>

#include "jobs/docx_a_output.h"
#include "jobs/docx_ocr_output.h"
#include "jobs/export_a_output.h"
#include "jobs/export_b_output.h"
#include "jobs/pptx_output.h"
#include "jobs/rtf_output.h"
#include "jobs/unavailable_output.h"
#include "model/output_types.h"

WriterRecord SelectWriterRecord(const ConversionTask& task) {
  switch (task.outputType) {
    // For DOCX, OCR picks DocxOcr.
    case kOutputDocx:
      return task.ocr ? WriterRecord::DocxOcr : WriterRecord::DocxA;
    case kOutputPptx:
      return WriterRecord::Pptx;
    case kOutputXlsx:
    case kOutputCsv:
      // Only kDetectByBorders picks BorderExport; every other method value picks StructureExport.
      return task.spreadsheet.detectionMethod == kDetectByBorders ? WriterRecord::BorderExport
                                                                 : WriterRecord::StructureExport;
    case kOutputTxt:
    case kOutputPageImages:
      return WriterRecord::DocxOcr;
    case kOutputRtf:
    case kOutputDoc:
      return task.ocr ? WriterRecord::RtfOcr : WriterRecord::Rtf;
    // Unknown codes land on None, which keeps the UnavailableOutput the loop put there.
    default:
      return WriterRecord::None;
  }
}

ConversionWriters::ConversionWriters() {
  // EPUB and HTML have no writer by design.
  for (int record = 0; record < kWriterRecordCount; ++record) {
    Install(static_cast<WriterRecord>(record), std::make_unique<UnavailableOutput>());
  }
  Install(WriterRecord::BorderExport, std::make_unique<ExportAOutput>());
  Install(WriterRecord::StructureExport, std::make_unique<ExportBOutput>());
  Install(WriterRecord::DocxA, std::make_unique<DocxAOutput>());
  Install(WriterRecord::DocxOcr, std::make_unique<DocxOcrOutput>());
  // Rtf and RtfOcr are two objects of one class, told apart by the constructor flag.
  Install(WriterRecord::Rtf, std::make_unique<RtfOutput>(false));
  Install(WriterRecord::RtfOcr, std::make_unique<RtfOutput>(true));
  Install(WriterRecord::Pptx, std::make_unique<PptxOutput>());
}

OutputWriter& ConversionWriters::For(const ConversionTask& task) {
  // None is the last enumerator, so any record's value is below kWriterRecordCount.
  return *writers_[static_cast<int>(SelectWriterRecord(task))];
}

void ConversionWriters::Install(WriterRecord record, std::unique_ptr<OutputWriter> writer) {
  writers_[static_cast<int>(record)] = std::move(writer);
}
