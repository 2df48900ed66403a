#pragma once
// What the passes that join a header's lines read of a table's pieces: the
// pieces of each row, which of them are headings, the row of data a header
// stands over, and which single piece of a row lies over a box. A pass
// decides which piece goes on in which (`target_`) and gathers them with
// Apply.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_model.h"
#include "export/spreadsheet/table_rebuild/row_continuation.h"

class HeaderRows {
 protected:
  // Candidates with their rows (numbered top-down from 1) and columns.
  HeaderRows(std::vector<nsPDFData::CSortCell>& candidates, GridSize size);

 public:
  // Gathers each piece into the piece its target names, as
  // GatherPiecesIntoCells does. Returns the new size.
  GridSize Apply(nsPDFData::CTable& table, GridSize size);

 protected:
  const nsPDFData::CTextLine& Line(size_t i) const { return *candidates_[i].item; }
  const FloatRect& Box(size_t i) const { return candidates_[i].item->box; }

  // A piece that holds paragraphs of its own is a cell of several lines
  // already; a quantity is data.
  bool Heading(size_t i) const;

  // A row of data: two or more pieces, one of them a quantity.
  bool HoldsData(uint32_t row) const;

  // A row a header may end with: three or more pieces, every one a heading.
  bool AllHeadings(uint32_t row) const;

  // The one piece of `row` the box overlaps; kNoTargetPiece for none or
  // several.
  size_t OnlyPieceOverlapping(const FloatRect& box, uint32_t row) const;

  std::vector<nsPDFData::CSortCell>& candidates_;
  std::vector<std::vector<size_t>> byRow_;  // the candidates of each row (index 0 unused)
  std::vector<size_t> target_;              // the piece each one goes on in
};
