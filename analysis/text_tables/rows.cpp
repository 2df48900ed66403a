/*
 * Builds the rows of a table area's text and cuts them where every column's text pauses at the
 * same height. MergeTextRows joins vertically overlapping blocks into rows. MergeRowPieces joins
 * horizontally overlapping pieces and sorts their lines by top. DeriveRowSeparators relies on that
 * top order when it peels lines off above each shared gap. Vertical gaps have x and width 0, so
 * only their heights are intersected.
 */
#include "analysis/text_tables/rows.h"

#include <algorithm>

#include "analysis/layout/layout_model.h"
#include "analysis/layout/line_merge.h"
#include "analysis/layout/measured_sizes.h"
#include "model/geometry.h"

using analysis::AsLine;
using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;

namespace {

using Gaps = std::vector<FloatRect>;

// Every gap of `list` is tried against every gap of `other`, so one gap may split into several and
// the result follows `list`'s order; `keep` drops the intersections that lack the wanted extent.
template <typename Keep>
void IntersectGaps(Gaps& list, const Gaps& other, Keep keep) {
  Gaps result;
  for (const FloatRect& a : list) {
    for (const FloatRect& b : other) {
      const FloatRect common = IntersectRects(a, b);
      if (keep(common)) result.push_back(common);
    }
  }
  list = std::move(result);
}

// A vertical gap (x and width 0) from `top` to `bottom`.
FloatRect VerticalGap(float top, float bottom) { return FloatRect{0, top, 0, bottom - top}; }

// The vertical gaps of one piece of a row.
Gaps PieceGaps(const CTextLine& row, const CTextLine& piece, TextMeasureCallback measure,
               bool byWordOrder) {
  Gaps gaps;
  std::vector<CTextLine*> lines;
  for (const auto& child : piece.children) {
    if (CTextLine* line = AsLine(child.get())) lines.push_back(line);
  }
  if (lines.empty()) return gaps;
  // A gap above the first line counts only when the line starts more than 4 below the row's top,
  // so a piece flush with the row's top gives none there.
  if (row.box.y + 4 < lines.front()->box.y) gaps.push_back(VerticalGap(row.box.y + 4, lines.front()->box.y));
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    CTextLine& l = *lines[i];
    CTextLine& n = *lines[i + 1];
    // With `byWordOrder`, lines whose word ranges run on (largest 7, next smallest 8) are one text
    // and are never parted.
    if (byWordOrder && WordOrderRange(l).largest + 1 == WordOrderRange(n).smallest) continue;
    const float overlap = IntersectRects(l.box, n.box).height;
    // `overlap` is the intersection's height, negative when the boxes are apart: a bottom of 10
    // and a next top of 15 give the gap 10 to 15, while a next top of 11 gives a 2-high gap from
    // 9.5 to 11.5.
    if (overlap < -2) {
      gaps.push_back(VerticalGap(l.box.Bottom(), n.box.y));
    } else if (overlap < 0) {
      const float middle = n.box.y - (n.box.y - l.box.Bottom()) * 0.5f;
      gaps.push_back(VerticalGap(middle - 1, middle + 1));
    } else if (n.box.Bottom() - l.box.y >
               0.8f * (LineMeasuredHeight(l, measure) + LineMeasuredHeight(n, measure))) {
      // Overlapping lines whose joint span exceeds 0.8 of their measured heights are still two
      // lines: tops 0 and 8, both 10 high and measuring 10, span 18 > 16, so the gap is centred at
      // 9, the middle of the shared band 8 to 10.
      const float middle = (l.box.Bottom() - n.box.y) * 0.5f + n.box.y;
      gaps.push_back(VerticalGap(middle - 1, middle + 1));
    }
  }
  const float lastBottom = lines.back()->box.Bottom();
  // Likewise, a gap below the last line counts only when that line ends more than 4 above the
  // row's bottom.
  if (lastBottom < row.box.Bottom() - 4) gaps.push_back(VerticalGap(lastBottom, row.box.Bottom() - 4));
  return gaps;
}

// The gaps every piece of the row shares; empty when some piece has none.
Gaps SharedGaps(const CTextLine& row, TextMeasureCallback measure, bool byWordOrder) {
  Gaps shared;
  bool first = true;
  for (const auto& child : row.children) {
    const CTextLine* piece = AsLine(child.get());
    if (piece == nullptr) continue;
    const Gaps gaps = PieceGaps(row, *piece, measure, byWordOrder);
    // A piece without lines or without gaps ends the search, because a cut must cross every piece.
    if (gaps.empty()) return {};
    if (first) {
      shared = gaps;
      first = false;
    } else {
      IntersectGapsByHeight(shared, gaps);
      if (shared.empty()) return {};
    }
  }
  return shared;
}

