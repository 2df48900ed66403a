/*
 * Each line's words vote, by font size truncated to a whole number, for the line's dominant size;
 * ties resolve to the smaller size because the counts sit in an ordered map. ApplyFontSizeRuns
 * visits each block's paragraphs in left order and each paragraph's lines in top order, growing a
 * run while its dominant sizes stay close and writing the run's largest dominant size into all its
 * words when it closes. UniformTableFontSize counts over every word of a table's cells, nested
 * lines included, and writes the winner back.
 */
#include "analysis/layout/font_size_runs.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "analysis/layout/layout_model.h"

using analysis::AsLine;
using analysis::ChildLine;
using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

// A font size truncated toward zero; a size that is not a finite number of
// int range counts as 0.
int WholeSize(float size) {
  // Keeps the cast below within int range, where converting a float is defined.
  if (!std::isfinite(size) || std::fabs(size) >= 2147483520.0f) return 0;
  return static_cast<int>(size);
}

class SizeCount {
 public:
  void Add(const CTextWord& word) { ++counts_[WholeSize(word.attributes.size)]; }
  // The most frequent size, the smaller one on a tie; 0 when nothing counted.
  int Winner() const {
    int winner = 0;
    int best = 0;
    for (const auto& [size, count] : counts_) {  // ascending sizes
      // The strict comparison keeps the first, smaller size on a tie: counts {10:2, 12:2} give 10.
      if (count > best) {
        best = count;
        winner = size;
      }
    }
    return winner;
  }
  bool Empty() const { return counts_.empty(); }

 private:
  std::map<int, int> counts_;
};

template <typename Visit>
void ForEachLineWord(const CTextLine& container, Visit visit) {
  for (CTextWord* word : container.words) visit(*word);
  for (const auto& child : container.children) {
    // Only children that are lines are descended into; other children contribute no words.
    if (const CTextLine* line = AsLine(child.get())) ForEachLineWord(*line, visit);
  }
}

}  // namespace

int DominantFontSize(const CTextLine& line) {
  SizeCount count;
  for (const CTextWord* word : line.words) count.Add(*word);
  return count.Winner();
}

void UniformTableFontSize(CLogicTable& table) {
  SizeCount count;
  for (const auto& cell : table.cells) {
    if (cell->content) ForEachLineWord(*cell->content, [&](CTextWord& word) { count.Add(word); });
  }
  // A table without words keeps its sizes rather than taking the winner 0.
  if (count.Empty()) return;
  const float size = static_cast<float>(count.Winner());
  for (const auto& cell : table.cells) {
    if (cell->content) {
      ForEachLineWord(*cell->content, [&](CTextWord& word) { word.attributes.size = size; });
    }
  }
}

void SetFontSizeOfLines(CTextLine& paragraph, std::size_t first, std::size_t end, int size) {
  end = std::min(end, paragraph.children.size());
  for (std::size_t index = first; index < end; ++index) {
    CTextLine* line = ChildLine(paragraph, index);
    if (line == nullptr) continue;
    for (CTextWord* word : line->words) word->attributes.size = static_cast<float>(size);
  }
}

void ApplyFontSizeRuns(CTextPage& page) {
  for (auto& blockObject : page.textObjects) {
    CTextLine* block = AsLine(blockObject.get());
    if (block == nullptr) continue;
    analysis::SortChildrenByLeft(*block);
    for (auto& paragraphObject : block->children) {
      CTextLine* paragraph = AsLine(paragraphObject.get());
      if (paragraph == nullptr) continue;
      analysis::SortChildrenByTop(*paragraph);
      int largest = 0;
      // The first line's dominant size, if below 512, replaces this start value.
      int smallest = 512;
      std::size_t runStart = 0;
      for (std::size_t index = 0; index < paragraph->children.size(); ++index) {
        const CTextLine* line = ChildLine(*paragraph, index);
        // A child that is not a line counts as size 0, which can widen the spread and split the
        // run.
        const int dominant = line == nullptr ? 0 : DominantFontSize(*line);
        // The run that closes gets its largest size from before this line joined.
        const int largestBefore = largest;
        largest = std::max(largest, dominant);
        smallest = std::min(smallest, dominant);
        if (static_cast<double>(largest) - static_cast<double>(smallest) > 2.1) {
          SetFontSizeOfLines(*paragraph, runStart, index, largestBefore);
          runStart = index;
          largest = smallest = dominant;
        }
      }
      // The last run is written here; a paragraph without children writes nothing.
      SetFontSizeOfLines(*paragraph, runStart, paragraph->children.size(), largest);
    }
  }
}
