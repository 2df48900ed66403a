#include "export/spreadsheet/table_rebuild/cell_lines.h"

#include "model/reading_order.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

void CollectTextLines(const CTextLine& parent, std::vector<const CTextLine*>& lines) {
  for (const auto& child : parent.children) {
    const auto* line = dynamic_cast<const CTextLine*>(child.get());
    if (!line || line->kind == nsPDFData::kKindTable) continue;
    if (line->children.empty()) {
      lines.push_back(line);
    } else {
      CollectTextLines(*line, lines);
    }
  }
}

}  // namespace

std::vector<const CTextLine*> CellTextLines(const CTextLine& content) {
  std::vector<const CTextLine*> lines;
  CollectTextLines(content, lines);
  return lines;
}

bool WordsReadRightToLeft(const nsPDFData::WordList& words) {
  std::u16string lineText;
  for (const CTextWord* word : words) lineText += word->text;
  return ReadsRightToLeft(lineText);
}

std::vector<SpacedWord> WordsInReadingOrder(const nsPDFData::WordList& words,
                                            float firstReference, bool afterText) {
  const bool rightToLeft = WordsReadRightToLeft(words);
  std::vector<SpacedWord> spaced;
  spaced.reserve(words.size());
  for (size_t k = 0; k < words.size(); ++k) {
    const CTextWord* word = rightToLeft ? words[words.size() - 1 - k] : words[k];
    float gap = 0;
    if (!rightToLeft) {
      // A line joined to the text above continues it after one blank
      // (followsText), whatever its indent.
      if (k > 0) {
        gap = word->box.x - spaced.back().word->box.Right();
      } else if (!afterText) {
        gap = word->box.x - firstReference;
      }
    } else if (k > 0) {
      gap = spaced.back().word->box.x - word->box.Right();
    }
    spaced.push_back({word, gap < 0 ? 0 : gap, k > 0 || afterText});
  }
  return spaced;
}
