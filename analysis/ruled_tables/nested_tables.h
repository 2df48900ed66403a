#pragma once
// Tables drawn inside a cell of a larger ruled grid: a box of figures
// ruled into its own rows and columns inside the tall cell of a form or a
// product sheet. Its rules meet none of the outer grid's lines, so the
// grid alone drops them as lines ending in mid-air and the small table
// comes out as one block of text in its cell.
#include "model/page_model.h"
#include "model/table_region.h"

// Adds to the region's grid lines those of every table drawn inside one of
// the cells the rest of its grid makes: a group of grid lines touching one
// another but none of the lines reaching the region's borders, lying inside
// one cell, that makes a grid of two rows and two columns or more, most of
// whose cells hold a word of the page (a chart's gridlines hold none). The inner table's lines go in as they are, its top and bottom
// lines stretched to the sides of the outer cell, so that the text above
// and below the inner table keeps the outer cell's width and the inner
// rows and columns become rows and columns of the whole grid (one with the
// outer grid's where they line up). A cell holding inner tables side by
// side is left as it is. Nothing changes when no cell holds a table.
void AddNestedTableLines(TableRegion& region, const nsPDFData::CTextPage& page);
