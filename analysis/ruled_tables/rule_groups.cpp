/*
 * Groups rules that share both ends across a run into fences or stacks. The rules are
 * stable-sorted along the run, each is matched greedily against the last rule of every group so
 * far, and groups that are too small are dropped at the end.
 */
#include "analysis/ruled_tables/rule_groups.h"

#include <algorithm>
#include <cmath>

namespace analysis {

std::vector<RulingLineList> GroupRulesOfSameEnds(RulingLineList rules, RuleRun run,
                                                 float tolerance, std::size_t fewest) {
  const bool leftToRight = run == RuleRun::kLeftToRight;
  // A rule's place along the run and its two ends across it.
  auto along = [&](const FloatRect& r) { return leftToRight ? r.x : r.y; };
  auto acrossStart = [&](const FloatRect& r) { return leftToRight ? r.y : r.x; };
  auto acrossEnd = [&](const FloatRect& r) { return leftToRight ? r.Bottom() : r.Right(); };

  // The stable sort keeps the given order among rules at the same place along the run.
  std::stable_sort(rules.begin(), rules.end(),
                   [&](const GraphicElement* a, const GraphicElement* b) {
                     return along(a->rect) < along(b->rect);
                   });
  std::vector<RulingLineList> groups;
  for (GraphicElement* rule : rules) {
    // The along test keeps a rule at the same place as the group's last one from joining it: with
    // tolerance 3, rules at y 100 and 102 with equal ends land in separate groups.
    auto group = std::find_if(groups.begin(), groups.end(), [&](const RulingLineList& g) {
      const FloatRect& last = g.back()->rect;
      return std::fabs(acrossStart(last) - acrossStart(rule->rect)) <= tolerance &&
             std::fabs(acrossEnd(last) - acrossEnd(rule->rect)) <= tolerance &&
             along(rule->rect) - along(last) > tolerance;
    });
    if (group != groups.end()) {
      group->push_back(rule);
    } else {
      groups.push_back({rule});
    }
  }
  std::erase_if(groups, [fewest](const RulingLineList& g) { return g.size() < fewest; });
  return groups;
}

}  // namespace analysis
