#include "export/spreadsheet/table_rebuild/cell_lines.h"

#include <algorithm>
#include <string_view>

#include "model/reading_order.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

// The first unit of Hebrew's block, the lowest right-to-left script.
constexpr char16_t kFirstRightToLeftUnit = 0x0590;

// Calls `visit` with each line CellTextLines lists, in its order, while
// `visit` returns true; false when it stopped the walk.
template <typename Visit>
bool VisitTextLines(const CTextLine& parent, const Visit& visit) {
  for (const auto& child : parent.children) {
    const auto* line = dynamic_cast<const CTextLine*>(child.get());
    if (!line || line->kind == nsPDFData::kKindTable) continue;
    if (line->children.empty() ? !visit(*line) : !VisitTextLines(*line, visit)) return false;
  }
  return true;
}

}  // namespace

bool IsBullet(const std::u16string& text) {
  // The marks word processors set before the items of a list (round,
  // square, triangular and arrow bullets, a middle dot where a symbol
  // font's bullet reads as one) and the private-use codes of the symbol
  // fonts they are set in. Check marks, diamonds and boxes are left out:
  // alone in a cell they are a table's values.
  static constexpr std::u16string_view kBullets =
      u"\u00b7\u2022\u2023\u2043\u2219\u25aa\u25ab\u25b8\u25ba\u25cf\u25e6\u27a2\u27a4\u2756"
      u"\uf076\uf0a7\uf0b7\uf0d8";
  return text.size() == 1 && kBullets.find(text[0]) != std::u16string_view::npos;
}

std::vector<const CTextLine*> CellTextLines(const CTextLine& content) {
  std::vector<const CTextLine*> lines;
  CellTextLines(content, lines);
  return lines;
}

void CellTextLines(const CTextLine& content, std::vector<const CTextLine*>& lines) {
  lines.clear();
  VisitTextLines(content, [&lines](const CTextLine& line) {
    lines.push_back(&line);
    return true;
  });
}

bool HasSeveralTextLines(const CTextLine& content) {
  int seen = 0;
  VisitTextLines(content, [&seen](const CTextLine&) { return ++seen < 2; });
  return seen >= 2;
}

bool WordsReadRightToLeft(const nsPDFData::WordList& words) {
  // Every unit below Hebrew's block reads left to right or takes the
  // direction of its neighbours (and the units of characters beyond the
  // first plane lie above it): a line without such a unit, most lines,
  // reads left to right without its text being joined and classified.
  const auto beyondLeftToRight = [](const CTextWord* word) {
    return std::any_of(word->text.begin(), word->text.end(),
                       [](char16_t unit) { return unit >= kFirstRightToLeftUnit; });
  };
  if (std::none_of(words.begin(), words.end(), beyondLeftToRight)) return false;
  std::u16string lineText;
  for (const CTextWord* word : words) lineText += word->text;
  return ReadsRightToLeft(lineText);
}

std::vector<SpacedWord> WordsInReadingOrder(const nsPDFData::WordList& words,
                                            float firstReference, bool afterText) {
  std::vector<SpacedWord> spaced;
  WordsInReadingOrder(words, firstReference, afterText, spaced);
  return spaced;
}

void WordsInReadingOrder(const nsPDFData::WordList& words, float firstReference, bool afterText,
                         std::vector<SpacedWord>& spaced) {
  const bool rightToLeft = WordsReadRightToLeft(words);
  spaced.clear();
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
    const bool afterBullet = k > 0 && IsBullet(spaced.back().word->text);
    spaced.push_back({word, gap < 0 ? 0 : gap, k > 0 || afterText, afterBullet});
  }
}

const nsPDFData::CLogicTable* AsLogicTable(const nsPDFData::CTextBase* object) {
  return dynamic_cast<const nsPDFData::CLogicTable*>(object);
}

bool CellInsideGrid(const LogicTableCell& cell, int32_t rows, int32_t columns) {
  return cell.rowStart >= 1 && cell.colStart >= 1 && cell.rowStart <= cell.rowEnd &&
         cell.colStart <= cell.colEnd && cell.rowEnd <= rows && cell.colEnd <= columns;
}
