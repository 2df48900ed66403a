#include "analysis/ruled_tables/undrawn_group_rules.h"

#include <algorithm>
#include <cmath>

using nsPDFData::CTextWord;

namespace {

// Words of one heading stand closer than this share of a line's height.
constexpr float kPieceGapOfHeight = 0.5f;
// A group heading's middle lies within this share of its sub-headings'
// width, or half a line, of their middle.
constexpr float kCentringOfWidth = 0.05f;
// The sub-headings are read in the lines starting this many line heights
// under the group headings' line.
constexpr float kSubHeadingReachOfHeight = 2.6f;

float Centre(const CTextWord* word) { return word->box.y + word->box.height * 0.5f; }
float Middle(const CTextWord* word) { return word->box.x + word->box.width * 0.5f; }

// The words of the table's first line: those whose centres lie within half
// a line of the topmost centre.
std::vector<const CTextWord*> FirstLine(const std::vector<const CTextWord*>& words, float height) {
  const auto topmost =
      std::min_element(words.begin(), words.end(),
                       [](const CTextWord* a, const CTextWord* b) { return Centre(a) < Centre(b); });
  const float centre = Centre(*topmost);
  std::vector<const CTextWord*> line;
  for (const CTextWord* word : words) {
    if (std::fabs(Centre(word) - centre) < height * 0.5f) line.push_back(word);
  }
  std::sort(line.begin(), line.end(),
            [](const CTextWord* a, const CTextWord* b) { return a->box.x < b->box.x; });
  return line;
}

std::size_t GutterColumnOf(float x, const std::vector<float>& gutters) {
  return static_cast<std::size_t>(std::upper_bound(gutters.begin(), gutters.end(), x) - gutters.begin());
}

// The x span of the columns that the piece heads: a run of neighbouring
// columns whose first and last hold sub-headings (words of `under`) whose span
// the piece is centred over, from the gutter before the run to the gutter
// after it (or the table's sides); nothing when there is none, or when a
// sub-heading of the column under the piece's middle is centred under it
// (the piece is then that column's own heading, going on below).
std::optional<std::pair<float, float>> HeadedColumns(const std::pair<float, float>& piece,
                                                     const std::vector<const CTextWord*>& under,
                                                     const std::vector<float>& gutters, float left,
                                                     float right, float height) {
  const float middle = (piece.first + piece.second) * 0.5f;
  const std::size_t columns = gutters.size() + 1;
  std::vector<std::pair<float, float>> spans(columns, {0.0f, -1.0f});
  for (const CTextWord* word : under) {
    auto& span = spans[GutterColumnOf(Middle(word), gutters)];
    if (span.second < span.first) {
      span = {word->box.x, word->box.Right()};
    } else {
      span = {std::min(span.first, word->box.x), std::max(span.second, word->box.Right())};
    }
  }
  const auto& own = spans[GutterColumnOf(middle, gutters)];
  if (own.second >= own.first && std::fabs((own.first + own.second) * 0.5f - middle) < 0.5f * height)
    return std::nullopt;
  const auto filled = [&](std::size_t column) { return spans[column].second >= spans[column].first; };
  // The narrowest run wins: a wider one may be centred there by chance.
  for (std::size_t count = 2; count <= columns; ++count) {
    for (std::size_t first = 0; first + count <= columns; ++first) {
      const std::size_t last = first + count - 1;
      if (!filled(first) || !filled(last)) continue;
      const float from = spans[first].first;
      const float to = spans[last].second;
      const float tolerance = std::max(0.5f * height, kCentringOfWidth * (to - from));
      if (std::fabs((from + to) * 0.5f - middle) > tolerance) continue;
      const float edgeLeft = first == 0 ? left : gutters[first - 1];
      const float edgeRight = last + 1 == columns ? right : gutters[last];
      if (piece.first < edgeLeft || piece.second > edgeRight) continue;
      return std::make_pair(edgeLeft, edgeRight);
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::pair<float, float>> LinePieces(const std::vector<const CTextWord*>& line, float height) {
  std::vector<std::pair<float, float>> pieces;
  for (const CTextWord* word : line) {
    if (!pieces.empty() && word->box.x - pieces.back().second < kPieceGapOfHeight * height) {
      pieces.back().second = std::max(pieces.back().second, word->box.Right());
    } else {
      pieces.emplace_back(word->box.x, word->box.Right());
    }
  }
  return pieces;
}

std::optional<UndrawnGroupRule> FindUndrawnGroupRule(const std::vector<const CTextWord*>& words,
                                                     const std::vector<float>& rows,
                                                     const std::vector<float>& gutters, float left,
                                                     float right, float height) {
  if (words.empty() || gutters.empty()) return std::nullopt;
  UndrawnGroupRule rule;
  rule.words = FirstLine(words, height);
  rule.headings = LinePieces(rule.words, height);
  float lineBottom = 0;
  for (const CTextWord* word : rule.words) lineBottom = std::max(lineBottom, word->box.Bottom());
  std::vector<const CTextWord*> below;
  for (const CTextWord* word : words) {
    if (std::find(rule.words.begin(), rule.words.end(), word) == rule.words.end()) below.push_back(word);
  }
  if (below.empty()) return std::nullopt;
  const float nextTop =
      (*std::min_element(below.begin(), below.end(), [](const CTextWord* a, const CTextWord* b) {
        return a->box.y < b->box.y;
      }))->box.y;
  // The sub-headings end at the first row edge under their first line
  // (the rule under the header).
  float underEnd = nextTop + kSubHeadingReachOfHeight * height;
  const auto closing = std::upper_bound(rows.begin(), rows.end(), nextTop);
  if (closing != rows.end()) underEnd = std::min(underEnd, *closing);
  std::vector<const CTextWord*> under;
  for (const CTextWord* word : below) {
    if (word->box.y < underEnd) under.push_back(word);
  }
  for (auto& piece : rule.headings) {
    const auto headed = HeadedColumns(piece, under, gutters, left, right, height);
    if (!headed) return std::nullopt;
    piece = *headed;
  }
  // A row edge between the line and the next: the group headings have a
  // row of their own, and only the dividers under them need to start there.
  const auto edge = std::find_if(rows.begin(), rows.end(),
                                 [&](float y) { return y >= lineBottom - 1 && y <= nextTop + 1; });
  if (edge != rows.end()) {
    rule.y = *edge;
    return rule;
  }
  if (nextTop <= lineBottom) return std::nullopt;
  rule.y = (lineBottom + nextTop) * 0.5f;
  // Across the table when no word stands across the gap (a stub heading set
  // beside both lines); else over the group's columns only, under which
  // nothing may stand across it.
  const auto across = [&](const CTextWord* word) {
    return word->box.y < rule.y && word->box.Bottom() > rule.y;
  };
  rule.from = rule.headings.front().first;
  rule.to = rule.headings.back().second;
  if (std::none_of(below.begin(), below.end(), across)) {
    rule.from = left;
    rule.to = right;
    return rule;
  }
  if (std::any_of(below.begin(), below.end(), [&](const CTextWord* word) {
        return across(word) && Middle(word) > rule.from && Middle(word) < rule.to;
      }))
    return std::nullopt;
  return rule;
}
