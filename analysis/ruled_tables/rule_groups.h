#pragma once
// Rules grouped by the ends they share: the fences of column rules and the
// stacks of horizontal rules that the tables found by rules alone start
// from.
#include <cstddef>
#include <vector>

#include "analysis/ruled_tables/ruling_lines.h"

namespace analysis {

// Which way the rules of one group follow each other.
enum class RuleRun { kLeftToRight, kTopToBottom };

// The rules, sorted (stably) in the run's direction, grouped: each rule
// joins the first group whose last rule has the same two ends across the
// run (within `tolerance`) and lies more than `tolerance` before it along
// the run, or starts a group of its own. Groups of fewer than `fewest`
// rules are dropped.
std::vector<RulingLineList> GroupRulesOfSameEnds(RulingLineList rules, RuleRun run,
                                                 float tolerance, std::size_t fewest);

}  // namespace analysis
