#pragma once
// Column refinements of export B's table engine. Export B rebuilds one
// table from everything on a page, so titles cut in two, key-value blocks,
// footers and prose take part in the column building beside the table
// itself. These passes keep such lines from moving the table's columns:
//
// - only a candidate of a table row (not of a key-value block), which does
//   not cross the columns of the other rows, widens a column's reach;
// - a column made only of lines outside the table rows is folded into a
//   neighbour, so it leaves no empty column across the table;
// - two neighbouring columns that never share a row and lie against each
//   other (a centred header over right-aligned figures), or of which one
//   holds only a heading above the other's members, nearer them than the
//   column on its other side, become one;
// - a piece that runs out of its column into the gutter of a column its
//   row leaves free (two headers set a few blanks apart) is cut in two.
#include <cstdint>
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_model.h"

// For each candidate (in the given order): true when taking it may widen a
// column's reach. That is a candidate that shares its row, whose row holds
// at least as many candidates as a table row needs (three, or the most any
// row holds when no row holds three) and is no row of a key-value block
// (two or more of its pieces end in a colon: "Fecha: 28/11/2012  Hora:
// 20:12"; its keys and values stand where the text runs, not in the
// table's columns), and which does not lie across two candidates in at
// least as many other rows as it lies under one.
// `tableRows` comes from TableRows.
std::vector<uint8_t> CandidatesThatMayWidenColumns(
    const std::vector<nsPDFData::CSortCell>& candidates, uint32_t rowCount,
    const std::vector<uint8_t>& tableRows);

// For each row (index 0 unused): true when the row holds at least as many
// candidates as a table row needs.
std::vector<uint8_t> TableRows(const std::vector<nsPDFData::CSortCell>& candidates,
                               uint32_t rowCount);

// Folds every column none of whose members lies in a table row into the
// next column (a member whose row is taken there pushes that member one
// column further, when that one is free) or else into the previous column
// when all its rows are free there. Renumbers the columns, keeps the
// table's column boundaries in step and returns the new column count.
uint32_t FoldColumnsOutsideTableRows(std::vector<nsPDFData::CSortCell>& candidates,
                                     uint32_t rowCount, uint32_t columnCount,
                                     const std::vector<uint8_t>& tableRows,
                                     nsPDFData::CTable& table);

// Joins each column to the next one when no row has a member in both, their
// spans overlap or lie less than a line height apart, and no other
// candidate lies in the gap between them; or when one of them holds a
// heading of at most three lines above every member of the other (save a
// line above the heading outside the table rows: a group heading over
// several columns) and lies nearer it than the column on its other side (a
// heading centred over a wide column of figures set to its right). A
// column's span is measured over its members in table rows, so a caption
// across the page that joined the first column does not stretch it. Renumbers the columns, keeps the
// column boundaries in step and returns the new column count.
uint32_t JoinColumnsWithoutSharedRows(std::vector<nsPDFData::CSortCell>& candidates,
                                      uint32_t rowCount, uint32_t columnCount,
                                      nsPDFData::CTable& table);

// Cuts each piece of a table row that runs out of its column towards the
// next column, where its row leaves that next column free: two headers set
// two or three blanks apart ("State  Zip", "PHONE NUMBER   EXPIRES"), too
// close for a cut while the line was read. The cut falls at the first gap
// of at least two blanks after which the words start past every other
// member of the column in the table rows; the piece must start inside that
// reach and end before the column after the next begins, and the next
// column must hold members in at least three table rows. The words after
// the cut become a candidate of their own in the next column, appended to
// the list. Returns the number of cuts.
uint32_t CutPiecesRunningIntoAFreeColumn(std::vector<nsPDFData::CSortCell>& candidates,
                                         uint32_t rowCount, uint32_t columnCount);
