#include "capture/reader/engine_context.h"

#include <mupdf/fitz.h>

#include <cstddef>
#include <cstdlib>

#include "capture/reader/engine_lock.h"
#include "capture/reader/memory_budget.h"

namespace {

// The engine guards with FZ_LOCK_FREETYPE, besides the fonts of a context,
// a few process-wide globals (the JPEG 2000 decoder's and the text
// shaper's allocator hooks), so every context takes one lock of the process
// for it. Its other locks guard only what a context shares with its clones:
// reference counts, allocations that may empty the store, the glyph cache.
// No context here is ever cloned and the engine lets one thread at a time
// use a context, so those locks never have another thread to keep out and
// take nothing. They are taken tens of thousands of times a page: as a real
// lock they cost an atomic exchange each once the process has a second
// thread (a conversion's worker, the watchdog of page interpretation).
capture::EngineLock freetypeLock;

void LockEngine(void*, int lock) {
  if (lock == FZ_LOCK_FREETYPE) freetypeLock.Lock();
}
void UnlockEngine(void*, int lock) {
  if (lock == FZ_LOCK_FREETYPE) freetypeLock.Unlock();
}

// What the engine may keep of decoded resources (fonts, images, streams)
// for use by later pages. A conversion reads each page once: what pages
// share (a document's fonts, a logo) fits many times over, while a document
// whose pages share nothing would otherwise hold the engine's default of
// 256 MB of resources no later page asks for.
constexpr size_t kEngineStoreBytes = 64u << 20;

// Each block carries its size in a header, aligned as malloc aligns.
constexpr std::size_t kHeader = alignof(std::max_align_t);

constinit capture::MemoryBudget engineMemory(kMostEngineMemory);
// The thread's credit on it: most blocks are counted with plain loads and
// stores.
constinit thread_local capture::BudgetCredit engineCredit(engineMemory);
thread_local std::size_t largestRefused = 0;

// Gives the thread's credit back when the thread ends; armed when the
// thread first asks the budget.
struct CreditReturn {
  bool armed = false;
  ~CreditReturn() {
    if (armed) engineCredit.GiveAll();
  }
};

[[gnu::noinline]] bool ReserveFromBudget(std::size_t size) {
  thread_local CreditReturn creditReturn;
  creditReturn.armed = true;
  if (size > kLargestEngineBlock || !engineCredit.Take(size)) {
    if (size > largestRefused) largestRefused = size;
    return false;
  }
  return true;
}

// Takes `size` more bytes for the engine, or refuses them.
inline bool Reserve(std::size_t size) {
  return (size <= kLargestEngineBlock && engineCredit.TakeHeld(size)) || ReserveFromBudget(size);
}

inline void Release(std::size_t size) { engineCredit.Give(size); }

std::size_t SizeOf(void* block) {
  return *reinterpret_cast<std::size_t*>(static_cast<char*>(block) - kHeader);
}

void* Allocate(void*, std::size_t size) {
  if (!Reserve(size)) return nullptr;
  char* raw = static_cast<char*>(std::malloc(size + kHeader));
  if (raw == nullptr) {
    Release(size);
    return nullptr;
  }
  *reinterpret_cast<std::size_t*>(raw) = size;
  return raw + kHeader;
}

void Free(void*, void* block) {
  if (block == nullptr) return;
  Release(SizeOf(block));
  std::free(static_cast<char*>(block) - kHeader);
}

void* Reallocate(void* user, void* block, std::size_t size) {
  if (block == nullptr) return Allocate(user, size);
  if (size == 0) {
    Free(user, block);
    return nullptr;
  }
  const std::size_t old = SizeOf(block);
  if (size > old && !Reserve(size - old)) return nullptr;
  char* raw = static_cast<char*>(std::realloc(static_cast<char*>(block) - kHeader, size + kHeader));
  if (raw == nullptr) {
    if (size > old) Release(size - old);
    return nullptr;
  }
  if (size < old) Release(old - size);
  *reinterpret_cast<std::size_t*>(raw) = size;
  return raw + kHeader;
}

}  // namespace

fz_context* NewEngineContext() {
  static const fz_locks_context locks{nullptr, LockEngine, UnlockEngine};
  static const fz_alloc_context allocator{nullptr, Allocate, Reallocate, Free};
  return fz_new_context(&allocator, &locks, kEngineStoreBytes);
}

std::size_t LargestRefusedEngineBlock() { return largestRefused; }

void ClearRefusedEngineBlocks() { largestRefused = 0; }
