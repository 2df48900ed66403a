#pragma once
// Replay of a recorded page into a device, with culling against a scissor.
#include <mupdf/fitz.h>

#include "capture/devices/recording_device.h"

namespace capture {

// Replays every node of the recording into `dev` in recording order, with
// `matrix` applied after each node's own matrix and `scissor` (device
// space; fz_infinite_irect for no limit) as the culling limit.
//
// A node whose box, under the matrix and covered by whole pixels, does not
// meet the scissor is skipped; a skipped clip, soft mask or group skips
// everything up to its pop. Nodes inside a tile are never culled. Before
// each node it dispatches, the replay publishes the node's ReplayIndex, the
// node's DrawingNumber as CurrentDrawingNumber (stamped nodes only) and
// IgnoreTextFlag (1 for ignore_text, else 0) in the process-wide state.
//
// Engine errors raised by the device end the replay and pass to the caller,
// who runs this inside its fz_try.
void ReplayRecordedPage(fz_context* ctx, const RecordedPage& page, fz_device* dev, fz_matrix matrix,
                        fz_irect scissor);

// One replay, node by node: what ReplayRecordedPage does for each node,
// with the state it keeps between nodes (the skipped containers and tiles
// it is inside, the drawing number it published last). The live capture
// feeds it the nodes as the interpreter makes them.
class NodeDispatcher {
 public:
  // Starts a replay into `dev`; `drawingNumber` is the CurrentDrawingNumber
  // the replay starts from (published until its first stamped node).
  NodeDispatcher(fz_device* dev, fz_matrix matrix, fz_irect scissor, int drawingNumber);

  // Whether the node would be judged by its box: false when it is skipped
  // or dispatched whatever its box (inside a skipped container or a tile).
  bool JudgesBox(const RecordedNode& node) const;
  // Whether a node with this box would be culled, if judged by its box.
  bool Culls(fz_rect box) const;
  // Dispatches the node (or skips it) as the replay would at this point.
  void Dispatch(fz_context* ctx, const RecordedNode& node);

  // The drawing number published last (or the starting one).
  int drawingNumber() const { return drawingNumber_; }

 private:
  // The identity with no culling limit (the text replay): the matrix
  // leaves every edge where it is and the scissor takes nothing away.
  static bool IsUnlimited(fz_matrix matrix, fz_irect scissor);
  // A scissor that is not empty, with every edge within the pixel edges
  // boxes are clamped to.
  static bool IsBounded(fz_irect scissor);

  fz_device* dev_;
  fz_matrix matrix_;
  fz_irect scissor_;
  int drawingNumber_;
  bool unlimited_;
  // Whether the matrix neither turns nor skews (IsUprightMatrix), decided
  // once for every box the replay transforms.
  bool matrixUpright_;
  bool scissorBounded_;
  fz_rect scissorEdges_;  // the scissor's edges as floats (exact while bounded)
  int clipped_ = 0;      // skipped containers open
  int tiled_ = 0;        // dispatched tiles open
  int skippedTiles_ = 0;  // tiles open inside a tile the device drew from its cache
};

}  // namespace capture
