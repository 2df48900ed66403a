#include "export/rtf_presentation/pptx_text_boxes.h"

#include <cstdlib>
#include <limits>
#include <vector>

#include "export/rtf_presentation/pptx_paragraphs.h"
#include "export/rtf_presentation/pptx_text_body.h"
#include "export/rtf_presentation/pptx_units.h"
#include "model/text_routines.h"

namespace pptx {

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

bool IsTable(const CTextBase* item) { return dynamic_cast<const CLogicTable*>(item) != nullptr; }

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

std::u16string TableFrame(SlideState& slide, const CLogicTable& table, const FloatRect& box) {
  const std::u16string markup = WriteTableElement(slide, table);
  if (markup.empty()) return {};
  return TableFrameShape(slide.TakeShapeId(), box, markup);
}

std::u16string LinesBox(SlideState& slide, const std::vector<const CTextBase*>& lines,
                        const FloatRect& box) {
  const std::u16string paragraphs =
      WriteTextBody(slide, lines, box.y, box.x, std::numeric_limits<float>::infinity(), box.Right());
  return TextBoxShape(slide.TakeShapeId(), 0, box, paragraphs);
}

// The shapes of the lines and tables of a container at `box`.
std::u16string ContainerShapes(SlideState& slide, const std::vector<const CTextBase*>& items,
                               const FloatRect& box) {
  if (items.empty()) return {};
  std::size_t tables = 0;
  for (const CTextBase* item : items) tables += IsTable(item) ? 1 : 0;
  if (tables == 0) return LinesBox(slide, items, box);
  if (items.size() == 1) return TableFrame(slide, static_cast<const CLogicTable&>(*items[0]), box);
  std::u16string shapes;
  std::vector<const CTextBase*> lines;
  const auto flushLines = [&] {
    if (lines.empty()) return;
    shapes += LinesBox(slide, lines, UnionOf(lines));
    lines.clear();
  };
  for (const CTextBase* item : items) {
    if (const auto* table = dynamic_cast<const CLogicTable*>(item)) {
      flushLines();
      shapes += TableFrame(slide, *table, GridBox(*table));
    } else {
      lines.push_back(item);
    }
  }
  flushLines();
  return shapes;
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

std::u16string WriteBlockChild(SlideState& slide, const CTextBase& child) {
  return ContainerShapes(slide, LinesAndTables(child), child.box);
}

std::u16string WriteFloatingBlock(SlideState& slide, const FloatingBlock& floating) {
  if (!floating.block) return {};
  const CTextLine& block = *floating.block;
  const bool line = block.kind == nsPDFData::kKindLine && !IsTable(&block);
  if (!line) return WriteBlockChild(slide, block);
  const int angle = SnapAngle(floating.angle);
  const std::u16string paragraph = WriteFloatingLineParagraph(slide, block, angle);
  return TextBoxShape(slide.TakeShapeId(), angle, block.box, paragraph);
}

std::u16string TextBoxShape(int id, int angle, const FloatRect& box, std::u16string_view paragraphs) {
  const FloatRect placed = angle == 90 || angle == 270 ? Turned(box) : box;
  const std::u16string number = IntToText(id);
  std::u16string text = u"\n\t\t\t<p:sp>\n\t\t\t\t<p:nvSpPr>\n\t\t\t\t\t<p:cNvPr id=\"" + number +
                        u"\" name=\"TextBox " + number + u"\"/>";
  text += u"\n\t\t\t\t\t<p:cNvSpPr txBox=\"1\"/>\n\t\t\t\t\t<p:nvPr/>\n\t\t\t\t</p:nvSpPr>";
  text += u"\n\t\t\t\t<p:spPr>\n\t\t\t\t\t";
  text += angle == 0 ? u"<a:xfrm>" : u"<a:xfrm rot=\"" + IntToText(Rotation(angle)) + u"\">";
  text += u"\n\t\t\t\t\t\t<a:off x=\"" + PointsToEmu(placed.x) + u"\" y=\"" + PointsToEmu(placed.y) +
          u"\"/>";
  text += u"\n\t\t\t\t\t\t<a:ext cx=\"" + ExtentToEmu(placed.width) + u"\" cy=\"" +
          ExtentToEmu(placed.height) + u"\"/>";
  text += u"\n\t\t\t\t\t</a:xfrm>\n\t\t\t\t\t<a:prstGeom prst=\"rect\">\n\t\t\t\t\t\t<a:avLst/>"
          u"\n\t\t\t\t\t</a:prstGeom>\n\t\t\t\t\t<a:noFill/>\n\t\t\t\t</p:spPr>";
  // The box keeps its size: a reader that grows a box to fit its text
  // (LibreOffice) also wraps the unwrapped text and moves the box off its
  // place, so no autofit is asked for.
  text += u"\n\t\t\t\t<p:txBody>\n\t\t\t\t\t<a:bodyPr wrap=\"none\" lIns=\"0\" tIns=\"0\" rIns=\"0\" "
          u"bIns=\"0\" rtlCol=\"0\">\n\t\t\t\t\t\t<a:noAutofit/>\n\t\t\t\t\t</a:bodyPr>"
          u"\n\t\t\t\t\t<a:lstStyle/>";
  // A text body holds at least one paragraph.
  text += paragraphs.empty() ? std::u16string_view(kEmptyParagraph) : paragraphs;
  text += u"\n\t\t\t\t</p:txBody>\n\t\t\t</p:sp>";
  return text;
}

std::u16string TableFrameShape(int id, const FloatRect& box, std::u16string_view table) {
  const std::u16string number = IntToText(id);
  std::u16string text = u"\n\t\t\t<p:graphicFrame>\n\t\t\t\t<p:nvGraphicFramePr>\n\t\t\t\t\t<p:cNvPr id=\"" +
                        number + u"\" name=\"object " + number + u"\"/>";
  text += u"\n\t\t\t\t\t<p:cNvGraphicFramePr>\n\t\t\t\t\t\t<a:graphicFrameLocks noGrp=\"1\"/>"
          u"\n\t\t\t\t\t</p:cNvGraphicFramePr>\n\t\t\t\t\t<p:nvPr/>\n\t\t\t\t</p:nvGraphicFramePr>";
  text += u"\n\t\t\t\t<p:xfrm>\n\t\t\t\t\t<a:off x=\"" + PointsToEmu(box.x) + u"\" y=\"" +
          PointsToEmu(box.y) + u"\"/>";
  text += u"\n\t\t\t\t\t<a:ext cx=\"" + ExtentToEmu(box.width) + u"\" cy=\"" +
          ExtentToEmu(box.height) + u"\"/>\n\t\t\t\t</p:xfrm>";
  text += u"\n\t\t\t\t<a:graphic>\n\t\t\t\t\t<a:graphicData "
          u"uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\">";
  text += table;
  text += u"\n\t\t\t\t\t</a:graphicData>\n\t\t\t\t</a:graphic>\n\t\t\t</p:graphicFrame>";
  return text;
}

}  // namespace pptx
