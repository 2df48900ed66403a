#pragma once
// Table regions from ruling lines: an X-Y cut groups the page's ruling
// lines into clusters of lines that touch or lie within 4 of each other
// (rows, then columns, then rows again); each final cluster that looks
// like a table becomes a TableRegion with its border lines and a grid line
// (a copy) for each ruling line inside it.
#include <memory>
#include <vector>

#include "analysis/ruled_tables/ruling_lines.h"
#include "model/graphic_records.h"
#include "model/table_region.h"

using TableRegionList = std::vector<std::unique_ptr<TableRegion>>;

// The lines of one cluster and the box they span.
struct RulingLineCluster {
  RulingLineList horizontal;
  RulingLineList vertical;
  FloatRect box;
};

// Appends to `regions` a region for each cluster of the two sorted lists
// that MakeTableRegionFromCluster accepts. The lines are only read.
void ClusterRulingLines(TableRegionList& regions, const RulingLineList& horizontal,
                        const RulingLineList& vertical,
                        const std::vector<std::unique_ptr<GraphicGroup>>& groups);

// The region of one cluster, or null: a cluster needs a horizontal and a
// vertical line, 3 lines in all and a box at least 20 by 20, and no curved
// shape inside. The region gets 1-unit border lines on the box's sides and
// a grid line for each cluster line not lying on a side; boxes drawn as
// four separate lines inside it are taken out (never a border line, nor a
// box that lines across its inside rule into a table of its own); a
// region left with fewer than 7 points of height per horizontal line or 10
// of width per vertical line is rejected.
std::unique_ptr<TableRegion> MakeTableRegionFromCluster(
    RulingLineCluster& cluster, const std::vector<std::unique_ptr<GraphicGroup>>& groups);

// Whether a group holding a curve lies inside the rectangle grown by 6.
bool ContainsCurvedShape(const std::vector<std::unique_ptr<GraphicGroup>>& groups,
                         const FloatRect& rectangle);
