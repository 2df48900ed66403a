#pragma once
// RecycledBlocks: memory blocks of one size, kept per thread for reuse once
// the object in them is deleted. The page model makes and deletes hundreds
// of words and lines of one size per page; the general heap serves blocks of
// that size slowly (they are too large for its quick lists), while a block
// taken back from this list costs a few instructions and is still warm in
// the cache.
//
// Each thread keeps its own list, so no lock is taken; a block may be given
// back on another thread than the one that took it. A list holds at most
// kMaxKept blocks, the rest go back to the heap; what a list holds goes back
// when its thread ends. Under AddressSanitizer a kept block is poisoned, so
// a use after delete is still reported.
#include <cstddef>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHEETMILL_RECYCLED_BLOCKS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SHEETMILL_RECYCLED_BLOCKS_ASAN 1
#endif
#ifdef SHEETMILL_RECYCLED_BLOCKS_ASAN
#include <sanitizer/asan_interface.h>
#endif

template <std::size_t Size>
class RecycledBlocks {
  static_assert(Size >= sizeof(void*), "a kept block holds the link to the next");

 public:
  static constexpr std::size_t kMaxKept = 4096;

  // A block of Size bytes: the one given back last on this thread, or a new one.
  static void* Take() {
    Kept& kept = kept_;
    if (kept.first == nullptr) return ::operator new(Size);
    Link* block = kept.first;
    Unpoison(block);
    kept.first = block->next;
    --kept.count;
    return block;
  }

  // Takes back a block of Take's; null is ignored.
  static void Give(void* block) {
    if (block == nullptr) return;
    Kept& kept = kept_;
    if (kept.closed || kept.count >= kMaxKept) {
      ::operator delete(block);
      return;
    }
    if (!kept.reaperStarted) {
      kept.reaperStarted = true;
      reaper_.Start();
    }
    Link* link = ::new (block) Link{kept.first};
    kept.first = link;
    ++kept.count;
    Poison(link);
  }

  // How many blocks this thread keeps.
  static std::size_t KeptCount() { return kept_.count; }

 private:
  struct Link {
    Link* next;
  };

  // Plain data without a destructor, so that it stays usable while a
  // thread's other objects (or the program's statics) are destroyed.
  struct Kept {
    Link* first = nullptr;
    std::size_t count = 0;
    bool reaperStarted = false;
    bool closed = false;
  };

  // Returns the thread's kept blocks to the heap when the thread ends; after
  // that, blocks given back go straight to the heap.
  struct Reaper {
    void Start() {}
    ~Reaper() {
      Kept& kept = kept_;
      kept.closed = true;
      while (kept.first != nullptr) {
        Link* block = kept.first;
        Unpoison(block);
        kept.first = block->next;
        ::operator delete(block);
      }
      kept.count = 0;
    }
  };

  // The link stays readable; the rest of a kept block is poisoned.
  static void Poison([[maybe_unused]] Link* block) {
#ifdef SHEETMILL_RECYCLED_BLOCKS_ASAN
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(block) + sizeof(Link), Size - sizeof(Link));
#endif
  }
  static void Unpoison([[maybe_unused]] Link* block) {
#ifdef SHEETMILL_RECYCLED_BLOCKS_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, Size);
#endif
  }

  static thread_local Kept kept_;
  static thread_local Reaper reaper_;
};

template <std::size_t Size>
thread_local typename RecycledBlocks<Size>::Kept RecycledBlocks<Size>::kept_;
template <std::size_t Size>
thread_local typename RecycledBlocks<Size>::Reaper RecycledBlocks<Size>::reaper_;

// The class-level allocation of a model object made and deleted by the
// hundred per page (words, lines, drawings): a block of the class's own size
// is reused through RecycledBlocks, a derived object of another size comes
// from the heap.
template <typename Object>
struct RecycledAllocation {
  static void* Allocate(std::size_t size) {
    return size == sizeof(Object) ? RecycledBlocks<sizeof(Object)>::Take() : ::operator new(size);
  }
  static void Free(void* block, std::size_t size) {
    if (size == sizeof(Object)) {
      RecycledBlocks<sizeof(Object)>::Give(block);
    } else {
      ::operator delete(block);
    }
  }
};
