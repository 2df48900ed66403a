/*
 * Records a page's interpretation as a list of RecordedNode entries, one per device call.
 * NewRecordingDevice points the device's painting, clipping and container callbacks at Record
 * functions; each packs the call's arguments and bound into a node and hands it to Commit. Commit
 * counts the call in a PaintingWatch, follows which containers are open, and passes the node to a
 * NodeSink. StoringSink takes references on the node's lent objects and appends it through
 * RecordingSession::Append, which stamps drawing numbers and replay indices and narrows each
 * clip's box to what was painted inside it. When RunPageInto's interpretation is cut short, the
 * containers still open are closed so the recording stays balanced.
 */
#include "capture/devices/recording_device.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "capture/devices/capture_state.h"
#include "capture/devices/interpretation_watchdog.h"
#include "capture/devices/recording_session.h"
#include "capture/devices/text_bounds.h"

namespace capture {

// The name of each command; a value outside the listed cases falls through to "?".
const char* NodeCommandName(NodeCommand command) {
  switch (command) {
    case NodeCommand::FillPath: return "fill_path";
    case NodeCommand::StrokePath: return "stroke_path";
    case NodeCommand::ClipPath: return "clip_path";
    case NodeCommand::ClipStrokePath: return "clip_stroke_path";
    case NodeCommand::FillText: return "fill_text";
    case NodeCommand::StrokeText: return "stroke_text";
    case NodeCommand::ClipText: return "clip_text";
    case NodeCommand::ClipStrokeText: return "clip_stroke_text";
    case NodeCommand::IgnoreText: return "ignore_text";
    case NodeCommand::FillShade: return "fill_shade";
    case NodeCommand::FillImage: return "fill_image";
    case NodeCommand::FillImageMask: return "fill_image_mask";
    case NodeCommand::ClipImageMask: return "clip_image_mask";
    case NodeCommand::PopClip: return "pop_clip";
    case NodeCommand::BeginMask: return "begin_mask";
    case NodeCommand::EndMask: return "end_mask";
    case NodeCommand::BeginGroup: return "begin_group";
    case NodeCommand::EndGroup: return "end_group";
    case NodeCommand::BeginTile: return "begin_tile";
    case NodeCommand::EndTile: return "end_tile";
    case NodeCommand::RenderFlags: return "render_flags";
    case NodeCommand::SetDefaultColorspaces: return "set_default_colorspaces";
    case NodeCommand::BeginLayer: return "begin_layer";
    case NodeCommand::EndLayer: return "end_layer";
  }
  return "?";
}

// True for the five commands that push a clip, which a later PopClip ends.
bool OpensClip(NodeCommand command) {
  switch (command) {
    case NodeCommand::ClipPath:
    case NodeCommand::ClipStrokePath:
    case NodeCommand::ClipText:
    case NodeCommand::ClipStrokeText:
    case NodeCommand::ClipImageMask:
      return true;
    default:
      return false;
  }
}

// Releases the references the node holds and frees its copied layer name and colour array. Each
// pointer is then set to null, so the node owns nothing and a second call releases nothing twice.
void DropNodeObjects(fz_context* ctx, RecordedNode& node) {
  fz_drop_path(ctx, node.path);
  fz_drop_text(ctx, node.text);
  fz_drop_shade(ctx, node.shade);
  fz_drop_image(ctx, node.image);
  fz_drop_stroke_state(ctx, node.stroke);
  fz_drop_colorspace(ctx, node.colorspace);
  fz_drop_default_colorspaces(ctx, node.defaultColorspaces);
  fz_free(ctx, node.layerName);
  fz_free(ctx, node.wideColour);
  node.path = nullptr;
  node.text = nullptr;
  node.shade = nullptr;
  node.image = nullptr;
  node.stroke = nullptr;
  node.colorspace = nullptr;
  node.defaultColorspaces = nullptr;
  node.layerName = nullptr;
  node.wideColour = nullptr;
}

// The nodes' objects must be released before the vector forgets them, since each stored node owns
// references taken by KeepNodeObjects.
void RecordedPage::Clear() {
  for (RecordedNode& node : nodes_) DropNodeObjects(ctx_, node);
  nodes_.clear();
  contentErrors_ = 0;
}

namespace {

bool IsClip(NodeCommand command) {
  return command == NodeCommand::ClipPath || command == NodeCommand::ClipStrokePath ||
         command == NodeCommand::ClipText || command == NodeCommand::ClipStrokeText ||
         command == NodeCommand::ClipImageMask;
}

// Layers are not among these: they neither narrow nor collect a painted area.
bool OpensContainer(NodeCommand command) {
  return IsClip(command) || command == NodeCommand::BeginMask ||
         command == NodeCommand::BeginGroup || command == NodeCommand::BeginTile;
}

// Commands whose box adds to the painted area of the innermost open container.
bool Paints(NodeCommand command) {
  switch (command) {
    case NodeCommand::FillPath:
    case NodeCommand::StrokePath:
    case NodeCommand::FillText:
    case NodeCommand::StrokeText:
    case NodeCommand::IgnoreText:
    case NodeCommand::FillShade:
    case NodeCommand::FillImage:
    case NodeCommand::FillImageMask:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Clips and soft masks end at PopClip, where their box is cut to what was painted inside them.
bool NarrowsAtPop(NodeCommand command) { return IsClip(command) || command == NodeCommand::BeginMask; }

// Stamps the node and optionally stores it. All allocation (the open_ reserve and the push_back)
// happens before any counter or container state changes, so a std::bad_alloc returns false with
// the session as it was. Example: counter 7; a fill gets 7 and the counter becomes 8; the stroke
// of the same fill-and-stroke operator gets 7 again and leaves the counter at 8; the next fill
// gets 8.
[[gnu::hot]] bool RecordingSession::Append(RecordedNode& node, bool store,
                                           bool strokesLastFill) noexcept {
  try {
    CaptureState& state = GlobalCaptureState();
    // Relies on the enum's order: commands up to EndTile get a replay index; RenderFlags, default
    // colour spaces and layers do not.
    const bool indexed = node.command <= NodeCommand::EndTile;
    bool sharesFillNumber = false;
    if (IsStampedCommand(node.command)) {
      // The stroke of one fill-and-stroke operator shares the fill's number.
      sharesFillNumber = strokesLastFill;
      node.DrawingNumber = sharesFillNumber ? lastDrawingNumber_ : state.DrawingCounter;
    }
    if (indexed) node.ReplayIndex = nextReplayIndex_;
    // Room for the container's entry, grown geometrically so that deep
    // nesting is not copied over and over.
    if (OpensContainer(node.command) && open_.size() == open_.capacity())
      open_.reserve(std::max<size_t>(16, 2 * open_.capacity()));
    if (store) page_.nodes_.push_back(node);

    // Nothing below allocates.
    if (IsStampedCommand(node.command) && !sharesFillNumber)
      state.DrawingCounter = state.DrawingCounter == INT_MAX ? 1 : state.DrawingCounter + 1;
    if (indexed) ++nextReplayIndex_;
    lastCommand_ = node.command;
    lastPath_ = node.path;
    if (IsStampedCommand(node.command)) lastDrawingNumber_ = node.DrawingNumber;
    // The stored copy is passed so that a box written by an EndTile lands in the recording; an
    // unstored node is tracked under kNotStored.
    TrackContainers(store ? page_.nodes_.back() : node, store ? page_.nodes_.size() - 1 : kNotStored);
    return true;
  } catch (...) {
    return false;
  }
}

// Keeps the stack of open containers in step with the nodes. A painting node passes its box to
// AddPainted; an opening node pushes its box with an empty painted area; a closing node pops only
// when it matches the innermost container's kind.
void RecordingSession::TrackContainers(RecordedNode& node, size_t stored) {
  if (Paints(node.command)) {
    AddPainted(node.box);
    return;
  }
  if (OpensContainer(node.command)) {
    open_.push_back({stored, node.command, node.box, fz_empty_rect,
                     node.command == NodeCommand::BeginMask});
    return;
  }
  if (open_.empty()) return;
  OpenContainer& top = open_.back();
  switch (node.command) {
    case NodeCommand::EndMask:
      // The mask's definition ends but its entry stays on the stack until the PopClip that removes
      // the mask.
      if (top.kind == NodeCommand::BeginMask) top.definingMask = false;
      return;
    case NodeCommand::PopClip: {
      if (!NarrowsAtPop(top.kind)) return;
      // Example: clip box (0,0,100,100) with painting inside covering (10,10,50,200) gives
      // (10,10,50,100), written back to the clip's node and then counted as painted in the
      // enclosing container.
      const fz_rect box = fz_intersect_rect(top.box, top.painted);
      if (top.node != kNotStored) page_.nodes_[top.node].box = box;
      open_.pop_back();
      AddPainted(box);
      return;
    }
    case NodeCommand::EndGroup: {
      if (top.kind != NodeCommand::BeginGroup) return;
      // The group node's own box is left as recorded; only the enclosing container sees the
      // narrowed area.
      const fz_rect painted = fz_intersect_rect(top.box, top.painted);
      open_.pop_back();
      AddPainted(painted);
      return;
    }
    case NodeCommand::EndTile: {
      if (top.kind != NodeCommand::BeginTile) return;
      // The tile's repeated content is taken to cover its whole box, which the EndTile node
      // carries.
      node.box = top.box;
      open_.pop_back();
      AddPainted(node.box);
      return;
    }
    default:
      return;
  }
}

// Searches innermost first. A node still open as a clip or mask gives its box narrowed to what has
// been painted so far and returns false, since that box can still change; any other index gives
// the stored box and returns true.
bool RecordingSession::BoxSoFar(size_t index, fz_rect& box) const {
  for (auto entry = open_.rbegin(); entry != open_.rend(); ++entry) {
    if (entry->node == index && NarrowsAtPop(entry->kind)) {
      box = fz_intersect_rect(entry->box, entry->painted);
      return false;
    }
  }
  box = page_.nodes_[index].box;
  return true;
}

// After this, a pop writes no box into page_.nodes_ and BoxSoFar matches none of the open entries
// by index.
void RecordingSession::ForgetStoredNodes() {
  for (OpenContainer& entry : open_) entry.node = kNotStored;
}

// Turns the objects the interpreter lends into ones the node owns: references on the engine
// objects, copies of the layer name and of a colour too wide to be held inline. `kept` starts with
// null pointers so that, on failure, DropNodeObjects releases only what was already taken; `node`
// is changed only once every step succeeded.
void KeepNodeObjects(fz_context* ctx, RecordedNode& node) {
  RecordedNode kept = node;
  kept.path = nullptr;
  kept.text = nullptr;
  kept.shade = nullptr;
  kept.image = nullptr;
  kept.stroke = nullptr;
  kept.colorspace = nullptr;
  kept.defaultColorspaces = nullptr;
  kept.layerName = nullptr;
  kept.wideColour = nullptr;
  fz_try(ctx) {
    kept.path = fz_keep_path(ctx, node.path);
    kept.text = fz_keep_text(ctx, node.text);
    kept.shade = fz_keep_shade(ctx, node.shade);
    kept.image = fz_keep_image(ctx, node.image);
    kept.stroke = fz_keep_stroke_state(ctx, node.stroke);
    kept.colorspace = fz_keep_colorspace(ctx, node.colorspace);
    kept.defaultColorspaces = fz_keep_default_colorspaces(ctx, node.defaultColorspaces);
    if (node.layerName) kept.layerName = fz_strdup(ctx, node.layerName);
    if (node.wideColour) {
      kept.wideColour = fz_malloc_array(ctx, node.colourComponents, float);
      std::memcpy(kept.wideColour, node.wideColour, sizeof(float) * node.colourComponents);
    }
  }
  fz_catch(ctx) {
    DropNodeObjects(ctx, kept);
    fz_rethrow(ctx);
  }
  node = kept;
}

namespace {

// Keeps every node's objects and stores it in the recording.
class StoringSink : public NodeSink {
 public:
  explicit StoringSink(RecordedPage& page) : session_(page) {}

  // On a failed append the references just taken are released before the memory error is thrown,
  // so nothing leaks from the refused node.
  void Take(fz_context* ctx, RecordedNode& node) override {
    KeepNodeObjects(ctx, node);
    // Every node keeps its path: no path at the fill's address can be
    // another object while the fill's node holds it.
    if (session_.Append(node, true, session_.StrokeFollowsFillAt(node))) return;
    DropNodeObjects(ctx, node);
    fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory while recording the page");
  }

 private:
  RecordingSession session_;
};

// One interpretation of a page as the recording device sees it: the device
// calls counted against the limits, and the containers (clips, soft masks,
// groups, tiles, layers) open, so that an interpretation cut short can be
// closed as if it had ended there.
struct PaintingWatch {
  // Only the kind matters for closing: a mask also needs an EndMask when its content was still
  // being defined.
  enum class Open : unsigned char { Clip, Mask, Group, Tile, Layer };
  struct Container {
    Open kind;
    bool passedOn;  // false for one opened after the cut, never passed on
  };

  // The operation limit and the cancel flag, copied from the capture state.
  PaintingLimits limits;
  // Set to abort once a cut is decided, which makes the engine stop interpreting.
  fz_cookie* cookie = nullptr;
  int64_t operations = 0;
  PageCut cut = PageCut::None;
  // The containers open now, innermost last.
  std::vector<Container> open;

  // Whether the node ends a container rather than painting or opening one.
  static bool Closes(NodeCommand command) {
    switch (command) {
      case NodeCommand::PopClip:
      case NodeCommand::EndMask:
      case NodeCommand::EndGroup:
      case NodeCommand::EndTile:
      case NodeCommand::EndLayer:
        return true;
      default:
        return false;
    }
  }

  // Follows the containers the node opens or closes; a closing node says
  // whether what it closes was passed on. False when memory ran out.
  bool Track(NodeCommand command, bool passedOn, bool& closesPassedOn) noexcept {
    // A close with nothing open, or an open on a refused call, still leaves the stack consistent:
    // refused containers are listed with passedOn false, so their ends are not passed on either.
    closesPassedOn = false;
    try {
      if (OpensClip(command)) {
        open.push_back({Open::Clip, passedOn});
        return true;
      }
      switch (command) {
        case NodeCommand::BeginMask: open.push_back({Open::Mask, passedOn}); break;
        case NodeCommand::BeginGroup: open.push_back({Open::Group, passedOn}); break;
        case NodeCommand::BeginTile: open.push_back({Open::Tile, passedOn}); break;
        case NodeCommand::BeginLayer: open.push_back({Open::Layer, passedOn}); break;
        case NodeCommand::EndMask:
          // The mask's content ends; the mask stays in force until its pop.
          if (!open.empty()) {
            closesPassedOn = open.back().passedOn;
            // Becoming a Clip means CloseOpenContainers emits only the PopClip and does not end
            // the mask's content a second time.
            if (open.back().kind == Open::Mask) open.back().kind = Open::Clip;
          }
          break;
        case NodeCommand::PopClip:
        case NodeCommand::EndGroup:
        case NodeCommand::EndTile:
        case NodeCommand::EndLayer:
          if (!open.empty()) {
            closesPassedOn = open.back().passedOn;
            open.pop_back();
          }
          break;
        default:
          break;
      }
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  // Counts the device call; false once the interpretation is to end.
  bool Allows() {
    // Once a cut is set it stays: the count stops and every later call is refused. Example: with
    // maxOperations 1000, the 1001st counted call sets TooManyOperations.
    if (cut == PageCut::None) {
      if (++operations > limits.maxOperations) {
        cut = PageCut::TooManyOperations;
      } else if (limits.cancel != nullptr && limits.cancel->load(std::memory_order_relaxed)) {
        cut = PageCut::Cancelled;
      }
    }
    if (cut == PageCut::None) return true;
    // The cookie is flagged on every refused call, not only the first.
    cookie->abort = 1;
    return false;
  }
};

// The engine device comes first so that the engine's fz_device pointer can be cast back to the
// whole record.
struct RecordingDevice {
  fz_device super;
  NodeSink* sink;
  PaintingWatch* watch;
};

// Hands the node, whose objects the interpreter lends for the call, to the
// device's sink, unless the interpretation is past its limits: it then
// ends with an abort (the engine stops interpreting). The ends of the
// containers passed on always reach the sink.
[[gnu::hot]] void Commit(fz_context* ctx, fz_device* dev, RecordedNode& node) {
  auto* device = reinterpret_cast<RecordingDevice*>(dev);
  PaintingWatch& watch = *device->watch;
  // The end of a container is never refused: what was passed on is ended.
  const bool closes = PaintingWatch::Closes(node.command);
  // Closing calls are neither counted nor refused, so a container that reached the sink always
  // gets its end.
  const bool allowed = closes || watch.Allows();
  bool closesPassedOn = false;
  // Tracking happens before the refusal so that a container opened by a refused call is listed as
  // not passed on, and its later end is then dropped at the next check.
  if (!watch.Track(node.command, allowed, closesPassedOn))
    fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory while recording the page");
  // The abort unwinds the engine's interpretation; RunPageInto treats the resulting failure as a
  // cut.
  if (!allowed) fz_throw(ctx, FZ_ERROR_ABORT, "the page's interpretation was cut short");
  if (closes && !closesPassedOn) return;
  device->sink->Take(ctx, node);
}

// Ends every container left open by an interpretation that was cut short,
// innermost first, as the interpretation would have ended them.
void CloseOpenContainers(fz_context* ctx, NodeSink& sink, PaintingWatch& watch) {
  // Entries are popped before the sink is called, so a throwing sink leaves the containers that
  // remain for the caller to report.
  while (!watch.open.empty()) {
    const PaintingWatch::Container container = watch.open.back();
    watch.open.pop_back();
    if (!container.passedOn) continue;
    RecordedNode node;
    switch (container.kind) {
      case PaintingWatch::Open::Mask:
        node.command = NodeCommand::EndMask;
        sink.Take(ctx, node);
        // A fresh node for the PopClip that removes the mask after its content ends.
        node = RecordedNode();
        node.command = NodeCommand::PopClip;
        break;
      case PaintingWatch::Open::Clip: node.command = NodeCommand::PopClip; break;
      case PaintingWatch::Open::Group: node.command = NodeCommand::EndGroup; break;
      case PaintingWatch::Open::Tile: node.command = NodeCommand::EndTile; break;
      case PaintingWatch::Open::Layer: node.command = NodeCommand::EndLayer; break;
    }
    sink.Take(ctx, node);
  }
}

// The colour given with a painting, copied into the node.
void CopyColour(fz_context* ctx, RecordedNode& node, fz_colorspace* colorspace, const float* color) {
  node.colorspace = colorspace;
  if (color == nullptr) return;
  // A missing colour space gives no components; the count is clamped to the engine's largest, so
  // the inline copy and the uint8_t never overflow.
  const int n = colorspace ? std::clamp(fz_colorspace_n(ctx, colorspace), 0, int{FZ_MAX_COLORS}) : 0;
  node.colourComponents = static_cast<std::uint8_t>(n);
  if (n <= kInlineColourComponents) {
    std::memcpy(node.inlineColour, color, sizeof(float) * n);
  } else {
    // Wide colours stay pointed at the caller's array, which is only lent for the call;
    // KeepNodeObjects copies it into memory the node owns.
    node.wideColour = const_cast<float*>(color);
  }
  node.hasColor = true;
}

// What a painting or clipping call gives to record.
struct Painting {
  NodeCommand command;
  fz_rect bound;  // the object's bound under its matrix
  fz_matrix ctm;
  const fz_path* path = nullptr;
  const fz_text* text = nullptr;
  fz_image* image = nullptr;
  const fz_stroke_state* stroke = nullptr;
  int evenOdd = 0;
  fz_colorspace* colorspace = nullptr;
  const float* color = nullptr;
  float alpha = 1;
  fz_color_params params = fz_default_color_params;
  // Left infinite for paintings, so the node's area stays infinite and its box is the bound alone.
  fz_rect scissor = fz_infinite_rect;  // given with clips
  fz_rect glyphExtent = fz_infinite_rect;  // filled and stroked text
};

[[gnu::hot]] void Record(fz_context* ctx, fz_device* dev, const Painting& painting) {
  RecordedNode node;
  node.command = painting.command;
  // Only a clip gives a scissor; meeting the infinite one leaves the bound.
  node.box = fz_is_infinite_rect(painting.scissor) ? painting.bound
                                                   : fz_intersect_rect(painting.bound, painting.scissor);
  node.glyphExtent = painting.glyphExtent;
  node.flags = painting.evenOdd;
  node.ctm = painting.ctm;
  node.alpha = painting.alpha;
  node.colorParams = painting.params;
  node.area = painting.scissor;
  // The casts only let the node hold the lent objects; a storing sink takes its own references
  // before keeping the node.
  node.path = const_cast<fz_path*>(painting.path);
  node.text = const_cast<fz_text*>(painting.text);
  node.stroke = const_cast<fz_stroke_state*>(painting.stroke);
  node.image = painting.image;
  CopyColour(ctx, node, painting.colorspace, painting.color);
  Commit(ctx, dev, node);
}

void RecordFillPath(fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd, fz_matrix ctm,
                    fz_colorspace* colorspace, const float* color, float alpha,
                    fz_color_params params) {
  // The bound ignores stroking, so it is the path's own extent under the matrix.
  Record(ctx, dev,
         {.command = NodeCommand::FillPath, .bound = fz_bound_path(ctx, path, nullptr, ctm),
          .ctm = ctm, .path = path, .evenOdd = evenOdd, .colorspace = colorspace, .color = color,
          .alpha = alpha, .params = params});
}

void RecordStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                      const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* colorspace,
                      const float* color, float alpha, fz_color_params params) {
  // Passing the stroke state makes the bound include the line width.
  Record(ctx, dev,
         {.command = NodeCommand::StrokePath, .bound = fz_bound_path(ctx, path, stroke, ctm),
          .ctm = ctm, .path = path, .stroke = stroke, .colorspace = colorspace, .color = color,
          .alpha = alpha, .params = params});
}

void RecordClipPath(fz_context* ctx, fz_device* dev, const fz_path* path, int evenOdd, fz_matrix ctm,
                    fz_rect scissor) {
  Record(ctx, dev,
         {.command = NodeCommand::ClipPath, .bound = fz_bound_path(ctx, path, nullptr, ctm),
          .ctm = ctm, .path = path, .evenOdd = evenOdd, .scissor = scissor});
}

void RecordClipStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                          const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
  Record(ctx, dev,
         {.command = NodeCommand::ClipStrokePath, .bound = fz_bound_path(ctx, path, stroke, ctm),
          .ctm = ctm, .path = path, .stroke = stroke, .scissor = scissor});
}

[[gnu::hot]] void RecordFillText(fz_context* ctx, fz_device* dev, const fz_text* text,
                                 fz_matrix ctm, fz_colorspace* colorspace, const float* color,
                                 float alpha, fz_color_params params) {
  // The bound and the glyph extent come from one pass over the text.
  const TextBounds bounds = BoundText(ctx, text, nullptr, ctm);
  Record(ctx, dev,
         {.command = NodeCommand::FillText, .bound = bounds.bound, .ctm = ctm, .text = text,
          .colorspace = colorspace, .color = color, .alpha = alpha, .params = params,
          .glyphExtent = bounds.glyphExtent});
}

void RecordStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                      const fz_stroke_state* stroke, fz_matrix ctm, fz_colorspace* colorspace,
                      const float* color, float alpha, fz_color_params params) {
  const TextBounds bounds = BoundText(ctx, text, stroke, ctm);
  Record(ctx, dev,
         {.command = NodeCommand::StrokeText, .bound = bounds.bound, .ctm = ctm, .text = text,
          .stroke = stroke, .colorspace = colorspace, .color = color, .alpha = alpha,
          .params = params, .glyphExtent = bounds.glyphExtent});
}

void RecordClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
                    fz_rect scissor) {
  // Clipped text carries no glyph extent; the field stays infinite.
  Record(ctx, dev,
         {.command = NodeCommand::ClipText, .bound = fz_bound_text(ctx, text, nullptr, ctm),
          .ctm = ctm, .text = text, .scissor = scissor});
}

void RecordClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                          const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor) {
  Record(ctx, dev,
         {.command = NodeCommand::ClipStrokeText, .bound = fz_bound_text(ctx, text, stroke, ctm),
          .ctm = ctm, .text = text, .stroke = stroke, .scissor = scissor});
}

void RecordIgnoreText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
  Record(ctx, dev,
         {.command = NodeCommand::IgnoreText, .bound = fz_bound_text(ctx, text, nullptr, ctm),
          .ctm = ctm, .text = text});
}

void RecordFillShade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
                     fz_color_params params) {
  RecordedNode node;
  node.command = NodeCommand::FillShade;
  // Built directly rather than through Record, as a shade has no colour or path of its own.
  node.box = fz_bound_shade(ctx, shade, ctm);
  node.ctm = ctm;
  node.alpha = alpha;
  node.colorParams = params;
  node.shade = shade;
  Commit(ctx, dev, node);
}

