#pragma once
// Holds the engine's FreeType lock while a font's FreeType face is read.
//
// The engine's fz_lock is an inline function that, in builds without
// NDEBUG, also calls lock-checking functions the packaged library was built
// without; this calls the context's lock functions directly, which is all
// fz_lock does in the library's own build.
#include <mupdf/fitz.h>

namespace capture {

class FreetypeLock {
 public:
  explicit FreetypeLock(fz_context* ctx) : ctx_(ctx) {
    ctx_->locks.lock(ctx_->locks.user, FZ_LOCK_FREETYPE);
  }
  ~FreetypeLock() { ctx_->locks.unlock(ctx_->locks.user, FZ_LOCK_FREETYPE); }
  FreetypeLock(const FreetypeLock&) = delete;
  FreetypeLock& operator=(const FreetypeLock&) = delete;

 private:
  fz_context* ctx_;
};

}  // namespace capture
