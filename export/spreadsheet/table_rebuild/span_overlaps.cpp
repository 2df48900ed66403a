#include "export/spreadsheet/table_rebuild/span_overlaps.h"

#include <algorithm>

#include "export/spreadsheet/table_rebuild/table_builder.h"

using nsPDFData::CSortCell;

namespace {

// A candidate's span, read once from its box.
struct SweptSpan {
  FloatRect box;
  float right;
  uint32_t position;
};

// Turns the count of entries of each list (`counts`, one slot more than
// lists) into the lists' starting offsets, the total in the last slot.
void CountsToOffsets(std::vector<uint32_t>& counts) {
  uint32_t total = 0;
  for (uint32_t& count : counts) {
    const uint32_t entries = count;
    count = total;
    total += entries;
  }
}

}  // namespace

SpanOverlaps::SpanOverlaps(const std::vector<CSortCell>& candidates) {
  const size_t n = candidates.size();
  // Spans that can overlap another: SpansOverlap needs each span's right at
  // or past its left (no negative width, nothing undefined).
  std::vector<SweptSpan> spans;
  spans.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const FloatRect& box = candidates[i].item->box;
    if (box.Right() >= box.x) spans.push_back({box, box.Right(), static_cast<uint32_t>(i)});
  }
  std::sort(spans.begin(), spans.end(), [](const SweptSpan& a, const SweptSpan& b) {
    return a.box.x < b.box.x || (a.box.x == b.box.x && a.position < b.position);
  });
  // The spans started so far that still reach the left edge being passed:
  // each meets the span starting there. Every overlapping pair is found
  // once, under the later of its two spans.
  std::vector<SweptSpan> open;
  std::vector<uint32_t> pairs;  // the two positions of each pair, one after the other
  std::vector<uint32_t> counts(n + 1, 0);
  for (const SweptSpan& span : spans) {
    std::erase_if(open, [&](const SweptSpan& other) { return other.right < span.box.x; });
    for (const SweptSpan& other : open) {
      if (!SpansOverlap(span.box, other.box)) continue;
      pairs.push_back(span.position);
      pairs.push_back(other.position);
      ++counts[span.position];
      ++counts[other.position];
    }
    open.push_back(span);
  }
  CountsToOffsets(counts);
  // Each candidate's partners, in the order the sweep found them.
  std::vector<uint32_t> found(pairs.size());
  std::vector<uint32_t> next(counts.begin(), counts.end() - 1);
  for (size_t k = 0; k < pairs.size(); k += 2) {
    found[next[pairs[k]]++] = pairs[k + 1];
    found[next[pairs[k + 1]]++] = pairs[k];
  }
  // Walking the candidates in order and appending each to its partners'
  // lists leaves every list ascending.
  offsets_ = counts;
  positions_.resize(pairs.size());
  std::copy(counts.begin(), counts.end() - 1, next.begin());
  for (uint32_t i = 0; i < n; ++i) {
    for (uint32_t k = counts[i]; k < counts[i + 1]; ++k) positions_[next[found[k]]++] = i;
  }
}
