#pragma once
// Making a derived engine device that carries a C++ session object.
#include <mupdf/fitz.h>

namespace capture {

// A new device of type Device (a struct whose first member is the engine's
// fz_device `super`, followed by a `session` pointer) holding `session`,
// which the caller made with new (std::nothrow) and the device's
// drop_device deletes. When the session or the device cannot be made the
// session is deleted and the engine's error raised.
template <typename Device, typename Session>
Device* NewSessionDevice(fz_context* ctx, Session* session) {
  if (session == nullptr) fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory for a capture device");
  Device* dev = nullptr;
  fz_var(dev);
  fz_try(ctx) { dev = fz_new_derived_device(ctx, Device); }
  fz_catch(ctx) {
    delete session;
    fz_rethrow(ctx);
  }
  dev->session = session;
  return dev;
}

}  // namespace capture
