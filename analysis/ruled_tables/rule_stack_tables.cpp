#include "analysis/ruled_tables/rule_stack_tables.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/ruled_tables/region_lines.h"
#include "analysis/ruled_tables/rule_groups.h"
#include "analysis/ruled_tables/rule_table_words.h"
#include "analysis/ruled_tables/table_column_cuts.h"
#include "analysis/ruled_tables/undrawn_group_rules.h"
#include "model/geometry.h"

using analysis::MedianWordHeight;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

constexpr float kShortestRule = 72;
constexpr float kEndTolerance = 3;
// A vertical line this close to a rule's end is a frame's side.
constexpr float kFrameSideReach = 5;
constexpr float kLargestRowHeight = 200;
// A header ruled above and below is at most this tall.
constexpr float kLargestHeaderHeight = 40;
// The lines of an open body follow each other with gaps below this share
// of a line's height, or below the header's padding and this share more
// (rows set apart by cell margins); a wider gap ends the table.
constexpr float kBodyLineGapOfHeight = 0.8f;
constexpr float kPaddingSlackOfHeight = 0.25f;
// Rows of an open body set apart by blank space follow each other with gaps
// below this many line heights.
constexpr float kOpenBodyGapOfHeight = 3.5f;
// The pieces of a rule broken between groups of columns lie at most this
// far apart, and this far from the table's ends.
constexpr float kBrokenRuleGap = 12;
// The header's words end at most this far above the top rule.
constexpr float kHeaderReach = 8;
constexpr float kGutterOfWordHeight = 0.5f;

// Whether a vertical line crosses the rule between its ends. A vertical
// line at one of its ends is the side of a frame drawn around the table
// (and around its title and notes), not a column divider.
bool MetByVerticalLine(const GraphicElement& rule, const RulingLineList& vertical) {
  const FloatRect& r = rule.rect;
  return std::any_of(vertical.begin(), vertical.end(), [&](const GraphicElement* v) {
    const FloatRect& vr = v->rect;
    return vr.x > r.x + kFrameSideReach && vr.x < r.Right() - kFrameSideReach &&
           vr.y - kEndTolerance <= r.y && r.y <= vr.Bottom() + kEndTolerance;
  });
}

bool InsideAny(const FloatRect& r, const std::vector<FloatRect>& taken) {
  return std::any_of(taken.begin(), taken.end(), [&](const FloatRect& t) {
    return r.x >= t.x - 4 && r.Right() <= t.Right() + 4 && r.y >= t.y - 4 && r.y <= t.Bottom() + 4;
  });
}

// Rules sorted by y grouped into stacks of two or more of the same ends.
std::vector<RulingLineList> StackRules(RulingLineList rules) {
  return analysis::GroupRulesOfSameEnds(std::move(rules), analysis::RuleRun::kTopToBottom,
                                        kEndTolerance, 2);
}

// Whether a word between the rules at `top` and `bottom` lies wholly beyond
// the rules' ends: a line of prose wider than the table runs there, so the
// rules above and below it belong to different tables.
bool ProseBetween(float top, float bottom, float left, float right,
                  const std::vector<const CTextWord*>& pageWords) {
  return std::any_of(pageWords.begin(), pageWords.end(), [&](const CTextWord* word) {
    const FloatRect& b = word->box;
    const float centre = b.y + b.height * 0.5f;
    return centre > top && centre < bottom && (b.Right() < left || b.x > right);
  });
}

// The middles of the stretches at least `gap` wide between the words.
std::vector<float> Gutters(const std::vector<const CTextWord*>& words, float gap) {
  XSpans spans;
  for (const CTextWord* word : words) spans.emplace_back(word->box.x, word->box.Right());
  std::vector<float> gutters;
  for (const auto& [from, to] : FreeStretches(std::move(spans), gap)) gutters.push_back((from + to) * 0.5f);
  return gutters;
}

