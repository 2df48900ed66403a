#include "export/rtf_presentation/pptx_text_boxes.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include "export/rtf_presentation/pptx_paragraphs.h"
#include "export/rtf_presentation/pptx_object_kinds.h"
#include "export/rtf_presentation/pptx_text_body.h"
#include "export/rtf_presentation/pptx_units.h"
#include "export/spreadsheet/workbook/markup.h"

namespace pptx {

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

bool IsTable(const CTextBase* item) { return AsTable(item) != nullptr; }

FloatRect UnionOf(const std::vector<const CTextBase*>& items) {
  FloatRect box = items.front()->box;
  for (const CTextBase* item : items) {
    const float right = std::max(box.Right(), item->box.Right());
    const float bottom = std::max(box.Bottom(), item->box.Bottom());
    box.x = std::min(box.x, item->box.x);
    box.y = std::min(box.y, item->box.y);
    box.width = right - box.x;
    box.height = bottom - box.y;
  }
  return box;
}

// The rectangle of a table's grid.
FloatRect GridBox(const CLogicTable& table) {
  const auto& columns = table.columnBoundaries;
  const auto& rows = table.rowBoundaries;
  if (columns.size() < 2 || rows.size() < 2) return table.box;
  return {columns.front(), rows.front(), columns.back() - columns.front(), rows.back() - rows.front()};
}

// The box turned about its centre, for text at 90 or 270 degrees.
FloatRect Turned(const FloatRect& box) {
  return {box.x + box.width / 2 - box.height / 2, box.y + box.height / 2 - box.width / 2, box.height,
          box.width};
}

// The clockwise rotation that turns text upright at `angle` degrees
// counter-clockwise, in 60000ths of a degree.
int Rotation(int angle) {
  const long long degrees = ((360 - static_cast<long long>(angle)) % 360 + 360) % 360;
  return static_cast<int>(degrees * 60000);
}

// The a:off and a:ext elements of a shape at `box`.
void WriteOffsetAndExtent(std::string& out, const FloatRect& box) {
  // An element: its start, its first value, the second's name, the second
  // value.
  const auto row = [&out](std::string_view start, std::string_view first,
                          std::string_view middle, std::string_view second) {
    out += start;
    out += first;
    out += middle;
    out += second;
    out += "\"/>";
  };
  row("<a:off x=\"", PointsToEmu(box.x), "\" y=\"", PointsToEmu(box.y));
  row("<a:ext cx=\"", ExtentToEmu(box.width), "\" cy=\"", ExtentToEmu(box.height));
}

// The start of a text box (p:sp with a text body) of `id` at `box`, turned
// by `angle` degrees, up to its paragraphs.
void WriteTextBoxStart(std::string& out, int id, int angle, const FloatRect& box) {
  const FloatRect placed = angle == 90 || angle == 270 ? Turned(box) : box;
  std::string number;
  AppendDecimal(number, id);
  out += "<p:sp><p:nvSpPr><p:cNvPr id=\"";
  out += number;
  out += "\" name=\"TextBox ";
  out += number;
  out += "\"/>";
  out += "<p:cNvSpPr txBox=\"1\"/><p:nvPr/></p:nvSpPr>";
  out += "<p:spPr>";
  if (angle == 0) {
    out += "<a:xfrm>";
  } else {
    out += "<a:xfrm rot=\"";
    AppendDecimal(out, Rotation(angle));
    out += "\">";
  }
  WriteOffsetAndExtent(out, placed);
  out += "</a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/>"
         "</a:prstGeom><a:noFill/></p:spPr>";
  // The box keeps its size: a reader that grows a box to fit its text
  // (LibreOffice) also wraps the unwrapped text and moves the box off its
  // place, so no autofit is asked for.
  out += "<p:txBody><a:bodyPr wrap=\"none\" lIns=\"0\" tIns=\"0\" rIns=\"0\" "
         "bIns=\"0\" rtlCol=\"0\"><a:noAutofit/></a:bodyPr>"
         "<a:lstStyle/>";
}

// The end of a text box whose paragraphs start at `paragraphsStart` in
// `out`: a text body holds at least one paragraph.
void WriteTextBoxEnd(std::string& out, std::size_t paragraphsStart) {
  if (out.size() == paragraphsStart) out += kEmptyParagraph;
  out += "</p:txBody></p:sp>";
}

// A graphic frame at `box` holding the table.
void WriteTableFrame(std::string& out, SlideState& slide, const CLogicTable& table,
                     const FloatRect& box) {
  if (!HasGrid(table)) return;
  std::string number;
  AppendDecimal(number, slide.TakeShapeId());
  out += "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"";
  out += number;
  out += "\" name=\"object ";
  out += number;
  out += "\"/>";
  out += "<p:cNvGraphicFramePr><a:graphicFrameLocks noGrp=\"1\"/>"
         "</p:cNvGraphicFramePr><p:nvPr/></p:nvGraphicFramePr>";
  out += "<p:xfrm>";
  WriteOffsetAndExtent(out, box);
  out += "</p:xfrm>";
  out += "<a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\">";
  WriteTableElement(out, slide, table);
  out += "</a:graphicData></a:graphic></p:graphicFrame>";
}

// A text box over the lines at `box`.
void WriteLinesBox(std::string& out, SlideState& slide, const std::vector<const CTextBase*>& lines,
                   const FloatRect& box) {
  WriteTextBoxStart(out, slide.TakeShapeId(), 0, box);
  const std::size_t paragraphsStart = out.size();
  WriteTextBody(out, slide, lines, box.y, box.x, std::numeric_limits<float>::infinity(), box.Right());
  WriteTextBoxEnd(out, paragraphsStart);
}

// The shapes of the lines and tables of a container at `box`.
void WriteContainerShapes(std::string& out, SlideState& slide,
                          const std::vector<const CTextBase*>& items, const FloatRect& box) {
  if (items.empty()) return;
  std::size_t tables = 0;
  for (const CTextBase* item : items) tables += IsTable(item) ? 1 : 0;
  if (tables == 0) {
    WriteLinesBox(out, slide, items, box);
    return;
  }
  if (items.size() == 1) {
    WriteTableFrame(out, slide, static_cast<const CLogicTable&>(*items[0]), box);
    return;
  }
  std::vector<const CTextBase*> lines;
  const auto flushLines = [&] {
    if (lines.empty()) return;
    WriteLinesBox(out, slide, lines, UnionOf(lines));
    lines.clear();
  };
  for (const CTextBase* item : items) {
    if (const CLogicTable* table = AsTable(item)) {
      flushLines();
      WriteTableFrame(out, slide, *table, GridBox(*table));
    } else {
      lines.push_back(item);
    }
  }
  flushLines();
}

}  // namespace

int SnapAngle(int angle) {
  const auto near = [angle](long long target) {
    return std::llabs(static_cast<long long>(angle) - target) < 2;
  };
  if (near(90)) return 90;
  if (near(180)) return 180;
  if (near(270)) return 270;
  if (near(360) || near(0)) return 0;
  return angle;
}

void WriteBlockChild(std::string& out, SlideState& slide, const CTextBase& child) {
  WriteContainerShapes(out, slide, LinesAndTables(child), child.box);
}

void WriteFloatingBlock(std::string& out, SlideState& slide, const FloatingBlock& floating) {
  if (!floating.block) return;
  const CTextLine& block = *floating.block;
  const bool line = block.kind == nsPDFData::kKindLine && !IsTable(&block);
  if (!line) {
    WriteBlockChild(out, slide, block);
    return;
  }
  const int angle = SnapAngle(floating.angle);
  WriteTextBoxStart(out, slide.TakeShapeId(), angle, block.box);
  const std::size_t paragraphsStart = out.size();
  WriteFloatingLineParagraph(out, slide, block, angle);
  WriteTextBoxEnd(out, paragraphsStart);
}

}  // namespace pptx
