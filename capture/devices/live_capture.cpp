#include "capture/devices/live_capture.h"

#include <climits>
#include <new>

#include "capture/devices/capture_state.h"
#include "capture/devices/fill_path_print.h"
#include "capture/devices/graphics_capture_device.h"
#include "capture/devices/recording_session.h"
#include "capture/devices/replay.h"
#include "capture/devices/text_block_finder.h"
#include "capture/devices/text_capture_device.h"

namespace capture {
namespace {

// The drawing number of a region captured before the graphics capture
// published one of its own; no stamped node has it.
constexpr int kTextPassNumber = INT_MIN;

// Stamps the nodes and passes each to both captures as soon as neither
// judges it by a box still to come.
class LiveSink : public NodeSink {
 public:
  LiveSink(RecordedPage& held, bool keepAll, OpaquePaints& opaque, NodeDispatcher& text,
           NodeDispatcher& graphics)
      : session_(held), held_(held), keepAll_(keepAll), opaque_(opaque), text_(text),
        graphics_(graphics) {}

  [[gnu::hot]] void Take(fz_context* ctx, RecordedNode& node) override {
    if (failed_) return;
    const bool hold = keepAll_ || Waiting() || NarrowsAtPop(node.command);
    if (hold) KeepNodeObjects(ctx, node);
    // A stroke shares a fill's number only when its path is the fill's
    // path: the fill's print tells, since a path at its address may be a
    // new one once the interpreter dropped the fill's.
    const bool strokesLastFill =
        session_.StrokeFollowsFillAt(node) && fillPrint_.Matches(ctx, node.path);
    if (!session_.Append(node, hold, strokesLastFill)) {
      if (hold) DropNodeObjects(ctx, node);
      fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory while capturing the page");
    }
    if (node.command == NodeCommand::FillPath) fillPrint_.Take(ctx, node.path);
    if (PaintsImageRegion(node.command)) paintsImageRegions_ = true;
    if (!AddPaint(ctx, node)) fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory while capturing the page");
    if (hold) {
      PassOnHeld(ctx, false);
    } else {
      Dispatch(ctx, node);
    }
  }

  // Passes on everything still held (a clip never popped keeps its box);
  // false with the message of a capture that failed.
  bool Finish(fz_context* ctx, std::string& error) {
    fz_try(ctx) {
      if (!failed_) PassOnHeld(ctx, true);
    }
    fz_catch(ctx) {}
    if (failed_) error = error_;
    return !failed_;
  }

  // Whether a node passed to the sink paints something that can become an
  // image region (PaintsImageRegion).
  bool paintsImageRegions() const { return paintsImageRegions_; }

  // Drops what the sink holds; call once the interpretation has ended.
  void Release(fz_context* ctx) {
    fillPrint_.Release(ctx);
    if (!keepAll_) held_.Clear();
  }

 private:
  bool Waiting() const { return next_ < held_.nodes().size(); }

  bool AddPaint(fz_context* ctx, const RecordedNode& node) noexcept {
    try {
      opaque_.Add(ctx, node);
      return true;
    } catch (...) {
      return false;
    }
  }

  // Whether neither capture judges the held node by a box still to come.
  bool Decided(size_t index) const {
    const RecordedNode& node = held_.nodes()[index];
    fz_rect box;
    if (session_.BoxSoFar(index, box)) return true;
    // The box only grows until the pop: kept now, kept then.
    return (!text_.JudgesBox(node) || !text_.Culls(box)) &&
           (!graphics_.JudgesBox(node) || !graphics_.Culls(box));
  }

  void PassOnHeld(fz_context* ctx, bool all) {
    const auto& nodes = held_.nodes();
    while (next_ < nodes.size() && (all || Decided(next_))) {
      Dispatch(ctx, nodes[next_]);
      ++next_;
    }
    if (!keepAll_ && next_ == nodes.size()) {
      held_.Clear();
      session_.ForgetStoredNodes();
      next_ = 0;
    }
  }

  // Both captures, text first, as their replays run. A capture that fails
  // ends the page's capture: nothing more is passed on.
  [[gnu::hot]] void Dispatch(fz_context* ctx, const RecordedNode& node) {
    fz_try(ctx) {
      text_.Dispatch(ctx, node);
      graphics_.Dispatch(ctx, node);
    }
    fz_catch(ctx) {
      failed_ = true;
      error_ = fz_caught_message(ctx);
      fz_rethrow(ctx);
    }
  }

