/*
 * Counts engine blocks against a process-wide byte cap: each thread's BudgetCredit draws bytes
 * from the shared MemoryBudget in steps, so most blocks are counted against the credit alone, and
 * hands its surplus back.
 */
#include "capture/reader/memory_budget.h"

#include <algorithm>

namespace capture {

// A failed exchange reloads `taken`, so `left` is worked out again against what other threads took
// in the meantime.
std::size_t MemoryBudget::Take(std::size_t least, std::size_t most) {
  std::size_t taken = taken_.load(std::memory_order_relaxed);
  std::size_t bytes;
  do {
    const std::size_t left = most_ - taken;
    if (least > left) return 0;
    bytes = std::min(most, left);
  } while (!taken_.compare_exchange_weak(taken, taken + bytes, std::memory_order_relaxed));
  return bytes;
}

bool BudgetCredit::TakeFromBudget(std::size_t size) {
  const std::size_t missing = size - held_;
  // The credit asks for kCreditStep more than it lacks: with 100 bytes held and a 300-byte block,
  // 200 bytes are missing, and a full take leaves exactly 1 MiB held; a sum that would wrap asks
  // for the missing bytes alone.
  const std::size_t step = missing + kCreditStep < missing ? missing : missing + kCreditStep;
  const std::size_t bytes = budget_->Take(missing, step);
  if (bytes == 0) return false;
  held_ = held_ + bytes - size;
  return true;
}

void BudgetCredit::GiveBackToBudget() {
  // The credit keeps one step and returns the rest: 2.5 MiB held gives 1.5 MiB back.
  budget_->Give(held_ - kCreditStep);
  held_ = kCreditStep;
}

}  // namespace capture
