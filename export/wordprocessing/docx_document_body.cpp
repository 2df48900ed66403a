#include "export/wordprocessing/docx_document_body.h"

#include "export/spreadsheet/workbook/xlsx_package.h"
#include "export/wordprocessing/docx_section_marks.h"
#include "model/text_routines.h"

namespace docx {

namespace {

// A US Letter page, for a document to which no page came.
constexpr float kDefaultPageWidth = 612;
constexpr float kDefaultPageHeight = 792;

// Unwraps the links to pages that were listed but never written, so that no
// link points at a missing bookmark. A page link wraps exactly one run.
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

void DocumentBody::Start(std::size_t pageCount) {
  Clear();
  pagesWritten_.assign(pageCount, false);
}

void DocumentBody::AddPage(int ordinal, std::u16string_view pageBody, float pageWidth,
                           float pageHeight) {
  text_ += pageBody;
  if (ordinal >= 1 && static_cast<std::size_t>(ordinal) <= pagesWritten_.size()) {
    pagesWritten_[static_cast<std::size_t>(ordinal) - 1] = true;
  }
  lastPageWidth_ = pageWidth;
  lastPageHeight_ = pageHeight;
}

bool DocumentBody::WritePackage(const DocumentPackage& package,
                                const std::filesystem::path& outputPath) {
  DropLinksToMissingPages(text_, pagesWritten_);
  // The body's last element is a section of its own: when the last page
  // never came, or closed its last section in a paragraph, one of the last
  // page's size follows.
  if (!text_.ends_with(u"</w:sectPr>")) text_ += FinalSectionMark(lastPageWidth_, lastPageHeight_);
  return !package.failed &&
         WriteUtf8TextFile(package.packageFolder / kDocumentPart, BuildDocumentXml(text_)) &&
         WriteUtf8TextFile(package.packageFolder / kDocumentRelationshipsPart,
                           DocumentRelationshipsXml(package.relationships)) &&
         ZipPackageFolder(package.packageFolder, outputPath);
}

void DocumentBody::Clear() {
  text_.clear();
  text_.shrink_to_fit();
  pagesWritten_.clear();
  lastPageWidth_ = kDefaultPageWidth;
  lastPageHeight_ = kDefaultPageHeight;
}

}  // namespace docx
