#include "export/wordprocessing/docx_table_writer.h"

#include <algorithm>
#include <cmath>

#include "export/spreadsheet/workbook/markup.h"
#include "export/wordprocessing/wordprocessing_markup.h"
#include "model/text_routines.h"

namespace {

using docx::XmlAddAttributes;
using docx::XmlAttribute;
using docx::XmlEmptyElement;
using docx::XmlIntAttribute;

// The largest border WordprocessingML draws, in eighths of a point.
constexpr int kMaxBorderEighths = 96;

// A length in twentieths of a point that the schema wants unsigned.

int BorderEighths(float width) {
  if (!(width > 0)) return 0;  // negative or not a number
  const float eighths = width * 8;
  return eighths >= kMaxBorderEighths ? kMaxBorderEighths : static_cast<int>(eighths);
}

std::u16string EmptyElement(std::u16string_view name, std::u16string_view attributes) {
  return XmlAddAttributes(XmlEmptyElement(name), attributes, u"/");
}

std::u16string Container(std::u16string_view name, std::u16string_view children) {
  return XmlAddAttributes(MakeElement(name), children, u"</");
}

std::u16string ColourText(const RgbaColour& colour) {
  return RgbToHexTriplet(static_cast<float>(colour.red), static_cast<float>(colour.green),
                         static_cast<float>(colour.blue));
}

// One side of a cell's borders; a side with alpha 0 has no line.
std::u16string CellBorder(std::u16string_view name, const RgbaColour& colour, int dashClass,
                          float width) {
  const bool drawn = static_cast<float>(colour.alpha) != 0;
  return EmptyElement(
      name, XmlAttribute(u"w:space", u"0") +
                XmlAttribute(u" w:color", drawn ? ColourText(colour) : u"auto") +
                XmlAttribute(u" w:val", drawn ? docx::WordBorderStyleName(dashClass) : u"nil") +
                XmlIntAttribute(u" w:sz", BorderEighths(width)));
}

// The borders in the order the schema wants: top, left, bottom, right.
std::u16string CellBorders(const ::CellBorders& borders) {
  return Container(u"w:tcBorders",
                   CellBorder(u"w:top", borders.topColour, borders.topDash, borders.topWidth) +
                       CellBorder(u"w:left", borders.leftColour, borders.leftDash,
                                  borders.leftWidth) +
                       CellBorder(u"w:bottom", borders.bottomColour, borders.bottomDash,
                                  borders.bottomWidth) +
                       CellBorder(u"w:right", borders.rightColour, borders.rightDash,
                                  borders.rightWidth));
}

struct CellLayout {
  float width = 0;  // points
  int span = 1;
  bool spansRows = false;
  bool firstRow = true;
};

// A w:tc: its properties, then the content in its first row and an empty
// paragraph in the rows a vertical merge continues into.
std::u16string CellElement(const CellLayout& layout, const ::CellBorders& borders,
                           const RgbaColour& fill, std::u16string_view content) {
  std::u16string properties =
      EmptyElement(u"w:tcW", XmlIntAttribute(u" w:w", NonNegativeTwips(layout.width)) +
                                 XmlAttribute(u" w:type", u"dxa"));
  if (layout.span > 1) properties += EmptyElement(u"w:gridSpan", XmlIntAttribute(u"w:val", layout.span));
  if (layout.spansRows) {
    properties += layout.firstRow ? EmptyElement(u"w:vMerge", XmlAttribute(u"w:val", u"restart"))
                                  : XmlEmptyElement(u"w:vMerge");
  }
  properties += CellBorders(borders);
  if (static_cast<float>(fill.alpha) != 0) {
    properties += EmptyElement(u"w:shd", XmlAttribute(u" w:val", u"clear") +
                                             XmlAttribute(u" w:color", u"auto") +
                                             XmlAttribute(u" w:fill", ColourText(fill)));
  }
  std::u16string body = Container(u"w:tcPr", properties);
  if (layout.firstRow) {
    body += EndWithParagraph(std::u16string(content));
  } else {
    body += Container(u"w:p", XmlEmptyElement(u"w:pPr"));
  }
  return Container(u"w:tc", body);
}

float BoundaryGap(std::span<const float> boundaries, int from, int to) {
  return boundaries[static_cast<std::size_t>(to)] - boundaries[static_cast<std::size_t>(from)];
}

// Whether the cell lies wholly inside a grid of `rows` by `columns`.
bool CellInsideGrid(const LogicTableCell& cell, long long rows, long long columns) {
  return cell.rowStart >= 1 && cell.colStart >= 1 && cell.rowEnd >= cell.rowStart &&
         cell.colEnd >= cell.colStart && cell.rowEnd <= rows && cell.colEnd <= columns;
}

bool EndsWithParagraph(std::u16string_view content) {
  const std::size_t end = content.find_last_not_of(u" \t\r\n");
  return end != std::u16string_view::npos && content.substr(0, end + 1).ends_with(u"</w:p>");
}

}  // namespace

std::u16string EndWithParagraph(std::u16string content) {
  if (!EndsWithParagraph(content)) content += kEmptyDocxParagraph;
  return content;
}

CDocxTableWriter::CDocxTableWriter(int rows, int columns)
    : rows_(std::max(0, rows)), columns_(std::max(0, columns)) {}

