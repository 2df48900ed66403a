#pragma once
// The text of export B's worksheet parts, in UTF-8, indented with line
// feeds and tabs: the head of a sheet (dimension, view, default row height,
// column widths), its rows and cells, its tail, the sheet of a table
// without cells, and the relationships every sheet has (the template's
// printer settings). The sheets themselves are written as their tables
// come (sheet_stream.h).
//
// An own cell's element appends its shared-string entry to the record and
// takes the style of its format and text look from the record's style
// list, so that shared-string indexes and style numbers run on across all
// sheets of a workbook.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/spreadsheet/export_b/state.h"
#include "export/spreadsheet/table_rebuild/cell_format.h"

// Row heights in points: the tallest content of a row, from 13.5 to 27; a
// row without cells (a separator) is 13.5. A cell of several lines wraps
// within its column (its style sets the text to wrap) and is left out here:
// its row grows, past 27 up to a workbook's 409, to the lines its text takes
// in the column's final width (WrappedRowHeightB), so that the whole text
// shows.
inline constexpr float kMinRowHeightB = 13.5f;
float RowHeightB(const nsPDFData::CTable& table, const std::vector<nsPDFData::CExcelCell*>& row);

// The text of a wrapped cell as a reader lays it out, kept until its
// column's width is known: each word's width in points at the size the
// reader shows it, the blanks the cell's entry writes before it (their
// width; none between the halves of a word broken with a hyphen; blanks
// that start a line count in the word's width), and the line feeds before
// it (0:
// it goes on after the blank; n: it starts a line after n - 1 empty ones,
// after n for the cell's first word); and the height of one line.
struct WrappedWordB {
  float blank = 0;
  float width = 0;
  int lineFeedsBefore = 0;
};
struct WrappedTextB {
  size_t column = 0;  // within its row
  float lineHeight = 0;
  std::vector<WrappedWordB> words;
};

// The wrapped cells of a row (those RowHeightB leaves out), in column
// order.
std::vector<WrappedTextB> WrappedTextsB(const nsPDFData::CTable& table,
                                        const std::vector<nsPDFData::CExcelCell*>& row);

// The height of a row of height `rowHeight` (RowHeightB) holding the
// wrapped text in a column of `columnWidth` character units (ColumnWidthB):
// its words laid out line by line as a reader wraps them there, within a
// workbook's 409 points.
float WrappedRowHeightB(float rowHeight, const WrappedTextB& text, float columnWidth);

// The width of a column in character units from its widest content in
// points: / 7, at least 8.38; inner columns at most 25.14, the last one 1.2
// times wider (at most 255).
float ColumnWidthB(float widestPoints, bool lastColumn);

// How many columns right of `column` (up to `end`, exclusive) the text of
// the cell at `column` of `row` runs on over in a reader: a text of one
// line set at the start of its own single column (not a number, which a
// reader shows as "###" rather than let run on; not wrapped) runs over the
// empty positions after it, up to the first that holds a cell or is a
// filler. 0 for every other position.
size_t RunOnColumnsB(const nsPDFData::CTable& table,
                     const std::vector<nsPDFData::CExcelCell*>& row, size_t column, size_t end);

// A text that runs on from column `first` over the empty positions up to
// column `last` of its row, `width` points wide.
struct RunOnTextB {
  size_t first = 0;
  size_t last = 0;
  float width = 0;
};

// Widens the column each text runs on from (its widest content in
// `widest`, as ColumnWidthB takes it) as far as the columns it runs over,
// at the widths their own content gives them, leave it short of the text's
// width. A title set beside empty cells thus takes the width of the
// columns it runs over instead of widening its own column to its length.
void FitRunOnTextsB(std::vector<float>& widest, std::span<const RunOnTextB> texts);

// The widest content, in the points ColumnWidthB takes, of a column in
// which every word of the wrapped text fits on a line as the reader shows
// it, so that the reader never breaks a word (a date, a figure) inside.
float WordFitWidestB(const WrappedTextB& text);

// Everything before the first row of sheet `sheet` of `columnCount`
// columns (at least 1) and `rowCount` rows: the declaration, the start of
// the worksheet, the dimension, the view (selected only on sheet 1), the
// default row height, one width per column from the widest content of each
// (`widest`, in points; a column beyond it counts as empty), and the start
// of the sheet data.
std::string SheetHeadB(int sheet, size_t columnCount, size_t rowCount,
                       std::span<const float> widest);

// The start tag of row `row` (1-based) of a sheet of `columnCount` columns.
void AppendRowStartB(std::string& out, size_t row, size_t columnCount, float height);
// The end tag of a row.
void AppendRowEndB(std::string& out);

// The element of grid position `entry` of `table` at `reference` (column
// letters and row number): an own cell (its shared string and style taken
// from the record, see the header's note), or an empty position (style 1)
// or a filler (style 0). For an own cell, `contentWidth` gets its content's
// width: its width on the page, or for a cell of one line the width its
// words take as the reader shows them where that is wider, so that the
// reader neither cuts a text nor shows a number as "###"; it is left as it
// is otherwise. A cell whose content is one word
// that passes IsNumberText is a number cell, and the word's text is left in
// its normal form (its style has no look: the workbook's default font);
// every other own cell is a text cell. Multi-line cells
// measure their lines from the content's own position.
void AppendPositionB(std::string& out, const nsPDFData::CTable& table,
                     const nsPDFData::CExcelCell* entry, std::string_view reference,
                     CStructureTableExport& record, float& contentWidth);
// The element of a filler position (style 0) at `reference`.
void AppendFillerB(std::string& out, std::string_view reference);

// Positions of one row written as one merged cell: columns `first` to
// `last` (0-based, first < last) of row `row` (1-based).
struct MergedRunB {
  size_t row = 0;
  size_t first = 0;
  size_t last = 0;
};

// Everything after the last row: the end of the sheet data, the merged
// cells (a cell spread over the columns it heads), the phonetic properties,
// margins, page setup and the end of the worksheet.
std::string SheetTailB(std::span<const MergedRunB> merged = {});

// A whole sheet without cells.
std::string SheetWithoutCellsB();

// The relationships part every sheet has.
const std::string& SheetRelationshipsB();
