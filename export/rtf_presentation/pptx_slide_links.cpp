/*
 * Decides whether any page link on a page targets a slide that is neither this one nor already
 * written. AnyWordLink walks a line's words, then its children, then its table cells, depth first,
 * and stops at the first word that passes the test. MayJumpToUnwrittenSlide applies one test
 * lambda to text objects, floating blocks and pictures.
 */
#include "export/rtf_presentation/pptx_slide_links.h"

#include "export/rtf_presentation/pptx_object_kinds.h"
#include "model/link_targets.h"

namespace pptx {

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

// Whether a word of `object`, its children or its table cells passes
// `test` (called with the word's link kind and target).
template <typename LinkTest>
bool AnyWordLink(const CTextBase& object, const LinkTest& test) {
  const CTextLine* line = AsLine(&object);
  // Objects that are not lines hold no words, so they never match.
  if (line == nullptr) return false;
  for (const auto* word : line->words) {
    if (word != nullptr && test(word->linkKind, word->linkTarget())) return true;
  }
  for (const auto& child : line->children) {
    if (child && AnyWordLink(*child, test)) return true;
  }
  // Table cells are checked only after the table's own words and children.
  const CLogicTable* table = AsTable(line);
  if (table == nullptr) return false;
  for (const auto& cell : table->cells) {
    if (cell && cell->content && AnyWordLink(*cell->content, test)) return true;
  }
  return false;
}

}  // namespace

bool MayJumpToUnwrittenSlide(const nsPDFData::CTextPage& page, int ordinal,
                             const std::vector<int>& pageNumbers,
                             const std::vector<bool>& slideWritten) {
  const auto unwritten = [&](int kind, std::u16string_view target) {
    if (kind != kPageLink) return false;
    const int jump = OrdinalOfPageLink(pageNumbers, target);
    // An ordinal of 0 means the page is not converted, so the link is dropped, not left dangling;
    // a jump to this slide itself always resolves.
    if (jump == 0 || jump == ordinal) return false;
    const auto index = static_cast<std::size_t>(jump) - 1;
    // Ordinals count from 1: a jump to 5 checks slideWritten[4]. A list shorter than that, say of
    // size 3, counts as unwritten.
    return index >= slideWritten.size() || !slideWritten[index];
  };
  for (const auto& object : page.textObjects) {
    if (object && AnyWordLink(*object, unwritten)) return true;
  }
  for (const auto& floating : page.floatingBlocks) {
    // A floating block's links are those of its inner block; one without a block has none.
    if (floating && floating->block && AnyWordLink(*floating->block, unwritten)) return true;
  }
  for (const auto& picture : page.imageBoxes) {
    if (picture && unwritten(picture->linkKind, picture->linkTarget)) return true;
  }
  return false;
}

}  // namespace pptx
