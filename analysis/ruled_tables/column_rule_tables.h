#pragma once
// Tables ruled by vertical rules alone: column rules of one height standing
// side by side, with no horizontal line meeting them. The rules make the
// columns; the rows are the table's lines of text, the lines of a cell
// that wraps kept together where the rows stand further apart than the
// lines of one cell.
#include <vector>

#include "analysis/ruled_tables/ruling_line_clusters.h"
#include "analysis/ruled_tables/ruling_lines.h"
#include "model/page_model.h"

// Appends a table area for each fence of three or more vertical rules (of
// `vertical`, 20 long or longer, outside `taken`) whose tops and bottoms
// lie within 3 of each other, that no horizontal line meets between the
// first and the last, most of them no side of a shaded strip. The area
// runs from the rules' top to their bottom, and from the first rule to the
// last, or out to the words in line with the rules within the widest
// column's width beyond an outer rule, the nearest of them within two line
// heights of it (column rules drawn between the columns only). Kept only
// when no word crosses an inner rule, every column holds words, no line
// leaves more than two line heights free inside a column, most rows (two
// in three, two at least) hold words in two columns or more, no curve lies
// in the area (a diagram's nodes, rounded boxes) and, for two columns, one
// of them holds a few words to a line on average (names or values beside
// their descriptions; two columns of prose parted by a rule are no table).
// Its grid lines are the rules and one row edge in the middle of each gap
// between two lines that is wider than the narrowest such gap by 0.3 of a
// line's height (the lines of one cell stand closer than the rows); when
// no gap is, every line is a row.
void FindColumnRuleRegions(const nsPDFData::CTextPage& page, const RulingLineList& horizontal,
                           const RulingLineList& vertical, const std::vector<FloatRect>& taken,
                           TableRegionList& regions);
