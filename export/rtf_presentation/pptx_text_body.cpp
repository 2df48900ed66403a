#include "export/rtf_presentation/pptx_text_body.h"

#include <algorithm>
#include <limits>

#include "export/rtf_presentation/pptx_paragraphs.h"
#include "export/rtf_presentation/pptx_object_kinds.h"
#include "export/rtf_presentation/pptx_tables.h"

namespace pptx {

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

// Vertical gaps of the spacer paragraphs, and the largest gap laid out (a
// page is at most 14400 points high; anything beyond is damage).
constexpr float kSpacerStep = 10;
constexpr float kLargestGap = 100000;
// The least share of its own height a line's spacing is cut to when the
// lines before it leave too little room above its area's bottom.
constexpr float kTightestLine = 0.75f;

void Collect(const CTextBase& object, std::vector<const CTextBase*>& items) {
  if (AsTable(&object) != nullptr) {
    items.push_back(&object);
    return;
  }
  const CTextLine* line = AsLine(&object);
  if (line == nullptr) return;
  if (!line->words.empty() || line->children.empty()) {
    if (object.kind == nsPDFData::kKindLine || !line->words.empty()) items.push_back(&object);
    return;
  }
  for (const auto& child : line->children) {
    if (child) Collect(*child, items);
  }
}

// The paragraphs of every cell of a table met inside a cell, in cell order.
void WriteNestedTableText(std::string& out, SlideState& slide, const CLogicTable& table) {
  for (const auto& cell : table.cells) {
    if (cell && cell->content) WriteCellText(out, slide, *cell, table);
  }
}

// Whether the cell lies inside the table's grid.
bool InsideGrid(const LogicTableCell& cell, const CLogicTable& table) {
  const int rows = static_cast<int>(table.rowBoundaries.size()) - 1;
  const int columns = static_cast<int>(table.columnBoundaries.size()) - 1;
  return cell.rowStart >= 1 && cell.colStart >= 1 && cell.rowStart <= cell.rowEnd &&
         cell.colStart <= cell.colEnd && cell.rowEnd <= rows && cell.colEnd <= columns;
}

// The right edge of a cell's text area: its last column's right boundary,
// inside its right border line.
float CellRight(const LogicTableCell& cell, const CLogicTable& table) {
  return table.columnBoundaries[static_cast<std::size_t>(cell.colEnd)] - cell.borders.rightWidth;
}

// The rows of a cell that spans rows, each with the cell's lines whose
// middle lies in it (lines above the cell go to its first row, lines below
// to its last), when its text reaches further below its top than its last
// row is high and its lines fall in more than one row; empty otherwise. A reader may grow the last row of a
// spanning cell to hold all of the cell's text (LibreOffice does, whatever
// the rows above give), which pushes every row below down the slide; the
// cell's text is then better written row by row.
std::vector<std::vector<const CTextBase*>> LinesByRow(const LogicTableCell& cell, const CLogicTable& table,
                                                      const std::vector<const CTextBase*>& items) {
  if (cell.rowEnd <= cell.rowStart || items.empty()) return {};
  const auto& rows = table.rowBoundaries;
  const auto boundary = [&rows](int index) { return rows[static_cast<std::size_t>(index)]; };
  float textBottom = -std::numeric_limits<float>::infinity();
  for (const CTextBase* item : items) {
    if (AsTable(item) != nullptr) return {};
    textBottom = std::max(textBottom, item->box.y + item->box.height);
  }
  constexpr float kRowSlack = 0.5f;  // points
  const float lastRowHeight = boundary(cell.rowEnd) - boundary(cell.rowEnd - 1);
  if (!(textBottom - boundary(cell.rowStart - 1) > lastRowHeight + kRowSlack)) return {};
  std::vector<std::vector<const CTextBase*>> byRow(static_cast<std::size_t>(cell.rowEnd - cell.rowStart + 1));
  for (const CTextBase* item : items) {
    const float middle = item->box.y + item->box.height / 2;
    int row = cell.rowStart;
    while (row < cell.rowEnd && middle >= boundary(row)) ++row;
    byRow[static_cast<std::size_t>(row - cell.rowStart)].push_back(item);
  }
  // Lines that all fall in one row gain nothing from being parted.
  const auto holding = std::count_if(byRow.begin(), byRow.end(), [](const auto& lines) { return !lines.empty(); });
  if (holding < 2) return {};
  return byRow;
}

// The paragraphs of `items`, the lines and tables of a cell inside the
// grid, laid out in its text area (WriteCellText).
void WriteCellItems(std::string& out, SlideState& slide, const LogicTableCell& cell,
                    const CLogicTable& table, const std::vector<const CTextBase*>& items) {
  const float left = table.columnBoundaries[static_cast<std::size_t>(cell.colStart) - 1] +
                     cell.borders.leftWidth;
  const float top =
      table.rowBoundaries[static_cast<std::size_t>(cell.rowStart) - 1] + cell.borders.topWidth;
  const float bottom =
      table.rowBoundaries[static_cast<std::size_t>(cell.rowEnd)] - cell.borders.bottomWidth;
  WriteTextBody(out, slide, items, top, left, bottom, CellRight(cell, table));
}

// Places a cell that spans rows as one cell per row, each holding its own
// lines in its row's area: the cell's fill on every row, its top line on
// the first, its bottom line on the last, its side lines on each.
void PlaceCellRowByRow(SlideState& slide, PptxTableBuffer& buffer, const LogicTableCell& cell,
                       const CLogicTable& table, const std::vector<std::vector<const CTextBase*>>& byRow) {
  const float left = table.columnBoundaries[static_cast<std::size_t>(cell.colStart) - 1] +
                     cell.borders.leftWidth;
  for (int row = cell.rowStart; row <= cell.rowEnd; ++row) {
    LogicTableCell part;
    CopyLogicTableCell(cell, part);
    part.rowStart = row;
    part.rowEnd = row;
    if (row != cell.rowStart) {
      part.borders.topColour = {};
      part.borders.topWidth = 0;
    }
    if (row != cell.rowEnd) {
      part.borders.bottomColour = {};
      part.borders.bottomWidth = 0;
    }
    const float top = table.rowBoundaries[static_cast<std::size_t>(row) - 1] + part.borders.topWidth;
    const float bottom = table.rowBoundaries[static_cast<std::size_t>(row)] - part.borders.bottomWidth;
    const auto& lines = byRow[static_cast<std::size_t>(row - cell.rowStart)];
    if (!lines.empty()) {
      WriteTextBody(buffer.CellContent(), slide, lines, top, left, bottom, CellRight(cell, table));
    }
    buffer.PlaceCell(part);
  }
}

}  // namespace

