#pragma once
// Headings that span several columns in export B. A group heading ("Male"
// over "Under 18 | 18 years | Total"), a scenario heading over a whole
// table or a title centred over it is set in the middle of the columns it
// heads, so the column rule puts it in whichever middle column its left
// edge falls in. This pass finds such headings and spreads each over the
// columns it heads: the heading moves to the first of them and spans to
// the last, so that it is written once, merged across them, where a reader
// of the page looks for it.
//
// A heading spans columns [first, last] when
//  - it holds text (not only figures or marks);
//  - its row holds no figure (a piece whose words are all numbers): a row
//    of figures is data;
//  - its row leaves every other column of the span free, and each of them
//    lies nearer the heading than any other piece of its row (two group
//    headings share out the columns between them);
//  - the columns are those of the table rows right under it (the first few
//    table rows below its row), at least two of them hold members there,
//    and the heading covers no column outside the span;
//  - its centre lies at the centre of the span, within about half a line
//    height, or it starts at the span's first column and runs into its last.
// Of the spans that qualify, the widest is taken.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_model.h"

// True when the candidate goes on from the nearest piece above it in its
// column: a piece of text that ends less than a line height above it and
// starts where it starts (the next line of a wrapped cell, of a note), and
// ends before the next column's piece in that piece's row starts.
// `byRow` lists the candidates of each row (index 0 unused).
bool ContinuesThePieceAbove(const std::vector<nsPDFData::CSortCell>& candidates,
                            const std::vector<std::vector<size_t>>& byRow,
                            const nsPDFData::CSortCell& candidate);

// Spreads the headings among `candidates` (with their final rows and
// columns, rows numbered top-down) over the columns they head: sets their
// column to the span's first and their lastColumn to its last. Returns how
// many headings were spread.
uint32_t SpreadHeadingsOverTheirColumns(std::vector<nsPDFData::CSortCell>& candidates,
                                        uint32_t rowCount, uint32_t columnCount);