// Whether every row (between two of the row edges) that holds words has
// them in two columns or more, in two such rows or more (the first row, a
// header, may hold one heading over a column right of the first). A row left blank
// (a spacer under the heading, the empty row a continued table's repeated
// heading may leave) tells nothing either way; a row holding one of the
// `spanning` words (group headings over several columns) spans columns.
bool EveryRowSpansColumns(const std::vector<const CTextWord*>& words, const std::vector<float>& rows,
                          const std::vector<float>& gutters, const std::vector<const CTextWord*>& spanning) {
  std::size_t filled = 0;
  for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
    std::vector<std::size_t> columns;
    bool spans = false;
    for (const CTextWord* word : words) {
      const float middle = word->box.y + word->box.height * 0.5f;
      if (middle < rows[r] || middle > rows[r + 1]) continue;
      if (std::find(spanning.begin(), spanning.end(), word) != spanning.end()) {
        spans = true;
        continue;
      }
      const auto column = static_cast<std::size_t>(
          std::upper_bound(gutters.begin(), gutters.end(), word->box.x) - gutters.begin());
      if (std::find(columns.begin(), columns.end(), column) == columns.end()) columns.push_back(column);
    }
    if (columns.empty() && !spans) continue;
    // A header may leave the heading of the first column (the row labels)
    // blank over headings of the others.
    const bool headsLaterColumns = r == 0 && !columns.empty() && columns.front() > 0 && columns.size() == 1;
    if (columns.size() < 2 && !spans && !headsLaterColumns) return false;
    ++filled;
  }
  return filled >= 2;
}

// The rules under the headings of column groups: horizontal rules inside
// the stack's first row, within its ends and shorter than it (a group of
// the first or the last columns starts or ends with the stack).
RulingLineList GroupRules(const RulingLineList& stack, const RulingLineList& horizontal) {
  const FloatRect& top = stack.front()->rect;
  const float next = stack[1]->rect.y;
  RulingLineList rules;
  for (GraphicElement* h : horizontal) {
    const FloatRect& r = h->rect;
    if (r.y > top.y + kEndTolerance && r.y < next - kEndTolerance && r.x >= top.x - kEndTolerance &&
        r.Right() <= top.Right() + kEndTolerance && r.width < top.width - 2 * kEndTolerance)
      rules.push_back(h);
  }
  return rules;
}

// The rule under a second header row when it is broken between groups of
// columns: short rules at one height inside the stack's second row that
// together reach from one end of the stack to the other ("Group" over two
// columns and a heading over each other column, each underlined by its own
// short rule, under a first row heading the whole table). Empty when the
// second row holds no such rule (a rule under a subtotal's figures alone
// does not reach the table's ends).
RulingLineList BrokenRuleInSecondRow(const RulingLineList& stack, const RulingLineList& horizontal) {
  if (stack.size() < 3) return {};
  const FloatRect& top = stack.front()->rect;
  const float from = stack[1]->rect.y;
  const float to = stack[2]->rect.y;
  RulingLineList pieces;
  for (GraphicElement* h : horizontal) {
    const FloatRect& r = h->rect;
    if (r.y > from + kEndTolerance && r.y < to - kEndTolerance && r.x >= top.x - kEndTolerance &&
        r.Right() <= top.Right() + kEndTolerance && r.width < top.width - 2 * kEndTolerance)
      pieces.push_back(h);
  }
  if (pieces.size() < 2) return {};
  std::sort(pieces.begin(), pieces.end(),
            [](const GraphicElement* a, const GraphicElement* b) { return a->rect.x < b->rect.x; });
  if (pieces.front()->rect.x > top.x + kBrokenRuleGap ||
      pieces.back()->rect.Right() < top.Right() - kBrokenRuleGap)
    return {};
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const FloatRect& previous = pieces[i - 1]->rect;
    const FloatRect& piece = pieces[i]->rect;
    if (std::fabs(piece.y - pieces.front()->rect.y) > kEndTolerance ||
        piece.x - previous.Right() > kBrokenRuleGap || piece.x < previous.Right() - kEndTolerance)
      return {};
  }
  return pieces;
}

// The x among the region's sides and the gutters nearest to `x`, when it
// lies within `reach`; else `x`.
float NearestColumnEdge(float x, const FloatRect& region, const std::vector<float>& gutters,
                        float reach) {
  float best = x;
  float distance = reach;
  for (const float edge : gutters) {
    if (std::fabs(edge - x) <= distance) {
      best = edge;
      distance = std::fabs(edge - x);
    }
  }
  for (const float edge : {region.x, region.Right()}) {
    if (std::fabs(edge - x) <= distance) {
      best = edge;
      distance = std::fabs(edge - x);
    }
  }
  return best;
}

