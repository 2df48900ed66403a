/*
 * Reads a recording's nodes in order and tracks open clips, soft masks, soft mask definitions and
 * groups that fade or blend. A path fill or image painted at full alpha outside all of these, and
 * for an image only one that covers every pixel, has its replay index kept in a sorted vector that
 * IsOpaque binary-searches.
 */
#include "capture/devices/paint_opacity.h"

#include <algorithm>
#include <vector>

namespace capture {
namespace {

// An image that paints every pixel of its area with full coverage: no
// soft mask or stencil of its own, no colour key, no alpha channel.
bool IsOpaqueImage(fz_context* ctx, const fz_image* image) {
  if (image == nullptr || image->imagemask || image->mask != nullptr || image->use_colorkey ||
      image->colorspace == nullptr)
    return false;
  // An image whose component count exceeds its colour space's carries an alpha channel, so only an
  // exact match counts.
  return image->n == fz_colorspace_n(ctx, image->colorspace);
}

}  // namespace

void OpaquePaints::Insert(int replayIndex) {
  if (opaque_.empty() || opaque_.back() < replayIndex) {
    opaque_.push_back(replayIndex);
    return;
  }
  // Out of order: kept sorted all the same (and each index once).
  const auto at = std::lower_bound(opaque_.begin(), opaque_.end(), replayIndex);
  // Here back() is at least replayIndex, so `at` never reaches end() and can be dereferenced.
  if (*at != replayIndex) opaque_.insert(at, replayIndex);
}

OpaquePaints::OpaquePaints(fz_context* ctx, const RecordedPage& recording) {
  for (const RecordedNode& node : recording.nodes()) Add(ctx, node);
}

void OpaquePaints::Add(fz_context* ctx, const RecordedNode& node) {
  switch (node.command) {
    case NodeCommand::ClipPath:
    case NodeCommand::ClipStrokePath:
    case NodeCommand::ClipText:
    case NodeCommand::ClipStrokeText:
    case NodeCommand::ClipImageMask:
      // False marks a plain clip, so its PopClip leaves maskedDepth_ untouched.
      clips_.push_back(false);
      break;
    case NodeCommand::BeginMask:
      clips_.push_back(true);
      ++maskedDepth_;
      ++maskDefinitions_;
      break;
    case NodeCommand::EndMask:
      // Only the definition ends here; the mask stays in force until its PopClip.
      if (maskDefinitions_ > 0) --maskDefinitions_;
      break;
    case NodeCommand::PopClip:
      if (!clips_.empty()) {
        if (clips_.back()) --maskedDepth_;
        clips_.pop_back();
      }
      break;
    case NodeCommand::BeginGroup: {
      const bool blends = node.alpha < 1 || node.blendmode != FZ_BLEND_NORMAL;
      groups_.push_back(blends);
      blendingDepth_ += blends;
      break;
    }
    case NodeCommand::EndGroup:
      if (!groups_.empty()) {
        blendingDepth_ -= groups_.back();
        groups_.pop_back();
      }
      break;
    case NodeCommand::FillPath:
    case NodeCommand::FillImage: {
      // Written as !(alpha >= 1) so that a NaN alpha is also refused.
      if (maskedDepth_ > 0 || blendingDepth_ > 0 || maskDefinitions_ > 0 || !(node.alpha >= 1))
        break;
      if (node.command == NodeCommand::FillImage && !IsOpaqueImage(ctx, node.image)) break;
      Insert(node.ReplayIndex);
      break;
    }
    default:
      break;
  }
}

}  // namespace capture
