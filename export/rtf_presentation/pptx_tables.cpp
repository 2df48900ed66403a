#include "export/rtf_presentation/pptx_tables.h"

#include <algorithm>

#include "export/rtf_presentation/pptx_paragraphs.h"
#include "export/rtf_presentation/pptx_units.h"
#include "export/spreadsheet/workbook/markup.h"
#include "export/wordprocessing/wordprocessing_markup.h"

namespace pptx {

namespace {

using docx::XmlAddAttributes;
using docx::XmlAttribute;
using docx::XmlEmptyElement;
using docx::XmlIntAttribute;

// The style every table names; the template's table styles part defines it
// as a style without fills or borders of its own.
constexpr std::u16string_view kTableStyleId = u"{2D5ABB26-0587-4C30-8999-92F81FD0307C}";

// The element with the children inserted before its end tag.
std::u16string WithChildren(std::u16string_view element, std::u16string_view children) {
  return XmlAddAttributes(element, children, u"</");
}

// The element `name` holding the children.
std::u16string Container(std::u16string_view name, std::u16string_view children) {
  return WithChildren(MakeElement(name), children);
}

// The element `name` (a trailing blank is kept in both tags) with the
// attributes in its start tag.
std::u16string ElementWithAttributes(std::u16string_view name, std::u16string_view attributes) {
  return XmlAddAttributes(MakeElement(name), attributes, u">");
}

std::u16string SolidFill(const RgbaColour& colour) {
  const std::u16string value =
      RgbToHexTriplet(static_cast<float>(colour.red), static_cast<float>(colour.green),
                      static_cast<float>(colour.blue));
  return Container(u"a:solidFill",
                   XmlAddAttributes(XmlEmptyElement(u"a:srgbClr"), XmlAttribute(u"val", value), u"/"));
}

// An attribute with a length in EMU, for the grid's widths and the rows'
// heights, which may not be negative.
std::u16string ExtentAttribute(std::u16string_view name, float points) {
  return XmlAttribute(name, ExtentToEmu(points));
}

}  // namespace

PptxTableBuffer::PptxTableBuffer(std::span<const float> rowBoundaries, int columns)
    : columns_(std::max(columns, 0)) {
  for (std::size_t r = 1; r < rowBoundaries.size(); ++r) {
    rowHeights_.push_back(rowBoundaries[r] - rowBoundaries[r - 1]);
  }
}

void PptxTableBuffer::PlaceCell(const LogicTableCell& cell, std::u16string_view content) {
  if (cell.rowStart < 1 || cell.colStart < 1 || cell.rowEnd < cell.rowStart ||
      cell.colEnd < cell.colStart || cell.rowEnd > rows() || cell.colEnd > columns_) {
    return;
  }
  const bool spansRows = cell.rowEnd > cell.rowStart;
  const bool spansColumns = cell.colEnd > cell.colStart;
  const RgbaColour fill{cell.fillRed, cell.fillGreen, cell.fillBlue, cell.fillAlpha};
  CellBorders borders;
  CopyCellBorders(borders, cell.borders);
  for (int r = cell.rowStart; r <= cell.rowEnd; ++r) {
    for (int c = cell.colStart; c <= cell.colEnd; ++c) {
      const long long key = static_cast<long long>(r - 1) * columns_ + (c - 1);
      if (slots_.count(key)) continue;
      const bool first = r == cell.rowStart && c == cell.colStart;
      std::u16string attributes;
      if (spansRows) attributes += RowSpanAttribute(cell.rowEnd - cell.rowStart + 1, r == cell.rowStart);
      if (spansColumns) {
        attributes += ColumnSpanAttribute(cell.colEnd - cell.colStart + 1, c == cell.colStart);
      }
      const std::u16string paragraphs =
          first && !content.empty() ? std::u16string(content) : EmptyParagraphFitting(RowHeight(r));
      slots_[key] = WithChildren(ElementWithAttributes(u"a:tc", attributes),
                                 WriteCellBody(paragraphs, borders, fill));
    }
  }
}

std::u16string PptxTableBuffer::WriteTable(std::span<const float> columnBoundaries) const {
  std::u16string body = WriteTableProperties() + WriteTableGrid(columnBoundaries);
  for (int r = 1; r <= rows(); ++r) {
    const std::u16string emptyCell =
        Container(u"a:tc", WriteCellBody(EmptyParagraphFitting(RowHeight(r)), CellBorders{}, RgbaColour{}));
    std::u16string cells;
    for (int c = 1; c <= columns_; ++c) {
      const auto slot = slots_.find(static_cast<long long>(r - 1) * columns_ + (c - 1));
      cells += slot == slots_.end() ? emptyCell : slot->second;
    }
    body += WithChildren(ElementWithAttributes(u"a:tr ", ExtentAttribute(u"h", RowHeight(r))), cells);
  }
  return Container(u"a:tbl", body);
}

float PptxTableBuffer::RowHeight(int row) const {
  return rowHeights_[static_cast<std::size_t>(row) - 1];
}

std::u16string RowSpanAttribute(int span, bool first) {
  return first ? XmlIntAttribute(u" rowSpan", span) : XmlIntAttribute(u" vMerge", 1);
}

std::u16string ColumnSpanAttribute(int span, bool first) {
  return first ? XmlIntAttribute(u" gridSpan", span) : XmlIntAttribute(u" hMerge", 1);
}

std::u16string WriteCellBody(std::u16string_view paragraphs, const CellBorders& borders,
                             const RgbaColour& fill) {
  const std::u16string margins = XmlIntAttribute(u"marL", 0) + XmlIntAttribute(u" marR", 0) +
                                 XmlIntAttribute(u" marT", 0) + XmlIntAttribute(u" marB", 0);
  const std::u16string lines =
      WriteCellBorderLine(u"a:lnL", borders.leftWidth, borders.leftDash, borders.leftColour) +
      WriteCellBorderLine(u"a:lnR", borders.rightWidth, borders.rightDash, borders.rightColour) +
      WriteCellBorderLine(u"a:lnT", borders.topWidth, borders.topDash, borders.topColour) +
      WriteCellBorderLine(u"a:lnB", borders.bottomWidth, borders.bottomDash, borders.bottomColour);
  const std::u16string properties =
      WithChildren(ElementWithAttributes(u"a:tcPr ", margins), lines + WriteCellFill(fill));
  const std::u16string textBody = Container(
      u"a:txBody", XmlEmptyElement(u"a:bodyPr") + XmlEmptyElement(u"a:lstStyle") +
                       std::u16string(paragraphs));
  return textBody + properties;
}

std::u16string WriteCellBorderLine(std::u16string_view name, float width, int dashClass,
                                   const RgbaColour& colour) {
  if (colour.alpha == 0) return {};
  const std::u16string dash = XmlAddAttributes(
      XmlEmptyElement(u"a:prstDash"), XmlAttribute(u"val", docx::DrawingDashName(dashClass)), u"/");
  return WithChildren(ElementWithAttributes(name, XmlAttribute(u" w", LineWidthEmu(width))),
                      SolidFill(colour) + dash);
}

std::u16string WriteCellFill(const RgbaColour& fill) {
  if (fill.alpha == 0) return {};
  if (fill.red > 225 && fill.green > 225 && fill.blue > 225) return {};
  return SolidFill(fill);
}

std::u16string WriteTableProperties() {
  return WithChildren(
      ElementWithAttributes(u"a:tblPr", XmlIntAttribute(u" firstRow", 1) + XmlIntAttribute(u" bandRow", 1)),
      Container(u"a:tableStyleId", kTableStyleId));
}

std::u16string WriteTableGrid(std::span<const float> columnBoundaries) {
  std::u16string columns;
  for (std::size_t i = 0; i + 1 < columnBoundaries.size(); ++i) {
    columns += XmlAddAttributes(XmlEmptyElement(u"a:gridCol"),
                                ExtentAttribute(u"w", columnBoundaries[i + 1] - columnBoundaries[i]),
                                u"/");
  }
  return Container(u"a:tblGrid", columns);
}

}  // namespace pptx