// A rule under a group heading is often trimmed a little short of the
// gutters that end its group, so that two groups' rules do not touch: its
// grid line's ends move onto the nearest column edge, lest they make a
// sliver of a column of their own.
void SnapGroupRuleEnds(TableRegion& region, const std::vector<float>& gutters, float reach) {
  const FloatRect& box = region.rect;
  for (const auto& line : region.horizontalGridLines) {
    FloatRect& r = line->rect;
    if (r.width >= box.width - 2 * kEndTolerance) continue;
    const float from = NearestColumnEdge(r.x, box, gutters, reach);
    const float to = NearestColumnEdge(r.Right(), box, gutters, reach);
    if (to <= from) continue;
    r.x = from;
    r.width = to - from;
  }
}

bool CoversAnyGutter(const std::vector<const CTextWord*>& words, const std::vector<float>& gutters) {
  return std::any_of(words.begin(), words.end(), [&](const CTextWord* word) {
    return std::any_of(gutters.begin(), gutters.end(),
                       [&](float x) { return word->box.x < x && x < word->box.Right(); });
  });
}

// Whether the words read as one phrase running over a gutter: set with
// word spaces only, from one column into another (a caption or a title
// over the table, whose spaces may happen to fall on the gutters).
bool OnePhraseOverGutters(std::vector<const CTextWord*> words, const std::vector<float>& gutters,
                          float height) {
  std::sort(words.begin(), words.end(),
            [](const CTextWord* a, const CTextWord* b) { return a->box.x < b->box.x; });
  const auto pieces = LinePieces(words, height);
  return pieces.size() == 1 && std::any_of(gutters.begin(), gutters.end(), [&](float x) {
           return pieces.front().first < x && x < pieces.front().second;
         });
}

// Whether the words of the row between the stack's rules `row - 1` and
// `row`, an inner row, cross the gutters the words of the stack's other rows
// leave: a caption or a paragraph between two tables of the same width
// runs across their columns, where a row of a table keeps to them.
bool ProseAcrossColumns(const RulingLineList& stack, std::size_t row,
                        const std::vector<const CTextWord*>& pageWords) {
  if (row < 2 || row + 2 > stack.size()) return false;
  const float left = stack.front()->rect.x;
  const float right = stack.front()->rect.Right();
  const float above = stack[row - 1]->rect.y;
  const float below = stack[row]->rect.y;
  std::vector<const CTextWord*> inRow;
  std::vector<const CTextWord*> others;
  for (const CTextWord* word : pageWords) {
    const FloatRect& b = word->box;
    const float centre = b.y + b.height * 0.5f;
    const float middle = b.x + b.width * 0.5f;
    if (middle < left || middle > right || centre <= stack.front()->rect.y ||
        centre >= stack.back()->rect.y)
      continue;
    (centre > above && centre < below ? inRow : others).push_back(word);
  }
  if (inRow.empty() || others.size() < 2) return false;
  const std::vector<float> gutters = Gutters(others, kGutterOfWordHeight * MedianWordHeight(others));
  return !gutters.empty() && CoversAnyGutter(inRow, gutters);
}

// The runs of the stack's rules, cut before each rule `i` for which
// `cutsBefore(i)` holds.
template <typename CutsBefore>
std::vector<RulingLineList> CutStack(const RulingLineList& stack, CutsBefore cutsBefore) {
  std::vector<RulingLineList> runs{{stack.front()}};
  for (std::size_t i = 1; i < stack.size(); ++i) {
    if (cutsBefore(i)) runs.emplace_back();
    runs.back().push_back(stack[i]);
  }
  return runs;
}

