#include "export/spreadsheet/table_rebuild/page_rules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "analysis/ruled_tables/ruling_lines.h"

using nsPDFData::CTextLine;

namespace {

// Pieces of one rule lie this close across the axis and leave less than
// this gap along it.
constexpr float kSameRuleAcross = 1.5f;
constexpr float kMostGapAlong = 4.0f;
// An underline lies this far under its word's box and reaches this far
// beyond its ends, as shares of the box's height (the stroke the
// decoration pass took for it runs on a little).
constexpr float kUnderlineBelowBox = 0.05f;
constexpr float kUnderlineBeyondEnds = 0.5f;
// A rule still counts as over (under) a box when it runs this share of the
// box's height into it.
constexpr float kRuleInsideShare = 0.3f;

// Adds a thin box as a rule along its longer side.
void AddIfRule(const FloatRect& box, PageRules& rules) {
  const float width = std::fabs(box.width);
  const float height = std::fabs(box.height);
  if (width > height) {
    rules.horizontal.push_back({box.x, box.x + width, box.y + height / 2});
  } else if (height > width) {
    rules.vertical.push_back({box.y, box.y + height, box.x + width / 2});
  }
}

void AddUnderlines(const CTextLine& line, PageRules& rules) {
  for (const nsPDFData::CTextWord* word : line.words) {
    if (!word->attributes.underline) continue;
    const FloatRect& box = word->box;
    const float beyond = kUnderlineBeyondEnds * box.height;
    rules.horizontal.push_back(
        {box.x - beyond, box.Right() + beyond, box.Bottom() + kUnderlineBelowBox * box.height});
  }
  for (const auto& child : line.children) {
    if (const auto* inner = dynamic_cast<const CTextLine*>(child.get())) {
      AddUnderlines(*inner, rules);
    }
  }
}

}  // namespace

void JoinRulePieces(std::vector<RuleSegment>& rules) {
  auto byPosition = [](const RuleSegment& a, const RuleSegment& b) {
    return a.at != b.at ? a.at < b.at : a.start < b.start;
  };
  std::sort(rules.begin(), rules.end(), byPosition);
  std::vector<RuleSegment> result;
  // Pieces within reach across the axis of a line's first piece lie on that
  // line; along it they are swept in order of their start.
  for (size_t first = 0; first < rules.size();) {
    size_t last = first + 1;
    while (last < rules.size() && rules[last].at - rules[first].at <= kSameRuleAcross) ++last;
    const float at = rules[first].at;
    std::sort(rules.begin() + static_cast<std::ptrdiff_t>(first),
              rules.begin() + static_cast<std::ptrdiff_t>(last),
              [](const RuleSegment& a, const RuleSegment& b) { return a.start < b.start; });
    RuleSegment head{rules[first].start, rules[first].end, at};
    for (size_t k = first + 1; k < last; ++k) {
      if (rules[k].start <= head.end + kMostGapAlong) {
        head.end = std::max(head.end, rules[k].end);
      } else {
        result.push_back(head);
        head = {rules[k].start, rules[k].end, at};
      }
    }
    result.push_back(head);
    first = last;
  }
  std::sort(result.begin(), result.end(), byPosition);
  rules = std::move(result);
}

PageRules CollectPageRules(const nsPDFData::CTextPage& page) {
  PageRules rules;
  // The rules kept before the drawings became picture areas, and those of
  // the drawings left (the same ones again are joined away).
  for (const FloatRect& box : page.ruleBoxes) AddIfRule(box, rules);
  for (const FloatRect& box : ThinRuleBoxes(page.graphicGroups)) AddIfRule(box, rules);
  for (const auto& object : page.textObjects) {
    if (const auto* line = dynamic_cast<const CTextLine*>(object.get())) AddUnderlines(*line, rules);
  }
  for (const auto& floating : page.floatingBlocks) {
    if (floating && floating->block) AddUnderlines(*floating->block, rules);
  }
  JoinRulePieces(rules.horizontal);
  JoinRulePieces(rules.vertical);
  return rules;
}

const RuleSegment* NearestHorizontalRule(const std::vector<RuleSegment>& rules,
                                         const FloatRect& box, bool over) {
  // The rules are sorted by position: the search walks away from the box.
  const float middle = box.x + box.width / 2;
  const float reach = kRuleInsideShare * box.height;
  auto covers = [&](const RuleSegment& rule) {
    return rule.start <= middle && rule.end >= middle;
  };
  if (over) {
    const float lowest = box.y + reach;
    auto past = std::upper_bound(rules.begin(), rules.end(), lowest,
                                 [](float at, const RuleSegment& rule) { return at < rule.at; });
    for (auto it = std::make_reverse_iterator(past); it != rules.rend(); ++it) {
      if (covers(*it)) return &*it;
    }
    return nullptr;
  }
  const float highest = box.Bottom() - reach;
  auto from = std::lower_bound(rules.begin(), rules.end(), highest,
                               [](const RuleSegment& rule, float at) { return rule.at < at; });
  for (auto it = from; it != rules.end(); ++it) {
    if (covers(*it)) return &*it;
  }
  return nullptr;
}
