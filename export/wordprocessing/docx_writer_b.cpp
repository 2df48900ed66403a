/*
 * Drives writer B for three output kinds. Begin records the settings and prepares the package
 * folder. AddPage dispatches on outputKind_ to the DOCX body, to plain-text accumulation, or to a
 * page-image copy. Finish writes a package only for DOCX. Abandon resets state_, the document and
 * the text body, so each Begin starts from nothing.
 */
#include "export/wordprocessing/docx_writer_b.h"

#include <utility>

#include "export/wordprocessing/docx_page_body_b.h"
#include "model/output_types.h"
#include "platform/shared_text_measure.h"

bool CDocxOcrWriter::Begin(const std::filesystem::path& temporaryFolder,
                           std::vector<int> pageNumbers, int outputKind, int layoutMode,
                           const std::filesystem::path& outputPath,
                           const std::filesystem::path& programFolder, bool showPageNumber) {
  // Abandon must come before the fields are set, because it replaces state_ with a fresh one.
  Abandon();
  state_.pageNumbers = std::move(pageNumbers);
  state_.layoutMode = layoutMode;
  outputKind_ = outputKind;
  layoutMode_ = layoutMode;
  showPageNumber_ = showPageNumber;
  outputPath_ = outputPath;
  programFolder_ = programFolder;
  docx::ShareTextMeasure(layoutMode);

  privateFolder_ = docx::PreparePackageFolder(temporaryFolder, programFolder_);
  // A missing folder fails only the DOCX kind; the other kinds begin with an empty packageFolder.
  if (privateFolder_) {
    state_.packageFolder = docx::PackageFolderIn(*privateFolder_);
    // The document body is started only for the DOCX kind.
    if (outputKind == kOutputDocx &&
        !document_.Start(state_.packageFolder, state_.pageNumbers.size(), outputPath_)) {
      privateFolder_.reset();
      return false;
    }
  } else if (outputKind == kOutputDocx) {
    return false;
  }
  begun_ = true;
  return true;
}

bool CDocxOcrWriter::AddPage(nsPDFData::CTextPage& page, int ordinal) {
  if (!begun_) return false;
  switch (outputKind_) {
    case kOutputDocx: {
      if (ordinal == 1 && !docx::CopyPageThumbnail(state_.packageFolder, page)) {
        state_.failed = true;
      }
      // The shared measure is read on every page instead of being kept from Begin.
      state_.measure = GetSharedTextMeasure().measure;
      const std::u16string pageBody =
          docx_b::WritePageBody(page, state_, ordinal == 1, ordinal == pageCount(), ordinal);
      document_.AddPage(ordinal, pageBody, state_, page.box.width, page.box.height);
      return !state_.failed;
    }
    case kOutputTxt:
      // The text accumulates until the caller takes it.
      body_ += PageToText(page, ordinal);
      return true;
    case kOutputPageImages:
      return SavePageImage(outputPath_, ordinal, page);
    // Other kinds add nothing but still report success.
    default:
      return true;
  }
}

bool CDocxOcrWriter::Finish() {
  // For kinds other than DOCX, the result is only whether the document had begun.
  bool finished = begun_;
  if (begun_ && outputKind_ == kOutputDocx) finished = document_.WritePackage(state_);
  Abandon();
  return finished;
}

void CDocxOcrWriter::Abandon() {
  privateFolder_.reset();
  state_ = docx_b::DocumentState{};
  document_.Clear();
  body_.clear();
  body_.shrink_to_fit();
  begun_ = false;
}