  RecordingSession session_;
  RecordedPage& held_;
  bool keepAll_;
  OpaquePaints& opaque_;
  NodeDispatcher& text_;
  NodeDispatcher& graphics_;
  size_t next_ = 0;  // the first held node not passed on yet
  FillPathPrint fillPrint_;  // the last fill's path, for the stroke after it
  bool paintsImageRegions_ = false;
  bool failed_ = false;
  std::string error_;
};

// The devices of one live capture.
struct LiveDevices {
  fz_device* text = nullptr;
  fz_device* target = nullptr;
  fz_device* graphics = nullptr;
};

bool MakeDevices(fz_context* ctx, PageCapture& out, fz_irect box, PathCaptureList& captured,
                 LiveDevices& devices, std::string& error) {
  bool failed = false;
  fz_var(failed);
  fz_try(ctx) {
    devices.text = NewTextCaptureDevice(ctx, out.sheet, out.textPage, &out.fonts);
    // A device without callbacks: every call reaches it and does nothing.
    devices.target = fz_new_device_of_size(ctx, sizeof(fz_device));
    devices.graphics =
        NewGraphicsCaptureDevice(ctx, devices.target, false, box, captured, out.regions);
  }
  fz_catch(ctx) {
    failed = true;
    error = fz_caught_message(ctx);
  }
  return !failed;
}

bool CloseDevices(fz_context* ctx, LiveDevices& devices, std::string& error) {
  bool failed = false;
  fz_var(failed);
  fz_try(ctx) {
    fz_close_device(ctx, devices.text);
    fz_close_device(ctx, devices.graphics);
    fz_close_device(ctx, devices.target);
  }
  fz_catch(ctx) {
    failed = true;
    error = fz_caught_message(ctx);
  }
  return !failed;
}

void DropDevices(fz_context* ctx, LiveDevices& devices) {
  fz_drop_device(ctx, devices.graphics);
  fz_drop_device(ctx, devices.target);
  fz_drop_device(ctx, devices.text);
}

}  // namespace

bool CaptureLive(fz_context* ctx, fz_page* page, bool keepRecording, PageCapture& out,
                 std::string& error) {
  out.recording.Clear();
  if (keepRecording) out.recording.KeepEveryNode();
  out.paths.clear();
  out.regions.clear();
  out.opaque = OpaquePaints();
  TextBlockFinder::GiveBackBlocks(out.textPage.blocks);
  out.textPage = CapturedTextPage();
  out.textPage.mediaBox = out.bounds;
  CaptureState& state = GlobalCaptureState();
  const int captureSwitch = state.CaptureSwitch;
  fz_irect box;
  if (!BeginCaptureRender(out.bounds, box, error)) return false;

  PathCaptureList captured;
  LiveDevices devices;
  bool captures = MakeDevices(ctx, out, box, captured, devices, error);
  int contentErrors = 0;
  int textNumber = 0;
  if (captures) {
    const float scale = state.RenderResolution / 72;
    state.ReplayIndex = 0;
    NodeDispatcher text(devices.text, fz_identity, fz_infinite_irect, state.CurrentDrawingNumber);
    NodeDispatcher graphics(devices.graphics, fz_scale(scale, scale), box, kTextPassNumber);
    LiveSink sink(out.recording, keepRecording, out.opaque, text, graphics);
    std::string sinkError;
    const bool interpreted = RunPageInto(ctx, page, out.turn, sink, contentErrors, error);
    const bool finished = sink.Finish(ctx, sinkError);
    out.paintsImageRegions = sink.paintsImageRegions();
    sink.Release(ctx);
    if (!finished) error = sinkError;
    captures = interpreted && finished && CloseDevices(ctx, devices, error);
    textNumber = text.drawingNumber();
    state.CurrentDrawingNumber =
        graphics.drawingNumber() == kTextPassNumber ? textNumber : graphics.drawingNumber();
  }
  DropDevices(ctx, devices);
  if (!captures) {
    state.CaptureSwitch = captureSwitch;  // an error inside a tile left it off
    out.recording.Clear();
    out.regions.clear();
    return false;
  }
  for (CapturedRegion& region : out.regions)
    if (region.drawingNumber == kTextPassNumber) region.drawingNumber = textNumber;
  out.paths = captured.TakePaths();
  out.recording.contentErrors_ = contentErrors;
  return true;
}

}  // namespace capture
