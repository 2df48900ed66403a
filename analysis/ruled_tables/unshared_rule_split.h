#pragma once
// Two tables drawn one right under the other can fall into one cluster of
// ruling lines (a summary box above a list, its bottom rule a few points
// over the list's top rule). Their grids then share one set of columns,
// and the box's rows are forced onto the list's columns. Such a pair is
// told apart by a horizontal rule across the area that no vertical line
// inside their frame crosses, with no vertical line above it standing
// where one stands below it: a table's own rows share its column lines, even when a rule
// under its header stops them.
#include <memory>

#include "analysis/ruled_tables/ruling_lines.h"
#include "model/table_region.h"

// The two areas of the region split at its first such rule: the part above
// the rule and the part below it, each with its own borders and copies of
// the region's grid lines inside it. `pageVertical` are the page's
// vertical ruling lines; those on the region's sides (a frame around both
// parts) are not looked at. Both are null when no rule qualifies: the rule
// must run across 0.9 of the region's width, have vertical lines both above
// and below it inside the region, none of them crossing it more than 2 and
// no line above within 2 of a line below along x.
struct RegionSplit {
  std::unique_ptr<TableRegion> above;
  std::unique_ptr<TableRegion> below;
};
RegionSplit SplitRegionAtUnsharedRule(const TableRegion& region, const RulingLineList& pageVertical);