// The stack cut where prose wider than the rules, or running across the
// columns, lies between two of its rules (a caption or a paragraph between
// two tables of the same width).
std::vector<RulingLineList> SplitAtProse(const RulingLineList& stack,
                                         const std::vector<const CTextWord*>& pageWords) {
  const float left = stack.front()->rect.x - kEndTolerance;
  const float right = stack.front()->rect.Right() + kEndTolerance;
  return CutStack(stack, [&](std::size_t i) {
    return ProseBetween(stack[i - 1]->rect.y, stack[i]->rect.y, left, right, pageWords) ||
           ProseAcrossColumns(stack, i, pageWords);
  });
}

// The run cut where a rule lies more than kLargestRowHeight below the one
// before; none when nothing cuts it.
std::vector<RulingLineList> SplitAtTallRows(const RulingLineList& run) {
  std::vector<RulingLineList> runs = CutStack(
      run, [&](std::size_t i) { return run[i]->rect.y - run[i - 1]->rect.y > kLargestRowHeight; });
  if (runs.size() == 1) return {};
  return runs;
}

// Whether a horizontal rule kShortestRule long or longer lies between
// `top` and `bottom` across [left, right] (shorter ones underline words or
// top a square root).
bool RuleBetween(const RulingLineList& horizontal, float top, float bottom, float left, float right) {
  return std::any_of(horizontal.begin(), horizontal.end(), [&](const GraphicElement* h) {
    const FloatRect& r = h->rect;
    return r.width >= kShortestRule && r.y > top && r.y < bottom && r.x < right && r.Right() > left;
  });
}

// The space between the header's words and the rules above and below
// them: the cell margins that set the table's rows apart (0 when the
// header holds no word).
float HeaderPadding(const RulingLineList& pair, const std::vector<const CTextWord*>& pageWords) {
  const float upper = pair[0]->rect.y;
  const float lower = pair[1]->rect.y;
  const float left = pair[0]->rect.x;
  const float right = pair[0]->rect.Right();
  float top = lower;
  float bottom = upper;
  for (const CTextWord* word : pageWords) {
    const FloatRect& b = word->box;
    const float centre = b.y + b.height * 0.5f;
    const float middle = b.x + b.width * 0.5f;
    if (centre <= upper || centre >= lower || middle < left || middle > right) continue;
    top = std::min(top, b.y);
    bottom = std::max(bottom, b.Bottom());
  }
  if (bottom <= top) return 0;
  return std::max(0.0f, top - upper) + std::max(0.0f, lower - bottom);
}

// The bottom of the body under a header ruled above and below whose body
// no rule closes (a long table continued on the next page, a table ruled
// around its header only): the words under the header rule, down to the
// first word beyond the rules' ends, the first rule (RuleBetween), or the
// first gap wider than kBodyLineGapOfHeight of a line and wider than the
// header's padding (a row of the table is padded as its header is, so
// rows set apart by cell margins stay one body; the first line may stand a
// blank row as tall as the header lower); the header rule's y when no word
// follows.
float OpenBodyBottom(const RulingLineList& stack, const RulingLineList& horizontal,
                     const std::vector<const CTextWord*>& pageWords, bool& endedAtGap) {
  endedAtGap = false;
  const float left = stack.front()->rect.x - kEndTolerance;
  const float right = stack.front()->rect.Right() + kEndTolerance;
  const float headerRule = stack.back()->rect.y;
  const float padding = HeaderPadding(stack, pageWords);
  std::vector<const CTextWord*> below;
  for (const CTextWord* word : pageWords) {
    if (word->box.y + word->box.height * 0.5f > headerRule) below.push_back(word);
  }
  std::stable_sort(below.begin(), below.end(),
                   [](const CTextWord* a, const CTextWord* b) { return a->box.y < b->box.y; });
  // A blank row as tall as the header may stand between the header rule
  // and the body's first line (the empty row a word processor may leave
  // under a heading repeated on the next page).
  const float blankRow = headerRule - stack.front()->rect.y;
  float bottom = headerRule;
  for (const CTextWord* word : below) {
    const FloatRect& b = word->box;
    const float widestGap =
        std::max(kBodyLineGapOfHeight * b.height, padding + kPaddingSlackOfHeight * b.height) +
        (bottom == headerRule ? blankRow : 0.0f);
    if (b.y - bottom > widestGap || b.x < left || b.Right() > right ||
        RuleBetween(horizontal, bottom, b.Bottom(), left, right)) {
      endedAtGap = b.y - bottom > widestGap && b.x >= left && b.Right() <= right &&
                   !RuleBetween(horizontal, bottom, b.Bottom(), left, right);
      break;
    }
    bottom = std::max(bottom, b.Bottom());
  }
  return bottom;
}

