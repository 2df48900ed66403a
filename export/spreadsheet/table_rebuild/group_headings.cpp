#include "export/spreadsheet/table_rebuild/group_headings.h"

#include <algorithm>
#include <cmath>

#include "export/spreadsheet/table_rebuild/box_geometry.h"

using nsPDFData::CSortCell;
using nsPDFData::CTable;
using nsPDFData::CTextLine;

namespace {

// The header's last row holds at least this many headings.
constexpr size_t kFewestHeadings = 3;
// Lines of one heading are centred on each other within this share of a
// line height.
constexpr float kHeadingLinesCentredInLineHeights = 1.0f / 3.0f;

class GroupHeadingJoiner {
 public:
  GroupHeadingJoiner(std::vector<CSortCell>& candidates, GridSize size)
      : candidates_(candidates), byRow_(size.rows + 1), target_(candidates.size(), kNoTargetPiece) {
    for (size_t i = 0; i < candidates.size(); ++i) {
      const uint32_t row = candidates[i].row;
      if (row >= 1 && row <= size.rows && candidates[i].item != nullptr) byRow_[row].push_back(i);
    }
  }

  bool Decide() {
    const uint32_t last = HeadersLastRow();
    if (last < 3) return false;
    bool joined = false;
    for (uint32_t row = last - 1; row >= 2; --row) {
      for (size_t lower : byRow_[row]) {
        if (!Heading(lower) || !CentredOverAGap(lower, last)) continue;
        // The chain of lines up from a line already joined keeps its
        // lowest line's centre.
        const size_t upper = LineAbove(lower, row - 1);
        if (upper == kNoTargetPiece || !CentredOverAGap(upper, last)) continue;
        target_[upper] = lower;
        joined = true;
      }
    }
    return joined;
  }

  GridSize Apply(CTable& table, GridSize size) {
    return GatherPiecesIntoCells(candidates_, target_, table, size);
  }

 private:
  const CTextLine& Line(size_t i) const { return *candidates_[i].item; }
  const FloatRect& Box(size_t i) const { return candidates_[i].item->box; }
  bool Heading(size_t i) const { return Line(i).children.empty() && !CarriesNumber(Line(i)); }

  // The row right above the first row of data, when it can be the header's
  // last row; 0 when there is none.
  uint32_t HeadersLastRow() const {
    for (uint32_t row = 2; row < byRow_.size(); ++row) {
      const std::vector<size_t>& members = byRow_[row];
      if (members.size() < 2 || std::none_of(members.begin(), members.end(), [&](size_t i) {
            return CarriesNumber(Line(i));
          }))
        continue;
      const std::vector<size_t>& above = byRow_[row - 1];
      const bool headings = above.size() >= kFewestHeadings &&
                            std::all_of(above.begin(), above.end(), [&](size_t i) { return Heading(i); });
      return headings ? row - 1 : 0;
    }
    return 0;
  }

  // True when the piece's centre lies in the white between two
  // neighbouring pieces of `row`, and the piece within the two: a heading
  // of the columns on both sides, no wider than they are (a title over the
  // table runs past them).
  bool CentredOverAGap(size_t piece, uint32_t row) const {
    const FloatRect& heading = Box(piece);
    const float centre = CentreX(heading);
    const FloatRect* before = nullptr;
    const FloatRect* after = nullptr;
    for (size_t j : byRow_[row]) {
      const FloatRect& box = Box(j);
      if (centre >= box.x && centre <= box.Right()) return false;
      if (box.Right() < centre && (!before || box.Right() > before->Right())) before = &box;
      if (box.x > centre && (!after || box.x < after->x)) after = &box;
    }
    return before && after && heading.x >= before->x && heading.Right() <= after->Right();
  }

  // The one piece of `row` the box overlaps; kNoTargetPiece for none or
  // several.
  size_t OnlyPieceOver(const FloatRect& box, uint32_t row) const {
    size_t found = kNoTargetPiece;
    for (size_t j : byRow_[row]) {
      if (!OverlapHorizontally(box, Box(j))) continue;
      if (found != kNoTargetPiece) return kNoTargetPiece;
      found = j;
    }
    return found;
  }

  // The line of `row` right above `lower` that goes on into it, if any.
  size_t LineAbove(size_t lower, uint32_t row) const {
    const size_t upper = OnlyPieceOver(Box(lower), row);
    if (upper == kNoTargetPiece || !Heading(upper) ||
        OnlyPieceOver(Box(upper), candidates_[lower].row) != lower)
      return kNoTargetPiece;
    const float height = std::min(Box(upper).height, Box(lower).height);
    if (std::fabs(CentreX(Box(upper)) - CentreX(Box(lower))) > kHeadingLinesCentredInLineHeights * height)
      return kNoTargetPiece;
    float gap = 0;
    if (!LinesOfOneCell(Line(upper), Line(lower), kCellLineGapInLineHeights, gap)) return kNoTargetPiece;
    return upper;
  }

  std::vector<CSortCell>& candidates_;
  std::vector<std::vector<size_t>> byRow_;  // the candidates of each row (index 0 unused)
  std::vector<size_t> target_;
};

}  // namespace

GridSize JoinGroupHeadingLines(std::vector<CSortCell>& candidates, GridSize size, CTable& table) {
  if (size.rows < 3) return size;
  GroupHeadingJoiner joiner(candidates, size);
  if (!joiner.Decide()) return size;
  return joiner.Apply(table, size);
}
