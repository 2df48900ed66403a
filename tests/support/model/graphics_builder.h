#pragma once
// Graphic groups made in code for the analysis tests, shaped as the capture
// delivers them: a stroked segment's extent runs from its smaller corner
// and grows by the whole stroke width; a filled "re" is four one-unit
// edges; a stroked "re" four stroked segments going round from the
// bottom-left corner, so that its right and top edges run against the axes.
#include <memory>
#include <vector>

#include "model/graphic_records.h"
#include "model/page_model.h"

namespace testsupport {

// One unfilled group holding one straight stroked segment.
std::unique_ptr<GraphicGroup> StrokeGroup(FloatPoint from, FloatPoint to, float width = 1,
                                          RgbColour colour = {}, int drawingNumber = 0);

// A filled four-sided rectangle.
std::unique_ptr<GraphicGroup> FilledRectGroup(const FloatRect& box, RgbColour fill,
                                              int drawingNumber = 0);

// An unfilled rectangle path of four stroked segments.
std::unique_ptr<GraphicGroup> StrokedRectGroup(const FloatRect& box, float width = 1);

// A ruled grid on the page: a stroke along every y from the first x to the
// last, and along every x from the first y to the last.
void AddRuledGrid(nsPDFData::CTextPage& page, const std::vector<float>& xs,
                  const std::vector<float>& ys, float width = 1);

// Pointers to the page's groups (not owned), as the decoration candidates
// hold them.
std::vector<GraphicGroup*> GroupPointers(nsPDFData::CTextPage& page);

}  // namespace testsupport