void RecordFillImage(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha,
                     fz_color_params params) {
  Record(ctx, dev,
         {.command = NodeCommand::FillImage, .bound = fz_transform_rect(fz_unit_rect, ctm),
          .ctm = ctm, .image = image, .alpha = alpha, .params = params});
}

void RecordFillImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                         fz_colorspace* colorspace, const float* color, float alpha,
                         fz_color_params params) {
  Record(ctx, dev,
         {.command = NodeCommand::FillImageMask, .bound = fz_transform_rect(fz_unit_rect, ctm),
          .ctm = ctm, .image = image, .colorspace = colorspace, .color = color, .alpha = alpha,
          .params = params});
}

void RecordClipImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                         fz_rect scissor) {
  Record(ctx, dev,
         {.command = NodeCommand::ClipImageMask, .bound = fz_transform_rect(fz_unit_rect, ctm),
          .ctm = ctm, .image = image, .scissor = scissor});
}

void RecordCommand(fz_context* ctx, fz_device* dev, NodeCommand command) {
  RecordedNode node;
  node.command = command;
  Commit(ctx, dev, node);
}

void RecordPopClip(fz_context* ctx, fz_device* dev) { RecordCommand(ctx, dev, NodeCommand::PopClip); }
void RecordEndMask(fz_context* ctx, fz_device* dev) { RecordCommand(ctx, dev, NodeCommand::EndMask); }
void RecordEndGroup(fz_context* ctx, fz_device* dev) { RecordCommand(ctx, dev, NodeCommand::EndGroup); }
void RecordEndTile(fz_context* ctx, fz_device* dev) { RecordCommand(ctx, dev, NodeCommand::EndTile); }
void RecordEndLayer(fz_context* ctx, fz_device* dev) { RecordCommand(ctx, dev, NodeCommand::EndLayer); }

