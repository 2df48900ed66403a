#pragma once
// Export B's join of wrapped cell text. The lines of one table cell whose
// text wraps onto several lines each come out of the row grouping as a row
// of their own; this pass finds the rows that only continue the cells of a
// neighbouring row and joins their lines into those cells, so that a cell
// of several lines stays one cell.
//
// A row is joined only when it plainly continues its neighbour:
//  - it holds no number and fewer pieces than the fullest row of the table
//    (it leaves a column empty);
//  - every piece lies right under (or over) one piece of a neighbouring
//    row and no other, in the same face and about the same size, with no
//    more space between the two than the spacing of lines within a cell,
//    and that piece is no number;
//  - the text of at least one piece had to wrap: its first word would not
//    have fitted at the end of the line above before the next column (so
//    rows of short entries set close together stay rows), or the line above
//    is itself a continuation; for a line of a left-aligned cell the next
//    column starts where the table's other rows show it, even where both
//    rows leave it empty;
//  - a piece in the table's first column (a row label) continues a label
//    only where it wrapped one way only, and never the label of a row of
//    numbers.
// In a table whose records stand apart by more than the spacing of lines
// (most rows that start with a label leave a wider gap above them), a line
// plainly closer to a row of more cells than its own than the records are
// to each other had to wrap from (or into) that row's cell, a row label
// beside its numbers and the table's last column too; there the line gap
// may also be somewhat wider than usual (fonts with generous leading).
// A line that ends open (after a comma, a dash, "&", "/", "(", "=", or on "and",
// "or", "to", "of") beside numbers, or over a row that fills fewer cells
// than its own (a record's last cell running on under it), wrapped as
// plainly: the line right below it finishes it, even where that line
// is a number ("2.12.2009 to" over "19.12.2009", an address over its post
// code) or the label of a row of numbers wrapped ("ABADIAN SHARIFABAD,"
// over "MANOOCHEHR"); a label that ends open under a whole label leads the
// record below it. So does a label that starts with a capital letter
// over the label of a record that starts with a small one ("Murder and
// nonnegligent" over "manslaughter", where a hanging indent is the only
// other sign). Prose, away from numbers, keeps to the room rule.
// A number right under a line of text of its own cell, in a row whose text
// plainly wrapped from the row above, is that cell's last line too (a phone
// number under "Mob.no.", the rest of a post code, the year of a date).
// Cells are usually top-aligned (the extra lines follow the row), but some
// tables align cells to the bottom (the extra lines lead a row of data). A
// row that could go either way goes to the nearer neighbour, and when both
// are as near, the way the table's one-way rows go, or up when there are
// none. Lines lead only a row that holds numbers. A row of several cells
// goes on with its neighbour only where each of its cells may: where one
// of its lines would plainly have fitted at the end of its partner's line
// (within the reach of the column's widest line), the row is a record of
// its own, unless vertical rules part the two rows' cells (a grid, whose
// cells may break their lines by hand).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_format.h"
#include "export/spreadsheet/table_rebuild/cell_model.h"
#include "export/spreadsheet/table_rebuild/page_rules.h"

// The rows and columns of a table being built.
struct GridSize {
  uint32_t rows = 0;
  uint32_t columns = 0;
};

// True when the piece reads as a quantity: digits with grouping marks,
// perhaps a sign, a currency sign, a percent sign or parentheses. Such a
// piece makes its row a row of its own.
bool CarriesNumber(const nsPDFData::CTextLine& line);

// Two lines of one cell: the lower one starts no further below the upper
// one's bottom than this share of the line height (lines set with ordinary
// leading leave up to about a third of it; rows of a table usually leave
// more).
inline constexpr float kCellLineGapInLineHeights = 0.35f;

// The gap from the upper line's bottom to the lower line's top when the two
// may be lines of one cell; a negative value is an overlap. Returns false
// when they overlap too much, differ in size or change between bold and
// regular or upright and italic where they meet (a bold heading over
// regular data), or stand further apart than `mostGap` line heights.
bool LinesOfOneCell(const nsPDFData::CTextLine& upper, const nsPDFData::CTextLine& lower,
                    float mostGap, float& gap);

// No target: the piece stays a cell of its own.
inline constexpr size_t kNoTargetPiece = static_cast<size_t>(-1);

// Gathers every piece whose `target` names another piece into the piece its
// chain of targets ends at (the chains must end): that piece gets a
// paragraph of all their lines, top-down (a gathered piece that is a cell of
// several lines already gives its lines; kept in the rebuilt tables),
// and keeps its row and column. The gathered pieces are removed, the rows
// and columns left without a piece are dropped with their boundaries and
// the rest renumbered in order; the pieces left keep their order. Returns
// the new size.
GridSize GatherPiecesIntoCells(std::vector<nsPDFData::CSortCell>& candidates,
                               const std::vector<size_t>& target, nsPDFData::CTable& table,
                               GridSize size);

// Joins continuation rows into the cells they continue, once the pieces
// have their rows (numbered top-down) and columns and the table its
// boundaries; the columns are found from every piece as before, so the
// join changes no other cell's column. Each receiving piece gets a
// paragraph of its lines (kept in the rebuilt tables) spanning all of
// them; the joined pieces are removed, the rows and columns left without a
// piece are dropped with their boundaries, the rest renumbered in order.
// Returns the new size.
GridSize JoinContinuationRows(std::vector<nsPDFData::CSortCell>& candidates, GridSize size,
                              nsPDFData::CTable& table, const PageRules* rules = nullptr);
