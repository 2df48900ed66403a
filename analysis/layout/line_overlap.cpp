/*
 * Settles vertically overlapping lines in each paragraph of a page's blocks, in two walks over
 * lines sorted by top. The first walk weighs neighbouring pairs: it floats table lines or much
 * taller lines out to the page, merges near-duplicates, or folds the lower line's words into the
 * upper one. The second walk gathers runs of touching lines between gaps and table lines and
 * stacks them with RelayoutLineRun by their measured heights.
 */
#include "analysis/layout/line_overlap.h"

#include <algorithm>

#include "analysis/layout/layout_model.h"
#include "analysis/layout/line_merge.h"
#include "analysis/layout/measured_sizes.h"
#include "model/geometry.h"

using analysis::AsLine;
using analysis::ChildLine;
using analysis::EraseChild;
using analysis::IsTableLine;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

void FloatChild(CTextPage& page, CTextLine& paragraph, std::size_t index) {
  if (auto line = analysis::TakeChildLine(paragraph, index)) {
    analysis::AppendFloatingLine(page, std::move(line));
  }
  RecomputeBox(paragraph);
}

enum class Step { kAdvance, kStay };

// One pair (X at `index`, Y after it) of the resolution walk; kStay when a
// line left the paragraph, so that the same index holds the next pair.
Step ResolveLinePair(CTextPage& page, CTextLine& paragraph, std::size_t index) {
  CTextLine* x = ChildLine(paragraph, index);
  CTextLine* y = ChildLine(paragraph, index + 1);
  if (x == nullptr || y == nullptr) return Step::kAdvance;
  // Thresholds go by the lower height: with heights 10 and 12 sharing 9, 9 exceeds both 2 (0.2 ×
  // 10) and 8 (0.8 × 10), so the pair counts as one line position; a share between the two only
  // floats a table line out.
  const FloatRect common = IntersectRects(x->box, y->box);
  const float lower = std::min(x->box.height, y->box.height);
  if (common.height <= 0.2f * lower) return Step::kAdvance;
  if (IsTableLine(x)) {
    FloatChild(page, paragraph, index);
    return Step::kStay;
  }
  if (IsTableLine(y)) {
    FloatChild(page, paragraph, index + 1);
    return Step::kStay;
  }
  if (common.height <= 0.8f * lower) return Step::kAdvance;

  const float narrower = std::min(x->box.width, y->box.width);
  // Widths 100 and 40 sharing 30 try a merge (30 > 20); if the texts differ, 30 is not above 32
  // (0.8 × 40), so the pair goes on to the height test.
  if (common.width > 0.5f * narrower && MergeOverlappingLines(*x, *y, 0)) {
    EraseChild(paragraph, index + 1);
    return Step::kStay;
  }
  if (common.width > 0.8f * narrower) return Step::kAdvance;
  const bool xTaller = x->box.height > y->box.height;
  const float taller = xTaller ? x->box.height : y->box.height;
  const float smaller = xTaller ? y->box.height : x->box.height;
  if (taller > 2.5f * smaller) {
    FloatChild(page, paragraph, xTaller ? index : index + 1);
    return Step::kStay;
  }
  // Neither much taller nor a duplicate: y's words go to x, and x takes both boxes before y
  // leaves.
  analysis::MoveWords(*y, *x, x->box.x > y->box.x);
  x->box = UnionRects(y->box, x->box);
  EraseChild(paragraph, index + 1);
  return Step::kStay;
}

// Both walks over a paragraph's lines weigh pairs of neighbours: a
// paragraph of one line, as most are once the bands have formed, has none.
bool HasNeighbouringLines(const CTextLine& paragraph) { return paragraph.children.size() > 1; }

void ResolveParagraphLines(CTextPage& page, CTextLine& paragraph) {
  if (!HasNeighbouringLines(paragraph)) return;
  analysis::SortChildrenByTop(paragraph);
  std::size_t index = 0;
  // On kStay the index is kept, so x is weighed against the line that now follows it.
  while (index + 1 < paragraph.children.size()) {
    if (ResolveLinePair(page, paragraph, index) == Step::kAdvance) ++index;
  }
}

// A run of touching lines waiting to be re-spaced.
class LineRun {
 public:
  // Join skips a line already held: a line joined as the lower line below a table joins again as
  // the next pair's upper line.
  explicit LineRun(TextMeasureCallback measure) : measure_(measure) {}

  bool IsOpen() const { return open_; }
  std::size_t Size() const { return lines_.size(); }

  void Open(float start) {
    open_ = true;
    start_ = start;
    lines_.clear();
  }
  void Join(CTextLine* line) {
    if (std::find(lines_.begin(), lines_.end(), line) == lines_.end()) lines_.push_back(line);
  }
  void Respace(float end) { RelayoutLineRun(lines_, start_, end, measure_); }
  void Close() {
    open_ = false;
    lines_.clear();
  }

