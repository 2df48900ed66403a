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

}  // namespace capture