// The lines of the words whose middles lie below `y`, within [left, right]
// or not, top to bottom: words whose middles lie within half a word's
// height of a line's first word join it.
std::vector<std::vector<const CTextWord*>> LinesBelow(float y,
                                                      const std::vector<const CTextWord*>& pageWords) {
  std::vector<const CTextWord*> below;
  for (const CTextWord* word : pageWords) {
    if (word->box.y + word->box.height * 0.5f > y) below.push_back(word);
  }
  std::stable_sort(below.begin(), below.end(), [](const CTextWord* a, const CTextWord* b) {
    return a->box.y + a->box.height * 0.5f < b->box.y + b->box.height * 0.5f;
  });
  std::vector<std::vector<const CTextWord*>> lines;
  float centre = 0;
  for (const CTextWord* word : below) {
    const float middle = word->box.y + word->box.height * 0.5f;
    if (lines.empty() || middle - centre > word->box.height * 0.5f) {
      lines.emplace_back();
      centre = middle;
    }
    lines.back().push_back(word);
  }
  return lines;
}

// Whether a horizontal rule spanning half the table's width or more lies
// between `top` and `bottom` (a rule under a column of figures alone, over
// their sum, leaves the body open).
bool WideRuleBetween(const RulingLineList& horizontal, float top, float bottom, float left,
                     float right) {
  return std::any_of(horizontal.begin(), horizontal.end(), [&](const GraphicElement* h) {
    const FloatRect& r = h->rect;
    return r.width >= (right - left) * 0.5f && r.y > top && r.y < bottom && r.x < right &&
           r.Right() > left;
  });
}

// The bottom of an open body whose rows stand further apart than a line's
// height (a statement of figures set with blank space between its rows and
// between its groups), from the end `bottom` the close lines gave: the
// lines after it join while each follows within kOpenBodyGapOfHeight of a
// line's height, keeps within the rules' ends, no rule half the table's
// width or wider lies above it, and a gutter the lines so far leave stays
// free (a paragraph under the table runs across it). The body ends with
// the last of them that holds words on both sides of a gutter: a note in
// one column under the table stays out.
float WidenOpenBody(const RulingLineList& pair, const RulingLineList& horizontal,
                    const std::vector<const CTextWord*>& pageWords, float bottom) {
  const float left = pair.front()->rect.x - kEndTolerance;
  const float right = pair.front()->rect.Right() + kEndTolerance;
  const float headerRule = pair.back()->rect.y;
  XSpans spans;
  for (const CTextWord* word : pageWords) {
    const float centre = word->box.y + word->box.height * 0.5f;
    if (centre > headerRule && centre < bottom) spans.emplace_back(word->box.x, word->box.Right());
  }
  float end = bottom;
  float reached = bottom;
  bool hadGutter = false;
  bool first = true;
  for (const auto& line : LinesBelow(bottom, pageWords)) {
    const float height = MedianWordHeight(line);
    const float gap = kGutterOfWordHeight * height;
    if (first) hadGutter = !spans.empty() && !FreeStretches(spans, gap).empty();
    first = false;
    float top = line.front()->box.y;
    float lineBottom = line.front()->box.Bottom();
    bool outside = false;
    XSpans widened = spans;
    for (const CTextWord* word : line) {
      top = std::min(top, word->box.y);
      lineBottom = std::max(lineBottom, word->box.Bottom());
      outside = outside || word->box.x < left || word->box.Right() > right;
      widened.emplace_back(word->box.x, word->box.Right());
    }
    if (outside || top - reached > kOpenBodyGapOfHeight * height ||
        WideRuleBetween(horizontal, reached, lineBottom, left, right))
      break;
    const bool hasGutter = !FreeStretches(widened, gap).empty();
    if (hadGutter && !hasGutter) break;
    hadGutter = hasGutter;
    spans = std::move(widened);
    reached = lineBottom;
    XSpans own;
    for (const CTextWord* word : line) own.emplace_back(word->box.x, word->box.Right());
    const XSpans all = FreeStretches(spans, gap);
    const bool spansGutter = std::any_of(all.begin(), all.end(), [&](const auto& stretch) {
      return std::any_of(own.begin(), own.end(), [&](const auto& s) { return s.second <= stretch.first; }) &&
             std::any_of(own.begin(), own.end(), [&](const auto& s) { return s.first >= stretch.second; });
    });
    if (spansGutter) end = lineBottom;
  }
  return end;
}

