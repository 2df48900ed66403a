#pragma once
// The recording of a page: the page is interpreted once into a list of
// nodes, one per device call, each keeping its objects (path, text, shading,
// image, stroke state, colour space) with a reference. The page is then
// replayed from the nodes as often as needed (replay.h).
//
// Recording stamps every fill_path, stroke_path, fill_shade, fill_image and
// end_tile node with a drawing number, its place in painting order, taken
// from the process-wide DrawingCounter. A stroke that immediately follows
// the fill of the same path object (the fill-and-stroke operators) shares
// the fill's number, so the capture can merge the stroke onto the fill.
//
// Every node of a painting or container command also gets its replay index
// at record time: its 1-based position among those nodes. Every replay of
// the recording publishes that index, so the text replay and the capture
// replay agree on indexes even when one of them culls a node.
#include <mupdf/fitz.h>

#include <cstdint>
#include <string>
#include <vector>

#include "capture/devices/spare_list.h"

namespace capture {

struct PageCapture;

enum class NodeCommand : unsigned char {
  // The twenty commands that carry a replay index, in the engine's order.
  FillPath,
  StrokePath,
  ClipPath,
  ClipStrokePath,
  FillText,
  StrokeText,
  ClipText,
  ClipStrokeText,
  IgnoreText,
  FillShade,
  FillImage,
  FillImageMask,
  ClipImageMask,
  PopClip,
  BeginMask,
  EndMask,
  BeginGroup,
  EndGroup,
  BeginTile,
  EndTile,
  // Settings passed on to the target without a replay index.
  RenderFlags,
  SetDefaultColorspaces,
  BeginLayer,
  EndLayer,
};

const char* NodeCommandName(NodeCommand command);
// Whether the command is stamped with a drawing number.
inline bool IsStampedCommand(NodeCommand command) {
  return command == NodeCommand::FillPath || command == NodeCommand::StrokePath ||
         command == NodeCommand::FillShade || command == NodeCommand::FillImage ||
         command == NodeCommand::EndTile;
}
// Whether the command opens a clip (closed by a pop_clip): the five clips,
// not a soft mask.
bool OpensClip(NodeCommand command);

// The most colour components a node holds in itself.
inline constexpr int kInlineColourComponents = 4;

// One recorded device call. Plain data: the objects are references that
// the owning RecordedPage drops.
struct RecordedNode {
  // The colour to paint with, or null when the painting gave none.
  const float* Colour() const {
    if (!hasColor) return nullptr;
    return wideColour != nullptr ? wideColour : inlineColour;
  }

  NodeCommand command = NodeCommand::PopClip;
  // What the node paints or encloses, in the space of the recording: the
  // engine's bound of the object under the node's matrix; for a clip or
  // soft mask, narrowed when its pop_clip was recorded to the union of what
  // it enclosed; for a tile, its area under its matrix.
  fz_rect box = fz_empty_rect;
  // Filled and stroked text: a box holding every glyph's own box with a
  // point to spare each way, in the space of the recording (text_bounds.h);
  // infinite for every other node.
  fz_rect glyphExtent = fz_infinite_rect;
  fz_path* path = nullptr;
  fz_text* text = nullptr;
  fz_shade* shade = nullptr;
  fz_image* image = nullptr;
  fz_stroke_state* stroke = nullptr;
  fz_colorspace* colorspace = nullptr;
  fz_default_colorspaces* defaultColorspaces = nullptr;
  char* layerName = nullptr;
  // Even-odd rule (path fills and clips), luminosity (soft masks), isolated
  // (groups), the set bits (render flags).
  int flags = 0;
  // Knockout (groups), the cleared bits (render flags).
  int flags2 = 0;
  int blendmode = 0;
  fz_matrix ctm = fz_identity;
  // The scissor given with a clip; a soft mask's or group's area; a tile's
  // area (pattern space).
  fz_rect area = fz_infinite_rect;
  fz_rect view = fz_empty_rect;  // a tile's view (pattern space)
  float xstep = 0;
  float ystep = 0;
  int tileId = 0;
  float alpha = 1;
  bool hasColor = false;
  // The colour's component count, as the colour space gives it.
  std::uint8_t colourComponents = 0;
  fz_color_params colorParams = fz_default_color_params;
  // The colour given with the painting. Up to four components (gray, RGB,
  // CMYK, Lab and most ICC spaces) lie in the node itself, and a page
  // records thousands of nodes; more (a DeviceN space) lie in `wideColour`,
  // lent by the caller like the node's other objects and copied into a
  // block of the node's own when the node is kept.
  float inlineColour[kInlineColourComponents] = {};
  float* wideColour = nullptr;
  // 0 for unstamped commands.
  int DrawingNumber = 0;
  // 1-based position among the nodes of the twenty commands; 0 for the
  // settings nodes.
  int ReplayIndex = 0;
};

class RecordedPage {
 public:
  explicit RecordedPage(fz_context* ctx) : ctx_(ctx) {}
  RecordedPage(const RecordedPage&) = delete;
  RecordedPage& operator=(const RecordedPage&) = delete;
  ~RecordedPage() {
    Clear();
    if (keepsEveryNode_) SpareNodes::GiveBack(nodes_);
  }

