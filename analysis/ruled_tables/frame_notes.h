#pragma once
// A frame drawn around a table and the notes under it: the frame's sides
// run on past the table's last rule down to a box that holds the table's
// notes ("(1) ...", "* ...", "Source: ..."), so the grid makes the notes
// one wide cell of its last row. The table is what the rules and its text
// divide into rows and columns; the notes are the page's text under it.
#include <optional>

#include "analysis/grid/text_copies.h"
#include "model/page_model.h"
#include "model/table_region.h"

// The top of the table's last row when that row is one cell spanning every
// column of a grid of three rows and two columns or more, whose top line
// starts with a note mark ("(1)", "1)", "*", "†", "Note", "Source", their
// forms with a colon) and whose other rows are no single cell alike; none
// otherwise. `blocks` are the area's text; those whose words are read are
// made to read as their copies would (ReadAsCopy).
std::optional<float> NotesRowTop(const nsPDFData::CLogicTable& table, AreaBlocks& blocks);

// Ends the region at `bottom`: its rectangle, its horizontal grid lines
// (those lower go, the one at `bottom` becomes its bottom border) and its
// vertical grid lines (cut short at `bottom`). False, with the region
// unchanged, when no horizontal grid line lies at `bottom`.
bool EndRegionAt(TableRegion& region, float bottom);
