/*
 * Finds tables ruled by horizontal rules alone and appends a table region for each.
 * FindRuleStackRegions keeps the long, free-standing horizontal rules and groups them into stacks.
 * It collects the words of the page's non-table blocks once, and then RegionOfStack tests each
 * stack against those words. A stack becomes a region only when its words show at least two
 * gutters and every row between its rules holds words in two columns or more.
 */
#include "analysis/rule_stack_tables.h"

#include <algorithm>
#include <cmath>

#include "analysis/layout_model.h"
#include "analysis/region_lines.h"
#include "analysis/table_column_cuts.h"
#include "model/geometry.h"

using analysis::AsLine;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

// Width, end-matching and row-height limits in page units, shared by the rule filter and the
// stacking.
constexpr float kShortestRule = 72;
constexpr float kEndTolerance = 3;
constexpr float kLargestRowHeight = 200;
// The header's words end at most this far above the top rule.
constexpr float kHeaderReach = 8;
// Fraction of the median word height that a gap between words must reach to count as a gutter.
constexpr float kGutterOfWordHeight = 0.5f;

// Appends the line's own words and then those of its nested lines, depth first, skipping any
// nested table line so a table's words are not counted twice.
void CollectWords(const CTextLine& line, std::vector<const CTextWord*>& words) {
  for (const CTextWord* word : line.words) words.push_back(word);
  for (const auto& child : line.children) {
    if (const CTextLine* inner = AsLine(child.get()); inner != nullptr && !analysis::IsTableLine(inner))
      CollectWords(*inner, words);
  }
}

// True when a vertical line stands within 3 of the rule's span and its height reaches the rule's
// y, again within 3.
bool MetByVerticalLine(const GraphicElement& rule, const RulingLineList& vertical) {
  const FloatRect& r = rule.rect;
  return std::any_of(vertical.begin(), vertical.end(), [&](const GraphicElement* v) {
    const FloatRect& vr = v->rect;
    return vr.x > r.x - kEndTolerance && vr.x < r.Right() + kEndTolerance &&
           vr.y - kEndTolerance <= r.y && r.y <= vr.Bottom() + kEndTolerance;
  });
}

// Tolerance 4 on each side; only the rule's y is compared, since a horizontal rule has no real
// height.
bool InsideAny(const FloatRect& r, const std::vector<FloatRect>& taken) {
  return std::any_of(taken.begin(), taken.end(), [&](const FloatRect& t) {
    return r.x >= t.x - 4 && r.Right() <= t.Right() + 4 && r.y >= t.y - 4 && r.y <= t.Bottom() + 4;
  });
}

// Rules sorted by y grouped into stacks of the same ends, each rule within
// kLargestRowHeight below the stack's last one.
std::vector<RulingLineList> StackRules(RulingLineList rules) {
  // Stable, so rules at the same y keep their input order and join stacks in that order.
  std::stable_sort(rules.begin(), rules.end(),
                   [](const GraphicElement* a, const GraphicElement* b) { return a->rect.y < b->rect.y; });
  std::vector<RulingLineList> stacks;
  for (GraphicElement* rule : rules) {
    // Each rule goes to the first stack that accepts it. Example: same-ended rules at y 100, 130
    // and 160 make one stack, while a rule at 101.5 is no more than 3 below 100, so it starts a
    // stack of its own.
    auto stack = std::find_if(stacks.begin(), stacks.end(), [&](const RulingLineList& s) {
      const FloatRect& last = s.back()->rect;
      return std::fabs(last.x - rule->rect.x) <= kEndTolerance &&
             std::fabs(last.Right() - rule->rect.Right()) <= kEndTolerance &&
             rule->rect.y - last.y <= kLargestRowHeight && rule->rect.y - last.y > kEndTolerance;
    });
    if (stack != stacks.end()) {
      stack->push_back(rule);
    } else {
      stacks.push_back({rule});
    }
  }
  // A header rule and two row rules are the fewest that make a table.
  std::erase_if(stacks, [](const RulingLineList& s) { return s.size() < 3; });
  return stacks;
}

// Needs at least one word. With an even count it takes the upper of the two middle heights.
float MedianHeight(const std::vector<const CTextWord*>& words) {
  std::vector<float> heights;
  for (const CTextWord* word : words) heights.push_back(word->box.height);
  std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2),
                   heights.end());
  return heights[heights.size() / 2];
}

