#pragma once
// Tables ruled with horizontal rules alone: a stack of rules of the same
// length, one under the header and one between each two rows, with no
// vertical line crossing them (a frame's sides at their ends are no
// dividers). The rules make the rows (a cell wrapping over several lines
// stays one cell), the header line just above the top rule joins the table
// when it fits its columns, and the columns are the gutters that the lines
// under the first row leave free.
#include <vector>

#include "analysis/ruled_tables/ruling_line_clusters.h"
#include "analysis/ruled_tables/ruling_lines.h"
#include "model/page_model.h"

// Appends a table area for each stack of three or more horizontal rules
// (of `horizontal`, 72 long or longer, outside `taken`) whose ends lie
// within 3 of each other, that no vertical line crosses more than 5 inside
// their ends; a stack whose text makes no table is tried again in runs of
// rules each within 200 below the one before, with no word between two of
// them lying wholly beyond their ends (prose wider than the rules parts
// two tables of the same width). The area runs from the top
// rule, or from the header line ending at most 8 above it when no word of
// that line covers a column gutter, to the bottom rule. Its grid lines are
// the rules, the shorter rules under group headings in the first row (or,
// where none is drawn, a line under a first line of group headings: see
// undrawn_group_rules.h), and one column separator at the middle of each
// gutter at least half the median word height wide that no word under the
// first row covers (under a group row of its own, under the row after it),
// starting at a group rule under its heading. Kept only with words in two
// columns or more in every row that holds words (a blank row tells nothing;
// two rows or more hold words) and two gutters or more, or one gutter that
// no word covers with at most three words to a line on average on one of
// its sides (a column of names or keys beside their descriptions). Where no table is
// kept from a stack, a header between two of its rules (at most 40 apart,
// the upper one not right under another) over two or more lines that no
// rule closes is tried as a table down to the body's last line: the lines
// follow each other closely within the rules' ends, and the stack's next
// rule does not lie right under them.
void FindRuleStackRegions(const nsPDFData::CTextPage& page, const RulingLineList& horizontal,
                          const RulingLineList& vertical, const std::vector<FloatRect>& taken,
                          TableRegionList& regions);
