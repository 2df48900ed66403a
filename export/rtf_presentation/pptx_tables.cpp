#include "export/rtf_presentation/pptx_tables.h"

#include <algorithm>

#include "export/rtf_presentation/pptx_paragraphs.h"
#include "export/rtf_presentation/pptx_units.h"
#include "export/spreadsheet/workbook/markup.h"
#include "export/wordprocessing/wordprocessing_markup.h"
#include "model/text_routines.h"

namespace pptx {

namespace {

// The table properties naming the fixed table style; the template's table
// styles part defines it as a style without fills or borders of its own.
constexpr std::u16string_view kTableProperties =
    u"<a:tblPr firstRow=\"1\" bandRow=\"1\"><a:tableStyleId>{2D5ABB26-0587-4C30-8999-92F81FD0307C}"
    u"</a:tableStyleId></a:tblPr>";

void WriteSolidFill(std::u16string& out, const RgbaColour& colour) {
  out += u"<a:solidFill><a:srgbClr val=\"";
  out += RgbToHexTriplet(static_cast<float>(colour.red), static_cast<float>(colour.green),
                         static_cast<float>(colour.blue));
  out += u"\"/></a:solidFill>";
}

// ` name="value"`.
void WriteAttribute(std::u16string& out, std::u16string_view name, std::u16string_view value) {
  out += u' ';
  out += name;
  out += u"=\"";
  out += value;
  out += u'"';
}

// An attribute with a length in EMU, for the grid's widths and the rows'
// heights, which may not be negative.
void WriteExtentAttribute(std::u16string& out, std::u16string_view name, float points) {
  WriteAttribute(out, name, ExtentToEmu(points));
}

void WriteIntAttribute(std::u16string& out, std::u16string_view name, int value) {
  WriteAttribute(out, name, IntToText(value));
}

// The grid: one a:gridCol per pair of neighbouring column boundaries.
void WriteTableGrid(std::u16string& out, std::span<const float> columnBoundaries) {
  out += u"<a:tblGrid>";
  for (std::size_t i = 0; i + 1 < columnBoundaries.size(); ++i) {
    out += u"<a:gridCol";
    WriteExtentAttribute(out, u"w", columnBoundaries[i + 1] - columnBoundaries[i]);
    out += u"/>";
  }
  out += u"</a:tblGrid>";
}

}  // namespace

PptxTableBuffer::PptxTableBuffer(std::span<const float> rowBoundaries, int columns)
    : columns_(std::max(columns, 0)) {
  for (std::size_t r = 1; r < rowBoundaries.size(); ++r) {
    rowHeights_.push_back(rowBoundaries[r] - rowBoundaries[r - 1]);
  }
  placedAt_.assign(rowHeights_.size() * static_cast<std::size_t>(columns_), kFree);
}

std::size_t PptxTableBuffer::PositionIndex(int row, int column) const {
  return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
         static_cast<std::size_t>(column - 1);
}

void PptxTableBuffer::PlaceCell(const LogicTableCell& cell, std::u16string_view content) {
  if (cell.rowStart < 1 || cell.colStart < 1 || cell.rowEnd < cell.rowStart ||
      cell.colEnd < cell.colStart || cell.rowEnd > rows() || cell.colEnd > columns_) {
    return;
  }
  PlacedCell placed;
  placed.rowStart = cell.rowStart;
  placed.rowEnd = cell.rowEnd;
  placed.columnStart = cell.colStart;
  placed.columnEnd = cell.colEnd;
  CopyCellBorders(placed.borders, cell.borders);
  placed.fill = {cell.fillRed, cell.fillGreen, cell.fillBlue, cell.fillAlpha};
  // The paragraphs go to the first position only, and only when it is free.
  if (placedAt_[PositionIndex(cell.rowStart, cell.colStart)] == kFree && !content.empty()) {
    placed.contentStart = contents_.size();
    placed.contentLength = content.size();
    contents_ += content;
  }
  const int index = static_cast<int>(cells_.size());
  bool claimed = false;
  for (int r = cell.rowStart; r <= cell.rowEnd; ++r) {
    for (int c = cell.colStart; c <= cell.colEnd; ++c) {
      int& slot = placedAt_[PositionIndex(r, c)];
      if (slot != kFree) continue;
      slot = index;
      claimed = true;
    }
  }
  if (claimed) cells_.push_back(placed);
}

void PptxTableBuffer::WritePlacedPosition(std::u16string& out, const PlacedCell& cell, int row,
                                          int column, std::u16string_view emptyParagraph) const {
  out += u"<a:tc";
  if (cell.rowEnd > cell.rowStart) {
    if (row == cell.rowStart) {
      WriteIntAttribute(out, u"rowSpan", cell.rowEnd - cell.rowStart + 1);
    } else {
      WriteIntAttribute(out, u"vMerge", 1);
    }
  }
  if (cell.columnEnd > cell.columnStart) {
    if (column == cell.columnStart) {
      WriteIntAttribute(out, u"gridSpan", cell.columnEnd - cell.columnStart + 1);
    } else {
      WriteIntAttribute(out, u"hMerge", 1);
    }
  }
  out += u'>';
  const bool first = row == cell.rowStart && column == cell.columnStart;
  const std::u16string_view paragraphs =
      first && cell.contentLength > 0
          ? std::u16string_view(contents_).substr(cell.contentStart, cell.contentLength)
          : emptyParagraph;
  WriteCellBody(out, paragraphs, cell.borders, cell.fill);
  out += u"</a:tc>";
}

void PptxTableBuffer::WriteTable(std::u16string& out, std::span<const float> columnBoundaries) const {
  out += u"<a:tbl>";
  out += kTableProperties;
  WriteTableGrid(out, columnBoundaries);
  std::u16string emptyParagraph;
  for (int r = 1; r <= rows(); ++r) {
    emptyParagraph.clear();
    WriteEmptyParagraphFitting(emptyParagraph, RowHeight(r));
    out += u"<a:tr";
    WriteExtentAttribute(out, u"h", RowHeight(r));
    out += u'>';
    for (int c = 1; c <= columns_; ++c) {
      const int slot = placedAt_[PositionIndex(r, c)];
      if (slot == kFree) {
        // A position no cell covers: an empty cell without lines or fill.
        out += u"<a:tc>";
        WriteCellBody(out, emptyParagraph, CellBorders{}, RgbaColour{});
        out += u"</a:tc>";
      } else {
        WritePlacedPosition(out, cells_[static_cast<std::size_t>(slot)], r, c, emptyParagraph);
      }
    }
    out += u"</a:tr >";
  }
  out += u"</a:tbl>";
}

float PptxTableBuffer::RowHeight(int row) const {
  return rowHeights_[static_cast<std::size_t>(row) - 1];
}

void WriteCellBody(std::u16string& out, std::u16string_view paragraphs, const CellBorders& borders,
                   const RgbaColour& fill) {
  out += u"<a:txBody><a:bodyPr /><a:lstStyle />";
  out += paragraphs;
  out += u"</a:txBody><a:tcPr marL=\"0\" marR=\"0\" marT=\"0\" marB=\"0\">";
  WriteCellBorderLine(out, u"a:lnL", borders.leftWidth, borders.leftDash, borders.leftColour);
  WriteCellBorderLine(out, u"a:lnR", borders.rightWidth, borders.rightDash, borders.rightColour);
  WriteCellBorderLine(out, u"a:lnT", borders.topWidth, borders.topDash, borders.topColour);
  WriteCellBorderLine(out, u"a:lnB", borders.bottomWidth, borders.bottomDash, borders.bottomColour);
  WriteCellFill(out, fill);
  out += u"</a:tcPr >";
}

void WriteCellBorderLine(std::u16string& out, std::u16string_view name, float width, int dashClass,
                         const RgbaColour& colour) {
  if (colour.alpha == 0) return;
  out += u'<';
  out += name;
  out += u" w=\"";
  out += LineWidthEmu(width);
  out += u"\">";
  WriteSolidFill(out, colour);
  out += u"<a:prstDash val=\"";
  out += docx::DrawingDashName(dashClass);
  out += u"\"/></";
  out += name;
  out += u'>';
}

void WriteCellFill(std::u16string& out, const RgbaColour& fill) {
  if (fill.alpha == 0) return;
  if (fill.red > 225 && fill.green > 225 && fill.blue > 225) return;
  WriteSolidFill(out, fill);
}

}  // namespace pptx
