/*
 * Maps a link target of decimal digits to the 1-based position of that page number in pageNumbers,
 * or to 0.
 */
#include "export/wordprocessing/docx_document_a.h"

#include <algorithm>

namespace docx_a {

int DocumentState::OrdinalOfPage(std::u16string_view target) const {
  // Nine digits at most keep `page` within int.
  if (target.empty() || target.size() > 9) return 0;
  int page = 0;
  for (char16_t c : target) {
    if (c < u'0' || c > u'9') return 0;
    page = page * 10 + (c - u'0');
  }
  const auto found = std::find(pageNumbers.begin(), pageNumbers.end(), page);
  // Page 0 is rejected even if listed, and the first of any duplicate numbers wins.
  if (page < 1 || found == pageNumbers.end()) return 0;
  return static_cast<int>(found - pageNumbers.begin()) + 1;
}

}  // namespace docx_a
