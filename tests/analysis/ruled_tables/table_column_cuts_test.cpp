/*
 * Checks that LineRunSpans, which gathers each line's word spans into runs, can leave fewer
 * entries than listing every word yet gives FreeStretches the same result as that plain list.
 * GatherRuns feeds the lines through StartLine and Add in order, and PlainSpans concatenates them
 * unchanged. Fixed cases pin the entry counts, seeded random lines compare the stretches over many
 * shapes, and a last test checks AllFinite and gathering without joining.
 */
#include "analysis/ruled_tables/table_column_cuts.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

namespace {

using Line = XSpans;  // the words of one line, in the line's order

// The spans of the lines gathered as runs (or one by one).
XSpans GatherRuns(const std::vector<Line>& lines, float gap, bool joinRuns) {
  XSpans spans;
  LineRunSpans runs(spans, gap, joinRuns);
  for (const Line& line : lines) {
    // Starting each line keeps a run from crossing into the next line: {0,10} and {11,20} on two
    // lines stay two entries though only 1 apart.
    runs.StartLine();
    for (const auto& [left, right] : line) runs.Add(left, right);
  }
  return spans;
}

XSpans PlainSpans(const std::vector<Line>& lines) {
  XSpans spans;
  for (const Line& line : lines) spans.insert(spans.end(), line.begin(), line.end());
  return spans;
}

TEST(LineRunSpans, WordsCloserThanTheGapShareOneEntryAndTheStretchesStay) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    float gap;
    std::size_t entries;
  };
  // First case: 12 - 10 = 2 < 5 joins the first two words of each line, and 40 - 20 = 20 keeps the
  // third apart, so two entries per line, four in all.
  const std::vector<Case> cases = {
      {"two columns of figures", {{{0, 10}, {12, 20}, {40, 50}}, {{1, 9}, {11, 21}, {41, 49}}}, 5, 4},
      {"a gap of exactly the width starts a run", {{{0, 10}, {15, 20}}}, 5, 2},
      {"a word before the last starts a run", {{{20, 30}, {0, 10}, {12, 14}}}, 5, 2},
      {"a word inside the run's reach joins it", {{{0, 30}, {5, 8}, {31, 32}}}, 5, 1},
      {"lines never share a run", {{{0, 10}}, {{11, 20}}}, 5, 2},
  };
  for (const Case& c : cases) {
    const XSpans runs = GatherRuns(c.lines, c.gap, true);
    EXPECT_EQ(runs.size(), c.entries) << c.name;
    EXPECT_EQ(FreeStretches(runs, c.gap), FreeStretches(PlainSpans(c.lines), c.gap)) << c.name;
  }
}

TEST(LineRunSpans, RandomLinesGiveTheStretchesOfTheirWords) {
  // Sides on a coarse grid, so that ties, touching and zero-width words and
  // words out of order (even right of their right side) come often.
  std::mt19937 random(20261216);
  std::uniform_int_distribution<int> lineCount(1, 6);
  std::uniform_int_distribution<int> wordCount(0, 8);
  std::uniform_int_distribution<int> position(0, 40);
  std::uniform_int_distribution<int> width(-1, 8);
  std::uniform_int_distribution<int> shuffle(0, 9);
  const float gaps[] = {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f, 3.5f};
  std::size_t joined = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    std::vector<Line> lines(static_cast<std::size_t>(lineCount(random)));
    for (Line& line : lines) {
      float left = static_cast<float>(position(random)) * 0.5f;
      for (int w = wordCount(random); w > 0; --w) {
        const float start = shuffle(random) == 0 ? static_cast<float>(position(random)) * 0.5f : left;
        const float right = start + static_cast<float>(width(random)) * 0.5f;
        line.emplace_back(start, right);
        // The next word starts 0 to 2 past the last right side, in halves, so touching and near
        // words are common.
        left = right + static_cast<float>(position(random) % 5) * 0.5f;
      }
    }
    const float gap = gaps[trial % 6];
    const XSpans runs = GatherRuns(lines, gap, true);
    const XSpans plain = PlainSpans(lines);
    // Counting saved entries ensures the random lines exercise joining at all.
    joined += plain.size() - runs.size();
    ASSERT_EQ(FreeStretches(runs, gap), FreeStretches(plain, gap)) << "trial " << trial;
  }
  EXPECT_GT(joined, 0u);
}

TEST(LineRunSpans, SidesThatAreNoNumbersAreToldAndPlainGatheringJoinsNothing) {
  const std::vector<Line> lines = {{{0, 10}, {11, std::numeric_limits<float>::quiet_NaN()}, {12, 13}}};
  XSpans spans;
  LineRunSpans runs(spans, 5);
  runs.Add(0, 10);
  EXPECT_TRUE(runs.AllFinite());
  runs.Add(11, std::numeric_limits<float>::infinity());
  EXPECT_FALSE(runs.AllFinite());
  // Without joining, each of the three words keeps its own entry, the one with a NaN side too.
  EXPECT_EQ(GatherRuns(lines, 5, false).size(), 3u);
}

}  // namespace
