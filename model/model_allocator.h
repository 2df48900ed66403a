#pragma once
// SmallModelBlocks and ModelAllocator: the blocks of the page model's short
// lists (the words and children of a line, a block's column gaps, a page's
// text objects and a graphic group's elements are CompactLists, which take
// their blocks from here, as a word's character boxes do).
// Most of these lists hold one to a few dozen entries, and a page
// makes and deletes them by the thousand: their blocks of up to 512 bytes
// are reused through the per-thread lists of RecycledBlocks instead of the
// general heap, which would otherwise hold them in its quick lists until the
// next large request made it sort them all. Longer lists come from the heap.
// InlineList takes the blocks of values past its inline room from here too.
#include <cstddef>
#include <new>

#include "model/recycled_blocks.h"

// Blocks of up to 512 bytes by size class (8, 16, 32, 64, 128, 256 or 512
// bytes); the smallest classes are asked first, as most lists are short.
class SmallModelBlocks {
 public:
  static constexpr std::size_t kLargestClass = 512;

  static void* Take(std::size_t bytes) {
    if (bytes <= 8) return RecycledBlocks<8>::Take();
    if (bytes <= 16) return RecycledBlocks<16>::Take();
    if (bytes <= 32) return RecycledBlocks<32>::Take();
    if (bytes <= 64) return RecycledBlocks<64>::Take();
    if (bytes <= 128) return RecycledBlocks<128>::Take();
    if (bytes <= 256) return RecycledBlocks<256>::Take();
    if (bytes <= kLargestClass) return RecycledBlocks<kLargestClass>::Take();
    return ::operator new(bytes);
  }
  // `bytes` as given to Take for the block.
  static void Give(void* block, std::size_t bytes) {
    if (bytes <= 8) {
      RecycledBlocks<8>::Give(block);
    } else if (bytes <= 16) {
      RecycledBlocks<16>::Give(block);
    } else if (bytes <= 32) {
      RecycledBlocks<32>::Give(block);
    } else if (bytes <= 64) {
      RecycledBlocks<64>::Give(block);
    } else if (bytes <= 128) {
      RecycledBlocks<128>::Give(block);
    } else if (bytes <= 256) {
      RecycledBlocks<256>::Give(block);
    } else if (bytes <= kLargestClass) {
      RecycledBlocks<kLargestClass>::Give(block);
    } else {
      ::operator delete(block);
    }
  }
};

template <typename T>
struct ModelAllocator {
  using value_type = T;

  ModelAllocator() = default;
  template <typename U>
  ModelAllocator(const ModelAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    return static_cast<T*>(SmallModelBlocks::Take(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) { SmallModelBlocks::Give(block, count * sizeof(T)); }

  template <typename U>
  bool operator==(const ModelAllocator<U>&) const noexcept {
    return true;
  }
};
