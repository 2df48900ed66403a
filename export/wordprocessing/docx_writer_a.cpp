/*
 * Drives writer A's package. Begin resets the state and prepares the private folder and the
 * document body. AddPage streams each page's markup into the body and then adds the page with its
 * size. Finish writes the package. Abandon clears every piece, so one writer can be reused for
 * file after file.
 */
#include "export/wordprocessing/docx_writer_a.h"

#include "export/wordprocessing/docx_page_body_a.h"

bool CDocxWriter::Begin(const std::filesystem::path& temporaryFolder, std::vector<int> pageNumbers,
                        int layoutMode, const std::filesystem::path& outputPath,
                        const std::filesystem::path& programFolder) {
  // Any earlier unfinished document loses its folder and body before the new one starts.
  Abandon();
  state_ = docx_a::DocumentState{};
  state_.pageNumbers = std::move(pageNumbers);
  layoutMode_ = layoutMode;
  outputPath_ = outputPath;
  programFolder_ = programFolder;
  docx::ShareTextMeasure(layoutMode);

  privateFolder_ = docx::PreparePackageFolder(temporaryFolder, programFolder_);
  // Without a folder, begun_ stays false, so AddPage and Finish return false.
  if (!privateFolder_) return false;
  state_.packageFolder = docx::PackageFolderIn(*privateFolder_);
  if (!body_.Start(state_.packageFolder, state_.pageNumbers.size(), outputPath_)) {
    privateFolder_.reset();
    return false;
  }
  begun_ = true;
  return true;
}

bool CDocxWriter::AddPage(const nsPDFData::CTextPage& page, int ordinal) {
  if (!begun_) return false;
  // A failed thumbnail marks the state as failed, but the page is still written; the failure shows
  // in the return value.
  if (ordinal == 1 && !docx::CopyPageThumbnail(state_.packageFolder, page)) state_.failed = true;
  const bool lastPage = ordinal == pageCount();
  // Markup is handed to the body as it is produced; what remains in pageBody_ then goes to
  // body_.AddPage.
  docx_a::StreamPageBody(pageBody_, page, state_, lastPage, ordinal,
                         [this](std::u16string_view markup) { body_.AddMarkup(markup, state_); });
  body_.AddPage(ordinal, pageBody_, state_, page.box.width, page.box.height);
  return !state_.failed;
}

bool CDocxWriter::Finish() {
  if (!begun_) return false;
  const bool written = body_.WritePackage(state_);
  // The package folder is removed whether writing succeeded or not.
  Abandon();
  return written;
}

void CDocxWriter::Abandon() {
  privateFolder_.reset();
  begun_ = false;
  body_.Clear();
  pageBody_.clear();
  // Releases the capacity the reused page buffer grew to.
  pageBody_.shrink_to_fit();
}
