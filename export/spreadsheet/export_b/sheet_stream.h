#pragma once
// The worksheets of export B, written as their tables come, so that a long
// document never has to be held in memory. Each table's rows are turned
// into cell elements at once (every own cell's shared string and style
// taken then, in the order the cells are written) and kept (RowSpool) with
// what the sheet's head needs: the row heights, each column's widest
// content and the column count; the text of wrapped cells is kept as the
// widths of its words, and their rows' heights are set once the columns'
// widths are. Once the sheet is complete its part is
// written: head, rows (each completed with filler positions up to the
// sheet's width), tail; then its relationships.
//
// Tables are stacked as one-sheet mode stacks the pages' tables: in order,
// a separator row of filler positions between a table and the rows before
// it, as wide as the widest table, positions right of a narrower table
// being fillers. A sheet with no cell at all is written as an empty sheet.
// A cell that spans several columns is written merged across them.
// A column that holds wrapped text is at least as wide as the text's
// widest word as the reader shows it, so that no word is broken inside.
// A text of one line set beside empty positions of its row runs on over
// them as the reader shows it; its own column is widened only as far as
// those columns leave it short (a title does not make its column as wide
// as itself).
//
// A sheet holds at most as many rows and columns as spreadsheet programs
// accept (SheetLimitsB: 1,048,576 and 16,384). A table whose rows would
// pass the limit starts a following sheet (without a separator), and a
// table longer than a whole sheet goes on from sheet to sheet; columns
// beyond the limit go on a following sheet of their own, beside the same
// rows (the first 16,384 columns on one sheet, the next on the next, and so
// on). Nothing is cut.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "export/spreadsheet/export_b/state.h"
#include "export/spreadsheet/export_b/worksheet.h"
#include "export/spreadsheet/table_rebuild/cell_format.h"
#include "export/spreadsheet/workbook/row_spool.h"

// Why a sheet was begun.
enum class SheetStartB {
  First,        // the stream's first sheet
  MoreRows,     // the rows that did not fit on the sheet before
  MoreColumns,  // the columns of the same rows beyond the sheet before
};

class SheetStreamB {
 public:
  // Sheets are numbered from `firstSheet` on and hold at most the record's
  // sheet limits; their rows are kept in the record's work folder (in
  // memory without one).
  SheetStreamB(CStructureTableExport& record, int firstSheet);
  SheetStreamB(const SheetStreamB&) = delete;
  SheetStreamB& operator=(const SheetStreamB&) = delete;

  // Stacks the table under what came before, writing the sheets that its
  // rows fill up. False when a part could not be written (the record has
  // no package folder, the disk is full); the stream then takes nothing
  // more.
  bool Add(const nsPDFData::CTable& table);

  // Writes the sheets still open (an empty sheet when nothing was written
  // at all). False when a part could not be written now or before.
  bool Close();

  // How each sheet written so far began; sheet firstSheet + i is the i-th.
  const std::vector<SheetStartB>& WrittenSheets() const { return written_; }

 private:
  void EnsureColumns(size_t columns);
  std::string_view ColumnLetters(size_t index);
  void AppendRow(const nsPDFData::CTable* table, const std::vector<nsPDFData::CExcelCell*>* row,
                 size_t width);
  bool WriteSheets();
  bool WriteSheet(int sheet, size_t band);

  CStructureTableExport& record_;
  int nextSheet_;
  SheetLimitsB limits_;
  // The rows of the open sheets, one spool per band of limits_.columns
  // columns; every spool holds every row.
  std::vector<std::unique_ptr<RowSpool>> bands_;
  std::vector<std::string> bandTexts_;  // the row being built, per band
  std::vector<float> heights_;          // per row, wrapped cells left out
  // The wrapped cells, in row order, and their words one after the other
  // (the words of a cell follow those of the cell before). In one-sheet
  // mode they grow with the document, so they are kept in pieces that never
  // move (no copy of the whole while it grows) and without a list of their
  // own per cell.
  struct WrappedCell {
    size_t row;     // 0-based
    size_t column;  // within its row
    float lineHeight;
    uint32_t words;
  };
  std::deque<WrappedCell> wrapped_;
  std::deque<WrappedWordB> wrappedWords_;
  std::vector<std::vector<MergedRunB>> merged_;  // per band, in band columns
  std::vector<std::vector<RunOnTextB>> runOns_;  // per band, in band columns
  std::vector<float> widest_;           // per column, in points
  std::vector<std::string> letters_;    // column letters, as met
  size_t columns_ = 0;
  size_t cells_ = 0;
  std::vector<SheetStartB> written_;
  bool closed_ = false;
  bool failed_ = false;
};

// Writes one table as sheet `sheet` and, beyond a sheet's limits, the sheets
// after it. Returns how many sheets were written; 0 when a part could not
// be written or the record has no package folder.
int WriteSheetXmlB(int sheet, const nsPDFData::CTable& table, CStructureTableExport& record);
