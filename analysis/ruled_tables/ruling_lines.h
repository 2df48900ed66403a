#pragma once
// analysis/ruled_tables/ holds the tables found from ruling lines: the
// rules collected (this file, fill_grid_rules.h), cut into table areas
// (ruling_line_clusters.h, unshared_rule_split.h) or found from horizontal
// rules or column rules alone (rule_stack_tables.h, column_rule_tables.h,
// with rule_groups.h, undrawn_group_rules.h, rule_table_words.h,
// region_lines.h), the grid filled with text, borders and fills
// (table_filling.h, cell_text.h, cell_borders_fill.h, fill_colour_grid.h),
// the stacked rows of an unruled body cut (stacked_line_rows.h,
// table_column_cuts.h) and the drawings the tables used pruned
// (graphics_pruning.h). It sees analysis/features/, analysis/layout/ and
// analysis/grid/.
//
// Ruling lines: the straight strokes of a page that may bound table cells.
// They are collected from the page's unfilled graphic groups and from the
// edges of shaded cells laid out as a grid, page-wide
// rules without end lines are dropped, and collinear pieces of one rule are
// joined. The lines stay the page's elements: the lists only point at them,
// but collecting writes each line's rectangle, horizontal flag, drawing
// number, joined pieces and merged-away flag for good.
#include <functional>
#include <memory>
#include <vector>

#include "model/graphic_records.h"

using RulingLineList = std::vector<GraphicElement*>;

// Gives the boxes of the page's words when asked. Few pages ask (only a
// shaded table with an end no rule closes), so a page's words are gathered
// only then; an empty source gives no words.
using WordBoxesSource = std::function<std::vector<FloatRect>()>;

// Appends to `horizontal` and `vertical` the page's ruling lines, each list
// sorted by position (y, x): the straight segments of unfilled, unconsumed
// groups that run within 6 degrees of an axis and move at most 3 across
// it, and are not near white (every channel above 250) unless painted over
// a coloured fill. Small closed boxes (narrower and lower than 20)
// give none. The edges of shaded cells that form a grid are added
// (CollectFillGridEdges, given a source of the boxes of the page's words to
// tell a white end row of a shaded table). Page-wide rules are then dropped
// and pieces joined. Every candidate's joins of an earlier collection are
// undone first, so that collecting twice gives the same lines. False when
// there are no groups.
bool CollectRulingLines(const std::vector<std::unique_ptr<GraphicGroup>>& groups,
                        RulingLineList& horizontal, RulingLineList& vertical, float pageWidth,
                        float pageHeight, const WordBoxesSource& words = {});

// Takes out of the two sorted lists the horizontal lines at least 0.8 of
// the page wide with no vertical line at either end, unless shorter
// horizontal lines start and end where the rule does and a vertical line
// reaches it (a table without a frame, full width) or, on a page without
// vertical lines, two other rules start and end where it does (a table
// ruled by horizontal rules alone),
// then the vertical
// lines at least 0.8 of the page high without horizontal lines at both
// ends. The lines stay the page's.
void DropPageWideRules(RulingLineList& horizontal, RulingLineList& vertical, float pageWidth,
                       float pageHeight);

// Joins the pieces of one rule in a list sorted by position: lines within
// their stroke width + 3 across the axis form a run, whose pieces less
// than 4 apart along the axis are joined into the first (JoinLineRun).
// Then every merged-away line and every line 6 long or less leaves the
// list.
void JoinCollinearLines(RulingLineList& lines, bool horizontal);

// Sorts the run along the axis; each line starting at most 4 after the
// current head's end is joined into it (the head's rectangle grows, the
// line becomes one of its joined pieces and is marked merged-away),
// otherwise it becomes the head.
void JoinLineRun(RulingLineList& run, bool horizontal);

// The boxes of the groups' thin straight strokes and thin filled bars, at
// most 3 thick and at least 5 long, not near white: what may rule a table
// whether or not it bounds cells.
std::vector<FloatRect> ThinRuleBoxes(const std::vector<std::unique_ptr<GraphicGroup>>& groups);

// Every channel above 250: invisible on white paper.
bool IsNearWhite(const RgbColour& colour);

// Makes the element a ruling line of the given direction: its rectangle
// from its ends and stroke width, its drawing number, and the joins of an
// earlier collection undone.
void PrepareRulingLine(GraphicElement& line, bool horizontal, int drawingNumber);

// Stable sorts by rectangle y (horizontal lines) and x (vertical lines).
void SortLinesByY(RulingLineList& lines);
void SortLinesByX(RulingLineList& lines);