void RecordBeginMask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity,
                     fz_colorspace* colorspace, const float* backdrop, fz_color_params params) {
  RecordedNode node;
  node.command = NodeCommand::BeginMask;
  // The mask's area serves as its starting box; TrackContainers narrows it at the pop.
  node.box = area;
  node.area = area;
  node.flags = luminosity;
  node.colorParams = params;
  CopyColour(ctx, node, colorspace, backdrop);
  Commit(ctx, dev, node);
}

void RecordBeginGroup(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* colorspace,
                      int isolated, int knockout, int blendmode, float alpha) {
  RecordedNode node;
  node.command = NodeCommand::BeginGroup;
  node.box = area;
  node.area = area;
  node.flags = isolated;
  node.flags2 = knockout;
  node.blendmode = blendmode;
  node.alpha = alpha;
  node.colorspace = colorspace;
  Commit(ctx, dev, node);
}

int RecordBeginTile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep,
                    float ystep, fz_matrix ctm, int id) {
  RecordedNode node;
  node.command = NodeCommand::BeginTile;
  // The box is in device space while area and view stay in the pattern's space alongside the
  // matrix and steps.
  node.box = fz_transform_rect(area, ctm);
  node.area = area;
  node.view = view;
  node.xstep = xstep;
  node.ystep = ystep;
  node.ctm = ctm;
  node.tileId = id;
  Commit(ctx, dev, node);
  // A non-zero return would tell the engine that the tile is cached and its content can be
  // skipped.
  return 0;  // record the tile's content every time
}

