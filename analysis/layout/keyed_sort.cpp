#include "analysis/layout/keyed_sort.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace analysis {

namespace {

// The moves a sort by insertion may spend on each item it has placed, and
// once in all, before it hands the list on. A list the passes sorted a
// moment ago by a related key (blocks by top, then by reading order), or
// one dealt into buckets by its keys' highest bits, needs a few moves per
// item; a list in no particular order needs far more, and soon runs over.
constexpr std::size_t kInsertionMovesPerItem = 8;
constexpr std::size_t kInsertionMovesAtOnce = 64;

// The most key bits the buckets are dealt by (4,096 buckets).
constexpr unsigned kMostBucketBits = 12;

// Sorts the numbers by insertion while the moves stay within the budget.
// False when they would not: the numbers are then in some other order.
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

// Deals the numbers out, in their order, into buckets by the highest key
// bits that differ between some two of them (`varying`), about two buckets
// per number: keys far apart then stand in order, and only the numbers
// that share a bucket can still be out of order. No step depends on how
// two numbers compare, so the processor never guesses a branch wrong.
void DealByHighestKeyBits(std::uint64_t* numbers, std::size_t count, std::uint32_t varying) {
  const unsigned bits = std::min<unsigned>(std::bit_width(count) + 1, kMostBucketBits);
  const unsigned width = std::bit_width(varying);
  const unsigned shift = 32 + (width > bits ? width - bits : 0);
  const std::size_t buckets = std::size_t{1} << bits;
  const std::uint64_t mask = buckets - 1;
  std::uint32_t starts[std::size_t{1} << kMostBucketBits];
  std::fill(starts, starts + buckets, 0u);
  for (std::size_t i = 0; i < count; ++i) ++starts[(numbers[i] >> shift) & mask];
  std::uint32_t start = 0;
#pragma GCC unroll 8
  for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
    const std::uint32_t size = starts[bucket];
    starts[bucket] = start;
    start += size;
  }
  const auto dealt = std::make_unique_for_overwrite<std::uint64_t[]>(count);
  for (std::size_t i = 0; i < count; ++i) dealt[starts[(numbers[i] >> shift) & mask]++] = numbers[i];
  std::copy(dealt.get(), dealt.get() + count, numbers);
}

}  // namespace

void SortKeysWithPlaces(std::vector<std::uint64_t>& keyed, std::uint32_t varying) {
  const std::size_t count = keyed.size();
  if (InsertWithinBudget(keyed.data(), count)) return;
  if (count >= kBucketSortFrom) {
    DealByHighestKeyBits(keyed.data(), count, varying);
    if (InsertWithinBudget(keyed.data(), count)) return;
  }
  std::sort(keyed.begin(), keyed.end());
}

}  // namespace analysis