// The region of one stack, or null when its text does not make a table.
std::unique_ptr<TableRegion> RegionOfStack(const RulingLineList& stack, const RulingLineList& horizontal,
                                           const std::vector<const CTextWord*>& pageWords) {
  const FloatRect& topRule = stack.front()->rect;
  const float left = topRule.x;
  const float right = topRule.Right();
  const float bottom = stack.back()->rect.y;
  RulingLineList groupRules = GroupRules(stack, horizontal);
  const bool groupsInFirstRow = !groupRules.empty();
  const RulingLineList secondRowGroups = BrokenRuleInSecondRow(stack, horizontal);
  groupRules.insert(groupRules.end(), secondRowGroups.begin(), secondRowGroups.end());
  // The columns are the gutters of the rows under the first: the first row
  // may be a header whose wide headings and group headings cross the
  // narrow columns of the body (a heading goes to the column of its middle).
  const float firstRowEnd = stack[1]->rect.y;
  std::vector<const CTextWord*> words;
  std::vector<const CTextWord*> columnWords;
  std::vector<const CTextWord*> headerWords;
  for (const CTextWord* word : pageWords) {
    const FloatRect& b = word->box;
    const float middle = b.x + b.width * 0.5f;
    if (middle < left || middle > right) continue;
    const float centre = b.y + b.height * 0.5f;
    if (centre > topRule.y && centre < bottom) {
      words.push_back(word);
      if (centre > firstRowEnd) columnWords.push_back(word);
    } else if (b.Bottom() <= topRule.y + 1 && b.Bottom() >= topRule.y - kHeaderReach) {
      headerWords.push_back(word);
    }
  }
  if (columnWords.size() < 2) columnWords = words;
  if (columnWords.empty()) return nullptr;
  std::vector<float> gutters = Gutters(columnWords, kGutterOfWordHeight * MedianWordHeight(columnWords));
  // The line just above the top rule is the header when it fits the
  // columns; a title running across them stays out of the table.
  float top = topRule.y;
  const float height = MedianWordHeight(columnWords);
  if (!CoversAnyGutter(headerWords, gutters) && !OnePhraseOverGutters(headerWords, gutters, height)) {
    for (const CTextWord* word : headerWords) top = std::min(top, word->box.y - 1);
    words.insert(words.end(), headerWords.begin(), headerWords.end());
  }
  if (words.size() < 4 || gutters.empty()) return nullptr;
  if (gutters.size() == 1 &&
      (CoversAnyGutter(words, gutters) || !analysis::HasColumnOfShortEntries(columnWords, gutters.front())))
    return nullptr;
  std::vector<float> rows{top};
  for (const GraphicElement* rule : stack) {
    if (rule->rect.y > top + 1) rows.push_back(rule->rect.y);
  }
  // Group headings with no rule drawn under them span their columns as
  // drawn ones do; a row holding only them spans the columns it heads.
  std::optional<UndrawnGroupRule> undrawn;
  if (!groupsInFirstRow) undrawn = FindUndrawnGroupRule(words, rows, gutters, left, right, height);
  if (undrawn && undrawn->to <= undrawn->from) {
    // The group headings have a row of their own, so the column headings
    // are the next row: the columns are the gutters of the rows under it
    // (a heading centred over figures set right leaves a gutter of its own).
    const auto headerEnd = std::upper_bound(rows.begin(), rows.end(), undrawn->y + 1);
    std::vector<const CTextWord*> bodyWords;
    for (const CTextWord* word : columnWords) {
      if (headerEnd != rows.end() && word->box.y + word->box.height * 0.5f > *headerEnd)
        bodyWords.push_back(word);
    }
    if (bodyWords.size() >= 2) {
      std::vector<float> bodyGutters = Gutters(bodyWords, kGutterOfWordHeight * MedianWordHeight(bodyWords));
      if (!bodyGutters.empty()) {
        gutters = std::move(bodyGutters);
        undrawn = FindUndrawnGroupRule(words, rows, gutters, left, right, height);
      }
    }
  }
  if (!EveryRowSpansColumns(words, rows, gutters, undrawn ? undrawn->words : std::vector<const CTextWord*>{}))
    return nullptr;
  auto region = std::make_unique<TableRegion>();
  region->rect = FloatRect{left, top, right - left, bottom - top};
  RulingLineList rules = stack;
  rules.insert(rules.end(), groupRules.begin(), groupRules.end());
  BuildRegionLinesFromPage(*region, rules, RulingLineList{});
  SnapGroupRuleEnds(*region, gutters, height);
  if (undrawn && undrawn->to > undrawn->from)
    region->horizontalGridLines.push_back(
        MakeGridLine(undrawn->from, undrawn->y, undrawn->to - undrawn->from, 1));
  for (const float x : gutters) {
    // Under a group heading the column divider starts at the group's rule.
    float from = top;
    for (const GraphicElement* rule : groupRules) {
      if (rule->rect.x < x && x < rule->rect.Right()) from = rule->rect.y;
    }
    if (undrawn) {
      for (const auto& [headingLeft, headingRight] : undrawn->headings) {
        if (headingLeft + 1 < x && x < headingRight - 1) from = std::max(from, undrawn->y);
      }
    }
    region->verticalGridLines.push_back(MakeGridLine(x, from, 1, bottom - from));
  }
  return region;
}