void RecordRenderFlags(fz_context* ctx, fz_device* dev, int set, int clear) {
  RecordedNode node;
  node.command = NodeCommand::RenderFlags;
  node.flags = set;
  node.flags2 = clear;
  Commit(ctx, dev, node);
}

void RecordDefaultColorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* defaults) {
  RecordedNode node;
  node.command = NodeCommand::SetDefaultColorspaces;
  node.defaultColorspaces = defaults;
  Commit(ctx, dev, node);
}

void RecordBeginLayer(fz_context* ctx, fz_device* dev, const char* name) {
  RecordedNode node;
  node.command = NodeCommand::BeginLayer;
  node.layerName = const_cast<char*>(name);
  Commit(ctx, dev, node);
}

fz_device* NewRecordingDevice(fz_context* ctx, NodeSink* sink, PaintingWatch* watch) {
  // The derived device is allocated zeroed, so callbacks not set here stay null and the engine
  // skips them.
  RecordingDevice* dev = fz_new_derived_device(ctx, RecordingDevice);
  dev->sink = sink;
  dev->watch = watch;
  dev->super.fill_path = RecordFillPath;
  dev->super.stroke_path = RecordStrokePath;
  dev->super.clip_path = RecordClipPath;
  dev->super.clip_stroke_path = RecordClipStrokePath;
  dev->super.fill_text = RecordFillText;
  dev->super.stroke_text = RecordStrokeText;
  dev->super.clip_text = RecordClipText;
  dev->super.clip_stroke_text = RecordClipStrokeText;
  dev->super.ignore_text = RecordIgnoreText;
  dev->super.fill_shade = RecordFillShade;
  dev->super.fill_image = RecordFillImage;
  dev->super.fill_image_mask = RecordFillImageMask;
  dev->super.clip_image_mask = RecordClipImageMask;
  dev->super.pop_clip = RecordPopClip;
  dev->super.begin_mask = RecordBeginMask;
  dev->super.end_mask = RecordEndMask;
  dev->super.begin_group = RecordBeginGroup;
  dev->super.end_group = RecordEndGroup;
  dev->super.begin_tile = RecordBeginTile;
  dev->super.end_tile = RecordEndTile;
  dev->super.render_flags = RecordRenderFlags;
  dev->super.set_default_colorspaces = RecordDefaultColorspaces;
  dev->super.begin_layer = RecordBeginLayer;
  dev->super.end_layer = RecordEndLayer;
  return &dev->super;
}