void CDocxTableWriter::AddCell(const LogicTableCell& cell, std::u16string_view content,
                               std::span<const float> columnBoundaries,
                               std::span<const float> rowBoundaries) {
  // The grid is the smaller of the declared size and what the boundary
  // lists describe; a cell that does not lie wholly inside it is skipped.
  const long long rows = std::min<long long>(rows_, static_cast<long long>(rowBoundaries.size()) - 1);
  const long long columns =
      std::min<long long>(columns_, static_cast<long long>(columnBoundaries.size()) - 1);
  if (!CellInsideGrid(cell, rows, columns)) return;
  ::CellBorders borders;
  CopyCellBorders(borders, cell.borders);
  const RgbaColour fill{cell.fillRed, cell.fillGreen, cell.fillBlue, cell.fillAlpha};

  CellLayout layout;
  layout.width = BoundaryGap(columnBoundaries, cell.colStart - 1, cell.colEnd);
  layout.span = cell.colEnd - cell.colStart + 1;
  layout.spansRows = cell.rowEnd > cell.rowStart;
  for (int row = cell.rowStart; row <= cell.rowEnd; ++row) {
    // Every row a cell covers gets its properties (its height depends on
    // the row alone), so a row whose first column no cell starts in is
    // still written.
    rowStarts_[row] = RowStart(row, rowBoundaries);
    layout.firstRow = row == cell.rowStart;
    const long long key = static_cast<long long>(row - 1) * columns_ + (cell.colStart - 1);
    cells_[key] = StoredCell{CellElement(layout, borders, fill, content), layout.span};
  }
}

std::u16string CDocxTableWriter::RowStart(int row, std::span<const float> rowBoundaries) const {
  const float height = BoundaryGap(rowBoundaries, row - 1, row);
  const std::u16string rowHeight =
      EmptyElement(u"w:trHeight", XmlIntAttribute(u" w:val", NonNegativeTwips(height)) +
                                      XmlAttribute(u" w:hRule", u"exact"));
  return Container(u"w:tr", Container(u"w:trPr", rowHeight));
}

std::u16string CDocxTableWriter::RowCells(int row, std::span<const float> columnBoundaries) const {
  std::u16string text;
  const long long rowKey = static_cast<long long>(row - 1) * columns_;
  int column = 1;
  while (column <= columns_) {
    const auto found = cells_.find(rowKey + column - 1);
    if (found != cells_.end()) {
      text += found->second.markup;
      column += found->second.span;
      continue;
    }
    // A position no cell covers gets an empty cell of its column's width.
    CellLayout layout;
    if (static_cast<std::size_t>(column) < columnBoundaries.size())
      layout.width = BoundaryGap(columnBoundaries, column - 1, column);
    text += CellElement(layout, ::CellBorders{}, RgbaColour{}, u"");
    ++column;
  }
  return text;
}

std::u16string CDocxTableWriter::WriteTable(bool omitIndent,
                                            std::span<const float> columnBoundaries,
                                            float leftOffset) const {
  if (rows_ < 1 || columns_ < 1 || cells_.empty()) return {};

  // Rows without any cell are left out; every other row is written whole.
  std::u16string rowsText;
  for (const auto& [row, rowStart] : rowStarts_) {
    rowsText += XmlAddAttributes(rowStart, RowCells(row, columnBoundaries), u"</w:tr>");
  }

  std::u16string grid;
  for (std::size_t i = 0; i + 1 < columnBoundaries.size(); ++i) {
    grid += EmptyElement(u"w:gridCol",
                         XmlIntAttribute(u"w:w", NonNegativeTwips(columnBoundaries[i + 1] -
                                                               columnBoundaries[i])));
  }

  std::u16string properties =
      EmptyElement(u"w:tblW", XmlIntAttribute(u" w:w", 0) + XmlAttribute(u" w:type", u"auto")) +
      EmptyElement(u"w:jc", XmlAttribute(u"w:val", u"left"));
  if (!omitIndent) {
    const float left = columnBoundaries.empty() ? 0 : columnBoundaries.front();
    properties += EmptyElement(u"w:tblInd", XmlIntAttribute(u" w:w", PointsToTwips(left - leftOffset)) +
                                                XmlAttribute(u" w:type", u"dxa"));
  }
  properties += EmptyElement(u"w:tblLayout", XmlAttribute(u"w:type", u"fixed"));
  std::u16string margins;
  for (std::u16string_view side : {u"w:top", u"w:left", u"w:bottom", u"w:right"}) {
    margins += EmptyElement(side, XmlAttribute(u" w:type", u"dxa") + XmlIntAttribute(u" w:w", 0));
  }
  properties += Container(u"w:tblCellMar", margins);
  properties += EmptyElement(u"w:tblLook", XmlAttribute(u"w:val", u"01E0"));

  return Container(u"w:tbl", Container(u"w:tblPr", properties) + Container(u"w:tblGrid", grid) +
                                 rowsText);
}

std::u16string WriteDocxTable(const nsPDFData::CLogicTable& table,
                              const DocxCellContentWriter& content, bool omitIndent,
                              float leftOffset) {
  const auto rows = static_cast<long long>(table.rowBoundaries.size()) - 1;
  const auto columns = static_cast<long long>(table.columnBoundaries.size()) - 1;
  CDocxTableWriter writer(static_cast<int>(std::min<long long>(rows, INT32_MAX)),
                          static_cast<int>(std::min<long long>(columns, INT32_MAX)));
  // A cell outside the grid is skipped before its content is asked for, so
  // that the content writer may take the cell's boundaries.
  for (const auto& cell : table.cells) {
    if (cell && CellInsideGrid(*cell, rows, columns)) {
      writer.AddCell(*cell, content(*cell), table.columnBoundaries, table.rowBoundaries);
    }
  }
  return writer.WriteTable(omitIndent, table.columnBoundaries, leftOffset);
}
