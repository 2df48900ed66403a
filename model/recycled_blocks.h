#pragma once
// RecycledBlocks: memory blocks of one size, kept per thread for reuse once
// the object in them is deleted. The page model makes and deletes hundreds
// of words and lines of one size per page; the general heap serves blocks of
// that size slowly (they are too large for its quick lists), while a block
// taken back from this list costs a few instructions, and the ones to be
// taken next are fetched into the cache a few takes ahead of their use (the
// first FetchedLines cache lines of each).
//
// Each thread keeps its own list, so no lock is taken; a block may be given
// back on another thread than the one that took it. A list holds at most
// kMaxKept blocks (MaxKept, 4096 unless a user of large blocks asks for
// fewer), the rest go back to the heap; what a list holds goes back
// when its thread ends. A block is aligned to Align bytes: the heap's own
// alignment unless a class asks for more (a word or a line starts on a
// cache line).
// Under AddressSanitizer a kept block is poisoned, so a use after delete is
// still reported.
#include <cstddef>
#include <cstdint>
#include <new>

#include "platform/address_sanitizer.h"
#ifdef SHEETMILL_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

// A block from the heap aligned to Align bytes, and its return; the plain
// heap calls when the heap's own alignment is enough. A block aligned past
// the heap's alignment is cut from a plain heap block Align bytes longer,
// the heap block's address kept just ahead of it: the heap's own aligned
// allocation would split a larger block and give the pieces before and
// after back to its free lists, and other allocations made in those pieces
// would then lie scattered among the model's blocks.
template <std::size_t Align>
void* NewHeapBlock(std::size_t size) {
  if constexpr (Align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
    static_assert(Align % alignof(void*) == 0 && Align >= 2 * sizeof(void*));
    void* const heapBlock = ::operator new(size + Align);
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(heapBlock) + sizeof(void*);
    auto* const block = reinterpret_cast<void**>((start + Align - 1) & ~std::uintptr_t{Align - 1});
    block[-1] = heapBlock;
    return block;
  } else {
    return ::operator new(size);
  }
}
template <std::size_t Align>
void DeleteHeapBlock(void* block) {
  if constexpr (Align > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
    ::operator delete(static_cast<void**>(block)[-1]);
  } else {
    ::operator delete(block);
  }
}

template <std::size_t Size, std::size_t MaxKept = 4096,
          std::size_t Align = __STDCPP_DEFAULT_NEW_ALIGNMENT__, std::size_t FetchedLines = 2>
class RecycledBlocks {
  static_assert(Align == __STDCPP_DEFAULT_NEW_ALIGNMENT__ ||
                    (Align > __STDCPP_DEFAULT_NEW_ALIGNMENT__ && Size % Align == 0),
                "a block aligned past the heap's alignment is a whole number of its steps");

 public:
  static constexpr std::size_t kMaxKept = MaxKept;

  // A block of Size bytes: the one given back last on this thread, or a new one.
  static void* Take() {
    Kept& kept = kept_;
    if (kept.count == 0) return NewBlock();
    void* block = kept.slots[--kept.count];
    // The blocks were given back in a page's teardown, long before, and are
    // cold: the one taken kTakesAhead takes from now is fetched now, so that
    // it is in the cache when its object is made (the next one alone was
    // still on its way when taken).
    if (kept.count >= kTakesAhead) Prefetch(kept.slots[kept.count - kTakesAhead]);
    Unpoison(block);
    return block;
  }

  // Takes back a block of Take's; null is ignored.
  static void Give(void* block) {
    if (block == nullptr) return;
    Kept& kept = kept_;
    // One test on the common path: the room is 0 until the thread's list
    // is made and again once it is closed, and kMaxKept while it is open.
    if (kept.count >= kept.room) [[unlikely]] {
      GiveWithoutRoom(block);
      return;
    }
    kept.slots[kept.count++] = block;
    Poison(block);
  }

  // How many blocks this thread keeps.
  static std::size_t KeptCount() { return kept_.count; }

 private:
  // The kept blocks are listed side by side rather than linked through
  // themselves: taking one then reads the list, which is warm, and not the
  // block, which is not.
  // Plain data without a destructor, so that it stays usable while a
  // thread's other objects (or the program's statics) are destroyed.
  struct Kept {
    void** slots = nullptr;  // kMaxKept entries once a block is given back
    std::size_t count = 0;
    std::size_t room = 0;  // kMaxKept while slots is made and not closed
    bool closed = false;
  };

