#pragma once
// Reading words back out of an extracted page model in tests, and a fixed
// text measure that makes line splitting independent of installed fonts.
// Header-only: include it from test folders that link the capture library.
#include <string>
#include <vector>

#include "model/page_model.h"

namespace testsupport {

// Every word of the page's text objects and floating blocks, in tree order.
inline void CollectWords(const nsPDFData::CTextBase& item, std::vector<const nsPDFData::CTextWord*>& out) {
  const auto* line = dynamic_cast<const nsPDFData::CTextLine*>(&item);
  if (line == nullptr) return;
  for (const auto& child : line->children) CollectWords(*child, out);
  for (const nsPDFData::CTextWord* word : line->words) out.push_back(word);
}

inline std::vector<const nsPDFData::CTextWord*> PageWords(const nsPDFData::CTextPage& page) {
  std::vector<const nsPDFData::CTextWord*> words;
  for (const auto& item : page.textObjects) CollectWords(*item, words);
  for (const auto& floating : page.floatingBlocks) {
    if (floating->block) CollectWords(*floating->block, words);
  }
  return words;
}

// The first word with this text, or null.
inline const nsPDFData::CTextWord* FindWord(const nsPDFData::CTextPage& page, const std::u16string& text) {
  for (const nsPDFData::CTextWord* word : PageWords(page)) {
    if (word->text == text) return word;
  }
  return nullptr;
}

inline int CountWords(const nsPDFData::CTextPage& page, const std::u16string& text) {
  int count = 0;
  for (const nsPDFData::CTextWord* word : PageWords(page)) count += word->text == text;
  return count;
}

}  // namespace testsupport
