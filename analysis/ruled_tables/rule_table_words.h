#pragma once
// What the tables found by rules alone (horizontal rules, column rules)
// read of a page's text: its words outside tables, their usual height, and
// whether a column of them holds short entries.
#include <vector>

#include "model/page_model.h"

namespace analysis {

// The words of the page's lines outside tables, nested lines included, in
// page-list order.
std::vector<const nsPDFData::CTextWord*> WordsOutsideTables(const nsPDFData::CTextPage& page);

// The median height of the words' boxes; the words must not be empty.
float MedianWordHeight(const std::vector<const nsPDFData::CTextWord*>& words);

// Whether the words on one side of the gutter at `x` (those ending at or
// before it, or the others) stand three or fewer to a line on average
// (names, keys, values), as one column of a two-column table does; two
// columns of prose have long lines on both sides.
bool HasColumnOfShortEntries(const std::vector<const nsPDFData::CTextWord*>& words, float x);

}  // namespace analysis
