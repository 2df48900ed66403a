#include "export/rtf_presentation/rtf_tables.h"

#include <algorithm>
#include <vector>

#include "model/text_routines.h"

namespace rtf {

namespace {

using nsPDFData::CLogicTable;

// One cell as placed on the grid: its clamped span and its text.
struct PlacedCell {
  const LogicTableCell* cell = nullptr;
  int rowStart = 1;
  int rowEnd = 1;
  int colStart = 1;
  int colEnd = 1;
  std::string text;
  // Colour numbers: left, top, right, bottom border, fill.
  int borderColour[4] = {0, 0, 0, 0};
  int fillColour = 0;
};

class CellGrid {
 public:
  CellGrid(int rows, int columns)
      : rows_(rows), columns_(columns), owners_(static_cast<std::size_t>(rows) * columns, -1) {}

  int Owner(int row, int column) const { return owners_[Index(row, column)]; }

  // Claims the free positions of the cell's span from its first position:
  // its columns end before the first taken position of its first row, its
  // rows before the first row where one of those columns is taken. False
  // when its first position is taken.
  bool Claim(PlacedCell& placed, int owner) {
    if (Owner(placed.rowStart, placed.colStart) != -1) return false;
    int colEnd = placed.colStart;
    while (colEnd < placed.colEnd && Owner(placed.rowStart, colEnd + 1) == -1) ++colEnd;
    int rowEnd = placed.rowStart;
    while (rowEnd < placed.rowEnd && RowFree(rowEnd + 1, placed.colStart, colEnd)) ++rowEnd;
    placed.colEnd = colEnd;
    placed.rowEnd = rowEnd;
    for (int row = placed.rowStart; row <= rowEnd; ++row) {
      for (int column = placed.colStart; column <= colEnd; ++column) {
        owners_[Index(row, column)] = owner;
      }
    }
    return true;
  }

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row - 1) * columns_ + static_cast<std::size_t>(column - 1);
  }
  bool RowFree(int row, int from, int to) const {
    for (int column = from; column <= to; ++column) {
      if (Owner(row, column) != -1) return false;
    }
    return true;
  }

  int rows_;
  int columns_;
  std::vector<int> owners_;
};

std::string BorderWords(std::string_view side, const RgbaColour& colour, int colourNumber,
                        float width, RtfUnits units) {
  if (colour.alpha == 0) return {};
  return "\\clbrdr" + std::string(side) + "\\brdrs\\brdrcf" + Number(colourNumber) + "\\brdrw" +
         Number(std::max(0, Twips(width, units)));
}

// A cell definition, its text and its cell mark.
std::string CellText(const PlacedCell& placed, int row, float rightEdge,
                     const RtfTableOptions& options) {
  const LogicTableCell& cell = *placed.cell;
  const CellBorders& borders = cell.borders;
  std::string text;
  if (placed.rowEnd > placed.rowStart) text += row == placed.rowStart ? "\n\\clvmgf" : "\n\\clvmrg";
  text += "\n\\clvertalt";
  const std::string left = BorderWords("l", borders.leftColour, placed.borderColour[0],
                                       borders.leftWidth, options.borderUnits);
  const std::string top = BorderWords("t", borders.topColour, placed.borderColour[1],
                                      borders.topWidth, options.borderUnits);
  const std::string right = BorderWords("r", borders.rightColour, placed.borderColour[2],
                                        borders.rightWidth, options.borderUnits);
  const std::string bottom = BorderWords("b", borders.bottomColour, placed.borderColour[3],
                                         borders.bottomWidth, options.borderUnits);
  if (!left.empty()) text += left + "\n";
  if (!top.empty()) text += top + "\n";
  if (!right.empty()) text += right + "\n";
  text += bottom;
  if (cell.fillAlpha != 0) text += "\n\\clcbpat" + Number(placed.fillColour);
  text += "\n\\cltxlrtb\\cellx" + Number(PointsToTwips(rightEdge - options.offsetX)) + " ";
  if (row == placed.rowStart) text += placed.text;
  text += options.blankBeforeCellMark ? " \\cell" : "\\cell";
  return text;
}

