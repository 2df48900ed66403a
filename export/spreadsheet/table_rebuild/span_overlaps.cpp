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

// Calls take(later, earlier) once for every pair of candidates whose spans
// overlap, with the positions of the one whose span starts later (or at the
// same left edge and later in the list) and of the other.
template <typename Take>
void SweepOverlappingPairs(const std::vector<CSortCell>& candidates, Take take) {
  // Spans that can overlap another: SpansOverlap needs each span's right at
  // or past its left (no negative width, nothing undefined).
  std::vector<SweptSpan> spans;
  spans.reserve(candidates.size());
  for (size_t i = 0; i < candidates.size(); ++i) {
    const FloatRect& box = candidates[i].item->box;
    if (box.Right() >= box.x) spans.push_back({box, box.Right(), static_cast<uint32_t>(i)});
  }
  std::sort(spans.begin(), spans.end(), [](const SweptSpan& a, const SweptSpan& b) {
    return a.box.x < b.box.x || (a.box.x == b.box.x && a.position < b.position);
  });
  // The spans started so far that still reach the left edge being passed:
  // each meets the span starting there.
  std::vector<SweptSpan> open;
  for (const SweptSpan& span : spans) {
    std::erase_if(open, [&](const SweptSpan& other) { return other.right < span.box.x; });
    for (const SweptSpan& other : open) {
      if (SpansOverlap(span.box, other.box)) take(span.position, other.position);
    }
    open.push_back(span);
  }
}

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
  if (candidates.size() <= kMostCandidatesForBitMatrix) {
    ListFromBitMatrix(candidates);
  } else {
    ListFromPairs(candidates);
  }
}

void SpanOverlaps::ListFromBitMatrix(const std::vector<CSortCell>& candidates) {
  const size_t n = candidates.size();
  const size_t words = (n + 63) / 64;  // of one row of the matrix
  std::vector<uint64_t> matrix(n * words, 0);
  size_t entries = 0;
  SweepOverlappingPairs(candidates, [&](uint32_t a, uint32_t b) {
    matrix[a * words + b / 64] |= uint64_t{1} << (b % 64);
    matrix[b * words + a / 64] |= uint64_t{1} << (a % 64);
    entries += 2;
  });
  offsets_.resize(n + 1);
  positions_.resize(entries);
  uint32_t* next = positions_.data();
  for (size_t i = 0; i < n; ++i) {
    offsets_[i] = static_cast<uint32_t>(next - positions_.data());
    const uint64_t* row = matrix.data() + i * words;
    for (size_t w = 0; w < words; ++w) {
      for (uint64_t bits = row[w]; bits != 0; bits &= bits - 1) {
        *next++ = static_cast<uint32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(bits)));
      }
    }
  }
  offsets_[n] = static_cast<uint32_t>(entries);
}

void SpanOverlaps::ListFromPairs(const std::vector<CSortCell>& candidates) {
  const size_t n = candidates.size();
  std::vector<uint32_t> pairs;  // the two positions of each pair, one after the other
  std::vector<uint32_t> counts(n + 1, 0);
  SweepOverlappingPairs(candidates, [&](uint32_t a, uint32_t b) {
    pairs.push_back(a);
    pairs.push_back(b);
    ++counts[a];
    ++counts[b];
  });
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
