#include "export/wordprocessing/docx_writer_a.h"

#include "export/spreadsheet/xlsx_package.h"
#include "export/wordprocessing/docx_package.h"
#include "export/wordprocessing/docx_page_body_a.h"
#include "export/wordprocessing/docx_sections_a.h"
#include "model/text_routines.h"

namespace {

// A US Letter page, for a document to which no page came.
constexpr float kDefaultPageWidth = 612;
constexpr float kDefaultPageHeight = 792;

// Unwraps the links to pages that were listed but never written (their
// extraction failed), so that no link points at a missing bookmark. A page
// link wraps exactly one run.
void DropLinksToMissingPages(std::u16string& body, const std::vector<bool>& written) {
  constexpr std::u16string_view kClose = u"\n\t\t</w:hyperlink>";
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i]) continue;
    const std::u16string open = u"\n\t\t<w:hyperlink w:anchor=\"PageMark" +
                                IntToText(static_cast<int>(i) + 1) + u"\" w:history=\"1\">";
    for (std::size_t at = body.find(open); at != std::u16string::npos; at = body.find(open, at)) {
      const std::size_t close = body.find(kClose, at);
      if (close == std::u16string::npos) break;
      body.erase(close, kClose.size());
      body.erase(at, open.size());
    }
  }
}

}  // namespace

bool CDocxWriter::Begin(const std::filesystem::path& temporaryFolder, std::vector<int> pageNumbers,
                        int layoutMode, const std::filesystem::path& outputPath,
                        const std::filesystem::path& programFolder) {
  Abandon();
  state_ = docx_a::DocumentState{};
  state_.pageNumbers = std::move(pageNumbers);
  pagesWritten_.assign(state_.pageNumbers.size(), false);
  body_.clear();
  layoutMode_ = layoutMode;
  outputPath_ = outputPath;
  programFolder_ = programFolder;
  lastPageWidth_ = kDefaultPageWidth;
  lastPageHeight_ = kDefaultPageHeight;
  docx::ShareTextMeasure(layoutMode);

  privateFolder_ = docx::PreparePackageFolder(temporaryFolder, programFolder_);
  if (!privateFolder_) return false;
  state_.packageFolder = docx::PackageFolderIn(*privateFolder_);
  begun_ = true;
  return true;
}

bool CDocxWriter::AddPage(const nsPDFData::CTextPage& page, int ordinal) {
  if (!begun_) return false;
  if (ordinal == 1 && !docx::CopyPageThumbnail(state_.packageFolder, page)) state_.failed = true;
  const bool lastPage = ordinal == pageCount();
  body_ += docx_a::WritePageBody(page, state_, lastPage, ordinal);
  if (ordinal >= 1 && ordinal <= pageCount()) pagesWritten_[static_cast<std::size_t>(ordinal) - 1] = true;
  lastPageWidth_ = page.box.width;
  lastPageHeight_ = page.box.height;
  return !state_.failed;
}

bool CDocxWriter::Finish() {
  if (!begun_) return false;
  // The body's last element is a section of its own: when the last page
  // never came, or closed its last section in a paragraph, one of the last
  // page's size follows.
  DropLinksToMissingPages(body_, pagesWritten_);
  if (!body_.ends_with(u"</w:sectPr>")) {
    body_ += docx_a::FinalSectionMark(lastPageWidth_, lastPageHeight_);
  }
  const bool written =
      !state_.failed &&
      WriteUtf8TextFile(state_.packageFolder / docx::kDocumentPart,
                        docx::BuildDocumentXml(body_)) &&
      WriteUtf8TextFile(state_.packageFolder / docx::kDocumentRelationshipsPart,
                        docx::DocumentRelationshipsXml(state_.relationships)) &&
      ZipPackageFolder(state_.packageFolder, outputPath_);
  Abandon();
  return written;
}

void CDocxWriter::Abandon() {
  privateFolder_.reset();
  begun_ = false;
  body_.clear();
  body_.shrink_to_fit();
}
