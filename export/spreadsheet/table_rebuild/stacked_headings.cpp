#include "export/spreadsheet/table_rebuild/stacked_headings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "export/spreadsheet/table_rebuild/box_geometry.h"
#include "export/spreadsheet/table_rebuild/header_rows.h"

using nsPDFData::CSortCell;
using nsPDFData::CTable;

namespace {

// The lines of one heading share their left edges, centres or right edges
// within this share of the line height (a box may be a point off the
// glyphs).
constexpr float kAlignedInLineHeights = 0.3f;

bool Aligned(const FloatRect& a, const FloatRect& b) {
  const float tolerance = kAlignedInLineHeights * std::min(a.height, b.height);
  const float centres = (a.x + a.width / 2) - (b.x + b.width / 2);
  return std::fabs(a.x - b.x) <= tolerance || std::fabs(a.Right() - b.Right()) <= tolerance ||
         std::fabs(centres) <= tolerance;
}

// True when a horizontal rule runs between the middles of the two lines,
// across the upper one's centre.
bool RuleBetween(const PageRules* rules, const FloatRect& upper, const FloatRect& lower) {
  if (rules == nullptr) return false;
  const float from = upper.y + upper.height / 2;
  const float to = lower.y + lower.height / 2;
  const float middle = upper.x + upper.width / 2;
  auto first = std::upper_bound(
      rules->horizontal.begin(), rules->horizontal.end(), from,
      [](float at, const RuleSegment& rule) { return at < rule.at; });
  for (auto it = first; it != rules->horizontal.end() && it->at < to; ++it) {
    if (it->start <= middle && it->end >= middle) return true;
  }
  return false;
}

class HeadingStacker : public HeaderRows {
 public:
  HeadingStacker(std::vector<CSortCell>& candidates, GridSize size, const PageRules* rules)
      : HeaderRows(candidates, size), rules_(rules), stacked_(candidates.size(), false),
        root_(candidates.size(), kNoTargetPiece) {}

  // Decides the joins and moves; true when there is any.
  bool Decide() {
    lastRow_ = HeadersLastRow();
    if (lastRow_ < 2) return false;
    lastRowHeadings_ = byRow_[lastRow_].size();
    const std::vector<size_t>& last = byRow_[lastRow_];
    firstHeading_ = *std::min_element(last.begin(), last.end(),
                                      [&](size_t a, size_t b) { return Box(a).x < Box(b).x; });
    for (size_t i : last) {
      stacked_[i] = true;
      root_[i] = i;
    }
    bool any = false;
    for (uint32_t row = lastRow_ - 1; row >= 1 && StackRow(row); --row) any = true;
    return any;
  }

 private:
  // The row right above the first row of data, when it can be the header's
  // last row (the data row at least as full as it); 0 when there is none.
  uint32_t HeadersLastRow() const {
    for (uint32_t row = 1; row < byRow_.size(); ++row) {
      if (!HoldsData(row)) continue;
      if (row < 2) return 0;
      return AllHeadings(row - 1) && byRow_[row].size() >= byRow_[row - 1].size() ? row - 1 : 0;
    }
    return 0;
  }

  // The heading of the row below that the piece's line goes on in;
  // kNoTargetPiece when there is none.
  size_t HeadingItContinues(size_t i, uint32_t row) const {
    const size_t under = OnlyPieceOverlapping(Box(i), row + 1);
    if (under == kNoTargetPiece || !stacked_[under] || !Line(under).children.empty()) {
      return kNoTargetPiece;
    }
    if (OnlyPieceOverlapping(Box(under), row) != i || !Aligned(Box(i), Box(under))) return kNoTargetPiece;
    float gap = 0;
    if (!LinesOfOneCell(Line(i), Line(under), kCellLineGapInLineHeights, gap)) return kNoTargetPiece;
    return RuleBetween(rules_, Box(i), Box(under)) ? kNoTargetPiece : under;
  }

  // True when a heading of the row has nothing under it down to the last
  // row, in a column the last row leaves free: a heading of one line set
  // higher.
  bool StandsAlone(size_t i, uint32_t row) const {
    for (uint32_t below = row + 1; below <= lastRow_; ++below) {
      if (std::any_of(byRow_[below].begin(), byRow_[below].end(),
                      [&](size_t j) { return OverlapHorizontally(Box(i), Box(j)); })) {
        return false;
      }
    }
    const uint32_t column = candidates_[i].column;
    return std::none_of(byRow_[lastRow_].begin(), byRow_[lastRow_].end(),
                        [&](size_t j) { return candidates_[j].column == column; });
  }

  // Reads the row as an upper row of the header, where no row above it
  // holds as many pieces as the last row: each piece goes on in the
  // heading under it, is a heading standing alone (brought down into the
  // last row) or a group heading over several pieces (left). A row with
  // any other piece is no row of the header; so is a row whose every line
  // goes on in a heading of the last row (rather a row of the table), or
  // whose lines go on only in the first heading (lines stacked over the
  // first column alone are as often a list or a listing beside a table).
  // Returns true when the row is read so.
  bool StackRow(uint32_t row) {
    // A header stands over the table's records: no row above it holds as
    // many pieces as its last row (a record of text would).
    for (uint32_t higher = 1; higher < row; ++higher) {
      if (byRow_[higher].size() >= lastRowHeadings_) return false;
    }
    std::vector<std::pair<size_t, size_t>> joins;  // piece, heading it goes on in
    std::vector<size_t> alone;
    bool besideTheFirst = false;
    for (size_t i : byRow_[row]) {
      const size_t under = Heading(i) ? HeadingItContinues(i, row) : kNoTargetPiece;
      if (under != kNoTargetPiece) {
        joins.emplace_back(i, under);
        besideTheFirst = besideTheFirst || root_[under] != firstHeading_;
      } else if (Heading(i) && StandsAlone(i, row)) {
        alone.push_back(i);
      } else if (OnlyPieceOverlapping(Box(i), row + 1) != kNoTargetPiece ||
                 std::none_of(byRow_[row + 1].begin(), byRow_[row + 1].end(),
                              [&](size_t j) { return OverlapHorizontally(Box(i), Box(j)); })) {
        return false;
      }
    }
    if (joins.empty() || joins.size() >= lastRowHeadings_ || !besideTheFirst) return false;
    for (const auto& [piece, under] : joins) {
      target_[piece] = under;
      root_[piece] = root_[under];
      stacked_[piece] = true;
    }
    for (size_t i : alone) {
      if (!StandsAlone(i, row)) continue;  // an earlier one took its column
      candidates_[i].row = lastRow_;
      byRow_[lastRow_].push_back(i);
      root_[i] = i;
      stacked_[i] = true;
    }
    return true;
  }

  const PageRules* rules_;
  std::vector<bool> stacked_;  // the piece ends in the header's last row
  std::vector<size_t> root_;   // the heading of the last row it ends in
  uint32_t lastRow_ = 0;
  size_t lastRowHeadings_ = 0;
  size_t firstHeading_ = kNoTargetPiece;  // the leftmost heading of the last row
};

}  // namespace

GridSize JoinStackedHeadingLines(std::vector<CSortCell>& candidates, GridSize size,
                                 const PageRules* rules, CTable& table) {
  if (size.rows < 3) return size;
  HeadingStacker stacker(candidates, size, rules);
  if (!stacker.Decide()) return size;
  return stacker.Apply(table, size);
}