// The lines of the words whose middles lie between `top` and `bottom`.
std::size_t LinesBetween(float top, float bottom, const std::vector<const CTextWord*>& pageWords) {
  std::vector<float> centres;
  for (const CTextWord* word : pageWords) {
    const float centre = word->box.y + word->box.height * 0.5f;
    if (centre <= top || centre >= bottom) continue;
    if (std::none_of(centres.begin(), centres.end(),
                     [&](float c) { return std::fabs(c - centre) < word->box.height * 0.5f; }))
      centres.push_back(centre);
  }
  return centres.size();
}

// The region of a header between two rules over a body that no rule
// closes: the body's end stands in for the closing rule. Null when the
// rules are too far apart for a header, fewer than two lines follow (the
// stretched blanks of one justified line under a framed heading would
// pass for gutters), the text makes no table, or the stack's next rule (`next`, null when none) lies close
// under the body's end: that rule closes the body, and the table it
// closes is no table by its text.
std::unique_ptr<TableRegion> OpenBodyRegion(const RulingLineList& pair, const GraphicElement* next,
                                            const RulingLineList& horizontal,
                                            const std::vector<const CTextWord*>& pageWords) {
  if (pair[1]->rect.y - pair[0]->rect.y > kLargestHeaderHeight) return nullptr;
  bool endedAtGap = false;
  float bottom = OpenBodyBottom(pair, horizontal, pageWords, endedAtGap);
  if (bottom <= pair[1]->rect.y) return nullptr;
  if (endedAtGap) bottom = WidenOpenBody(pair, horizontal, pageWords, bottom);
  if (next != nullptr && next->rect.y - bottom < kLargestHeaderHeight) return nullptr;
  const FloatRect& rule = pair.front()->rect;
  const auto end = MakeGridLine(rule.x, bottom + 1, rule.width, 1);
  RulingLineList closed = pair;
  closed.push_back(end.get());
  if (LinesBetween(pair[1]->rect.y, bottom, pageWords) < 2) return nullptr;
  return RegionOfStack(closed, horizontal, pageWords);
}

