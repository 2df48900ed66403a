#pragma once
// What DOCX writer A's page writers share while one document is written:
// the package folder the pictures go to, the relationships collected so
// far, the page list the page links are resolved against, the table indent
// offset of the page being written, and whether a part could not be written.
#include <filesystem>
#include <string_view>
#include <vector>

#include "export/wordprocessing/docx_package.h"

namespace docx_a {

struct DocumentState {
  std::filesystem::path packageFolder;
  std::vector<docx::PackageRelationship> relationships;
  // The PDF page number of each converted page, by ordinal (entry 0 is
  // ordinal 1).
  std::vector<int> pageNumbers;
  // Subtracted from a table's left edge for its indent (SplitPageMargins).
  float tableLeftOffset = 0;
  // Set when a picture part could not be written; the document then fails.
  bool failed = false;

  // The ordinal of the first converted page that is PDF page `target` (the
  // decimal text of a page link), or 0 when that page is not converted or
  // the text is no page number.
  int OrdinalOfPage(std::u16string_view target) const;
};

}  // namespace docx_a
