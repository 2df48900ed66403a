#include "analysis/ruled_tables/table_column_cuts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/layout/layout_model.h"
#include "analysis/layout/line_merge.h"

using analysis::AsLine;
using analysis::WordMiddle;
using analysis::ZeroBased;
using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;
using nsPDFData::CTextWord;

void ClearBorderSide(RgbaBytes& colour, int32_t& dash, float& width) {
  colour = RgbaBytes{};
  dash = 0;
  width = 0;
}

void DropEmptyLines(CTextLineCopy& content) {
  erase_if(content.children, [](const auto& child) {
    const CTextLine* line = AsLine(child.get());
    return line != nullptr && line->words.empty() && line->children.empty();
  });
}

namespace {

// The order of pairs, spelt out: the library's own goes through a
// three-way comparison of each member and answers the same.
bool SpanBefore(const std::pair<float, float>& a, const std::pair<float, float>& b) {
  if (a.first < b.first) return true;
  if (b.first < a.first) return false;
  return a.second < b.second;
}

}  // namespace

XSpans FreeStretches(XSpans spans, float gap) { return FreeStretchesInPlace(spans, gap); }

XSpans FreeStretchesInPlace(XSpans& spans, float gap) {
  // The spans of one line come left to right: such a list needs no sort
  // (equal spans are alike, so the sorted order is the same either way).
  if (!std::is_sorted(spans.begin(), spans.end(), SpanBefore))
    std::sort(spans.begin(), spans.end(), SpanBefore);
  XSpans free;
  float reach = spans.empty() ? 0 : spans.front().second;
  for (std::size_t i = 1; i < spans.size(); ++i) {
    if (spans[i].first - reach >= gap) free.emplace_back(reach, spans[i].first);
    reach = std::max(reach, spans[i].second);
  }
  return free;
}

void LineRunSpans::Add(float left, float right) {
  const std::pair<float, float> span(left, right);
  allFinite_ = allFinite_ && std::isfinite(left) && std::isfinite(right);
  // The test that joins the word is the negation of the one FreeStretches
  // makes at a span, against the run's reach in place of all spans' reach.
  if (joinRuns_ && runOpen_ && !SpanBefore(span, last_) && !(left - spans_.back().second >= gap_)) {
    spans_.back().second = std::max(spans_.back().second, right);
  } else {
    spans_.push_back(span);
    runOpen_ = true;
  }
  last_ = span;
}

int ColumnAt(const std::vector<float>& columns, float x) {
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < columns.size(); ++i) {
    if (std::fabs(columns[i] - x) < std::fabs(columns[nearest] - x)) nearest = i;
  }
  return static_cast<int>(nearest);
}

void InsertColumnBoundary(CLogicTable& table, float x) {
  std::vector<float>& columns = table.columnBoundaries;
  const auto at = std::upper_bound(columns.begin(), columns.end(), x);
  const int split = static_cast<int>(at - columns.begin());
  columns.insert(at, x);
  for (auto& cell : table.cells) {
    if (cell->colStart > split) ++cell->colStart;
    if (cell->colEnd >= split) ++cell->colEnd;
  }
}

bool IsColumnBoundary(const std::vector<float>& columns, float x) {
  return std::fabs(columns[static_cast<std::size_t>(ColumnAt(columns, x))] - x) <= 0.01f;
}

namespace {

// Where the cell's own gutter near the column edge x lies: the middle of
// the free stretch at least `gap` wide between its words (over all its
// lines) that is nearest to x, when that middle lies closer to x than a
// quarter of the columns on either side (from `left` to `right`); a header
// centred over its column may reach a little past the numbers' gutter. NaN
// when there is none.
float CellGutterNear(const LogicTableCell& cell, float x, float gap, float left, float right) {
  constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
  if (!cell.content) return kNone;
  XSpans spans;
  for (const auto& child : cell.content->children) {
    const CTextLine* line = AsLine(child.get());
    if (line == nullptr) continue;
    if (analysis::IsTableLine(line) || !line->children.empty()) return kNone;
    for (const CTextWord* word : line->words) spans.emplace_back(word->box.x, word->box.Right());
  }
  const float reachLimit = std::min(x - left, right - x) * 0.25f;
  float best = kNone;
  for (const auto& [from, to] : FreeStretches(std::move(spans), gap)) {
    const float middle = (from + to) * 0.5f;
    if (std::fabs(middle - x) < reachLimit && !(std::fabs(best - x) <= std::fabs(middle - x)))
      best = middle;
  }
  return best;
}

// The part of the cell right of the column edge x as a cell of its own: the
// words right of `cut` leave the cell's lines (lines left empty go), the
// cell ends at x and keeps no border there.
std::unique_ptr<LogicTableCell> CutCellAt(CLogicTable& table, LogicTableCell& cell, float x,
                                          float cut) {
  const int edge = ColumnAt(table.columnBoundaries, x);
  auto right = std::make_unique<LogicTableCell>();
  CopyLogicTableCell(cell, *right);
  right->colStart = edge + 1;
  cell.colEnd = edge;
  ClearBorderSide(cell.borders.rightColour, cell.borders.rightDash, cell.borders.rightWidth);
  ClearBorderSide(right->borders.leftColour, right->borders.leftDash, right->borders.leftWidth);
  right->content = std::make_unique<CTextLineCopy>(static_cast<const CTextLine&>(*cell.content));
  right->content->children.clear();
  right->content->SetOwnsWords(true);
  for (auto& child : cell.content->children) {
    CTextLine* line = AsLine(child.get());
    if (line == nullptr) continue;
    nsPDFData::WordList& words = line->words;
    auto taken = std::stable_partition(words.begin(), words.end(),
                                       [&](const CTextWord* word) { return WordMiddle(*word) < cut; });
    if (taken == words.end()) continue;
    auto moved = std::make_unique<CTextLineCopy>(*line);
    moved->words.assign(taken, words.end());
    words.erase(taken, words.end());
    RecomputeBox(*moved);
    right->content->children.push_back(std::move(moved));
  }
  DropEmptyLines(*cell.content);
  for (auto& child : cell.content->children) {
    if (CTextLine* line = AsLine(child.get())) RecomputeBox(*line);
  }
  RecomputeBox(*cell.content);
  RecomputeBox(*right->content);
  return right;
}

}  // namespace

void CutOtherCellsAtGutter(CLogicTable& table, int firstRow, int lastRow, float x, float gap) {
  const std::vector<float>& columns = table.columnBoundaries;
  std::vector<std::unique_ptr<LogicTableCell>> parts;
  for (auto& cell : table.cells) {
    if (cell->rowEnd >= firstRow && cell->rowStart <= lastRow) continue;
    if (!(columns[ZeroBased(cell->colStart)] < x && columns[static_cast<std::size_t>(cell->colEnd)] > x))
      continue;
    const auto edge = static_cast<std::size_t>(ColumnAt(columns, x));
    const float cut = CellGutterNear(*cell, x, gap, columns[edge - 1], columns[edge + 1]);
    if (!std::isnan(cut)) parts.push_back(CutCellAt(table, *cell, x, cut));
  }
  for (auto& part : parts) table.cells.push_back(std::move(part));
  SortCellsByPlace(table);
}

void SortCellsByPlace(CLogicTable& table) {
  const auto before = [](const auto& a, const auto& b) {
    return a->rowStart != b->rowStart ? a->rowStart < b->rowStart : a->colStart < b->colStart;
  };
  if (std::is_sorted(table.cells.begin(), table.cells.end(), before)) return;
  std::stable_sort(table.cells.begin(), table.cells.end(), before);
}