// The middles of the stretches at least `gap` wide between the words.
std::vector<float> Gutters(const std::vector<const CTextWord*>& words, float gap) {
  XSpans spans;
  for (const CTextWord* word : words) spans.emplace_back(word->box.x, word->box.Right());
  std::vector<float> gutters;
  for (const auto& [from, to] : FreeStretches(std::move(spans), gap)) gutters.push_back((from + to) * 0.5f);
  return gutters;
}

// Whether every row (between two of the row edges) has words in two
// columns or more.
bool EveryRowSpansColumns(const std::vector<const CTextWord*>& words, const std::vector<float>& rows,
                          const std::vector<float>& gutters) {
  for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
    std::vector<std::size_t> columns;
    for (const CTextWord* word : words) {
      const float middle = word->box.y + word->box.height * 0.5f;
      if (middle < rows[r] || middle > rows[r + 1]) continue;
      // The column is the number of gutters at or left of the word's left edge. Example: with
      // gutters {100, 200}, a word at x 150 falls in column 1.
      const auto column = static_cast<std::size_t>(
          std::upper_bound(gutters.begin(), gutters.end(), word->box.x) - gutters.begin());
      if (std::find(columns.begin(), columns.end(), column) == columns.end()) columns.push_back(column);
    }
    if (columns.size() < 2) return false;
  }
  return true;
}

// The region of one stack, or null when its text does not make a table.
std::unique_ptr<TableRegion> RegionOfStack(const RulingLineList& stack,
                                           const std::vector<const CTextWord*>& pageWords) {
  const FloatRect& topRule = stack.front()->rect;
  const float left = topRule.x;
  const float right = topRule.Right();
  const float bottom = stack.back()->rect.y;
  float top = topRule.y;
  std::vector<const CTextWord*> words;
  for (const CTextWord* word : pageWords) {
    const FloatRect& b = word->box;
    const float middle = b.x + b.width * 0.5f;
    if (middle < left || middle > right) continue;
    const float centre = b.y + b.height * 0.5f;
    // Body words have their centre strictly between the top and bottom rules. A header word
    // instead ends between 8 above the top rule and 1 below it, and it raises `top` to just above
    // itself.
    if (centre > topRule.y && centre < bottom) {
      words.push_back(word);
    } else if (b.Bottom() <= topRule.y + 1 && b.Bottom() >= topRule.y - kHeaderReach) {
      words.push_back(word);
      top = std::min(top, b.y - 1);
    }
  }
  if (words.size() < 4) return nullptr;
  // Example: a median height of 10 asks for gutters at least 5 wide.
  const std::vector<float> gutters = Gutters(words, kGutterOfWordHeight * MedianHeight(words));
  if (gutters.size() < 2) return nullptr;
  std::vector<float> rows{top};
  for (const GraphicElement* rule : stack) {
    // With no header, `top` equals the top rule's y, so that rule is skipped rather than repeated
    // as a zero-height row.
    if (rule->rect.y > top + 1) rows.push_back(rule->rect.y);
  }
  if (!EveryRowSpansColumns(words, rows, gutters)) return nullptr;
  auto region = std::make_unique<TableRegion>();
  region->rect = FloatRect{left, top, right - left, bottom - top};
  // Only the stack's rules are passed as horizontal lines; the columns come from the gutters
  // below, as 1-wide vertical grid lines.
  BuildRegionLinesFromPage(*region, stack, RulingLineList{});
  for (const float x : gutters)
    region->verticalGridLines.push_back(MakeGridLine(x, top, 1, bottom - top));
  return region;
}

}  // namespace

void FindRuleStackRegions(const CTextPage& page, const RulingLineList& horizontal,
                          const RulingLineList& vertical, const std::vector<FloatRect>& taken,
                          TableRegionList& regions) {
  RulingLineList rules;
  for (GraphicElement* rule : horizontal) {
    if (rule->rect.width >= kShortestRule && !InsideAny(rule->rect, taken) &&
        !MetByVerticalLine(*rule, vertical))
      rules.push_back(rule);
  }
  // The words are collected only when some stack exists, since the word walk covers the whole
  // page.
  const std::vector<RulingLineList> stacks = StackRules(rules);
  if (stacks.empty()) return;
  std::vector<const CTextWord*> pageWords;
  for (const auto& object : page.textObjects) {
    if (const CTextLine* block = AsLine(object.get()); block != nullptr && !analysis::IsTableLine(block))
      CollectWords(*block, pageWords);
  }
  for (const RulingLineList& stack : stacks) {
    if (auto region = RegionOfStack(stack, pageWords)) regions.push_back(std::move(region));
  }
}