  // A block given back when the list is full, not made yet or closed: the
  // first one makes the list, the others go back to the heap.
  [[gnu::noinline]] static void GiveWithoutRoom(void* block) {
    Kept& kept = kept_;
    if (kept.closed || kept.slots != nullptr) {
      DeleteBlock(block);
      return;
    }
    kept.slots = static_cast<void**>(::operator new(kMaxKept * sizeof(void*)));
    kept.room = kMaxKept;
    reaper_.Start();
    kept.slots[kept.count++] = block;
    Poison(block);
  }

  // Returns the thread's kept blocks to the heap when the thread ends; after
  // that, blocks given back go straight to the heap.
  struct Reaper {
    void Start() {}
    ~Reaper() {
      Kept& kept = kept_;
      kept.closed = true;
      kept.room = 0;
      while (kept.count > 0) {
        void* block = kept.slots[--kept.count];
        Unpoison(block);
        DeleteBlock(block);
      }
      ::operator delete(kept.slots);
      kept.slots = nullptr;
    }
  };

  // How many takes ahead a kept block is fetched.
  static constexpr std::size_t kTakesAhead = 3;

  // The block's first FetchedLines cache lines, for writing: those a new
  // object writes first (all of them for a model object, whose constructor
  // writes every line); fetching every line of a large list's block at
  // once only fills the processor's queue of pending fetches.
  static void Prefetch(const void* block) {
    constexpr std::size_t kLine = 64;
    for (std::size_t offset = 0; offset < Size && offset < FetchedLines * kLine; offset += kLine) {
      __builtin_prefetch(static_cast<const char*>(block) + offset, 1);
    }
  }

  static void* NewBlock() { return NewHeapBlock<Align>(Size); }
  static void DeleteBlock(void* block) { DeleteHeapBlock<Align>(block); }

  static void Poison([[maybe_unused]] void* block) {
#ifdef SHEETMILL_ADDRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(block, Size);
#endif
  }
  static void Unpoison([[maybe_unused]] void* block) {
#ifdef SHEETMILL_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(block, Size);
#endif
  }

  static thread_local Kept kept_;
  static thread_local Reaper reaper_;
};

template <std::size_t Size, std::size_t MaxKept, std::size_t Align, std::size_t FetchedLines>
thread_local typename RecycledBlocks<Size, MaxKept, Align, FetchedLines>::Kept
    RecycledBlocks<Size, MaxKept, Align, FetchedLines>::kept_;
template <std::size_t Size, std::size_t MaxKept, std::size_t Align, std::size_t FetchedLines>
thread_local typename RecycledBlocks<Size, MaxKept, Align, FetchedLines>::Reaper
    RecycledBlocks<Size, MaxKept, Align, FetchedLines>::reaper_;

// The class-level allocation of a model object made and deleted by the
// hundred per page (words, lines, drawings): a block of the class's own size
// and alignment is reused through RecycledBlocks, a derived object of
// another size comes from the heap.
template <typename Object>
struct RecycledAllocation {
  static constexpr std::size_t kAlign = alignof(Object) > __STDCPP_DEFAULT_NEW_ALIGNMENT__
                                            ? alignof(Object)
                                            : __STDCPP_DEFAULT_NEW_ALIGNMENT__;
  // The constructor writes every cache line of the object (a word's four),
  // so every line is fetched ahead of the take (two for objects of two
  // lines or less, the blocks' usual count, so that they share the lists
  // of their size and alignment).
  static constexpr std::size_t kLines = (sizeof(Object) + 63) / 64;
  using Blocks = RecycledBlocks<sizeof(Object), 4096, kAlign, kLines < 2 ? 2 : kLines>;

  static void* Allocate(std::size_t size) {
    return size == sizeof(Object) ? Blocks::Take() : NewHeapBlock<kAlign>(size);
  }
  static void Free(void* block, std::size_t size) {
    if (size == sizeof(Object)) {
      Blocks::Give(block);
    } else {
      DeleteHeapBlock<kAlign>(block);
    }
  }
};