 private:
  TextMeasureCallback measure_;
  bool open_ = false;
  float start_ = 0;
  std::vector<CTextLine*> lines_;
};

void RespaceParagraphLines(CTextLine& paragraph, TextMeasureCallback measure) {
  if (!HasNeighbouringLines(paragraph)) return;
  analysis::SortChildrenByTop(paragraph);
  LineRun run(measure);
  // A gap (negative shared height) or a table below closes the run at the upper line's bottom, the
  // table case only when two lines were gathered; a table above opens a run at its bottom.
  // Example: A and B overlap, then a gap before C, so the run opens at A's top and is re-spaced to
  // B's bottom.
  for (std::size_t index = 0; index + 1 < paragraph.children.size(); ++index) {
    CTextLine* upper = ChildLine(paragraph, index);
    CTextLine* lower = ChildLine(paragraph, index + 1);
    if (upper == nullptr || lower == nullptr) continue;
    const float shared = IntersectRects(upper->box, lower->box).height;
    if (shared < 0) {
      if (run.IsOpen()) {
        run.Join(upper);
        run.Respace(upper->box.Bottom());
        run.Close();
      }
    } else if (IsTableLine(upper)) {
      run.Open(upper->box.Bottom());
      run.Join(lower);
    } else if (IsTableLine(lower)) {
      if (run.IsOpen()) {
        run.Join(upper);
        if (run.Size() >= 2) run.Respace(upper->box.Bottom());
      }
      run.Close();
    } else {
      if (!run.IsOpen()) run.Open(upper->box.y);
      run.Join(upper);
    }
  }
  // A run still open at the end takes the paragraph's last line and ends at its bottom.
  if (run.IsOpen() && !paragraph.children.empty()) {
    CTextLine* last = AsLine(paragraph.children.back().get());
    if (last != nullptr) {
      run.Join(last);
      run.Respace(last->box.Bottom());
    }
  }
}

}  // namespace

void ResolveOverlappingLines(CTextPage& page, SettledBlocks* settled) {
  for (std::size_t index = 0; index < page.textObjects.size(); ++index) {
    CTextLine* block = AsLine(page.textObjects[index].get());
    if (block == nullptr) continue;
    for (auto& object : block->children) {
      if (CTextLine* paragraph = AsLine(object.get())) ResolveParagraphLines(page, *paragraph);
    }
    for (auto& object : block->children) {
      if (CTextLine* paragraph = AsLine(object.get())) {
        RespaceParagraphLines(*paragraph, page.measureCallback);
      }
    }
    if (settled == nullptr) {
      RecomputeBox(*block);
    } else {
      settled->Set(block, RecomputeBoxSettled(*block));
    }
  }
}

void RelayoutLineRun(const std::vector<CTextLine*>& run, float start, float end,
                     TextMeasureCallback measure) {
  if (run.empty()) return;
  float top = start < 0 ? 0.0f : start;
  std::vector<float> heights;
  heights.reserve(run.size());
  float sum = 0;
  for (CTextLine* line : run) {
    const float measured = LineMeasuredHeight(*line, measure);
    line->measuredHeight = measured;
    heights.push_back(measured);
    sum += measured;
  }
  if (!(sum > 0)) return;

  // Start 0, end 30 and measured heights 10 and 10 give factor 1.5: the lines go to y 0 and 15 and
  // keep height 10; with end 15 the factor is 0.75 and they become 7.5 high at y 0 and 7.5.
  float factor = (end - top) / sum;
  const CTextLine& first = *run.front();
  const CTextLine& last = *run.back();
  if (factor > 1 && first.box.height > heights.front()) {
    // The first line's box is taller than its text: start lower, so that
    // the first line keeps its bottom.
    top = first.box.y + first.box.height - factor * heights.front();
    factor = (end - top) / sum;
  }
  // Top 0, a last line at y 20 with measured height 10 and heights summing to 30 give factor 1, so
  // the run ends where that line's text ends.
  if (factor <= 1 && last.box.height > heights.back()) {
    factor = (last.box.y + heights.back() - top) / sum;
  }
  if (!(factor > 0)) return;

  // The position advances by factor × measured even when a line keeps its measured height, so
  // spare room falls between lines.
  float position = top;
  for (std::size_t i = 0; i < run.size(); ++i) {
    CTextLine& line = *run[i];
    const float measured = heights[i];
    const float height = factor * measured;
    const float next = position + height;
    line.box.y = position;
    float scale = factor;
    if (factor > 1) {
      line.box.height = measured;
      scale = 1;
    } else {
      line.box.height = height;
    }
    ShiftLineWords(line, height, scale, line.box.y + line.box.height);
    position = next;
  }
}

void ShiftLineWords(CTextLine& line, float shift, float scale, float bottom) {
  for (CTextWord* word : line.words) {
    word->box.y = word->box.y + shift;
    word->box.height = word->measuredHeight * scale;
    if (word->box.y + word->box.height > bottom) word->box.y = bottom - word->box.height;
  }
}
