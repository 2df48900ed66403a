#include "export/spreadsheet/table_rebuild/group_headings.h"

#include <algorithm>
#include <cmath>

#include "export/spreadsheet/table_rebuild/box_geometry.h"
#include "export/spreadsheet/table_rebuild/header_rows.h"

using nsPDFData::CSortCell;
using nsPDFData::CTable;

namespace {

// Lines of one heading are centred on each other within this share of a
// line height.
constexpr float kHeadingLinesCentredInLineHeights = 1.0f / 3.0f;

class GroupHeadingJoiner : public HeaderRows {
 public:
  GroupHeadingJoiner(std::vector<CSortCell>& candidates, GridSize size) : HeaderRows(candidates, size) {}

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

 private:
  // The row right above the first row of data below the first row, when it
  // can be the header's last row; 0 when there is none.
  uint32_t HeadersLastRow() const {
    for (uint32_t row = 2; row < byRow_.size(); ++row) {
      if (HoldsData(row)) return AllHeadings(row - 1) ? row - 1 : 0;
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

  // The line of `row` right above `lower` that goes on into it, if any.
  size_t LineAbove(size_t lower, uint32_t row) const {
    const size_t upper = OnlyPieceOverlapping(Box(lower), row);
    if (upper == kNoTargetPiece || !Heading(upper) ||
        OnlyPieceOverlapping(Box(upper), candidates_[lower].row) != lower)
      return kNoTargetPiece;
    const float height = std::min(Box(upper).height, Box(lower).height);
    if (std::fabs(CentreX(Box(upper)) - CentreX(Box(lower))) > kHeadingLinesCentredInLineHeights * height)
      return kNoTargetPiece;
    float gap = 0;
    if (!LinesOfOneCell(Line(upper), Line(lower), kCellLineGapInLineHeights, gap)) return kNoTargetPiece;
    return upper;
  }
};

}  // namespace

GridSize JoinGroupHeadingLines(std::vector<CSortCell>& candidates, GridSize size, CTable& table) {
  if (size.rows < 3) return size;
  GroupHeadingJoiner joiner(candidates, size);
  if (!joiner.Decide()) return size;
  return joiner.Apply(table, size);
}
