#pragma once
// RunStore: runs of plain values kept side by side in blocks that never
// move. A captured page hands out thousands of short runs (a span's
// characters, a line's spans); kept here they cost a few allocations per
// page, not one each, and a run stays where it is while the store grows and
// when the store itself moves. Never copied.
//
// A run is either kept whole from a list (Keep) or written value by value
// where it stays (Append, then CloseRun): a captured span's characters go
// straight into the store as they come, with no list to gather them in and
// no copy afterwards. A run that outgrows its block moves, whole, to a new
// one while it is open; once closed it never moves.
//
// Every page makes a new store and drops it with the page, so the blocks of
// the usual size go back to a per-thread list (RecycledBlocks) and the next
// page's store takes them again: the memory is already mapped and warm,
// where fresh heap memory would be faulted in page by page, and the heap
// does not shrink and grow again with every page. A block is not filled
// with default values first: the values are plain and each one is written
// by the copy that keeps it.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "model/recycled_blocks.h"

namespace capture {

template <typename Value, std::size_t BlockSize>
class RunStore {
  static_assert(BlockSize > 0);
  static_assert(std::is_trivially_copyable_v<Value> && std::is_trivially_destructible_v<Value>,
                "runs are copied into raw blocks and never destroyed one by one");

  // Blocks of the usual size kept per thread for the next page: a dense page
  // takes a handful of them, and a page of far more text leaves at most this
  // many behind.
  static constexpr std::size_t kKeptBlocks = 64;

 public:
  // Where the blocks of the usual size go back to and come from.
  using Blocks = RecycledBlocks<BlockSize * sizeof(Value), kKeptBlocks>;

  RunStore() = default;
  RunStore(RunStore&& other) noexcept
      : blocks_(std::move(other.blocks_)), open_(other.open_), next_(other.next_),
        limit_(other.limit_) {
    other.Forget();
  }
  RunStore& operator=(RunStore&& other) noexcept {
    if (this != &other) {
      Release();
      blocks_ = std::move(other.blocks_);
      open_ = other.open_;
      next_ = other.next_;
      limit_ = other.limit_;
      other.Forget();
    }
    return *this;
  }
  RunStore(const RunStore&) = delete;
  RunStore& operator=(const RunStore&) = delete;
  ~RunStore() { Release(); }

  // Appends the values to the open run and closes it: a copy of them (after
  // any values the open run already held), side by side in the store, valid
  // as long as the store. Throws std::bad_alloc.
  std::span<const Value> Keep(std::span<const Value> values) {
    if (static_cast<std::size_t>(limit_ - next_) < values.size()) MoveOpenRun(values.size());
    if (!values.empty()) next_ = std::uninitialized_copy(values.begin(), values.end(), next_);
    return CloseRun();
  }

  // Appends a value to the open run (a new one when none is open) and gives
  // its place in the store, where it may still be changed until the run is
  // closed. Throws std::bad_alloc (the open run is then as it was).
  Value& Append(const Value& value) {
    if (next_ == limit_) [[unlikely]] MoveOpenRun(1);
    Value* slot = ::new (static_cast<void*>(next_)) Value(value);
    ++next_;
    return *slot;
  }

  // Appends a value to the open run when its block has room for it; false
  // (and nothing appended) when it has not.
  bool AppendInRoom(const Value& value) {
    if (next_ == limit_) return false;
    ::new (static_cast<void*>(next_)) Value(value);
    ++next_;
    return true;
  }

  // The values appended since the last run was closed.
  std::span<const Value> OpenRun() const { return {open_, next_}; }
  bool RunIsOpen() const { return next_ != open_; }

  // Ends the open run: its values stay where they are, valid as long as the
  // store, and the next value appended starts a new run.
  std::span<const Value> CloseRun() {
    const std::span<const Value> run(open_, next_);
    open_ = next_;
    return run;
  }

 private:
  struct Block {
    Value* values;
    std::size_t size;  // in values
  };

  // Makes room for `more` values after the open run: a new block, where
  // the open run is copied (the room it leaves behind is what a run kept
  // whole would have left). A run longer than a block gets a block of its
  // own: of its size when kept whole, of twice its size when it grows value
  // by value, so that it moves a few times, not at every value. Out of line:
  // most runs fit their block.
  [[gnu::noinline]] void MoveOpenRun(std::size_t more) {
    const std::size_t held = static_cast<std::size_t>(next_ - open_);
    const std::size_t needed = held + more;
    const std::size_t size = needed <= BlockSize ? BlockSize : held == 0 ? needed : 2 * needed;
    blocks_.reserve(blocks_.size() + 1);
    void* raw = size == BlockSize ? Blocks::Take() : ::operator new(size * sizeof(Value));
    Value* values = static_cast<Value*>(raw);
    blocks_.push_back({values, size});
    if (held > 0) std::uninitialized_copy(open_, next_, values);
    open_ = values;
    next_ = values + held;
    limit_ = values + size;
  }

  void Release() noexcept {
    for (const Block& block : blocks_) {
      if (block.size == BlockSize) {
        Blocks::Give(block.values);
      } else {
        ::operator delete(block.values);
      }
    }
    Forget();
  }

  void Forget() noexcept {
    blocks_.clear();
    open_ = nullptr;
    next_ = nullptr;
    limit_ = nullptr;
  }

  std::vector<Block> blocks_;
  Value* open_ = nullptr;   // the first value of the open run
  Value* next_ = nullptr;   // where the next value goes
  Value* limit_ = nullptr;  // the end of the last block
};

}  // namespace capture
