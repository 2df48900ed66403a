#pragma once
// MemoryBudget: the bytes that all engine contexts of the process may hold
// together (engine_context.h), shared by every thread.
//
// The engine allocates and frees thousands of blocks a page. Counting each
// in one process-wide atomic cost a locked read-modify-write per block,
// which showed as a few per cent of a page's extraction. Instead each
// thread keeps a credit: bytes taken from the shared budget ahead of its
// blocks. A block the credit covers is counted without touching the shared
// budget; the credit takes what is missing, and up to kCreditStep more, in
// one step, and gives back what it holds past 2 * kCreditStep.
//
// A credit is plain data, so that a thread's credit needs no check of its
// construction where it is read: its owner gives it back (GiveAll) before
// it goes.
//
// A block is refused when the budget cannot give what the credit lacks:
// on a single thread that is exactly when the thread's blocks and the new
// one would pass the budget, as with a count per block; with several
// threads the others' credits (at most 2 * kCreditStep each) count as held.
#include <atomic>
#include <cstddef>

namespace capture {

class MemoryBudget {
 public:
  constexpr explicit MemoryBudget(std::size_t most) : most_(most) {}
  MemoryBudget(const MemoryBudget&) = delete;
  MemoryBudget& operator=(const MemoryBudget&) = delete;

  // Bytes taken from the budget: blocks and credits.
  std::size_t Taken() const { return taken_.load(std::memory_order_relaxed); }

 private:
  friend class BudgetCredit;
  // Takes at least `least` bytes and at most `most` (least <= most), as
  // many as the budget has; 0 when it has fewer than `least`.
  std::size_t Take(std::size_t least, std::size_t most);
  void Give(std::size_t bytes) { taken_.fetch_sub(bytes, std::memory_order_relaxed); }

  const std::size_t most_;
  std::atomic<std::size_t> taken_{0};
};

// One thread's credit on a budget.
class BudgetCredit {
 public:
  static constexpr std::size_t kCreditStep = std::size_t{1} << 20;

  constexpr explicit BudgetCredit(MemoryBudget& budget) : budget_(&budget) {}
  BudgetCredit(const BudgetCredit&) = delete;
  BudgetCredit& operator=(const BudgetCredit&) = delete;

  // Counts a block of `size` bytes; false, counting nothing, when the
  // budget cannot give what the credit lacks for it.
  bool Take(std::size_t size) { return TakeHeld(size) || TakeFromBudget(size); }
  // Counts a block of `size` bytes when the credit covers it, without
  // asking the budget; else false, counting nothing.
  bool TakeHeld(std::size_t size) {
    if (size > held_) return false;
    held_ -= size;
    return true;
  }
  // A counted block of `size` bytes is freed.
  void Give(std::size_t size) {
    held_ += size;
    if (held_ > 2 * kCreditStep) [[unlikely]] GiveBackToBudget();
  }
  // Gives everything the credit holds back to the budget.
  void GiveAll() {
    budget_->Give(held_);
    held_ = 0;
  }
  // Bytes taken from the budget and not yet counted for a block.
  std::size_t held() const { return held_; }

 private:
  bool TakeFromBudget(std::size_t size);
  void GiveBackToBudget();

  MemoryBudget* budget_;
  std::size_t held_ = 0;
};

}  // namespace capture
