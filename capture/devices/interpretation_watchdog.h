#pragma once
// InterpretationWatch: watches one interpretation of a page for what the
// device calls cannot see: a cancel while the engine works inside one call
// (or runs operators that paint nothing), and a content stream of more
// operators than any page has. Either sets the cookie's abort, which the
// interpreter reads before each operator.
//
// The watching is done by one thread per calling thread, started with its
// first watch and kept for the next ones: a page is interpreted in a few
// milliseconds, and starting a thread for each page cost more than some of
// the pages' whole capture. The thread looks at what it watches every 50
// milliseconds, goes on looking for a fifth of a second after its last watch
// ended (so that the pages of a document, a few milliseconds each, do not
// wake it one by one), then sleeps until the next watch; it ends with its
// calling thread. A process forked off a watching one starts a thread of its
// own.
#include <mupdf/fitz.h>

#include "capture/devices/capture_state.h"

namespace capture {

class InterpretationWatch {
 public:
  // Watches `cookie` (which must outlive the watch) under `limits`.
  InterpretationWatch(fz_cookie& cookie, const PaintingLimits& limits);
  ~InterpretationWatch() { Finish(); }
  InterpretationWatch(const InterpretationWatch&) = delete;
  InterpretationWatch& operator=(const InterpretationWatch&) = delete;

  // Ends the watch; what it saw: the cut it made, or none. Once it returns
  // the cookie is no longer touched.
  PageCut Finish();

  // Read and written under the watching thread's lock.
  fz_cookie& cookie;
  const PaintingLimits limits;
  PageCut cut = PageCut::None;

 private:
  bool watched_ = false;
};

}  // namespace capture
