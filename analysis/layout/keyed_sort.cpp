#include "analysis/layout/keyed_sort.h"

#include <algorithm>
#include <memory>

namespace analysis {

namespace {

// The moves a sort by insertion may spend on each item it has placed, and
// once in all, before it hands the list to a sort that does not depend on
// the list's order. A list the passes sorted a moment ago by a related key
// (blocks by top, then by reading order) needs a few moves per item; a list
// in no particular order needs far more, and soon runs over.
constexpr std::size_t kInsertionMovesPerItem = 8;
constexpr std::size_t kInsertionMovesAtOnce = 64;

// Sorts the numbers by insertion while the moves stay within the budget.
// False when they would not: the numbers from the first up to the one just
// placed are then in order, and the rest are as they came.
bool InsertWithinBudget(std::uint64_t* numbers, std::size_t count) {
  std::size_t budget = kInsertionMovesAtOnce;
  for (std::size_t i = 1; i < count; ++i) {
    budget += kInsertionMovesPerItem;
    const std::uint64_t number = numbers[i];
    if (number > numbers[i - 1]) continue;
    std::size_t j = i;
    do {
      numbers[j] = numbers[j - 1];
      --j;
    } while (j > 0 && number < numbers[j - 1]);
    numbers[j] = number;
    const std::size_t moves = i - j;
    if (moves > budget) return false;
    budget -= moves;
  }
  return true;
}

// Sorts the numbers by their high halves, one byte at a time from the
// lowest, each pass stable, leaving out the bytes that `varying` (the bits
// that differ between some two high halves) says every number shares.
// Numbers with the same high half keep their order in the list. Unlike a
// sort by comparisons, no step depends on how two numbers compare, so the
// processor never guesses a branch wrong.
void SortByHighHalfBytes(std::uint64_t* numbers, std::size_t count, std::uint32_t varying) {
  const auto spare = std::make_unique_for_overwrite<std::uint64_t[]>(count);
  std::uint64_t* from = numbers;
  std::uint64_t* to = spare.get();
  for (unsigned shift = 32; shift < 64; shift += 8) {
    if (((varying >> (shift - 32)) & 0xFFu) == 0) continue;
    std::uint32_t starts[256] = {};
    for (std::size_t i = 0; i < count; ++i) ++starts[(from[i] >> shift) & 0xFFu];
    std::uint32_t start = 0;
#pragma GCC unroll 8
    for (std::uint32_t& bucket : starts) {
      const std::uint32_t size = bucket;
      bucket = start;
      start += size;
    }
    for (std::size_t i = 0; i < count; ++i) to[starts[(from[i] >> shift) & 0xFFu]++] = from[i];
    std::swap(from, to);
  }
  if (from != numbers) std::copy(from, from + count, numbers);
}

}  // namespace

void SortKeysWithPlaces(std::vector<std::uint64_t>& keyed, std::uint32_t varying) {
  const std::size_t count = keyed.size();
  if (InsertWithinBudget(keyed.data(), count)) return;
  // The insertion stopped with the numbers of the first places in order in
  // front and those of the later places, in place order, behind them: the
  // numbers of any one key are still in place order, which the byte passes
  // keep.
  if (count >= kByteSortFrom) {
    SortByHighHalfBytes(keyed.data(), count, varying);
  } else {
    std::sort(keyed.begin(), keyed.end());
  }
}

}  // namespace analysis
