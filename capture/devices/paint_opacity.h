#pragma once
// Which painting operations of a recorded page hide what lies under them:
// path fills and images painted at full opacity with normal blending,
// outside any soft mask and any transparency group that blends or fades
// its content. A translucent highlighter stroke, a multiply-blended
// marker or a watermark image with an alpha channel leaves the text under
// it readable, so such paint must not count as covering it.
#include <mupdf/fitz.h>

#include <algorithm>
#include <vector>

#include "capture/devices/recording_device.h"

namespace capture {

class OpaquePaints {
 public:
  OpaquePaints() = default;
  // Reads the recording's fill_path and fill_image nodes in their
  // surroundings of groups and masks.
  OpaquePaints(fz_context* ctx, const RecordedPage& recording);

  // Reads the next node of a page, in recording order (its replay index
  // stamped). May throw std::bad_alloc.
  void Add(fz_context* ctx, const RecordedNode& node);

  // Whether the node with this replay index paints opaquely.
  bool IsOpaque(int replayIndex) const {
    return std::binary_search(opaque_.begin(), opaque_.end(), replayIndex);
  }

 private:
  // Adds the index to opaque_, keeping it sorted and each index once.
  void Insert(int replayIndex);

  // The replay indexes of the opaque paints in ascending order. Nodes come
  // in recording order, whose indexes rise, so each one is appended: a page
  // of many fills no longer makes and hashes a set node for each.
  std::vector<int> opaque_;
  // Open clips and soft masks, innermost last: true for a soft mask.
  std::vector<bool> clips_;
  int maskedDepth_ = 0;
  // Open groups, innermost last: true for one that fades or blends.
  std::vector<bool> groups_;
  int blendingDepth_ = 0;
  // Inside the definition of a soft mask nothing is painted on the page.
  int maskDefinitions_ = 0;
};

}  // namespace capture
