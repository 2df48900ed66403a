#include "export/spreadsheet/export_b_cell_text.h"

#include <algorithm>
#include <cmath>

#include "export/spreadsheet/export_b_state.h"
#include "model/reading_order.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

float BlankUnit(const CTextWord& word) {
  const TextAttributes& font = word.attributes;
  float width = 0;
  float height = 0;
  const TextMeasureCallback measure = GetSharedTextMeasure().measure;
  if (measure && measure(u" ", font.fontFamily, font.size, font.bold, font.italic, width, height) &&
      std::fabs(width) >= 1e-13f) {
    return 0.8f * width;
  }
  return 0.2f * font.size;
}

std::vector<SpacedWord> WordsInReadingOrder(const std::vector<CTextWord*>& words,
                                            float firstReference, bool afterText) {
  std::u16string lineText;
  for (const CTextWord* word : words) lineText += word->text;
  const bool rightToLeft = ReadsRightToLeft(lineText);
  std::vector<SpacedWord> spaced;
  spaced.reserve(words.size());
  for (size_t k = 0; k < words.size(); ++k) {
    const CTextWord* word = rightToLeft ? words[words.size() - 1 - k] : words[k];
    float gap = 0;
    if (!rightToLeft) {
      gap = word->box.x - (k == 0 ? firstReference : spaced.back().word->box.Right());
    } else if (k > 0) {
      gap = spaced.back().word->box.x - word->box.Right();
    }
    spaced.push_back({word, gap < 0 ? 0 : gap, k > 0 || afterText});
  }
  return spaced;
}

int BlanksBefore(const SpacedWord& spaced) {
  const int units = WholeUnitsInGap(spaced.gap, BlankUnit(*spaced.word));
  return spaced.followsText ? std::max(units, 1) : units;
}
