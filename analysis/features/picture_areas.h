#pragma once
// Drawings to picture areas: once tables and decorations have taken what
// they use, a clipped drawing becomes a picture area of its clip, a dense
// cluster of small drawings (a logo, a chart, a figure) becomes a picture
// area of its box, drawings inside a picture area join it, and overlapping
// picture areas merge. The rest stays drawings of the page, in drawing
// order. Picture areas are ImageBoxes without pixels; the extraction cuts
// them out of the page's render afterwards.
#include "model/page_model.h"
#include "model/table_region.h"

// The whole pass over the page's graphic groups and image boxes.
void ConvertDrawingsToImages(nsPDFData::CTextPage& page);

// Clamps the page's image boxes to the page (dropping those left thinner
// than 0.1), merges boxes that share a band and overlap horizontally (the
// merged box takes the smaller drawing number) and sorts them by drawing
// number.
void MergeImageBoxes(nsPDFData::CTextPage& page);

// The first image box of the page holding the group's box, within 2 for a
// filled group or half the stroke width of its first element otherwise;
// null when none does.
ImageBox* FindCoveringImageBox(nsPDFData::CTextPage& page, const GraphicGroup& group);

// Replaces every image box and drawing of the page by one picture of the
// whole page (drawing number 1).
void CollapseToPagePicture(nsPDFData::CTextPage& page);

// Whether a word of some cell of the region's table is near white (every
// channel above 0.9): text printed over a dark picture, which the picture
// must then keep.
bool TableHasLightText(const TableRegion& region);
