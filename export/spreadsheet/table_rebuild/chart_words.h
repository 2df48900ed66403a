#pragma once
// Charts drawn beside a table. Export B rebuilds one grid from all the text
// of a page, so the words of a chart set beside a table (the ticks of its
// value axis, its category labels, the words of its legend) would share
// the table's rows and open columns beside its figures. A chart shows
// itself by its drawn data:
//  - bars: three filled shapes or more, each thicker than a rule, covering
//    no text, standing on one base line (their bottoms, or their left
//    sides, in line) with at least two different lengths: the fill of
//    table cells holds text or has one size;
//  - lines of data: a path of three slanted or curved pieces or more (a
//    line chart's series; a crossed-out cell or a tick has fewer), stroked
//    as a polyline, or filled and covering no text (a slice, an area; a
//    badge or a rounded frame holds text);
// and its data spans at least half an inch one way (smaller drawings are
// icons and marks).
// The chart's area is the box of its data, grown by the gridlines and axes
// drawn across or along it and by the small filled marks of its legend
// beside it. Its words are those lying wholly within that area or the
// margin around it where ticks, labels and legend words stand.
#include <vector>

#include "model/model_types.h"
#include "model/page_model.h"

// The areas of the page's charts, each its data, gridlines, axes and legend
// marks; empty when the page draws none.
std::vector<FloatRect> PageChartAreas(const nsPDFData::CTextPage& page);

// True when the line piece `box`, set in `size`, is a word of one of the
// charts: it lies wholly within an area grown by one and a half times the
// size on every side.
bool IsChartWord(const FloatRect& box, float size, const std::vector<FloatRect>& chartAreas);
