#pragma once
// A table's header read from the page's rules in export B. Text alone
// cannot tell the lines of one header cell set to the bottom of a tall
// header ("Under 18 / years", "American / Indian/Alaskan / Native") from a
// group heading centred over its sub-headings: both are short lines over
// others. Where the page rules its header, the rules tell:
//  - the lines of a header cell lie between the same two rules, one over
//    the next, each over no other piece: they are joined into one cell,
//    and every cell between two rules comes into the row of the lowest of
//    them, so that the header reads as one row of headings (a heading
//    centred in a taller cell, "Offense charged", stands beside the
//    others);
//  - a group heading stands over a rule of its own (a spanner rule, or one
//    closed by vertical rules on either side of the heading): it heads the
//    columns of the pieces under that rule, and spans them from the first.
// Only a band between two rules holding no figure among its lines is read
// so (a figure that closes a parenthesis the line above opened, "(No. of
// adults:" over "2011-12)", ends that line's heading), only where a row of
// several pieces follows its lower rule, and not where every row of the
// band holds the same pieces side by side without vertical rules between
// them (rows of a body). Without rules nothing changes.
#include <cstdint>
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_model.h"
#include "export/spreadsheet/table_rebuild/page_rules.h"
#include "export/spreadsheet/table_rebuild/row_continuation.h"

// Joins the lines of each ruled header cell into one cell and brings the
// cells of a header band into one row (candidates with their final rows,
// numbered top-down, and columns). Returns the new size.
GridSize JoinRuledHeaderCells(std::vector<nsPDFData::CSortCell>& candidates, GridSize size,
                              const PageRules& rules, nsPDFData::CTable& table);

// Spreads each heading that stands over a rule of its own over the columns
// of the pieces under that rule: sets its column to the first and its
// lastColumn to the last. Returns how many headings were spread.
uint32_t SpreadHeadingsOverTheirRules(std::vector<nsPDFData::CSortCell>& candidates,
                                      GridSize size, const PageRules& rules);
