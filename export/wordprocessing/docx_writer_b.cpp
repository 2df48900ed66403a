#include "export/wordprocessing/docx_writer_b.h"

#include <utility>

#include "model/output_types.h"

bool CDocxOcrWriter::Begin(const std::filesystem::path& temporaryFolder,
                           std::vector<int> pageNumbers, int outputKind, int layoutMode,
                           const std::filesystem::path& outputPath,
                           const std::filesystem::path& programFolder, bool showPageNumber) {
  Abandon();
  // The DOCX kind's page body and package finish are not in this build.
  if (outputKind == kOutputDocx) return false;
  state_.pageNumbers = std::move(pageNumbers);
  outputKind_ = outputKind;
  layoutMode_ = layoutMode;
  showPageNumber_ = showPageNumber;
  outputPath_ = outputPath;
  programFolder_ = programFolder;
  docx::ShareTextMeasure(layoutMode);

  privateFolder_ = docx::PreparePackageFolder(temporaryFolder, programFolder_);
  if (privateFolder_) state_.packageFolder = docx::PackageFolderIn(*privateFolder_);
  begun_ = true;
  return true;
}

bool CDocxOcrWriter::AddPage(nsPDFData::CTextPage& page, int ordinal) {
  if (!begun_) return false;
  switch (outputKind_) {
    case kOutputTxt:
      body_ += PageToText(page, ordinal);
      return true;
    case kOutputPageImages:
      return SavePageImage(outputPath_, ordinal, page);
    default:
      return true;
  }
}

bool CDocxOcrWriter::Finish() {
  const bool begun = begun_;
  Abandon();
  return begun;
}

void CDocxOcrWriter::Abandon() {
  privateFolder_.reset();
  state_ = docx_b::DocumentState{};
  body_.clear();
  body_.shrink_to_fit();
  begun_ = false;
}
