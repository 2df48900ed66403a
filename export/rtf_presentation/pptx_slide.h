#pragma once
// The slide part of one page: the page's drawings and pictures in drawing
// order (plain white fills first, behind everything), then its floating
// blocks, then one shape per child of each of its blocks, in the slide's
// shape tree at the page's own coordinates.
#include <string>

#include "export/rtf_presentation/pptx_slide_state.h"
#include "model/page_model.h"

namespace pptx {

// The stacking key of a graphic group: 1 for a plain white fill (filled,
// first element not stroked, every channel 255 once truncated), which then
// lies behind every drawing numbered above 1; else its drawing number.
int DrawingKey(const GraphicGroup& group);

// The shapes of the page, in stacking order, appended to `out`;
// relationships and media parts go to `slide`, and `out` spills to the
// slide's sink between shapes.
void WriteSlideShapes(std::string& out, SlideState& slide, const nsPDFData::CTextPage& page);

// The whole slide part of the page around its shapes (no XML declaration),
// appended to `out` in UTF-8.
void WriteSlideXml(std::string& out, SlideState& slide, const nsPDFData::CTextPage& page);

}  // namespace pptx
