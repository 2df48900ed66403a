#pragma once
// Once the decorations and tables of a page are analysed, the drawings they
// used leave the page's graphics, so that no writer draws them a second
// time: consumed groups (underlines, strike-throughs, highlights, cell
// fills) go, lines lying wholly under a table go, and lines a table covers
// in part keep only their free parts.
#include <memory>
#include <vector>

#include "model/graphic_records.h"

using GraphicGroupList = std::vector<std::unique_ptr<GraphicGroup>>;

// Prunes the page's groups as above. A group left without elements goes; a
// group that lost or changed elements gets its box recomputed; the free
// part before a covered middle becomes a group of its own, appended at the
// end.
void PruneTableAndDecorationGraphics(GraphicGroupList& groups);

// Cuts the element at `index` of the group at its first covered span along
// its axis, whichever way the segment was drawn: a free part after the span
// stays in the element, a free part before it goes (when there is one after
// as well) into a new one-element group appended to `newGroups`; with no
// free part the element is removed. Returns the index to continue from
// (the element's own when it is still there with spans left to cut).
std::size_t SplitPartlyUsedLine(std::size_t index, GraphicGroup& group, GraphicGroupList& newGroups);

// The group's box becomes the union of its elements' captured extents.
void RecomputeGroupBox(GraphicGroup& group);