// Cancelled outranks any other cut; otherwise the first cut that is set wins. Example:
// (TooManyOperations, Cancelled) gives Cancelled; (None, TooManyOperations) gives
// TooManyOperations.
PageCut WorseCut(PageCut one, PageCut two) {
  if (one == PageCut::Cancelled || two == PageCut::Cancelled) return PageCut::Cancelled;
  return one != PageCut::None ? one : two;
}

}  // namespace

bool RunPageInto(fz_context* ctx, fz_page* page, fz_matrix ctm, NodeSink& sink, int& contentErrors,
                 std::string& error) {
  CaptureState& state = GlobalCaptureState();
  fz_cookie cookie = {};
  // Lives on the stack for the whole run, since the device keeps only a pointer to it.
  PaintingWatch watch;
  watch.limits = state.Limits;
  watch.cookie = &cookie;
  InterpretationWatch watchdog(cookie, watch.limits);
  fz_device* dev = nullptr;
  bool failed = false;
  // Both are changed inside fz_try and read after it, which the engine's setjmp-based error
  // handling requires to be declared this way.
  fz_var(dev);
  fz_var(failed);
  fz_try(ctx) {
    dev = NewRecordingDevice(ctx, &sink, &watch);
    fz_run_page(ctx, page, dev, ctm, &cookie);
    fz_close_device(ctx, dev);
  }
  // The device is dropped whether the run succeeded or threw, including the abort thrown at a cut.
  fz_always(ctx) { fz_drop_device(ctx, dev); }
  fz_catch(ctx) { failed = true; }
  if (failed) error = fz_caught_message(ctx);
  // Finish reports the watchdog's own cut, which is merged with the one the device found.
  const PageCut cut = WorseCut(watch.cut, watchdog.Finish());
  if (cut != PageCut::None) {
    // What was interpreted up to the cut is kept, its containers closed.
    state.Cut = WorseCut(state.Cut, cut);
    bool closed = false;
    fz_var(closed);
    fz_try(ctx) {
      CloseOpenContainers(ctx, sink, watch);
      closed = true;
    }
    fz_catch(ctx) { error = fz_caught_message(ctx); }
    // A cut page counts as a success once its containers are closed, even though the abort made
    // the run itself fail; a failure to close makes it fail.
    failed = !closed;
  }
  // The cookie counts the content errors the engine met and went past, kept whatever the outcome.
  contentErrors = cookie.errors;
  return !failed;
}

bool RecordPage(fz_context* ctx, fz_page* page, fz_matrix ctm, RecordedPage& out,
                std::string& error) {
  // Any earlier recording is released first, so a reused RecordedPage never mixes two pages.
  out.Clear();
  out.KeepEveryNode();
  StoringSink sink(out);
  int contentErrors = 0;
  if (!RunPageInto(ctx, page, ctm, sink, contentErrors, error)) {
    // A failed run leaves an empty recording rather than a partial one.
    out.Clear();
    return false;
  }
  // The count is kept only for a recording that succeeded.
  out.contentErrors_ = contentErrors;
  return true;
}

}  // namespace capture
