/*
 * Reads the text a rule-only table sees: the words of every line outside tables, nested lines
 * included, their median box height, and whether one side of a gutter holds a column of short
 * entries judged by words per line.
 */
#include "analysis/ruled_tables/rule_table_words.h"

#include <algorithm>
#include <cmath>

#include "analysis/layout/layout_model.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace analysis {
namespace {

// The words a line of a column of names or values holds on average at most.
constexpr std::size_t kWordsOfAShortEntry = 3;

// Descends into child lines so wrapped or nested text counts too, but skips any child that is
// itself a table line.
void CollectWords(const CTextLine& line, std::vector<const CTextWord*>& words) {
  for (const CTextWord* word : line.words) words.push_back(word);
  for (const auto& child : line.children) {
    if (const CTextLine* inner = AsLine(child.get()); inner != nullptr && !IsTableLine(inner))
      CollectWords(*inner, words);
  }
}

}  // namespace

std::vector<const CTextWord*> WordsOutsideTables(const nsPDFData::CTextPage& page) {
  std::vector<const CTextWord*> words;
  for (const auto& object : page.textObjects) {
    if (const CTextLine* block = AsLine(object.get()); block != nullptr && !IsTableLine(block))
      CollectWords(*block, words);
  }
  return words;
}

float MedianWordHeight(const std::vector<const CTextWord*>& words) {
  std::vector<float> heights;
  for (const CTextWord* word : words) heights.push_back(word->box.height);
  // For an even count this takes the upper middle, e.g. heights {4, 5, 6, 9} give index 2, so 6.
  std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2),
                   heights.end());
  return heights[heights.size() / 2];
}

bool HasColumnOfShortEntries(const std::vector<const CTextWord*>& words, float x) {
  for (const bool left : {true, false}) {
    std::vector<float> lineCentres;
    std::size_t count = 0;
    for (const CTextWord* word : words) {
      if ((word->box.Right() <= x) != left) continue;
      ++count;
      const float centre = word->box.y + word->box.height * 0.5f;
      // A word starts a new line unless its centre lies within half its own height of a line
      // already seen.
      if (std::none_of(lineCentres.begin(), lineCentres.end(),
                       [&](float c) { return std::fabs(c - centre) < word->box.height * 0.5f; }))
        lineCentres.push_back(centre);
    }
    // For example, 7 words over 3 lines pass (7 <= 9); 10 words over 3 lines do not.
    if (count > 0 && count <= kWordsOfAShortEntry * lineCentres.size()) return true;
  }
  return false;
}

}  // namespace analysis
