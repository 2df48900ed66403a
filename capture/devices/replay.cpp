#include "capture/devices/replay.h"

#include <cmath>

#include "capture/devices/capture_state.h"
#include "capture/devices/glyph_placement.h"
#include "capture/devices/pixel_cover.h"

namespace capture {
namespace {

// What a skipped node does to the count of open skipped containers; false
// when the node must be dispatched after all (the pop of a container that
// was dispatched, or an end_mask outside any skipped container).
bool SkipNode(NodeCommand command, int& clipped) {
  if (OpensClip(command)) {
    ++clipped;
    return true;
  }
  switch (command) {
    case NodeCommand::BeginMask:
    case NodeCommand::BeginGroup:
      ++clipped;
      return true;
    case NodeCommand::PopClip:
    case NodeCommand::EndGroup:
      if (clipped == 0) return false;
      --clipped;
      return true;
    case NodeCommand::EndMask:
      return clipped > 0;
    default:
      return true;
  }
}

void DispatchSetting(fz_context* ctx, fz_device* dev, const RecordedNode& node) {
  switch (node.command) {
    case NodeCommand::RenderFlags:
      fz_render_flags(ctx, dev, node.flags, node.flags2);
      break;
    case NodeCommand::SetDefaultColorspaces:
      fz_set_default_colorspaces(ctx, dev, node.defaultColorspaces);
      break;
    case NodeCommand::BeginLayer:
      fz_begin_layer(ctx, dev, node.layerName);
      break;
    case NodeCommand::EndLayer:
      fz_end_layer(ctx, dev);
      break;
    default:
      break;
  }
}

// Calls the device for a painting or container node; false when the device
// drew a tile from its cache and the tile's content is to be skipped.
bool DispatchPainting(fz_context* ctx, fz_device* dev, const RecordedNode& node, fz_matrix matrix) {
  const fz_matrix ctm = ConcatMatrices(node.ctm, matrix);
  const float* color = node.Colour();
  switch (node.command) {
    case NodeCommand::FillPath:
      fz_fill_path(ctx, dev, node.path, node.flags, ctm, node.colorspace, color, node.alpha,
                   node.colorParams);
      break;
    case NodeCommand::StrokePath:
      fz_stroke_path(ctx, dev, node.path, node.stroke, ctm, node.colorspace, color, node.alpha,
                     node.colorParams);
      break;
    case NodeCommand::ClipPath:
      fz_clip_path(ctx, dev, node.path, node.flags, ctm, fz_transform_rect(node.area, matrix));
      break;
    case NodeCommand::ClipStrokePath:
      fz_clip_stroke_path(ctx, dev, node.path, node.stroke, ctm,
                          fz_transform_rect(node.area, matrix));
      break;
    case NodeCommand::FillText:
      fz_fill_text(ctx, dev, node.text, ctm, node.colorspace, color, node.alpha, node.colorParams);
      break;
    case NodeCommand::StrokeText:
      fz_stroke_text(ctx, dev, node.text, node.stroke, ctm, node.colorspace, color, node.alpha,
                     node.colorParams);
      break;
    case NodeCommand::ClipText:
      fz_clip_text(ctx, dev, node.text, ctm, fz_transform_rect(node.area, matrix));
      break;
    case NodeCommand::ClipStrokeText:
      fz_clip_stroke_text(ctx, dev, node.text, node.stroke, ctm,
                          fz_transform_rect(node.area, matrix));
      break;
    case NodeCommand::IgnoreText:
      fz_ignore_text(ctx, dev, node.text, ctm);
      break;
    case NodeCommand::FillShade:
      fz_fill_shade(ctx, dev, node.shade, ctm, node.alpha, node.colorParams);
      break;
    case NodeCommand::FillImage:
      fz_fill_image(ctx, dev, node.image, ctm, node.alpha, node.colorParams);
      break;
    case NodeCommand::FillImageMask:
      fz_fill_image_mask(ctx, dev, node.image, ctm, node.colorspace, color, node.alpha,
                         node.colorParams);
      break;
    case NodeCommand::ClipImageMask:
      fz_clip_image_mask(ctx, dev, node.image, ctm, fz_transform_rect(node.area, matrix));
      break;
    case NodeCommand::PopClip:
      fz_pop_clip(ctx, dev);
      break;
    case NodeCommand::BeginMask:
      fz_begin_mask(ctx, dev, fz_transform_rect(node.area, matrix), node.flags, node.colorspace,
                    color, node.colorParams);
      break;
    case NodeCommand::EndMask:
      fz_end_mask(ctx, dev);
      break;
    case NodeCommand::BeginGroup:
      fz_begin_group(ctx, dev, fz_transform_rect(node.area, matrix), node.colorspace, node.flags,
                     node.flags2, node.blendmode, node.alpha);
      break;
    case NodeCommand::EndGroup:
      fz_end_group(ctx, dev);
      break;
    case NodeCommand::BeginTile:
      // A device that already holds the tile's picture skips its content.
      return fz_begin_tile_id(ctx, dev, node.area, node.view, node.xstep, node.ystep, ctm, 0) == 0;
    case NodeCommand::EndTile:
      fz_end_tile(ctx, dev);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

bool NodeDispatcher::JudgesBox(const RecordedNode& node) const {
  return skippedTiles_ == 0 && clipped_ == 0 && tiled_ == 0 &&
         node.command != NodeCommand::BeginTile && node.command != NodeCommand::EndTile &&
         node.command <= NodeCommand::EndTile;
}

bool NodeDispatcher::IsUnlimited(fz_matrix matrix, fz_irect scissor) {
  return matrix.a == 1 && matrix.b == 0 && matrix.c == 0 && matrix.d == 1 && matrix.e == 0 &&
         matrix.f == 0 && fz_is_infinite_irect(scissor);
}

NodeDispatcher::NodeDispatcher(fz_device* dev, fz_matrix matrix, fz_irect scissor,
                               int drawingNumber)
    : dev_(dev), matrix_(matrix), scissor_(scissor), drawingNumber_(drawingNumber),
      unlimited_(IsUnlimited(matrix, scissor)), matrixUpright_(IsUprightMatrix(matrix)),
      scissorBounded_(IsBounded(scissor)),
      scissorEdges_{static_cast<float>(scissor.x0), static_cast<float>(scissor.y0),
                    static_cast<float>(scissor.x1), static_cast<float>(scissor.y1)} {}

bool NodeDispatcher::IsBounded(fz_irect scissor) {
  constexpr int kEdge = 16777216;
  return -kEdge <= scissor.x0 && scissor.x0 < scissor.x1 && scissor.x1 <= kEdge &&
         -kEdge <= scissor.y0 && scissor.y0 < scissor.y1 && scissor.y1 <= kEdge;
}

[[gnu::hot]] bool NodeDispatcher::Culls(fz_rect box) const {
  // Unlimited, a finite box is culled only when it spans no pixel once
  // widened to whole pixels (an empty or inverted box, a line on a pixel
  // edge): the same answer without transforming the box and meeting it
  // with the scissor. An infinite edge takes the engine's way.
  if (unlimited_) {
    // A box with some width and height within the edges the pixels are
    // clamped to (every box of a page's text): its left edge rounded down
    // lies left of its right edge rounded up, and so on, so it spans a
    // pixel. Decided without rounding.
    constexpr float kEdge = 16777216.0f;
    if (-kEdge < box.x0 && box.x0 < box.x1 && box.x1 < kEdge && -kEdge < box.y0 &&
        box.y0 < box.y1 && box.y1 < kEdge)
      return false;
  }
  if (unlimited_ && std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.x1) &&
      std::isfinite(box.y1))
    return fz_is_empty_irect(PixelsCovering(box));
  const fz_rect pixels = TransformRunBox(box, matrix_, matrixUpright_);
  // A box with some width and height that overlaps the bounded scissor
  // (strictly, in floats) is kept: its left edge rounded down (or clamped)
  // lies left of its right edge rounded up and of the scissor's right edge,
  // and the scissor's left edge lies left of the box's right edge rounded
  // up, so the pixels it covers meet the scissor's. Decided without
  // rounding; a NaN fails every comparison.
  if (scissorBounded_ && pixels.x0 < pixels.x1 && pixels.y0 < pixels.y1 &&
      pixels.x0 < scissorEdges_.x1 && scissorEdges_.x0 < pixels.x1 &&
      pixels.y0 < scissorEdges_.y1 && scissorEdges_.y0 < pixels.y1)
    return false;
  return fz_is_empty_irect(MeetPixels(PixelsCovering(pixels), scissor_));
}

[[gnu::hot]] void NodeDispatcher::Dispatch(fz_context* ctx, const RecordedNode& node) {
  // Inside a tile drawn from the device's cache everything up to the
  // tile's end_tile is skipped.
  if (skippedTiles_ > 0) {
    if (node.command == NodeCommand::BeginTile) ++skippedTiles_;
    if (node.command != NodeCommand::EndTile || --skippedTiles_ > 0) return;
  }
  if (node.command > NodeCommand::EndTile) {
    DispatchSetting(ctx, dev_, node);
    return;
  }
  const bool neverCulled = tiled_ > 0 || node.command == NodeCommand::BeginTile ||
                           node.command == NodeCommand::EndTile;
  if ((clipped_ > 0 || (!neverCulled && Culls(node.box))) && SkipNode(node.command, clipped_))
    return;

  CaptureState& state = GlobalCaptureState();
  state.ReplayIndex = node.ReplayIndex;
  state.IgnoreTextFlag = node.command == NodeCommand::IgnoreText ? 1 : 0;
  // Under the identity the extent stays as it is (the transform would
  // change no more than the sign of a zero edge, which no pixel test sees).
  state.DispatchedGlyphExtent = unlimited_ || fz_is_infinite_rect(node.glyphExtent)
                                    ? node.glyphExtent
                                    : TransformRunBox(node.glyphExtent, matrix_, matrixUpright_);
  if (IsStampedCommand(node.command)) drawingNumber_ = node.DrawingNumber;
  state.CurrentDrawingNumber = drawingNumber_;

  if (node.command == NodeCommand::BeginTile) ++tiled_;
  if (node.command == NodeCommand::EndTile) --tiled_;
  if (!DispatchPainting(ctx, dev_, node, matrix_)) skippedTiles_ = 1;
}

void ReplayRecordedPage(fz_context* ctx, const RecordedPage& page, fz_device* dev, fz_matrix matrix,
                        fz_irect scissor) {
  CaptureState& state = GlobalCaptureState();
  state.ReplayIndex = 0;
  NodeDispatcher dispatcher(dev, matrix, scissor, state.CurrentDrawingNumber);
  for (const RecordedNode& node : page.nodes()) dispatcher.Dispatch(ctx, node);
}

}  // namespace capture
