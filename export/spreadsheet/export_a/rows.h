#pragma once
// One page of the analysed page model as worksheet rows of export A. Every
// table found from ruling lines (CLogicTable) becomes a block of rows at the
// sheet's current row, one cell element per grid position, with merged
// ranges, borders, fills and wrapping; every other text line becomes a row
// with one cell in column A, unless the file asks for table areas only; an
// empty spacer row of 13 points follows each table and each group of lines.
// The text of every cell is one shared-string item of rich-text runs.
//
// A page's text objects are blocks; a block's children are items
// (paragraphs); an item's children are text lines or tables. A table cell's
// content is an item whose children are the cell's lines.
#include <string>
#include <vector>

#include "export/spreadsheet/export_a/sheet.h"
#include "model/page_model.h"

// The height of the empty row after each table and each group of lines.
inline constexpr float kSpacerRowHeight = 13.0f;
// Added to the distance between two row boundaries of a table.
inline constexpr float kTableRowExtraHeight = 5.0f;

// The rows of each item of a block, in order. A table or a line that stands
// in the block by itself counts as an item holding only it.
void BlockRowsA(CXlsxBorderExport& writer, const nsPDFData::CTextLine& block);

// The rows of one piece of a page (page_blocks.h): a block, or a paragraph,
// table or line the layout left outside one.
void PageBlockRowsA(CXlsxBorderExport& writer, const nsPDFData::CTextLine& object);

// The rows of one item: each table's rows and a spacer row after it; each
// other line a text row (with text rows on), and after the lines a spacer
// row when the item held no table.
void LineRowsA(CXlsxBorderExport& writer, const nsPDFData::CTextLine& item);

// A table cell's lines (CellTextLines of its content) and the measure of
// each of their words, line by line in each line's order of words: sizing
// the cell's column and row reads the measures its runs took.
struct CellTextA {
  std::vector<const nsPDFData::CTextLine*> lines;
  std::vector<MeasuredSize> wordSizes;
};

// The rich text of a table cell's lines (`cell.lines`, CellTextLines of its
// content): the runs of each line, every line but the last ending in a line
// break when `lineBreak` is set. Sets `fontNumber` to the font of the first
// line's first word (left as it is when there is none), adds the text's
// width to the writer's text width and keeps each word's measure in
// `cell.wordSizes`. `leftEdge` is the cell's left boundary. The runs
// (UTF-8) are appended to `text`.
void CellContentRunsA(std::string& text, CXlsxBorderExport& writer, CellTextA& cell,
                      float leftEdge, bool lineBreak, int& fontNumber);

// The rows of one table, placed from the sheet's next row on. A table
// without a row or a column gives nothing. A cell outside the grid is left
// out; a merged cell whose range meets a position another cell took already
// is written as a cell of its own first position only (left out when that
// is taken too), so that no two merged ranges overlap.
void TableRowsA(CXlsxBorderExport& writer, const nsPDFData::CLogicTable& table);

// The runs of one line, its words in reading order (a line of Arabic or
// Hebrew from right to left). Records a one-word number (when the line is alone in
// its item, or not nested) in the writer's numeric-cell lists, registers the
// first word's font in `fontNumber` when `registerFont` is set, measures the
// words (the text row's height when not nested, the cell's text width when
// nested) and takes the first hyperlink for the current cell. The runs
// (UTF-8) are appended to `runs`. Unless null, `wordSizes` receives each
// word's measure, in the line's order of words.
void AppendLineRunsA(std::string& runs, CXlsxBorderExport& writer,
                     const nsPDFData::CTextLine& line, bool nested, bool aloneInItem,
                     bool registerFont, float leftEdge, bool lineBreak, int& fontNumber,
                     MeasuredSize* wordSizes);

// The widest width per column position across the tables of a sheet: the
// table's column widths (boundary differences) widen the positions they
// cover, and positions beyond the list are appended.
void UpdateColumnWidthsA(std::vector<float>& columnWidths,
                         const std::vector<float>& columnBoundaries);

// The number text recorded for a shared-string number, or null; and its
// index in the writer's numeric-cell texts, or -1.
const std::u16string* FindNumericCellA(const CXlsxBorderExport& writer, int32_t stringNumber);
int32_t NumericCellIndexA(const CXlsxBorderExport& writer, int32_t stringNumber);
