#pragma once
// Grid lines of a table area that end in mid-air: a line meeting no line
// across it at either end is dropped, as is one meeting a line at one end
// only and shorter than 12; one that long or longer is kept and gets a
// separator across its free end, so that the cells beside it close.
#include "model/table_region.h"

// Sorts both grid lists, runs the horizontal pass (up to the bottom border)
// and then the vertical pass (up to the right border), and sorts again.
// Tolerance 5 throughout. A line the region records as a border is never
// dropped.
void TrimDanglingLines(TableRegion& region);
