
/*
 * Writes one page's slide part. Graphic groups and pictures are gathered into items with a
 * stacking key, stable-sorted by that key and written first, as freeforms or pictures. Floating
 * blocks come next, then the text objects, where a block with children gives one shape per child.
 * The slide state hands out shape ids in the order shapes are written, and the buffer may spill to
 * the sink after each shape. WriteSlideXml wraps all of this in the fixed slide root and
 * shape-tree group properties.
 */
#include "export/rtf_presentation/pptx_slide.h"

#include <algorithm>
#include <vector>

#include "export/rtf_presentation/pptx_drawings.h"
#include "export/rtf_presentation/pptx_object_kinds.h"
#include "export/rtf_presentation/pptx_text_boxes.h"

namespace pptx {

namespace {

// One drawing to stack: exactly one of `group` and `picture` is set, and `key` is what the items
// are sorted by.
struct SlideItem {
  int key = 0;
  const GraphicGroup* group = nullptr;
  const ImageBox* picture = nullptr;
};

// Channels of a plain white fill, truncated toward zero.
bool IsWhite(const RgbColour& colour) {
  // Channels are compared as a range rather than with ==, so 255.7 counts as 255, while 254.9 and
  // 256 do not.
  return colour.red >= 255 && colour.red < 256 && colour.green >= 255 && colour.green < 256 &&
         colour.blue >= 255 && colour.blue < 256;
}

std::vector<SlideItem> DrawingItems(const nsPDFData::CTextPage& page) {
  std::vector<SlideItem> items;
  for (const auto& group : page.graphicGroups) {
    if (group) items.push_back({DrawingKey(*group), group.get(), nullptr});
  }
  for (const auto& picture : page.imageBoxes) {
    if (picture) items.push_back({picture->drawingNumber, nullptr, picture.get()});
  }
  // Drawings of one key keep the page's order: groups, then pictures.
  std::stable_sort(items.begin(), items.end(),
                   [](const SlideItem& a, const SlideItem& b) { return a.key < b.key; });
  return items;
}

}  // namespace

int DrawingKey(const GraphicGroup& group) {
  // A group whose first element is stroked is not treated as a plain fill, even when it is filled
  // white.
  const bool firstStroked = !group.elements.empty() && group.elements.front() &&
                            group.elements.front()->stroked;
  // For example, a white fill with drawing number 7 gets key 1, so it sorts before drawings
  // numbered 2 and up; ties at key 1 keep the page's order.
  if (group.filled && !firstStroked && IsWhite(group.fillColour)) return 1;
  return group.drawingNumber;
}

void WriteSlideShapes(std::string& out, SlideState& slide, const nsPDFData::CTextPage& page) {
  for (const SlideItem& item : DrawingItems(page)) {
    if (item.group) {
      WriteFreeform(out, *item.group, slide.TakeShapeId());
    } else {
      WritePicture(out, slide, *item.picture, slide.TakeShapeId());
    }
    // Between shapes nothing is pending in `out`, so this is where the buffer may spill.
    slide.Spill(out);
  }
  for (const auto& floating : page.floatingBlocks) {
    if (floating) WriteFloatingBlock(out, slide, *floating);
    slide.Spill(out);
  }
  for (const auto& object : page.textObjects) {
    if (!object) continue;
    // A null from AsLine, or a table, or a block without children, is written as one shape by
    // WriteBlockChild.
    const auto* block = AsLine(object.get());
    // A block gives one shape per child; a bare line or table is its own.
    if (block && block->kind != nsPDFData::kKindTable && !block->children.empty()) {
      for (const auto& child : block->children) {
        if (child) WriteBlockChild(out, slide, *child);
        slide.Spill(out);
      }
    } else {
      WriteBlockChild(out, slide, *object);
      slide.Spill(out);
    }
  }
}

// The shape tree's own transform is all zeros, so the shapes inside it keep page coordinates
// unscaled.
void WriteSlideXml(std::string& out, SlideState& slide, const nsPDFData::CTextPage& page) {
  out += "<p:sld xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
         " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
         " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\">"
         "<p:cSld><p:spTree>"
         "<p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/>"
         "<p:nvPr/></p:nvGrpSpPr>"
         "<p:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
         "<a:ext cx=\"0\" cy=\"0\"/><a:chOff x=\"0\" y=\"0\"/>"
         "<a:chExt cx=\"0\" cy=\"0\"/></a:xfrm></p:grpSpPr>";
  WriteSlideShapes(out, slide, page);
  out += "</p:spTree></p:cSld>"
         "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr>"
         "</p:sld>";
}

}  // namespace pptx
