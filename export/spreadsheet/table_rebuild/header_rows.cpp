/*
 * Indexes the candidates by row once, then answers what header-joining passes ask: whether a piece
 * is a heading, whether a row holds data or only headings, and which single piece of a row a box
 * overlaps. A pass fills target_ and calls Apply, which hands candidates and targets to
 * GatherPiecesIntoCells.
 */
#include "export/spreadsheet/table_rebuild/header_rows.h"

#include <algorithm>

#include "export/spreadsheet/table_rebuild/box_geometry.h"

using nsPDFData::CSortCell;
using nsPDFData::CTable;

namespace {

// A header's last row holds at least this many headings.
constexpr size_t kFewestHeaderRowHeadings = 3;

}  // namespace

HeaderRows::HeaderRows(std::vector<CSortCell>& candidates, GridSize size)
    : candidates_(candidates), byRow_(size.rows + 1), target_(candidates.size(), kNoTargetPiece) {
  for (size_t i = 0; i < candidates.size(); ++i) {
    const uint32_t row = candidates[i].row;
    // Rows outside 1..size.rows and pieces without an item stay out of byRow_, so every index
    // there names a candidate with a line.
    if (row >= 1 && row <= size.rows && candidates[i].item != nullptr) byRow_[row].push_back(i);
  }
}

GridSize HeaderRows::Apply(CTable& table, GridSize size) {
  return GatherPiecesIntoCells(candidates_, target_, table, size);
}

bool HeaderRows::Heading(size_t i) const {
  return Line(i).children.empty() && !CarriesNumber(Line(i));
}

bool HeaderRows::HoldsData(uint32_t row) const {
  const std::vector<size_t>& members = byRow_[row];
  return members.size() >= 2 &&
         std::any_of(members.begin(), members.end(), [&](size_t i) { return CarriesNumber(Line(i)); });
}

bool HeaderRows::AllHeadings(uint32_t row) const {
  const std::vector<size_t>& members = byRow_[row];
  return members.size() >= kFewestHeaderRowHeadings &&
         std::all_of(members.begin(), members.end(), [&](size_t i) { return Heading(i); });
}

size_t HeaderRows::OnlyPieceOverlapping(const FloatRect& box, uint32_t row) const {
  size_t found = kNoTargetPiece;
  for (size_t j : byRow_[row]) {
    if (!OverlapHorizontally(box, Box(j))) continue;
    // A second overlapping piece makes the answer ambiguous, so the search stops at once.
    if (found != kNoTargetPiece) return kNoTargetPiece;
    found = j;
  }
  return found;
}
