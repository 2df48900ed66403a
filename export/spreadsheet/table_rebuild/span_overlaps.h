#pragma once
// Which candidates of a table being rebuilt overlap each other in x
// (SpansOverlap): the column passes and the join of wrapped cell text ask,
// for one candidate, which others stand over or under it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_model.h"

// For each candidate, the positions of the other candidates whose spans
// overlap its own (SpansOverlap), in ascending order, held in one flat
// store. Found by one sort of the spans' left edges and a sweep over them,
// so that a page's pieces are not compared pair by pair: only pieces whose
// spans meet are. No list is sorted on its own: up to
// kMostCandidatesForBitMatrix candidates, each pair found sets two bits of a
// matrix of candidates, read back row by row in ascending order; beyond
// that (the matrix would grow with the square of the count), the pairs are
// grouped by candidate, then regrouped by walking the candidates in order,
// which appends each position to its partners' lists in ascending order.
class SpanOverlaps {
 public:
  // A matrix for this many candidates takes 2 MiB.
  static constexpr size_t kMostCandidatesForBitMatrix = 4096;

  SpanOverlaps() = default;
  explicit SpanOverlaps(const std::vector<nsPDFData::CSortCell>& candidates);

  // The number of candidates the lists were built for.
  size_t size() const { return offsets_.empty() ? 0 : offsets_.size() - 1; }

  // The positions of the candidates overlapping candidate `i`, ascending.
  std::span<const uint32_t> Of(size_t i) const {
    return {positions_.data() + offsets_[i], positions_.data() + offsets_[i + 1]};
  }

 private:
  void ListFromBitMatrix(const std::vector<nsPDFData::CSortCell>& candidates);
  void ListFromPairs(const std::vector<nsPDFData::CSortCell>& candidates);

  std::vector<uint32_t> offsets_;    // list i is positions_[offsets_[i], offsets_[i + 1])
  std::vector<uint32_t> positions_;  // every list, one after the other
};
