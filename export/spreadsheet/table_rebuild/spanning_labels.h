#pragma once
// Export B's row labels that span rows. A label centred beside the rows it
// names (a region's name beside its years, a cell merged over them) lies
// between those rows' lines, so the row grouping gives it a row of its own
// between two rows of figures that have no label. It belongs to the rows
// it spans: it joins the first of the two, where a spreadsheet keeps a
// merged cell's value.
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_model.h"
#include "export/spreadsheet/table_rebuild/row_continuation.h"

// Moves each label into the row above it where the label is alone in its
// row, in the table's first column and no number; the rows above and below
// both hold two pieces or more and none in the first column; the label's
// middle lies within a fifth of its height of the middle between those
// two rows' lines, which stand at most three label heights apart (a label
// in a row of its own stands a whole row from each). The rows left without
// a piece are dropped with their boundaries and the rest renumbered.
// Returns the new size.
GridSize AttachLabelsSpanningRows(std::vector<nsPDFData::CSortCell>& candidates, GridSize size,
                                  nsPDFData::CTable& table);
