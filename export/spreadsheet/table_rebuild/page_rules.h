#pragma once
// The straight rules of a page as export B reads them: the horizontal and
// vertical strokes (and thin filled bars) that may close a table's header
// cells or run under a group heading. Only read from the page, never
// changed: the table detection by ruling lines has its own collection,
// which rewrites the page's lines and drops rules as wide as the page,
// where a header's top rule is often that wide.
#include <vector>

#include "model/page_model.h"

// One rule: from `start` to `end` along its axis, at `at` across it (the
// middle of its stroke).
struct RuleSegment {
  float start = 0;
  float end = 0;
  float at = 0;
};

struct PageRules {
  std::vector<RuleSegment> horizontal;  // sorted by `at`, then `start`
  std::vector<RuleSegment> vertical;    // likewise
};

// The page's rules: the thin strokes and bars the extraction kept before
// the drawings became picture areas and those of the drawings left
// (ThinRuleBoxes: at most 3 points thick, at least 5 long, not near white),
// and the underline of every underlined word (the decoration pass takes a short rule right
// under a word for its underline, and a group heading's rule is often no
// wider than the heading). Pieces of one rule (across the axis within 1.5
// points, along it less than 4 apart) are joined into one.
PageRules CollectPageRules(const nsPDFData::CTextPage& page);

// The nearest horizontal rule (of `horizontal`, sorted by position) over
// the box, or under it, that runs across its middle; null when there is
// none. A rule still counts as over (under) the box when it runs up to
// 0.3 of the box's height into it.
const RuleSegment* NearestHorizontalRule(const std::vector<RuleSegment>& horizontal,
                                         const FloatRect& box, bool over);

// Joins collinear pieces of one rule as above and sorts; exposed for tests.
void JoinRulePieces(std::vector<RuleSegment>& rules);