std::vector<const CTextBase*> LinesAndTables(const CTextBase& object) {
  std::vector<const CTextBase*> items;
  Collect(object, items);
  return items;
}

void WriteTextBody(std::string& out, SlideState& slide, std::span<const CTextBase* const> items,
                   float top, float left, float bottom, float right) {
  float runningTop = top;
  // Where the paragraphs written so far end, as a reader lays them out.
  float written = top;
  const CTextBase* previous = nullptr;
  for (const CTextBase* item : items) {
    if (const CLogicTable* table = AsTable(item)) {
      WriteNestedTableText(out, slide, *table);
      continue;
    }
    const CTextLine* line = AsLine(item);
    if (line == nullptr) continue;
    if (previous != nullptr) runningTop = previous->box.y + previous->box.height;
    const float gap = line->box.y - runningTop;
    float height = line->box.height + gap;
    if (gap >= 0) {
      const int steps = static_cast<int>(std::min(gap, kLargestGap)) / static_cast<int>(kSpacerStep);
      if (steps > 0) WriteSpacerParagraphs(out, kSpacerStep, static_cast<unsigned>(steps));
      written += kSpacerStep * static_cast<float>(steps);
      height = gap - kSpacerStep * static_cast<float>(steps) + line->box.height;
    }
    // A line whose glyph box reaches below the area's bottom (a row of
    // 6.5 points holding 6-point text) is spaced to end there: a reader
    // grows a table row to hold its lines' spacing, and every row grown
    // pushes the rows below onto the text under the table.
    if (height > bottom - written) height = std::max(bottom - written, kTightestLine * line->box.height);
    written += height;
    WriteLineParagraph(out, slide, *line, left, height, right);
    previous = line;
  }
}

void WriteCellText(std::string& out, SlideState& slide, const LogicTableCell& cell,
                   const CLogicTable& table) {
  if (!cell.content || !InsideGrid(cell, table)) return;
  WriteCellItems(out, slide, cell, table, LinesAndTables(*cell.content));
}

bool HasGrid(const CLogicTable& table) {
  return table.rowBoundaries.size() >= 2 && table.columnBoundaries.size() >= 2;
}

void WriteTableElement(std::string& out, SlideState& slide, const CLogicTable& table) {
  if (!HasGrid(table)) return;
  const int columns = static_cast<int>(table.columnBoundaries.size()) - 1;
  PptxTableBuffer buffer(table.rowBoundaries, columns);
  for (const auto& cell : table.cells) {
    if (!cell || !InsideGrid(*cell, table)) continue;
    if (cell->content) {
      const std::vector<const CTextBase*> items = LinesAndTables(*cell->content);
      const auto byRow = LinesByRow(*cell, table, items);
      if (byRow.empty()) {
        WriteCellItems(buffer.CellContent(), slide, *cell, table, items);
      } else {
        PlaceCellRowByRow(slide, buffer, *cell, table, byRow);
        continue;
      }
    }
    buffer.PlaceCell(*cell);
  }
  buffer.WriteTableStart(out, table.columnBoundaries);
  for (int row = 1; row <= buffer.rows(); ++row) {
    buffer.WriteRow(out, row);
    slide.Spill(out);
  }
  PptxTableBuffer::WriteTableEnd(out);
}

}  // namespace pptx
