#include "analysis/ruled_tables/column_rule_tables.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>
#include <cstdint>

#include "analysis/ruled_tables/region_lines.h"
#include "analysis/ruled_tables/rule_groups.h"
#include "analysis/ruled_tables/rule_table_words.h"
#include "model/geometry.h"

using analysis::MedianWordHeight;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

constexpr float kShortestColumnRule = 20;
constexpr float kColumnEndTolerance = 3;
// A shaded area this wide or narrower is a rule drawn as a bar.
constexpr float kThickestRule = 3;
constexpr std::size_t kFewestRules = 3;
// A word crosses a rule when it reaches this far past it on both sides.
constexpr float kColumnCrossing = 1;
// A gap between two lines parts two rows when it is wider than the
// narrowest gap by this share of a line's height.
constexpr float kRowGapSlackOfHeight = 0.3f;
// Words of one line in one column stand at most this many line heights apart.
constexpr float kCellGutterOfHeight = 2;
// A column beyond an outer rule starts at most this many line heights from it.
constexpr float kOuterColumnGapOfHeight = 2;

float Centre(const CTextWord& word) { return word.box.y + word.box.height * 0.5f; }

bool ColumnRuleInsideAny(const FloatRect& r, const std::vector<FloatRect>& taken) {
  return std::any_of(taken.begin(), taken.end(), [&](const FloatRect& t) {
    return r.x >= t.x - 4 && r.x <= t.Right() + 4 && r.y >= t.y - 4 && r.Bottom() <= t.Bottom() + 4;
  });
}

// The rules sorted by x grouped into fences of rules of the same ends.
std::vector<RulingLineList> FenceRules(RulingLineList rules) {
  return analysis::GroupRulesOfSameEnds(std::move(rules), analysis::RuleRun::kLeftToRight,
                                        kColumnEndTolerance, kFewestRules);
}

// Whether a horizontal line meets the fence between its first and last
// rule: then the rules belong to a grid or a box, not to columns alone.
bool MetByHorizontalLine(const RulingLineList& fence, const RulingLineList& horizontal) {
  const float left = fence.front()->rect.x;
  const float right = fence.back()->rect.x;
  const float top = fence.front()->rect.y;
  const float bottom = fence.front()->rect.Bottom();
  return std::any_of(horizontal.begin(), horizontal.end(), [&](const GraphicElement* h) {
    const FloatRect& r = h->rect;
    return r.x < right - kColumnEndTolerance && r.Right() > left + kColumnEndTolerance &&
           r.y >= top - kColumnEndTolerance && r.y <= bottom + kColumnEndTolerance;
  });
}

// Whether the rule is the side of shaded areas wider than a rule that run
// along most of its length (the edge of a shaded strip, not a rule drawn).
bool SideOfAShadedStrip(const GraphicElement& rule, const std::vector<std::unique_ptr<GraphicGroup>>& groups) {
  const FloatRect& r = rule.rect;
  float shaded = 0;
  for (const auto& group : groups) {
    if (!group || !group->keep || !group->filled || group->fillAlpha <= 0 || IsNearWhite(group->fillColour))
      continue;
    const FloatRect& g = group->box;
    const bool side = std::fabs(g.x - r.x) <= kColumnCrossing + r.width ||
                      std::fabs(g.Right() - r.Right()) <= kColumnCrossing + r.width;
    if (g.width > kThickestRule && side)
      shaded += std::max(0.0f, std::min(g.Bottom(), r.Bottom()) - std::max(g.y, r.y));
  }
  return shaded > 0.5f * r.height;
}

// Whether most of the fence's rules are sides of shaded strips: a drawing
// of strips, whose text is no table.
bool FenceOfShadedStrips(const RulingLineList& fence, const std::vector<std::unique_ptr<GraphicGroup>>& groups) {
  const auto sides = static_cast<std::size_t>(std::count_if(
      fence.begin(), fence.end(), [&](const GraphicElement* rule) { return SideOfAShadedStrip(*rule, groups); }));
  return sides * 2 > fence.size();
}

