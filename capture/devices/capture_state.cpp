/*
 * Holds the process-wide capture mutex and clears per-document glyph-name guessing while holding
 * it.
 */
#include "capture/devices/capture_state.h"

namespace capture {

std::recursive_mutex& CaptureMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

void ResetGlyphNameGuessing() {
  CaptureLock lock;
  CaptureState& state = GlobalCaptureState();
  state.GuessDecided = 0;
  state.HexGlyphNames = 0;
}

}  // namespace capture
