#include "export/spreadsheet/export_b_page_rules.h"

#include <algorithm>
#include <cmath>

#include "analysis/ruling_lines.h"

using nsPDFData::CTextLine;

namespace {

// A rule is at most this thick and at least this long (points).
constexpr float kMostThickness = 3.0f;
constexpr float kLeastLength = 5.0f;
// Pieces of one rule lie this close across the axis and leave less than
// this gap along it.
constexpr float kSameRuleAcross = 1.5f;
constexpr float kMostGapAlong = 4.0f;
// An underline lies this far under its word's box and reaches this far
// beyond its ends, as shares of the box's height (the stroke the
// decoration pass took for it runs on a little).
constexpr float kUnderlineBelowBox = 0.05f;
constexpr float kUnderlineBeyondEnds = 0.5f;

// Adds the box as a rule when it is thin and long in one direction.
void AddIfRule(const FloatRect& box, PageRules& rules) {
  const float width = std::fabs(box.width);
  const float height = std::fabs(box.height);
  if (height <= kMostThickness && width >= kLeastLength && width > height) {
    rules.horizontal.push_back({box.x, box.x + width, box.y + height / 2});
  } else if (width <= kMostThickness && height >= kLeastLength && height > width) {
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
  std::sort(rules.begin(), rules.end(), [](const RuleSegment& a, const RuleSegment& b) {
    return a.at != b.at ? a.at < b.at : a.start < b.start;
  });
  std::vector<bool> joined(rules.size(), false);
  std::vector<RuleSegment> result;
  for (size_t i = 0; i < rules.size(); ++i) {
    if (joined[i]) continue;
    RuleSegment head = rules[i];
    // Take every later piece on the same line that starts within reach of
    // the head's end, until none does.
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t k = i + 1; k < rules.size() && rules[k].at - rules[i].at <= kSameRuleAcross;
           ++k) {
        if (joined[k] || std::fabs(rules[k].at - head.at) > kSameRuleAcross) continue;
        if (rules[k].start > head.end + kMostGapAlong || rules[k].end < head.start - kMostGapAlong)
          continue;
        head.start = std::min(head.start, rules[k].start);
        head.end = std::max(head.end, rules[k].end);
        joined[k] = true;
        grew = true;
      }
    }
    result.push_back(head);
  }
  std::sort(result.begin(), result.end(), [](const RuleSegment& a, const RuleSegment& b) {
    return a.at != b.at ? a.at < b.at : a.start < b.start;
  });
  rules = std::move(result);
}

PageRules CollectPageRules(const nsPDFData::CTextPage& page) {
  PageRules rules;
  for (const auto& group : page.graphicGroups) {
    if (!group || !group->keep) continue;
    if (group->filled && group->fillAlpha > 0 && !IsNearWhite(group->fillColour)) {
      AddIfRule(group->box, rules);
    }
    for (const auto& element : group->elements) {
      if (!element || !element->stroked || element->curve || IsNearWhite(element->colour)) {
        continue;
      }
      AddIfRule(element->capturedExtent, rules);
    }
  }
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
