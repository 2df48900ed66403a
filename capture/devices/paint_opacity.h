#pragma once
// Which painting operations of a recorded page hide what lies under them:
// path fills and images painted at full opacity with normal blending,
// outside any soft mask and any transparency group that blends or fades
// its content. A translucent highlighter stroke, a multiply-blended
// marker or a watermark image with an alpha channel leaves the text under
// it readable, so such paint must not count as covering it.
#include <mupdf/fitz.h>

#include <unordered_set>

#include "capture/devices/recording_device.h"

namespace capture {

class OpaquePaints {
 public:
  // Reads the recording's fill_path and fill_image nodes in their
  // surroundings of groups and masks.
  OpaquePaints(fz_context* ctx, const RecordedPage& recording);

  // Whether the node with this replay index paints opaquely.
  bool IsOpaque(int replayIndex) const { return opaque_.count(replayIndex) != 0; }

 private:
  std::unordered_set<int> opaque_;
};

}  // namespace capture
