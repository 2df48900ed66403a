#include "capture/devices/replay.h"

#include "capture/devices/capture_state.h"

namespace capture {
namespace {

bool IsCulled(const RecordedNode& node, fz_matrix matrix, fz_irect scissor) {
  const fz_irect box =
      fz_intersect_irect(fz_irect_from_rect(fz_transform_rect(node.box, matrix)), scissor);
  return fz_is_empty_irect(box);
}

// What a skipped node does to the count of open skipped containers; false
// when the node must be dispatched after all (the pop of a container that
// was dispatched, or an end_mask outside any skipped container).
bool SkipNode(NodeCommand command, int& clipped) {
  switch (command) {
    case NodeCommand::ClipPath:
    case NodeCommand::ClipStrokePath:
    case NodeCommand::ClipText:
    case NodeCommand::ClipStrokeText:
    case NodeCommand::ClipImageMask:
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

// The index of the end_tile that closes the tile begun at `begin`.
size_t MatchingEndTile(const std::vector<RecordedNode>& nodes, size_t begin) {
  int depth = 0;
  for (size_t i = begin; i < nodes.size(); ++i) {
    if (nodes[i].command == NodeCommand::BeginTile) ++depth;
    if (nodes[i].command == NodeCommand::EndTile && --depth == 0) return i;
  }
  return nodes.size();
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

}  // namespace

void ReplayRecordedPage(fz_context* ctx, const RecordedPage& page, fz_device* dev, fz_matrix matrix,
                        fz_irect scissor) {
  CaptureState& state = GlobalCaptureState();
  state.ReplayIndex = 0;
  int clipped = 0;
  int tiled = 0;
  const std::vector<RecordedNode>& nodes = page.nodes();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const RecordedNode& node = nodes[i];
    if (node.command > NodeCommand::EndTile) {
      DispatchSetting(ctx, dev, node);
      continue;
    }
    const bool neverCulled = tiled > 0 || node.command == NodeCommand::BeginTile ||
                             node.command == NodeCommand::EndTile;
    if ((clipped > 0 || (!neverCulled && IsCulled(node, matrix, scissor))) &&
        SkipNode(node.command, clipped))
      continue;

    const fz_matrix ctm = fz_concat(node.ctm, matrix);
    const float* color = node.hasColor ? node.color : nullptr;
    state.ReplayIndex = node.ReplayIndex;
    state.IgnoreTextFlag = node.command == NodeCommand::IgnoreText ? 1 : 0;
    if (IsStampedCommand(node.command)) state.CurrentDrawingNumber = node.DrawingNumber;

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
        fz_fill_text(ctx, dev, node.text, ctm, node.colorspace, color, node.alpha,
                     node.colorParams);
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
        ++tiled;
        // A device that already holds the tile's picture skips its content.
        if (fz_begin_tile_id(ctx, dev, node.area, node.view, node.xstep, node.ystep, ctm, 0) != 0)
          i = MatchingEndTile(nodes, i) - 1;
        break;
      case NodeCommand::EndTile:
        --tiled;
        fz_end_tile(ctx, dev);
        break;
      default:
        break;
    }
  }
}

}  // namespace capture
