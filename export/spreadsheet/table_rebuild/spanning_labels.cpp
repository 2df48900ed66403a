#include "export/spreadsheet/table_rebuild/spanning_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>

using nsPDFData::CSortCell;
using nsPDFData::CTable;

namespace {

// The label's middle lies this share of its height from the middle between
// the rows around it at most.
constexpr float kCentredOfHeight = 0.2f;
// The rows around the label stand at most this many label heights apart.
constexpr float kFarthestRowsOfHeight = 3.0f;

// The pieces of one row and the middle of their lines.
struct RowPieces {
  std::vector<size_t> pieces;
  bool firstColumn = false;
  float top = std::numeric_limits<float>::max();
  float bottom = std::numeric_limits<float>::lowest();
  float Middle() const { return (top + bottom) * 0.5f; }
};

std::vector<RowPieces> PiecesByRow(const std::vector<CSortCell>& candidates, uint32_t rows) {
  std::vector<RowPieces> byRow(rows);
  for (size_t i = 0; i < candidates.size(); ++i) {
    const CSortCell& cell = candidates[i];
    if (cell.row == 0 || cell.row > rows || cell.item == nullptr) continue;
    RowPieces& row = byRow[cell.row - 1];
    row.pieces.push_back(i);
    row.firstColumn = row.firstColumn || cell.column == 1;
    row.top = std::min(row.top, cell.item->box.y);
    row.bottom = std::max(row.bottom, cell.item->box.Bottom());
  }
  return byRow;
}

// Whether the row holds figures or other cells beside an empty first cell.
bool UnlabelledRecord(const RowPieces& row) { return row.pieces.size() >= 2 && !row.firstColumn; }

}  // namespace

GridSize AttachLabelsSpanningRows(std::vector<CSortCell>& candidates, GridSize size, CTable& table) {
  if (size.rows < 3) return size;
  const std::vector<RowPieces> rows = PiecesByRow(candidates, size.rows);
  bool moved = false;
  for (size_t r = 1; r + 1 < rows.size(); ++r) {
    if (rows[r].pieces.size() != 1 || !rows[r].firstColumn) continue;
    if (!UnlabelledRecord(rows[r - 1]) || !UnlabelledRecord(rows[r + 1])) continue;
    CSortCell& label = candidates[rows[r].pieces.front()];
    if (CarriesNumber(*label.item)) continue;
    const float height = label.item->box.height;
    const float above = rows[r - 1].Middle();
    const float below = rows[r + 1].Middle();
    const float middle = label.item->box.y + height * 0.5f;
    if (below - above > kFarthestRowsOfHeight * height ||
        std::fabs(middle - (above + below) * 0.5f) > kCentredOfHeight * height)
      continue;
    label.row = static_cast<uint32_t>(r);  // the row above, 1-based
    moved = true;
  }
  if (!moved) return size;
  const std::vector<size_t> noTargets(candidates.size(), kNoTargetPiece);
  return GatherPiecesIntoCells(candidates, noTargets, table, size);
}