// The rules with each row of pieces drawn at one height, one short stroke
// per column with gaps of at most kBrokenRuleGap between them, joined into
// one rule across (held in `joined`, in place of its first piece); the
// other rules as they are, in their order.
RulingLineList JoinRulePieces(const RulingLineList& horizontal,
                              std::vector<std::unique_ptr<GraphicElement>>& joined) {
  RulingLineList sorted = horizontal;
  std::stable_sort(sorted.begin(), sorted.end(), [](const GraphicElement* a, const GraphicElement* b) {
    if (a->rect.y != b->rect.y) return a->rect.y < b->rect.y;
    return a->rect.x < b->rect.x;
  });
  std::vector<std::pair<const GraphicElement*, GraphicElement*>> replaced;  // piece, joined rule
  std::size_t i = 0;
  while (i < sorted.size()) {
    std::size_t j = i + 1;
    float right = sorted[i]->rect.Right();
    while (j < sorted.size() && std::fabs(sorted[j]->rect.y - sorted[i]->rect.y) <= 1 &&
           sorted[j]->rect.x > right && sorted[j]->rect.x - right <= kBrokenRuleGap) {
      right = sorted[j]->rect.Right();
      ++j;
    }
    if (j - i > 1) {
      const FloatRect& first = sorted[i]->rect;
      joined.push_back(MakeGridLine(first.x, first.y, right - first.x, first.height));
      joined.back()->horizontal = true;
      for (std::size_t k = i; k < j; ++k) replaced.emplace_back(sorted[k], joined.back().get());
    }
    i = j;
  }
  RulingLineList rules;
  for (GraphicElement* rule : horizontal) {
    const auto found = std::find_if(replaced.begin(), replaced.end(),
                                    [&](const auto& pair) { return pair.first == rule; });
    GraphicElement* kept = found == replaced.end() ? rule : found->second;
    if (std::find(rules.begin(), rules.end(), kept) == rules.end()) rules.push_back(kept);
  }
  return rules;
}

}  // namespace

void FindRuleStackRegions(const CTextPage& page, const RulingLineList& horizontal,
                          const RulingLineList& vertical, const std::vector<FloatRect>& taken,
                          TableRegionList& regions) {
  std::vector<std::unique_ptr<GraphicElement>> joined;
  RulingLineList rules;
  for (GraphicElement* rule : JoinRulePieces(horizontal, joined)) {
    if (rule->rect.width >= kShortestRule && !InsideAny(rule->rect, taken) &&
        !MetByVerticalLine(*rule, vertical))
      rules.push_back(rule);
  }
  const std::vector<RulingLineList> stacks = StackRules(rules);
  if (stacks.empty()) return;
  const std::vector<const CTextWord*> pageWords = analysis::WordsOutsideTables(page);
  for (const RulingLineList& stack : stacks) {
    if (stack.size() >= 3) {
      if (auto region = RegionOfStack(stack, horizontal, pageWords)) {
        regions.push_back(std::move(region));
        continue;
      }
    }
    // Rules with prose between them or far apart may belong to different
    // tables of the same width: each run of rules between prose is tried
    // alone, then, when it makes no table, cut where its rules lie far
    // apart (runs of three rules or more).
    const std::size_t before = regions.size();
    const std::vector<RulingLineList> runs = SplitAtProse(stack, pageWords);
    for (const RulingLineList& run : runs) {
      if (runs.size() > 1 && run.size() >= 3) {
        if (auto region = RegionOfStack(run, horizontal, pageWords)) {
          regions.push_back(std::move(region));
          continue;
        }
      }
      for (const RulingLineList& part : SplitAtTallRows(run)) {
        if (part.size() < 3) continue;
        if (auto region = RegionOfStack(part, horizontal, pageWords)) regions.push_back(std::move(region));
      }
    }
    if (regions.size() > before) continue;
    // Else each header between two rules may stand over a body that no
    // rule closes; a rule right under another (a header's lower rule, the
    // rule under a table's header) starts no header.
    for (std::size_t i = 0; i + 1 < stack.size(); ++i) {
      if (i > 0 && stack[i]->rect.y - stack[i - 1]->rect.y <= kLargestHeaderHeight) continue;
      const GraphicElement* next = i + 2 < stack.size() ? stack[i + 2] : nullptr;
      if (auto region = OpenBodyRegion({stack[i], stack[i + 1]}, next, horizontal, pageWords))
        regions.push_back(std::move(region));
    }
  }
}
