#pragma once
// The main document of a DOCX writer while its pages come, and the package
// it ends in. Both DOCX writers append each page's WordprocessingML here and
// finish the same way: links to listed pages that never came (their
// extraction failed) are unwrapped, the body always ends with a section
// mark of its own (of the last page's size), the main document and its
// relationships are written into the package folder, and the folder is
// zipped into the output under a temporary name and moved into place.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "export/wordprocessing/docx_package.h"

namespace docx {

class DocumentBody {
 public:
  // An empty body for a document of `pageCount` listed pages.
  void Start(std::size_t pageCount);

  // Appends the body of page `ordinal` (1-based in the page list), whose
  // size the document's last section takes when it is the last to come.
  void AddPage(int ordinal, std::u16string_view pageBody, float pageWidth, float pageHeight);

  // Writes word/document.xml and its relationships into the package folder
  // and zips the folder into `outputPath`. False, with no output, when the
  // package has failed before or a part or the zip cannot be written.
  bool WritePackage(const DocumentPackage& package, const std::filesystem::path& outputPath);

  // Drops everything.
  void Clear();

  const std::u16string& text() const { return text_; }

 private:
  std::u16string text_;
  std::vector<bool> pagesWritten_;  // by ordinal - 1
  float lastPageWidth_ = 0;
  float lastPageHeight_ = 0;
};

}  // namespace docx