  const std::vector<RecordedNode>& nodes() const { return nodes_; }
  // The engine's count of errors it recovered from while interpreting.
  int contentErrors() const { return contentErrors_; }
  // Drops every object and empties the list.
  void Clear();

 private:
  friend class RecordingSession;
  friend bool RecordPage(fz_context*, fz_page*, fz_matrix, RecordedPage&, std::string&);
  friend bool CaptureLive(fz_context*, fz_page*, bool, PageCapture&, std::string&);
  // The most nodes a kept storage has room for (under three megabytes).
  using SpareNodes = SpareList<RecordedNode, 8192>;
  // For a recording of every node of a page: the node list takes over the
  // storage the thread's last such recording left, and gives it back when
  // the page ends, rather than growing a list of thousands of nodes afresh
  // for each page. A list of the nodes held back for a while only (the live
  // capture's) is short and keeps no storage beyond its page.
  void KeepEveryNode() noexcept {
    if (keepsEveryNode_) return;
    keepsEveryNode_ = true;
    SpareNodes::TakeInto(nodes_);
  }
  fz_context* ctx_;
  std::vector<RecordedNode> nodes_;
  int contentErrors_ = 0;
  bool keepsEveryNode_ = false;
};

// Receives the nodes of a page as the interpreter paints it. A node's
// objects (path, text, shade, image, stroke state, colour space, default
// colour spaces, layer name) are lent for the call only: a sink that keeps
// the node beyond it takes references with KeepNodeObjects.
class NodeSink {
 public:
  virtual ~NodeSink() = default;
  // May raise an engine error, which ends the interpretation.
  virtual void Take(fz_context* ctx, RecordedNode& node) = 0;
};

// Replaces the node's lent objects with references of its own (the layer
// name with a copy); on an engine error the node is left as it was and the
// error passes on.
void KeepNodeObjects(fz_context* ctx, RecordedNode& node);

// Interprets the page (contents, annotations, widgets) once under `ctm`,
// handing every device call to `sink` as an unstamped node (the sink stamps
// it, see recording_session.h). False with the engine's message when the
// page cannot be interpreted. `contentErrors` is the engine's count of
// errors it recovered from.
bool RunPageInto(fz_context* ctx, fz_page* page, fz_matrix ctm, NodeSink& sink, int& contentErrors,
                 std::string& error);

// Interprets the page (contents, annotations, widgets) once under `ctm`
// (the identity, or a turn of the page) into `out`, replacing what it held. Returns false with
// the engine's message when the page cannot be interpreted; `out` is then
// empty and the drawing counter has consumed numbers only for the nodes
// that were recorded before the error.
bool RecordPage(fz_context* ctx, fz_page* page, fz_matrix ctm, RecordedPage& out,
                std::string& error);

// Drops the references a node holds (used by RecordedPage and on a failed
// append).
void DropNodeObjects(fz_context* ctx, RecordedNode& node);

}  // namespace capture
