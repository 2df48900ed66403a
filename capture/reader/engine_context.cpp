#include "capture/reader/engine_context.h"

#include <mupdf/fitz.h>

#include <mutex>

namespace {

std::mutex& EngineLock(int lock) {
  static std::mutex locks[FZ_LOCK_MAX];
  return locks[lock];
}

void LockEngine(void*, int lock) { EngineLock(lock).lock(); }
void UnlockEngine(void*, int lock) { EngineLock(lock).unlock(); }

}  // namespace

fz_context* NewEngineContext() {
  static const fz_locks_context locks{nullptr, LockEngine, UnlockEngine};
  return fz_new_context(nullptr, &locks, FZ_STORE_DEFAULT);
}
