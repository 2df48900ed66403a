#include "capture/devices/paint_opacity.h"

#include <vector>

namespace capture {
namespace {

// An image that paints every pixel of its area with full coverage: no
// soft mask or stencil of its own, no colour key, no alpha channel.
bool IsOpaqueImage(fz_context* ctx, const fz_image* image) {
  if (image == nullptr || image->imagemask || image->mask != nullptr || image->use_colorkey ||
      image->colorspace == nullptr)
    return false;
  return image->n == fz_colorspace_n(ctx, image->colorspace);
}

}  // namespace

OpaquePaints::OpaquePaints(fz_context* ctx, const RecordedPage& recording) {
  // Open clips and soft masks, innermost last: true for a soft mask.
  std::vector<bool> clips;
  int maskedDepth = 0;
  // Open groups, innermost last: true for one that fades or blends.
  std::vector<bool> groups;
  int blendingDepth = 0;
  // Inside the definition of a soft mask nothing is painted on the page.
  int maskDefinitions = 0;
  for (const RecordedNode& node : recording.nodes()) {
    switch (node.command) {
      case NodeCommand::ClipPath:
      case NodeCommand::ClipStrokePath:
      case NodeCommand::ClipText:
      case NodeCommand::ClipStrokeText:
      case NodeCommand::ClipImageMask:
        clips.push_back(false);
        break;
      case NodeCommand::BeginMask:
        clips.push_back(true);
        ++maskedDepth;
        ++maskDefinitions;
        break;
      case NodeCommand::EndMask:
        if (maskDefinitions > 0) --maskDefinitions;
        break;
      case NodeCommand::PopClip:
        if (!clips.empty()) {
          if (clips.back()) --maskedDepth;
          clips.pop_back();
        }
        break;
      case NodeCommand::BeginGroup: {
        const bool blends = node.alpha < 1 || node.blendmode != FZ_BLEND_NORMAL;
        groups.push_back(blends);
        blendingDepth += blends;
        break;
      }
      case NodeCommand::EndGroup:
        if (!groups.empty()) {
          blendingDepth -= groups.back();
          groups.pop_back();
        }
        break;
      case NodeCommand::FillPath:
      case NodeCommand::FillImage: {
        if (maskedDepth > 0 || blendingDepth > 0 || maskDefinitions > 0 || !(node.alpha >= 1))
          break;
        if (node.command == NodeCommand::FillImage && !IsOpaqueImage(ctx, node.image)) break;
        opaque_.insert(node.ReplayIndex);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace capture
