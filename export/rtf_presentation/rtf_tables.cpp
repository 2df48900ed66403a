#include "export/rtf_presentation/rtf_tables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "export/wordprocessing/markup_composer.h"
#include "export/wordprocessing/recent_texts.h"
#include "model/text_routines.h"

namespace rtf {

namespace {

using namespace std::string_view_literals;

using nsPDFData::CLogicTable;

// One cell as placed on the grid: its clamped span and its text.
struct PlacedCell {
  const LogicTableCell* cell = nullptr;
  int rowStart = 1;
  int rowEnd = 1;
  int colStart = 1;
  int colEnd = 1;
  // Its text: a stretch of the table's cell texts, written one after the
  // other into one string, then the texts of the cells whose first
  // position it holds (rare), in the order they came.
  std::size_t textAt = 0;
  std::size_t textLength = 0;
  std::string overlapped;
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

// Composes a drawn border's words, then a line end if `lineAfter`.
void ComposeBorderWords(docx::MarkupComposerOf<char>& out, char side, int colourNumber,
                        int widthTwips, bool lineAfter) {
  out << "\\clbrdr"sv << std::string_view(&side, 1) << "\\brdrs\\brdrcf"sv << colourNumber
      << "\\brdrw"sv << widthTwips;
  if (lineAfter) out << "\n"sv;
}

// What a cell's four border definitions are written from, left, top,
// right and bottom: a side not drawn writes nothing, and its colour and
// width are not looked at.
struct BorderSide {
  bool drawn = false;
  int colourNumber = 0;
  int twips = 0;  // the width, at least 0
  bool operator==(const BorderSide&) const = default;
};

using BorderSides = std::array<BorderSide, 4>;

BorderSides BorderSidesOf(const PlacedCell& placed, RtfUnits units) {
  const CellBorders& borders = placed.cell->borders;
  const RgbaBytes* colours[4] = {&borders.leftColour, &borders.topColour, &borders.rightColour,
                                 &borders.bottomColour};
  const float widths[4] = {borders.leftWidth, borders.topWidth, borders.rightWidth,
                           borders.bottomWidth};
  BorderSides key;
  for (std::size_t side = 0; side < 4; ++side) {
    if (colours[side]->alpha == 0) continue;
    key[side] = {true, placed.borderColour[side], std::max(0, Twips(widths[side], units))};
  }
  return key;
}

void AppendBorderSides(const BorderSides& key, std::string& out) {
  constexpr char kSideLetters[4] = {'l', 't', 'r', 'b'};
  docx::MarkupComposerOf<char> words(out);
  for (std::size_t side = 0; side < 4; ++side) {
    const BorderSide& border = key[side];
    if (!border.drawn) continue;
    ComposeBorderWords(words, kSideLetters[side], border.colourNumber, border.twips, side < 3);
  }
}

// Appends a cell definition, up to where its text follows.
void AppendCellDefinition(std::string& out, const PlacedCell& placed, int row, float rightEdge,
                          const RtfTableOptions& options) {
  const LogicTableCell& cell = *placed.cell;
  if (placed.rowEnd > placed.rowStart) out += row == placed.rowStart ? "\n\\clvmgf" : "\n\\clvmrg";
  out += "\n\\clvertalt";
  // A table's cells take a few border patterns over and over, and the
  // words follow from the sides alone.
  thread_local docx::RecentTexts<BorderSides, std::string, 4> recent;
  out += recent.TextOf(BorderSidesOf(placed, options.borderUnits), AppendBorderSides);
  if (cell.fillAlpha != 0) AppendRtfControl(out, "\n\\clcbpat", placed.fillColour);
  AppendRtfControl(out, "\n\\cltxlrtb\\cellx", PointsToTwips(rightEdge - options.offsetX));
  out += ' ';
}

void AppendCellMark(std::string& out, const RtfTableOptions& options) {
  out += options.blankBeforeCellMark ? " \\cell" : "\\cell";
}

// The cell's span on a grid of `rows` by `columns` (both at least 1).
PlacedCell PlacementOf(const LogicTableCell& cell, int rows, int columns) {
  PlacedCell piece;
  piece.cell = &cell;
  piece.rowStart = std::clamp<int>(cell.rowStart, 1, rows);
  piece.rowEnd = std::clamp<int>(cell.rowEnd, piece.rowStart, rows);
  piece.colStart = std::clamp<int>(cell.colStart, 1, columns);
  piece.colEnd = std::clamp<int>(cell.colEnd, piece.colStart, columns);
  return piece;
}

// Asks the colour numbers of the cell's borders and fill, in that order.
void AskCellColours(RtfWriterContext& context, PlacedCell& piece) {
  const LogicTableCell& cell = *piece.cell;
  const CellBorders& borders = cell.borders;
  const RgbaBytes* sides[4] = {&borders.leftColour, &borders.topColour, &borders.rightColour,
                               &borders.bottomColour};
  for (int side = 0; side < 4; ++side) {
    piece.borderColour[side] =
        context.ColorIndex(false, sides[side]->red, sides[side]->green, sides[side]->blue) + 1;
  }
  piece.fillColour = context.ColorIndex(false, cell.fillRed, cell.fillGreen, cell.fillBlue) + 1;
}

// Places the cells on the grid as they come, when each one's first
// position comes after the one before it in writing order (row by row,
// left to right) and each one gets its first position: the table can then
// be written as its cells come, each cell's colours asked and text written
// where the cell stands, in the order the cells come as before. False
// otherwise (the grid and list then hold a part of the cells).
bool PlaceInWritingOrder(const CLogicTable& table, int rows, int columns, CellGrid& grid,
                         std::vector<PlacedCell>& placed) {
  long long lastKey = -1;
  for (const auto& cell : table.cells) {
    if (!cell) continue;
    PlacedCell piece = PlacementOf(*cell, rows, columns);
    const long long key =
        static_cast<long long>(piece.rowStart - 1) * columns + (piece.colStart - 1);
    if (key <= lastKey || !grid.Claim(piece, static_cast<int>(placed.size()))) return false;
    lastKey = key;
    placed.push_back(std::move(piece));
  }
  return true;
}

// Appends an empty cell at a grid position no cell covers.
void AppendEmptyCellText(std::string& out, float rightEdge, const RtfTableOptions& options) {
  AppendRtfControl(out, "\n\\clvertalt\n\\cltxlrtb\\cellx", PointsToTwips(rightEdge - options.offsetX));
  out += options.blankBeforeCellMark ? "  \\cell" : " \\cell";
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
  std::string text;
  AppendRtfTable(text, context, table, options, cellText, topBorderOut);
  return text;
}

void AppendRtfTable(std::string& text, RtfWriterContext& context, const CLogicTable& table,
                    const RtfTableOptions& options, const RtfCellTextWriter& cellText,
                    int* topBorderOut) {
  if (context.document) context.document->NoteTable();
  const std::vector<float>& rowsAt = table.rowBoundaries;
  const std::vector<float>& columnsAt = table.columnBoundaries;
  const int rows = rowsAt.size() < 2 ? 0 : static_cast<int>(rowsAt.size()) - 1;
  const int columns = columnsAt.size() < 2 ? 0 : static_cast<int>(columnsAt.size()) - 1;

  std::vector<PlacedCell> placed;
  placed.reserve(table.cells.size());
  CellGrid grid(rows, columns);
  // A table whose cells come in writing order (nearly every one) is
  // written as they come; any other gathers its cells' texts first.
  const bool asTheyCome =
      rows > 0 && columns > 0 && PlaceInWritingOrder(table, rows, columns, grid, placed);
  std::string cellTexts;
  if (!asTheyCome) {
    grid = CellGrid(rows, columns);
    placed.clear();
    // The cells' texts, one after the other, each cell knowing its
    // stretch, in the room the table before left.
    cellTexts = std::move(context.spareCellTexts);
    cellTexts.clear();
    const bool hasGrid = rows > 0 && columns > 0;
    for (const auto& cellPointer : table.cells) {
      if (!cellPointer) continue;
      const LogicTableCell& cell = *cellPointer;
      PlacedCell piece;
      if (hasGrid) piece = PlacementOf(cell, rows, columns);
      piece.cell = &cell;
      AskCellColours(context, piece);
      if (cell.content) {
        piece.textAt = cellTexts.size();
        cellText(cellTexts, cell);
        piece.textLength = cellTexts.size() - piece.textAt;
        if (topBorderOut) *topBorderOut = TruncateToInt(cell.borders.topWidth);
      }
      if (!hasGrid) continue;
      const int index = static_cast<int>(placed.size());
      if (grid.Claim(piece, index)) {
        placed.push_back(std::move(piece));
      } else if (piece.textLength > 0) {
        PlacedCell& holder =
            placed[static_cast<std::size_t>(grid.Owner(piece.rowStart, piece.colStart))];
        holder.overlapped.append(cellTexts, piece.textAt, piece.textLength);
      }
    }
  }

  for (int row = 1; row <= rows; ++row) {
    text += WriteRtfRowHeader(row - 1, rowsAt[row] - rowsAt[row - 1], options.inTextBox,
                              table.box.x);
    for (int column = 1; column <= columns; ++column) {
      const int owner = grid.Owner(row, column);
      if (owner == -1) {
        AppendEmptyCellText(text, columnsAt[column], options);
        continue;
      }
      PlacedCell& piece = placed[static_cast<std::size_t>(owner)];
      if (piece.colStart != column) continue;  // inside a cell spanning columns
      const bool firstRow = row == piece.rowStart;
      if (asTheyCome && firstRow) AskCellColours(context, piece);
      AppendCellDefinition(text, piece, row, columnsAt[piece.colEnd], options);
      if (firstRow && asTheyCome && piece.cell->content) {
        // The text is unfinished until its cell ends: the rows of a table
        // inside it hand nothing on.
        struct RowHookPause {
          RtfWriterContext& context;
          std::function<void(std::string&)> paused = std::exchange(context.rowWritten, nullptr);
          ~RowHookPause() { context.rowWritten = std::move(paused); }
        } pause{context};
        cellText(text, *piece.cell);
        if (topBorderOut) *topBorderOut = TruncateToInt(piece.cell->borders.topWidth);
      } else if (firstRow) {
        text.append(cellTexts, piece.textAt, piece.textLength);
        text += piece.overlapped;
      }
      AppendCellMark(text, options);
    }
    text += "\\row";
    if (context.rowWritten) context.rowWritten(text);
  }
  text += "\\pard";
  if (!asTheyCome) context.spareCellTexts = std::move(cellTexts);
}

}  // namespace rtf
