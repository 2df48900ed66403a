#pragma once
// The main document of a DOCX writer while its pages come, and the package
// it ends in. Both DOCX writers append each page's WordprocessingML here;
// it goes straight into word/document.xml of the package folder as UTF-8,
// so that no page is kept in memory once it is written. They finish the
// same way: links to listed pages that never came (their extraction
// failed) are unwrapped, the body always ends with a section mark of its
// own (of the last page's size), the part is closed, its relationships are
// written into the package folder, and the folder is zipped into the output
// under a temporary name and moved into place.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "export/wordprocessing/docx_package.h"
#include "platform/file_streams.h"

namespace docx {

class DocumentBody {
 public:
  // Opens word/document.xml in `packageFolder` for a document of
  // `pageCount` listed pages and writes its start. False when the part
  // cannot be created.
  bool Start(const std::filesystem::path& packageFolder, std::size_t pageCount);

  // Appends the body of page `ordinal` (1-based in the page list), whose
  // size the document's last section takes when it is the last to come.
  void AddPage(int ordinal, std::u16string_view pageBody, float pageWidth, float pageHeight);

  // Appends the start of the page that comes next; AddPage follows with
  // the rest of it.
  void AddMarkup(std::u16string_view markup);

  // Ends word/document.xml, writes its relationships into the package
  // folder and zips the folder into `outputPath`. False, with no output,
  // when the package has failed before, the body was never started or a
  // part or the zip cannot be written.
  bool WritePackage(const DocumentPackage& package, const std::filesystem::path& outputPath);

  // Drops everything (the part written so far stays in the package folder,
  // which goes with its private folder).
  void Clear();

 private:
  // Ends the part; false when it was never opened or a write failed.
  bool EndPart();

  platform::FileWriter part_;
  std::filesystem::path partPath_;
  std::string utf8_;                // the piece of a page being written, reused
  bool endsWithSection_ = false;    // the body written so far ends in </w:sectPr>
  std::vector<bool> pagesWritten_;  // by ordinal - 1
  float lastPageWidth_ = 0;
  float lastPageHeight_ = 0;
};

}  // namespace docx
