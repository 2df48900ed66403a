#pragma once
// The word-processing flow layout: after the text layout, a page is rebuilt
// as flowing paragraphs whose spacing, indents, blanks, tab stops and
// character spacing reproduce the positions of its words. The lines of
// every paragraph are grouped into flow paragraphs (kind 2), spacers
// (kind 2 with the spacer flag) fill large vertical gaps, every flow
// paragraph gets its space before, line rule and indents, and finally every
// line its spacing fit (spacing_fit.h). Table cells and floating blocks are
// laid out the same way. The writers read the values; this only computes
// them. Spacing values are whole twentieths of a point.
#include <memory>
#include <vector>

#include "analysis/layout/spacing_fit.h"
#include "model/page_model.h"
#include "platform/text_measure.h"

// Line rules of a flow paragraph.
inline constexpr int kLineRuleSingle = 1;
inline constexpr int kLineRuleExact = 2;
inline constexpr int kLineRuleMultiple = 3;

// The whole pass over a page the text layout has ordered.
void LayoutFlowParagraphs(nsPDFData::CTextPage& page);

using ChildList = nsPDFData::ObjectList;

// Puts spacers before `position` in the list for a vertical gap: 10 points
// each while 20 or more remain, then one of the rest in whole twentieths.
// Returns what is left below a twentieth; `position` moves past the spacers.
float InsertSpacers(ChildList& list, std::size_t& position, float gap);

// Regroups the paragraph's lines into flow paragraphs (its new children):
// lines stay together while their heights, gaps, left edges, fonts and
// scale agree and the text does not visibly end a paragraph. `rightBound`
// is where the column ends, `nextTop` where the next text starts (-1 for
// none).
void SplitIntoFlowParagraphs(TextMeasureCallback measure, nsPDFData::CTextLine& paragraph,
                             float rightBound, float nextTop, FontList& fonts);

// The column and neighbours of one flow paragraph.
struct FlowColumn {
  float left = 0;       // column left
  float topReference = 0;
  float right = 0;      // column right
  float nextTop = 0;    // where the next flow paragraph or block starts
  float pageHeight = -1;  // -1 inside a table cell
};

// Sets the flow paragraph at `position` of `list` (spacers may be put
// before it, moving `position`): space before, line rule and value, left,
// right and first-line indents. Reports the largest right edge of its lines
// and returns its bottom.
float SetFlowParagraphSpacing(ChildList& list, std::size_t& position, const FlowColumn& column,
                              float& largestRight, FontList& fonts, TextMeasureCallback measure);

// Lays out the content of every cell of the table; returns the table's
// bottom.
float LayoutTableFlow(nsPDFData::CLogicTable& table, FontList& fonts, TextMeasureCallback measure);

// Wraps the floating block's line in a flow paragraph inside a paragraph
// and lays it out along its direction.
void LayoutFloatingBlockFlow(FloatingBlock& record, FontList& fonts, TextMeasureCallback measure);