// The x where the table's side lies beyond the outer rule at `rule`, on the
// side `sign` (-1 left, +1 right): the far edge of the words in line with
// the rules within `reach` of it, when the nearest of them comes within
// `near` of the rule (a column drawn without its outer rule stands close
// to its neighbour; text further off stands beside the table); else the
// rule itself.
float OuterSide(float rule, int sign, float reach, float near, const std::vector<const CTextWord*>& band) {
  float far = rule;
  float nearest = reach;
  for (const CTextWord* word : band) {
    const FloatRect& b = word->box;
    if (sign < 0 && b.Right() <= rule + kColumnCrossing && b.x >= rule - reach) {
      far = std::min(far, b.x - 1);
      nearest = std::min(nearest, rule - b.Right());
    }
    if (sign > 0 && b.x >= rule - kColumnCrossing && b.Right() <= rule + reach) {
      far = std::max(far, b.Right() + 1);
      nearest = std::min(nearest, b.x - rule);
    }
  }
  return nearest <= near ? far : rule;
}

struct TextLine {
  float top;
  float bottom;
  std::vector<const CTextWord*> words;
};

// The words grouped into lines: a word joins the line it shares at least
// half of the smaller height with; sorted by top.
std::vector<TextLine> LinesOf(std::vector<const CTextWord*> words) {
  std::stable_sort(words.begin(), words.end(),
                   [](const CTextWord* a, const CTextWord* b) { return a->box.y < b->box.y; });
  std::vector<TextLine> lines;
  for (const CTextWord* word : words) {
    const FloatRect& b = word->box;
    if (!lines.empty()) {
      TextLine& last = lines.back();
      const float shared = std::min(last.bottom, b.Bottom()) - std::max(last.top, b.y);
      if (shared >= 0.5f * std::min(last.bottom - last.top, b.height)) {
        last.bottom = std::max(last.bottom, b.Bottom());
        last.words.push_back(word);
        continue;
      }
    }
    lines.push_back({b.y, b.Bottom(), {word}});
  }
  return lines;
}

// The column of `x` among the column edges (the sides first and last).
std::size_t ColumnOf(float x, const std::vector<float>& edges) {
  return static_cast<std::size_t>(std::upper_bound(edges.begin() + 1, edges.end() - 1, x) -
                                  (edges.begin() + 1));
}

std::size_t ColumnOf(const CTextWord& word, const std::vector<float>& edges) {
  return ColumnOf(word.box.x + word.box.width * 0.5f, edges);
}

// The columns the words stand in, one bit each (the first 64).
std::uint64_t ColumnsOf(const std::vector<const CTextWord*>& words, const std::vector<float>& edges) {
  std::uint64_t columns = 0;
  for (const CTextWord* word : words)
    columns |= std::uint64_t{1} << std::min<std::size_t>(ColumnOf(*word, edges), 63);
  return columns;
}

// Whether the words of one line leave a stretch wider than `gutter` free
// inside one column: the rules do not part that text into its columns (the
// guides drawn over two figures side by side).
bool GutterInsideAColumn(const TextLine& line, const std::vector<float>& edges, float gutter) {
  std::vector<const CTextWord*> words = line.words;
  std::stable_sort(words.begin(), words.end(),
                   [](const CTextWord* a, const CTextWord* b) { return a->box.x < b->box.x; });
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (ColumnOf(*words[i], edges) == ColumnOf(*words[i + 1], edges) &&
        words[i + 1]->box.x - words[i]->box.Right() > gutter)
      return true;
  }
  return false;
}

// The y of each row edge: the middles of the gaps between lines that part
// rows (see FindColumnRuleRegions).
std::vector<float> RowEdges(const std::vector<TextLine>& lines, float lineHeight) {
  std::vector<float> gaps;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) gaps.push_back(lines[i + 1].top - lines[i].bottom);
  if (gaps.empty()) return {};
  const float narrowest = *std::min_element(gaps.begin(), gaps.end());
  const float slack = kRowGapSlackOfHeight * lineHeight;
  const bool cellsWrap = std::any_of(gaps.begin(), gaps.end(), [&](float g) { return g > narrowest + slack; });
  std::vector<float> edges;
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    if (!cellsWrap || gaps[i] > narrowest + slack) edges.push_back((lines[i].bottom + lines[i + 1].top) * 0.5f);
  }
  return edges;
}

// Whether most rows (two in three, two at least) hold words in two columns
// or more: a table's rows run across its columns, where the text of a
// drawing's strips or of boxes side by side keeps to one column at a time.
bool RowsSpanColumns(const std::vector<TextLine>& lines, const std::vector<float>& rowEdges,
                     const std::vector<float>& edges) {
  std::vector<std::uint64_t> rows(rowEdges.size() + 1, 0);
  for (const TextLine& line : lines) {
    const auto row = static_cast<std::size_t>(
        std::upper_bound(rowEdges.begin(), rowEdges.end(), line.top) - rowEdges.begin());
    rows[row] |= ColumnsOf(line.words, edges);
  }
  const auto across = static_cast<std::size_t>(
      std::count_if(rows.begin(), rows.end(), [](std::uint64_t c) { return std::popcount(c) >= 2; }));
  return across >= 2 && across * 3 >= rows.size() * 2;
}

