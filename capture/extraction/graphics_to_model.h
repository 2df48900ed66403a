#pragma once
// The graphics of a captured page in the page model: each captured path
// becomes a graphic group of graphic elements, each captured region an
// image box; image boxes get their pixels as JPEG cut from a render.
#include <vector>

#include "capture/devices/captured_graphics.h"
#include "capture/images/image_cutouts.h"
#include "model/graphic_records.h"
#include "model/page_model.h"

// Turns the captured paths into the page's graphic groups, in capture order
// (the list is emptied). Elements inside a user image area of the page are
// dropped; a single straight stroke wider than 6 becomes the filled outline
// of its rectangle; groups IsDrawableShape refuses are dropped.
void PathsToGraphics(std::vector<capture::CapturedPath>& paths, nsPDFData::CTextPage& page);

// Turns the captured regions into the page's image boxes, in capture order
// (the list is emptied), except those that overlap a user image area of the
// page significantly.
void RegionsToImageBoxes(std::vector<capture::CapturedRegion>& regions,
                         nsPDFData::CTextPage& page);

// Replaces the single element (start, end, width W) by the four one-unit
// edges of the stroke's rectangle (the stroke's extent widened by W / 2 on
// both sides across its direction): top, right, bottom, left.
void MakeThickStrokeOutline(GraphicElementList& elements);

// Whether the group is worth keeping: not smaller than 1 by 1, not a huge
// background from beyond the top-left corner; a straight rectangle or line
// (1, 4 or 5 elements, no curve) reaching beyond the page is pulled into the
// page and its box refitted to its points.
bool IsDrawableShape(const nsPDFData::CTextPage& page, GraphicGroup& group);

// Gives every image box of the page its pixels as JPEG, cut from `bitmap`
// (the pixels of the capture render at `resolution` dots per inch, which
// holds graphics and images but no text).
void CutImageBoxesFromCapture(const PixelRows& bitmap, float resolution,
                              nsPDFData::CTextPage& page);

// Adds an image box for each user image area of the page, cut from
// `bitmap` (a complete render at `resolution`, text included), numbered
// from the process-wide drawing counter.
void CutImageBoxesFromRender(const ImageBox& bitmap, float resolution, nsPDFData::CTextPage& page);
