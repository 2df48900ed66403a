#pragma once
// RunStore: runs of plain values kept side by side in blocks that never
// move. A captured page hands out thousands of short runs (a span's
// characters, a line's spans); kept here they cost a few allocations per
// page, not one each, and a run stays where it is while the store grows and
// when the store itself moves. Never copied.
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
      : blocks_(std::move(other.blocks_)), used_(other.used_), capacity_(other.capacity_) {
    other.Forget();
  }
  RunStore& operator=(RunStore&& other) noexcept {
    if (this != &other) {
      Release();
      blocks_ = std::move(other.blocks_);
      used_ = other.used_;
      capacity_ = other.capacity_;
      other.Forget();
    }
    return *this;
  }
  RunStore(const RunStore&) = delete;
  RunStore& operator=(const RunStore&) = delete;
  ~RunStore() { Release(); }

  // A copy of the values, side by side in the store, valid as long as the
  // store. Throws std::bad_alloc.
  std::span<const Value> Keep(std::span<const Value> values) {
    if (values.empty()) return {};
    if (capacity_ - used_ < values.size()) {
      // A run longer than a block gets a block of its own size.
      const std::size_t size = std::max(BlockSize, values.size());
      blocks_.reserve(blocks_.size() + 1);
      void* raw = size == BlockSize ? Blocks::Take() : ::operator new(size * sizeof(Value));
      blocks_.push_back({static_cast<Value*>(raw), size});
      used_ = 0;
      capacity_ = size;
    }
    Value* first = blocks_.back().values + used_;
    std::uninitialized_copy(values.begin(), values.end(), first);
    used_ += values.size();
    return {first, values.size()};
  }

 private:
  struct Block {
    Value* values;
    std::size_t size;  // in values
  };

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
    used_ = 0;
    capacity_ = 0;
  }

  std::vector<Block> blocks_;
  std::size_t used_ = 0;      // values taken in the last block
  std::size_t capacity_ = 0;  // values the last block holds
};

}  // namespace capture