// A new row holding, from each piece of `row`, its leading lines whose
// middle lies above `cut`; null when no piece has such a line.
std::unique_ptr<CTextLineCopy> TakeRowAbove(CTextLine& row, float cut) {
  auto taken = std::make_unique<CTextLineCopy>(nsPDFData::kKindBlock);
  for (auto& child : row.children) {
    CTextLine* piece = AsLine(child.get());
    if (piece == nullptr) continue;
    auto paragraph = std::make_unique<CTextLineCopy>(nsPDFData::kKindParagraph);
    auto& lines = piece->children;
    // Only the leading run of lines is taken, so the lines must already be sorted by top; the
    // middle of a line decides, so a line at top 20 and height 10 goes above a cut at 26.
    std::size_t count = 0;
    while (count < lines.size() && lines[count]->box.y + lines[count]->box.height * 0.5f < cut) ++count;
    if (count == 0) continue;
    for (std::size_t i = 0; i < count; ++i) paragraph->children.push_back(std::move(lines[i]));
    // The moved lines leave null slots in the piece, and this erase removes them; a piece emptied
    // here is dropped later by DeriveRowSeparators.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
    RecomputeBox(*paragraph);
    taken->children.push_back(std::move(paragraph));
  }
  if (taken->children.empty()) return nullptr;
  RecomputeBox(*taken);
  return taken;
}

}  // namespace

void IntersectGapsByHeight(Gaps& list, const Gaps& other) {
  IntersectGaps(list, other, [](const FloatRect& r) { return r.height > 0; });
}

void IntersectGapsByWidth(Gaps& list, const Gaps& other) {
  IntersectGaps(list, other, [](const FloatRect& r) { return r.width > 0; });
}

void MergeTextRows(TextCopies& rows) {
  SortTextCopiesByTop(rows);
  std::size_t current = 0;
  while (current + 1 < rows.size()) {
    CTextLineCopy& row = *rows[current];
    CTextLineCopy& next = *rows[current + 1];
    // The current row stays in place after a merge so that its grown box can also absorb later
    // rows: rows 0–10, 8–20 and 19–25 become one row 0–25.
    if (IntersectRects(next.box, row.box).height > 0) {
      const FloatRect joined = UnionRects(row.box, next.box);
      analysis::MoveChildren(next, row);
      row.box = joined;
      rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(current) + 1);
    } else {
      ++current;
    }
  }
}

void MergeRowPieces(TextCopies& rows) {
  for (auto& row : rows) {
    analysis::SortChildrenByLeft(*row);
    auto& pieces = row->children;
    std::size_t current = 0;
    while (current < pieces.size()) {
      CTextLine* piece = AsLine(pieces[current].get());
      CTextLine* next = current + 1 < pieces.size() ? AsLine(pieces[current + 1].get()) : nullptr;
      // No ++current after a merge, so the grown piece is tested again against its new neighbour;
      // non-line children are never merged.
      if (piece != nullptr && next != nullptr && IntersectRects(next->box, piece->box).width > 0) {
        const FloatRect joined = UnionRects(piece->box, next->box);
        analysis::MoveChildren(*next, *piece);
        piece->box = joined;
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(current) + 1);
        analysis::SortChildrenByTop(*piece);
        continue;
      }
      if (piece != nullptr) analysis::SortChildrenByTop(*piece);
      ++current;
    }
    RecomputeBox(*row);
  }
}

void DeriveRowSeparators(TextCopies& rows, TextMeasureCallback measure, bool byWordOrder) {
  TextCopies taken = std::move(rows);
  // clear() puts the moved-from vector in a known empty state before it is refilled.
  rows.clear();
  for (auto& row : taken) {
    if (row->children.empty()) continue;
    // A row with a single piece is never cut.
    const Gaps shared = row->children.size() < 2 ? Gaps{} : SharedGaps(*row, measure, byWordOrder);
    for (const FloatRect& gap : shared) {
      // The gaps follow the first piece's top-to-bottom order, so each cut takes only the lines
      // between it and the previous cut, and each new row is pushed ahead of what remains.
      if (auto above = TakeRowAbove(*row, gap.y + gap.height * 0.5f)) rows.push_back(std::move(above));
    }
    // When the cuts took every line, for example at a gap below the last lines, all pieces empty
    // and the row itself is dropped.
    erase_if(row->children, [](const auto& child) {
      const CTextLine* piece = AsLine(child.get());
      return piece != nullptr && piece->children.empty();
    });
    if (row->children.empty()) continue;
    RecomputeBox(*row);
    rows.push_back(std::move(row));
  }
}

float RowFirstLineHeight(const CTextLine& row) {
  for (const auto& child : row.children) {
    const CTextLine* piece = AsLine(child.get());
    if (piece != nullptr && !piece->children.empty()) return piece->children.front()->box.height;
  }
  return row.box.height;
}
