#include "capture/devices/fill_path_print.h"

#include <cstring>
#include <initializer_list>

namespace capture {
namespace {

enum SegmentTag : int { kMove = 1, kLine, kCurve, kClose, kRect };

// Writes segments into a fixed room; past it only the overflow is noted.
struct SegmentWriter {
  float* out;
  std::size_t size = 0;
  bool overflowed = false;

  void Write(std::initializer_list<float> values) {
    if (size + values.size() > FillPathPrint::kMaxCopied) {
      overflowed = true;
      return;
    }
    for (const float value : values) out[size++] = value;
  }
};

SegmentWriter& WriterOf(void* arg) { return *static_cast<SegmentWriter*>(arg); }

const fz_path_walker kSegmentWalker = {
    [](fz_context*, void* arg, float x, float y) { WriterOf(arg).Write({kMove, x, y}); },
    [](fz_context*, void* arg, float x, float y) { WriterOf(arg).Write({kLine, x, y}); },
    [](fz_context*, void* arg, float x1, float y1, float x2, float y2, float x3, float y3) {
      WriterOf(arg).Write({kCurve, x1, y1, x2, y2, x3, y3});
    },
    [](fz_context*, void* arg) { WriterOf(arg).Write({kClose}); },
    nullptr,  // quadto: given as curves
    nullptr,  // curvetov: given as curves
    nullptr,  // curvetoy: given as curves
    [](fz_context*, void* arg, float x1, float y1, float x2, float y2) {
      WriterOf(arg).Write({kRect, x1, y1, x2, y2});
    },
};

}  // namespace

// Writes the path's segments; false when they take more than kMaxCopied
// values. May raise an engine error.
bool FillPathPrint::Copy(fz_context* ctx, const fz_path* path, Segments& out) {
  SegmentWriter writer{out.values.data()};
  fz_walk_path(ctx, path, &kSegmentWalker, &writer);
  out.size = writer.size;
  return !writer.overflowed;
}

void FillPathPrint::Take(fz_context* ctx, const fz_path* path) {
  Release(ctx);
  if (!path) return;
  if (!Copy(ctx, path, printed_)) held_ = fz_keep_path(ctx, path);
  address_ = path;
}

bool FillPathPrint::Matches(fz_context* ctx, const fz_path* path) {
  if (!path || path != address_) return false;
  if (held_) return true;
  // The same values bit for bit (a NaN matches only itself, 0 not -0).
  return Copy(ctx, path, candidate_) && candidate_.size == printed_.size &&
         std::memcmp(candidate_.values.data(), printed_.values.data(),
                     printed_.size * sizeof(float)) == 0;
}

void FillPathPrint::Release(fz_context* ctx) {
  fz_drop_path(ctx, held_);
  held_ = nullptr;
  address_ = nullptr;
}

}  // namespace capture
