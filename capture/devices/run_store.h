#pragma once
// RunStore: runs of plain values kept side by side in blocks that never
// move. A captured page hands out thousands of short runs (a span's
// characters, a line's spans); kept here they cost a few allocations per
// page, not one each, and a run stays where it is while the store grows and
// when the store itself moves. Never copied.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace capture {

template <typename Value, std::size_t BlockSize>
class RunStore {
  static_assert(BlockSize > 0);

 public:
  RunStore() = default;
  RunStore(RunStore&&) = default;
  RunStore& operator=(RunStore&&) = default;
  RunStore(const RunStore&) = delete;
  RunStore& operator=(const RunStore&) = delete;

  // A copy of the values, side by side in the store, valid as long as the
  // store. Throws std::bad_alloc.
  std::span<const Value> Keep(std::span<const Value> values) {
    if (values.empty()) return {};
    if (capacity_ - used_ < values.size()) {
      // A run longer than a block gets a block of its own size.
      const std::size_t size = std::max(BlockSize, values.size());
      blocks_.reserve(blocks_.size() + 1);
      blocks_.push_back(std::make_unique_for_overwrite<Value[]>(size));
      used_ = 0;
      capacity_ = size;
    }
    Value* first = blocks_.back().get() + used_;
    std::copy(values.begin(), values.end(), first);
    used_ += values.size();
    return {first, values.size()};
  }

 private:
  std::vector<std::unique_ptr<Value[]>> blocks_;
  std::size_t used_ = 0;      // values taken in the last block
  std::size_t capacity_ = 0;  // values the last block holds
};

}  // namespace capture