// The region of one fence, or null when its text does not make a table.
std::unique_ptr<TableRegion> RegionOfFence(const RulingLineList& fence,
                                           const std::vector<const CTextWord*>& pageWords) {
  const float top = fence.front()->rect.y;
  const float bottom = fence.front()->rect.Bottom();
  std::vector<const CTextWord*> band;
  for (const CTextWord* word : pageWords) {
    const float centre = Centre(*word);
    if (centre > top && centre < bottom) band.push_back(word);
  }
  if (band.empty()) return nullptr;
  float widest = 0;
  for (std::size_t i = 0; i + 1 < fence.size(); ++i)
    widest = std::max(widest, fence[i + 1]->rect.x - fence[i]->rect.x);
  const float near = kOuterColumnGapOfHeight * MedianWordHeight(band);
  const float left = OuterSide(fence.front()->rect.x, -1, widest, near, band);
  const float right = OuterSide(fence.back()->rect.x, +1, widest, near, band);
  std::vector<float> edges{left};
  for (const GraphicElement* rule : fence) {
    if (rule->rect.x > left + kColumnEndTolerance && rule->rect.x < right - kColumnEndTolerance)
      edges.push_back(rule->rect.x);
  }
  edges.push_back(right);
  std::vector<const CTextWord*> words;
  std::vector<std::size_t> filled(edges.size() - 1, 0);
  for (const CTextWord* word : band) {
    const FloatRect& b = word->box;
    if (b.x < left - kColumnCrossing || b.Right() > right + kColumnCrossing) continue;
    for (std::size_t e = 1; e + 1 < edges.size(); ++e) {
      if (b.x < edges[e] - kColumnCrossing && b.Right() > edges[e] + kColumnCrossing) return nullptr;
    }
    ++filled[ColumnOf(*word, edges)];
    words.push_back(word);
  }
  // Every column holds words: rules of boxes standing side by side leave
  // the space between the boxes empty (a column beyond an outer rule is
  // there only for the words it holds).
  if (std::find(filled.begin(), filled.end(), 0) != filled.end()) return nullptr;
  const std::vector<TextLine> lines = LinesOf(words);
  const float lineHeight = MedianWordHeight(words);
  if (std::any_of(lines.begin(), lines.end(), [&](const TextLine& line) {
        return GutterInsideAColumn(line, edges, kCellGutterOfHeight * lineHeight);
      }))
    return nullptr;
  if (edges.size() == 3 && !analysis::HasColumnOfShortEntries(words, edges[1])) return nullptr;
  const std::vector<float> rowEdges = RowEdges(lines, lineHeight);
  if (!RowsSpanColumns(lines, rowEdges, edges)) return nullptr;

  auto region = std::make_unique<TableRegion>();
  region->rect = FloatRect{left, top, right - left, bottom - top};
  std::vector<std::unique_ptr<GraphicElement>> rowLines;
  RulingLineList rowRules;
  for (const float y : rowEdges) {
    rowLines.push_back(MakeGridLine(left, y, right - left, 1));
    rowRules.push_back(rowLines.back().get());
  }
  BuildRegionLinesFromPage(*region, rowRules, fence);
  return region;
}

}  // namespace

void FindColumnRuleRegions(const CTextPage& page, const RulingLineList& horizontal,
                           const RulingLineList& vertical, const std::vector<FloatRect>& taken,
                           TableRegionList& regions) {
  RulingLineList rules;
  for (GraphicElement* rule : vertical) {
    if (rule->rect.height >= kShortestColumnRule && !ColumnRuleInsideAny(rule->rect, taken)) rules.push_back(rule);
  }
  std::vector<RulingLineList> fences = FenceRules(std::move(rules));
  std::erase_if(fences, [&](const RulingLineList& f) {
    return MetByHorizontalLine(f, horizontal) || FenceOfShadedStrips(f, page.graphicGroups);
  });
  if (fences.empty()) return;
  const std::vector<const CTextWord*> pageWords = analysis::WordsOutsideTables(page);
  for (const RulingLineList& fence : fences) {
    auto region = RegionOfFence(fence, pageWords);
    // Curves among the rules make a drawing (nodes of a diagram, rounded
    // boxes), not a table.
    if (region && !ContainsCurvedShape(page.graphicGroups, region->rect))
      regions.push_back(std::move(region));
  }
}
