#pragma once
// DrawingML tables of the PPTX writer: a table of the page model becomes
// one a:tbl element with a fixed table style, one grid column per table
// column, one row per table row at its height and one a:tc per grid
// position. A cell covering several positions is written on each: its
// first position carries the span and the content, the others the merge
// marks and an empty paragraph; every position carries the cell's zero
// margins, four border lines and fill. No white space stands between the
// elements.
//
// Damaged tables never give a broken slide: a cell outside the grid is left
// out; when two cells claim one position the one placed first keeps it;
// every row of the grid is written at the height of its boundaries, and a
// position no cell covers holds an empty cell, so that every row has as
// many cells as the grid has columns. An empty position's paragraph is
// sized to fit its row, which would otherwise grow to a default line.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"

namespace pptx {

// Every Write function appends its markup (UTF-8) to `out`.
class PptxTableBuffer {
 public:
  // A grid of one row per pair of neighbouring row boundaries (top to
  // bottom) by `columns` positions (a negative count is 0).
  PptxTableBuffer(std::span<const float> rowBoundaries, int columns);

  // Where the paragraphs of the cell placed next are written: appended here
  // before PlaceCell, they are kept in place rather than copied. The
  // reference holds until the next call.
  std::string& CellContent();

  // Places the cell on every grid position it covers that is still free,
  // with the paragraphs appended to CellContent() since the last placing
  // as its content at its first position; they are dropped when that
  // position was taken. A cell whose rows or columns lie outside the grid
  // is not placed.
  void PlaceCell(const LogicTableCell& cell);

  // The a:tbl element in three steps, so that the caller may hand on what
  // is written between rows: its start with the grid, grid columns taking
  // their widths from `columnBoundaries`; the a:tr of 1-based `row`; its
  // end.
  void WriteTableStart(std::string& out, std::span<const float> columnBoundaries) const;
  void WriteRow(std::string& out, int row);
  static void WriteTableEnd(std::string& out);

  int rows() const { return static_cast<int>(rowHeights_.size()); }
  int columns() const { return columns_; }

 private:
  // A cell as placed: its grid area, lines and fill, and where its
  // paragraphs lie in contents_: the chunk, the start and the length (none
  // when its first position was taken).
  struct PlacedCell {
    int rowStart = 0;
    int rowEnd = 0;
    int columnStart = 0;
    int columnEnd = 0;
    CellBorders borders;
    RgbaColour fill;
    std::size_t contentChunk = 0;
    std::size_t contentStart = 0;
    std::size_t contentLength = 0;
  };

  // The height of 1-based `row`.
  float RowHeight(int row) const;
  // The index of the position (1-based row and column) in placedAt_.
  std::size_t PositionIndex(int row, int column) const;
  // The a:tc of `cell` at 1-based (row, column); `emptyParagraph` fills a
  // position without the cell's paragraphs.
  void WritePlacedPosition(std::string& out, const PlacedCell& cell, int row, int column,
                           std::string_view emptyParagraph) const;

  std::vector<float> rowHeights_;
  int columns_;
  std::vector<PlacedCell> cells_;
  // For each grid position (row-major), the index in cells_ of the cell
  // that claimed it, or kFree.
  std::vector<int> placedAt_;
  static constexpr int kFree = -1;
  // The paragraphs of every placed cell, one after another in chunks of
  // about kChunkBytes, so that a large table's text is never held twice
  // while one long buffer grows; those of the cell being written start at
  // placedEnd_ of the last chunk. A cell's paragraphs lie in one chunk.
  std::vector<std::string> contents_;
  std::size_t placedEnd_ = 0;
  static constexpr std::size_t kChunkBytes = std::size_t{1} << 16;
  // The empty paragraph of the row being written.
  std::string emptyParagraph_;
};

// The inner markup of one a:tc: the text body holding the paragraphs, then
// the properties: zero margins, the left, right, top and bottom lines, the
// fill.
void WriteCellBody(std::string& out, std::string_view paragraphs, const CellBorders& borders,
                   const RgbaColour& fill);

// The sides of a cell, whose border lines are a:lnL, a:lnR, a:lnT and a:lnB.
enum class CellSide { kLeft, kRight, kTop, kBottom };

// The side's border line of the width, dash class and colour; nothing when
// the colour's alpha is 0.
void WriteCellBorderLine(std::string& out, CellSide side, float width, int dashClass,
                         const RgbaColour& colour);

// The cell's solid fill; nothing when its alpha is 0 or every channel is
// above 225 (fills that near white are not written).
void WriteCellFill(std::string& out, const RgbaColour& fill);

}  // namespace pptx
