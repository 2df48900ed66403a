#include "capture/reader/engine_context.h"

#include <mupdf/fitz.h>

#include <cstddef>
#include <mutex>

namespace {

std::mutex& EngineLock(int lock) {
  static std::mutex locks[FZ_LOCK_MAX];
  return locks[lock];
}

void LockEngine(void*, int lock) { EngineLock(lock).lock(); }
void UnlockEngine(void*, int lock) { EngineLock(lock).unlock(); }

// What the engine may keep of decoded resources (fonts, images, streams)
// for use by later pages. A conversion reads each page once: what pages
// share (a document's fonts, a logo) fits many times over, while a document
// whose pages share nothing would otherwise hold the engine's default of
// 256 MB of resources no later page asks for.
constexpr size_t kEngineStoreBytes = 64u << 20;

}  // namespace

fz_context* NewEngineContext() {
  static const fz_locks_context locks{nullptr, LockEngine, UnlockEngine};
  return fz_new_context(nullptr, &locks, kEngineStoreBytes);
}
