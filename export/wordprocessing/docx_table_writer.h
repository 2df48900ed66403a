#pragma once
// The WordprocessingML table writer of both DOCX writers (and the model the
// presentation writer's tables follow): turns a table of the page model
// (CLogicTable) into one w:tbl element.
//
// Calling order for one table: construct with the grid's row and column
// counts; AddCell for every cell in the table's cell order, with the cell's
// content markup from the caller's cell content writer; WriteTable. Or let
// WriteDocxTable do all three.
//
// The table is laid out on the table's own grid in twentieths of a point:
// fixed layout, no cell margins, one gridCol per grid column, rows of exact
// height, cells spanning columns by gridSpan and rows by vMerge (the content
// in the first row, an empty paragraph in the others), the cell's four
// borders and its fill. The result has no line feeds or tabs of its own;
// only the cell contents carry line breaks.
//
// Damaged tables never give a broken document: a cell outside the grid is
// skipped; a row with cells but none starting in the first column still
// gets its row properties; a grid position no cell covers gets an empty
// cell, so that the cells after it keep their columns; every cell ends with
// a paragraph; negative widths and heights are written as 0; border widths
// stay within 0 to 96 eighths of a point. A table without rows, columns or
// cells gives no markup at all (a w:tbl without w:tr is rejected by
// readers).
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "model/page_model.h"

// Called with the markup a table is appended to after each of its rows, so
// that a writer may hand on what is complete before the table ends.
using DocxRowWritten = std::function<void(std::u16string&)>;

class CDocxTableWriter {
 public:
  // A table of `rows` by `columns` grid cells (negative counts are 0).
  CDocxTableWriter(int rows, int columns);

  // Records one cell at the grid rows and columns it covers, with `content`
  // as its first row's content. Cells are replaced, never appended to, when
  // a later cell starts at the same grid position.
  void AddCell(const LogicTableCell& cell, std::u16string_view content,
               std::span<const float> columnBoundaries, std::span<const float> rowBoundaries);

  // The whole w:tbl element. The table is indented by its first column
  // boundary less `leftOffset` (the page's table indent offset) unless
  // `omitIndent`, as inside a text box.
  std::u16string WriteTable(bool omitIndent, std::span<const float> columnBoundaries,
                            float leftOffset = 0) const;
  // The same element appended to `out`; `rowWritten`, when given, is
  // called with `out` after each row's end.
  void AppendTable(std::u16string& out, bool omitIndent, std::span<const float> columnBoundaries,
                   float leftOffset = 0, const DocxRowWritten& rowWritten = {}) const;

 private:
  struct StoredCell {
    std::u16string markup;  // the w:tc element
    int span = 1;           // grid columns it covers
  };

  void AppendRowCells(std::u16string& out, int row, std::span<const float> columnBoundaries) const;

  int rows_;
  int columns_;
  // Keyed by (row - 1) * columns + (column - 1); only positions a cell
  // starts at hold an entry, so a huge grid with few cells costs little.
  std::map<long long, StoredCell> cells_;
  // The height in points of every row some cell covers, by 1-based grid row.
  std::map<int, float> rowHeights_;
};

// The cell's content markup for the table writer.
using DocxCellContentWriter = std::function<std::u16string(const LogicTableCell&)>;
// The same content appended to the markup given, so that it goes straight
// into the table instead of being composed apart and copied in.
using DocxCellContentAppender = std::function<void(std::u16string&, const LogicTableCell&)>;

// Writes `table` through a CDocxTableWriter: every cell's content from
// `content`, in the table's cell order; `content` is asked only for cells
// inside the grid the boundaries describe, so it may read their boundaries.
// Empty when the table has no rows, columns or cells.
std::u16string WriteDocxTable(const nsPDFData::CLogicTable& table,
                              const DocxCellContentWriter& content, bool omitIndent,
                              float leftOffset);
// The same table appended to `out`, as a page's body is written, with
// `rowWritten` (when given) called after each row.
void AppendDocxTable(std::u16string& out, const nsPDFData::CLogicTable& table,
                     const DocxCellContentWriter& content, bool omitIndent, float leftOffset,
                     const DocxRowWritten& rowWritten = {});
// The same, with each cell's content appended by `content` where it goes.
void AppendDocxTable(std::u16string& out, const nsPDFData::CLogicTable& table,
                     const DocxCellContentAppender& content, bool omitIndent, float leftOffset,
                     const DocxRowWritten& rowWritten = {});

// The paragraph a cell or text box content ends with when it has none of
// its own: <w:p><w:pPr/></w:p>.
inline constexpr std::u16string_view kEmptyDocxParagraph = u"<w:p><w:pPr/></w:p>";

// `content`, followed by an empty paragraph unless it already ends with one:
// WordprocessingML wants every cell and text box to end with a paragraph.
std::u16string EndWithParagraph(std::u16string content);
// Whether `content` ends with a paragraph (blanks and line ends after it
// aside).
bool EndsWithParagraph(std::u16string_view content);