// An empty cell at a grid position no cell covers.
std::string EmptyCellText(float rightEdge, const RtfTableOptions& options) {
  return "\n\\clvertalt\n\\cltxlrtb\\cellx" + Number(PointsToTwips(rightEdge - options.offsetX)) +
         (options.blankBeforeCellMark ? "  \\cell" : " \\cell");
}

}  // namespace

std::string WriteRtfRowHeader(int row, float height, bool inTextBox, float tableLeft) {
  std::string text = "\n\\trowd\\irow" + Number(row) + "\\trgaph0\\trrh-" +
                     Number(NonNegativeTwips(height)) + "\\trql";
  if (!inTextBox) text += "\\trleft" + Number(PointsToTwips(tableLeft));
  return text;
}

std::string WriteRtfTable(RtfWriterContext& context, const CLogicTable& table,
                          const RtfTableOptions& options, const RtfCellTextWriter& cellText,
                          int* topBorderOut) {
  if (context.document) context.document->NoteTable();
  const std::vector<float>& rowsAt = table.rowBoundaries;
  const std::vector<float>& columnsAt = table.columnBoundaries;
  const int rows = rowsAt.size() < 2 ? 0 : static_cast<int>(rowsAt.size()) - 1;
  const int columns = columnsAt.size() < 2 ? 0 : static_cast<int>(columnsAt.size()) - 1;

  std::vector<PlacedCell> placed;
  std::vector<int> ownerOf;  // by table cell: the placed cell that holds its text
  CellGrid grid(rows, columns);
  for (const auto& cellPointer : table.cells) {
    if (!cellPointer) continue;
    const LogicTableCell& cell = *cellPointer;
    PlacedCell piece;
    piece.cell = &cell;
    const CellBorders& borders = cell.borders;
    const RgbaColour* sides[4] = {&borders.leftColour, &borders.topColour, &borders.rightColour,
                                  &borders.bottomColour};
    for (int side = 0; side < 4; ++side) {
      piece.borderColour[side] =
          context.ColorIndex(false, sides[side]->red, sides[side]->green, sides[side]->blue) + 1;
    }
    piece.fillColour = context.ColorIndex(false, cell.fillRed, cell.fillGreen, cell.fillBlue) + 1;
    if (cell.content) {
      piece.text = cellText(cell);
      if (topBorderOut) *topBorderOut = TruncateToInt(borders.topWidth);
    }
    if (rows == 0 || columns == 0) continue;
    piece.rowStart = std::clamp<int>(cell.rowStart, 1, rows);
    piece.rowEnd = std::clamp<int>(cell.rowEnd, piece.rowStart, rows);
    piece.colStart = std::clamp<int>(cell.colStart, 1, columns);
    piece.colEnd = std::clamp<int>(cell.colEnd, piece.colStart, columns);
    const int index = static_cast<int>(placed.size());
    if (grid.Claim(piece, index)) {
      placed.push_back(std::move(piece));
    } else if (!piece.text.empty()) {
      PlacedCell& holder = placed[static_cast<std::size_t>(grid.Owner(piece.rowStart, piece.colStart))];
      holder.text += piece.text;
    }
  }

  std::string text;
  for (int row = 1; row <= rows; ++row) {
    text += WriteRtfRowHeader(row - 1, rowsAt[row] - rowsAt[row - 1], options.inTextBox,
                              table.box.x);
    for (int column = 1; column <= columns; ++column) {
      const int owner = grid.Owner(row, column);
      if (owner == -1) {
        text += EmptyCellText(columnsAt[column], options);
        continue;
      }
      const PlacedCell& piece = placed[static_cast<std::size_t>(owner)];
      if (piece.colStart != column) continue;  // inside a cell spanning columns
      text += CellText(piece, row, columnsAt[piece.colEnd], options);
    }
    text += "\\row";
  }
  return text + "\\pard";
}

}  // namespace rtf
