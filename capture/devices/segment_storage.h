#pragma once
// SegmentAllocator: the storage of a captured path's segments. Nearly every
// subpath has one segment (a line) or four or five (a rectangle, a cell's
// outline), and a page makes and frees its records by the hundred: their
// blocks of one or five segments are reused per thread through
// RecycledBlocks rather than taken from the general heap and given back to
// it when the page's records are read. Longer lists come from the heap.
#include <cstddef>
#include <new>

#include "model/recycled_blocks.h"

namespace capture {

template <typename T>
struct SegmentAllocator {
  using value_type = T;
  // The most values a recycled block holds; a list of one takes a block of one.
  static constexpr std::size_t kRecycledCount = 5;

  SegmentAllocator() = default;
  template <typename U>
  SegmentAllocator(const SegmentAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count <= 1) return static_cast<T*>(RecycledBlocks<sizeof(T)>::Take());
    if (count <= kRecycledCount)
      return static_cast<T*>(RecycledBlocks<kRecycledCount * sizeof(T)>::Take());
    return static_cast<T*>(::operator new(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) {
    if (count <= 1) {
      RecycledBlocks<sizeof(T)>::Give(block);
    } else if (count <= kRecycledCount) {
      RecycledBlocks<kRecycledCount * sizeof(T)>::Give(block);
    } else {
      ::operator delete(block);
    }
  }

  template <typename U>
  bool operator==(const SegmentAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace capture
