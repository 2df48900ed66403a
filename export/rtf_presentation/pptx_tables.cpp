#include "export/rtf_presentation/pptx_tables.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "export/rtf_presentation/pptx_paragraphs.h"
#include "export/rtf_presentation/pptx_units.h"
#include "export/spreadsheet/workbook/markup.h"
#include "export/wordprocessing/wordprocessing_markup.h"
#include "model/text_routines.h"
#include "platform/unicode.h"

namespace pptx {

namespace {

// The table properties naming the fixed table style; the template's table
// styles part defines it as a style without fills or borders of its own.
constexpr std::string_view kTableProperties =
    "<a:tblPr firstRow=\"1\" bandRow=\"1\"><a:tableStyleId>{2D5ABB26-0587-4C30-8999-92F81FD0307C}"
    "</a:tableStyleId></a:tblPr>";

void WriteSolidFill(std::string& out, const RgbaColour& colour) {
  // Neighbouring cells mostly share their fill: the hex digits of the last
  // colour a thread wrote are kept for its values.
  struct Made {
    RgbaColour colour;
    bool made = false;
    std::string hex;
  };
  thread_local Made last;
  if (!last.made || last.colour.red != colour.red || last.colour.green != colour.green ||
      last.colour.blue != colour.blue) {
    last.hex.clear();
    platform::AppendUtf8Lenient(last.hex, RgbToHexTriplet(static_cast<float>(colour.red),
                                                          static_cast<float>(colour.green),
                                                          static_cast<float>(colour.blue)));
    last.colour = colour;
    last.made = true;
  }
  out += "<a:solidFill><a:srgbClr val=\"";
  out += last.hex;
  out += "\"/></a:solidFill>";
}

// ` name="value"`.
void WriteAttribute(std::string& out, std::string_view name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  out += value;
  out += '"';
}

// An attribute with a length in EMU, for the grid's widths and the rows'
// heights, which may not be negative.
void WriteExtentAttribute(std::string& out, std::string_view name, float points) {
  WriteAttribute(out, name, ExtentToEmu(points));
}

void WriteIntAttribute(std::string& out, std::string_view name, int value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendDecimal(out, value);
  out += '"';
}

// The grid: one a:gridCol per pair of neighbouring column boundaries.
void WriteTableGrid(std::string& out, std::span<const float> columnBoundaries) {
  out += "<a:tblGrid>";
  for (std::size_t i = 0; i + 1 < columnBoundaries.size(); ++i) {
    out += "<a:gridCol";
    WriteExtentAttribute(out, "w", columnBoundaries[i + 1] - columnBoundaries[i]);
    out += "/>";
  }
  out += "</a:tblGrid>";
}

}  // namespace

PptxTableBuffer::PptxTableBuffer(std::span<const float> rowBoundaries, int columns)
    : columns_(std::max(columns, 0)) {
  for (std::size_t r = 1; r < rowBoundaries.size(); ++r) {
    rowHeights_.push_back(rowBoundaries[r] - rowBoundaries[r - 1]);
  }
  placedAt_.assign(rowHeights_.size() * static_cast<std::size_t>(columns_), kFree);
  contents_.emplace_back();
}

std::string& PptxTableBuffer::CellContent() {
  // A new chunk starts between cells only, once the last one is mostly
  // full; it is made large enough for the cells that fill it.
  if (contents_.back().size() == placedEnd_ && placedEnd_ >= kChunkBytes * 3 / 4) {
    contents_.emplace_back().reserve(kChunkBytes);
    placedEnd_ = 0;
  }
  return contents_.back();
}

std::size_t PptxTableBuffer::PositionIndex(int row, int column) const {
  return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
         static_cast<std::size_t>(column - 1);
}

void PptxTableBuffer::PlaceCell(const LogicTableCell& cell) {
  // The cell's paragraphs, written since the last placing.
  std::string& chunk = contents_.back();
  const std::size_t contentStart = placedEnd_;
  const std::size_t contentLength = chunk.size() - contentStart;
  if (cell.rowStart < 1 || cell.colStart < 1 || cell.rowEnd < cell.rowStart ||
      cell.colEnd < cell.colStart || cell.rowEnd > rows() || cell.colEnd > columns_) {
    chunk.resize(contentStart);
    return;
  }
  PlacedCell placed;
  placed.rowStart = cell.rowStart;
  placed.rowEnd = cell.rowEnd;
  placed.columnStart = cell.colStart;
  placed.columnEnd = cell.colEnd;
  CopyCellBorders(placed.borders, cell.borders);
  placed.fill = ToRgbaColour(CellFillColour(cell));
  // The paragraphs go to the first position only, and only when it is free.
  if (placedAt_[PositionIndex(cell.rowStart, cell.colStart)] == kFree && contentLength > 0) {
    placed.contentChunk = contents_.size() - 1;
    placed.contentStart = contentStart;
    placed.contentLength = contentLength;
  } else {
    chunk.resize(contentStart);
  }
  placedEnd_ = chunk.size();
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

void PptxTableBuffer::WritePlacedPosition(std::string& out, const PlacedCell& cell, int row,
                                          int column, std::string_view emptyParagraph) const {
  out += "<a:tc";
  if (cell.rowEnd > cell.rowStart) {
    if (row == cell.rowStart) {
      WriteIntAttribute(out, "rowSpan", cell.rowEnd - cell.rowStart + 1);
    } else {
      WriteIntAttribute(out, "vMerge", 1);
    }
  }
  if (cell.columnEnd > cell.columnStart) {
    if (column == cell.columnStart) {
      WriteIntAttribute(out, "gridSpan", cell.columnEnd - cell.columnStart + 1);
    } else {
      WriteIntAttribute(out, "hMerge", 1);
    }
  }
  out += '>';
  const bool first = row == cell.rowStart && column == cell.columnStart;
  const std::string_view paragraphs =
      first && cell.contentLength > 0
          ? std::string_view(contents_[cell.contentChunk])
                .substr(cell.contentStart, cell.contentLength)
          : emptyParagraph;
  WriteCellBody(out, paragraphs, cell.borders, cell.fill);
  out += "</a:tc>";
}

void PptxTableBuffer::WriteTableStart(std::string& out,
                                      std::span<const float> columnBoundaries) const {
  out += "<a:tbl>";
  out += kTableProperties;
  WriteTableGrid(out, columnBoundaries);
}

void PptxTableBuffer::WriteRow(std::string& out, int r) {
  emptyParagraph_.clear();
  WriteEmptyParagraphFitting(emptyParagraph_, RowHeight(r));
  out += "<a:tr";
  WriteExtentAttribute(out, "h", RowHeight(r));
  out += '>';
  for (int c = 1; c <= columns_; ++c) {
    const int slot = placedAt_[PositionIndex(r, c)];
    if (slot == kFree) {
      // A position no cell covers: an empty cell without lines or fill.
      out += "<a:tc>";
      WriteCellBody(out, emptyParagraph_, CellBorders{}, RgbaColour{});
      out += "</a:tc>";
    } else {
      WritePlacedPosition(out, cells_[static_cast<std::size_t>(slot)], r, c, emptyParagraph_);
    }
  }
  out += "</a:tr >";
}

void PptxTableBuffer::WriteTableEnd(std::string& out) { out += "</a:tbl>"; }

float PptxTableBuffer::RowHeight(int row) const {
  return rowHeights_[static_cast<std::size_t>(row) - 1];
}

void WriteCellBody(std::string& out, std::string_view paragraphs, const CellBorders& borders,
                   const RgbaColour& fill) {
  out += "<a:txBody><a:bodyPr /><a:lstStyle />";
  out += paragraphs;
  out += "</a:txBody><a:tcPr marL=\"0\" marR=\"0\" marT=\"0\" marB=\"0\">";
  WriteCellBorderLine(out, CellSide::kLeft, borders.leftWidth, borders.leftDash,
                      ToRgbaColour(borders.leftColour));
  WriteCellBorderLine(out, CellSide::kRight, borders.rightWidth, borders.rightDash,
                      ToRgbaColour(borders.rightColour));
  WriteCellBorderLine(out, CellSide::kTop, borders.topWidth, borders.topDash,
                      ToRgbaColour(borders.topColour));
  WriteCellBorderLine(out, CellSide::kBottom, borders.bottomWidth, borders.bottomDash,
                      ToRgbaColour(borders.bottomColour));
  WriteCellFill(out, fill);
  out += "</a:tcPr >";
}

void WriteCellBorderLine(std::string& out, CellSide side, float width, int dashClass,
                         const RgbaColour& colour) {
  if (colour.alpha == 0) return;
  static constexpr std::string_view kNames[] = {"a:lnL", "a:lnR", "a:lnT", "a:lnB"};
  // A side's line, whole: the cells of a table mostly share a few (a
  // heading's rule, the grid's lines), so the last ones a thread made for
  // each side are kept for their values; one not kept takes the place of
  // the one made longest ago.
  struct Made {
    float width = 0;
    int dashClass = 0;
    RgbaColour colour;
    bool made = false;
    std::string element;

    bool Holds(float lineWidth, int lineDash, const RgbaColour& lineColour) const {
      return made && width == lineWidth && dashClass == lineDash &&
             colour.red == lineColour.red && colour.green == lineColour.green &&
             colour.blue == lineColour.blue;
    }
  };
  struct Kept {
    std::array<Made, 4> lines;
    std::size_t latest = 0;  // looked at first
    std::size_t next = 0;    // the next to be replaced, in turn
  };
  thread_local std::array<Kept, std::size(kNames)> keptBySide;
  const auto sideIndex = static_cast<std::size_t>(side);
  Kept& kept = keptBySide[sideIndex];
  const Made* found = nullptr;
  if (kept.lines[kept.latest].Holds(width, dashClass, colour)) {
    found = &kept.lines[kept.latest];
  } else {
    for (std::size_t i = 0; i < kept.lines.size() && !found; ++i) {
      if (kept.lines[i].Holds(width, dashClass, colour)) {
        kept.latest = i;
        found = &kept.lines[i];
      }
    }
  }
  if (!found) {
    kept.latest = kept.next;
    kept.next = (kept.next + 1) % kept.lines.size();
    Made& made = kept.lines[kept.latest];
    const std::string_view name = kNames[sideIndex];
    std::string& line = made.element;
    line = '<';
    line += name;
    line += " w=\"";
    line += LineWidthEmu(width);
    line += "\">";
    WriteSolidFill(line, colour);
    line += "<a:prstDash val=\"";
    platform::AppendUtf8Lenient(line, docx::DrawingDashName(dashClass));
    line += "\"/></";
    line += name;
    line += '>';
    made.width = width;
    made.dashClass = dashClass;
    made.colour = colour;
    made.made = true;
    found = &made;
  }
  out += found->element;
}

void WriteCellFill(std::string& out, const RgbaColour& fill) {
  if (fill.alpha == 0) return;
  if (fill.red > 225 && fill.green > 225 && fill.blue > 225) return;
  WriteSolidFill(out, fill);
}

}  // namespace pptx
