#pragma once
// The bookkeeping of a recording, node by node: drawing numbers, replay
// indexes and the open clips, masks, groups and tiles whose painted extent
// narrows a clip's box when it is popped. The recording device stores every
// node it stamps; the live capture stores only the nodes it cannot pass on
// yet. Nothing here calls the engine.
#include <mupdf/fitz.h>

#include <cstddef>
#include <vector>

#include "capture/devices/glyph_placement.h"
#include "capture/devices/recording_device.h"

namespace capture {

// A clip or soft mask: its box is narrowed at its pop to what it enclosed.
bool NarrowsAtPop(NodeCommand command);

class RecordingSession {
 public:
  explicit RecordingSession(RecordedPage& target) : page_(target) {}

  // Whether the node is a stroke right after a fill whose path had the
  // address of the stroke's: the second half of one fill-and-stroke
  // operator, when the fill's path is still the object at that address
  // (the caller tells).
  bool StrokeFollowsFillAt(const RecordedNode& node) const {
    return node.command == NodeCommand::StrokePath && lastCommand_ == NodeCommand::FillPath &&
           lastPath_ == node.path;
  }

  // Stamps the node (drawing number, replay index; its box when it ends a
  // tile) and tracks the containers it opens or closes. With
  // `strokesLastFill` (StrokeFollowsFillAt, and the fill's path still the
  // object at that address) the node shares the fill's drawing number.
  // With `store` the node, which must own its objects, is appended to the
  // page. False when memory ran out; nothing was then stamped or stored.
  bool Append(RecordedNode& node, bool store, bool strokesLastFill) noexcept;

  // The box the stored node at `index` has so far: a clip or soft mask not
  // popped yet has its box narrowed to what it enclosed until now (its box
  // only grows from here; false), any other node its final box (true).
  bool BoxSoFar(size_t index, fz_rect& box) const;

  // The page's stored nodes were dropped: the open containers keep their
  // boxes but no longer refer to stored nodes.
  void ForgetStoredNodes();

  RecordedPage& page() { return page_; }

 private:
  static constexpr size_t kNotStored = static_cast<size_t>(-1);

  struct OpenContainer {
    size_t node;  // index of the stored node, or kNotStored
    NodeCommand kind;
    fz_rect box;  // the container's own box
    fz_rect painted;
    bool definingMask;
  };

  void AddPainted(fz_rect box) {
    if (open_.empty() || open_.back().definingMask) return;
    // The engine's union, inline: it runs for every node painted inside a
    // container.
    open_.back().painted = UnionOfBoxes(open_.back().painted, box);
  }
  void TrackContainers(RecordedNode& node, size_t stored);

  RecordedPage& page_;
  int nextReplayIndex_ = 1;
  std::vector<OpenContainer> open_;
  // The command of the last node and, for a fill, its path's address.
  NodeCommand lastCommand_ = NodeCommand::RenderFlags;
  const fz_path* lastPath_ = nullptr;
  int lastDrawingNumber_ = 0;
};

}  // namespace capture
