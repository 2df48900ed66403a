#pragma once
// Path capture: turns each path the capture render paints into
// CapturedPath records, one per subpath, in page points.
//
// Fills: a record per subpath with the fill colour over white; a subpath
// that repeats the first one (a frame drawn as two rectangles) marks the
// first irregular and ends the capture of the path, as does a subpath with
// a curve or slanted edge that another subpath follows; thin bars become
// lines; a near-white fill is kept only when it covers something painted.
// Strokes: merged onto the records of the fill with the same drawing
// number (the fill-and-stroke operators), else records of their own.
#include <mupdf/fitz.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "capture/devices/captured_graphics.h"
#include "capture/devices/spare_list.h"

namespace capture {

// One item of a path with rectangles and quadratic curves decomposed:
// points[0] is the end point of a move or line; a curve has its two
// control points in points[0] and points[1] and its end in points[2].
struct PathItem {
  enum Kind { MoveTo, LineTo, CurveTo, ClosePath } kind = MoveTo;
  fz_point points[3] = {};
};

// Reads the path's items. False when memory ran out.
bool ReadPathItems(fz_context* ctx, const fz_path* path, std::vector<PathItem>& items) noexcept;

// What a painted path looked like on the device: the rasterised box cut to
// the clip (device pixels), the clip depth (open clips, masks, groups and
// tiles), the colour over white, and the scale s = 72 / RenderResolution.
struct PaintedPath {
  fz_irect rasterBox = {0, 0, 0, 0};
  int clipDepth = 0;
  int rgb[3] = {0, 0, 0};
  float pointsPerPixel = 1;
};

// The captured paths of one capture render, in capture order.
class PathCaptureList {
 public:
  // Starts with the storage the thread's last page gave back (see
  // GiveBackPathStorage).
  PathCaptureList() noexcept { SparePaths::TakeInto(paths_); }

  // Captures a painted fill (CurrentDrawingNumber and ReplayIndex from the
  // capture state). Throws std::bad_alloc.
  void CaptureFill(const std::vector<PathItem>& items, fz_matrix ctm, const PaintedPath& painted);
  // Captures a painted stroke of line width `lineWidth` (as painted, in
  // path units) and dash class `dashClass`. Throws std::bad_alloc.
  void CaptureStroke(const std::vector<PathItem>& items, fz_matrix ctm, const PaintedPath& painted,
                     float lineWidth, int dashClass);

  const std::vector<CapturedPath>& paths() const { return paths_; }
  std::vector<CapturedPath> TakePaths();

 private:
  friend void GiveBackPathStorage(std::vector<CapturedPath>& paths) noexcept;
  // The most records a kept storage has room for (under half a megabyte).
  using SparePaths = SpareList<CapturedPath, 4096>;

  // The records a capture appended from `head` on form one chain.
  void RegisterChain(size_t head);

  // The first chain of records captured under each drawing number. The
  // numbers of a capture rise from chain to chain (a stroke merged onto its
  // fill makes no chain; one that is not repeats the fill's number), so the
  // chains are listed in a plain list while they do; should a number ever
  // come lower (the drawing counter wrapped round), a map takes over.
  class ChainIndex {
   public:
    struct Chain {
      int number;
      size_t start;
      size_t count;
    };
    // The list starts with the storage the thread's last index left.
    ChainIndex() noexcept { SpareChains::TakeInto(rising_); }
    ~ChainIndex() { SpareChains::GiveBack(rising_); }
    ChainIndex(const ChainIndex&) = delete;
    ChainIndex& operator=(const ChainIndex&) = delete;

    // Lists the chain unless one with its number is listed already.
    void Add(const Chain& chain);
    // The first chain listed under `number`, or null.
    const Chain* Find(int number) const;
    void Clear();

   private:
    using SpareChains = SpareList<Chain, 4096>;

    std::vector<Chain> rising_;  // numbers strictly rising
    bool unordered_ = false;
    std::unordered_map<int, Chain> byNumber_;  // once a number came lower
  };

  std::vector<CapturedPath> paths_;
  ChainIndex chains_;
};

// Empties a list of captured paths that has been read (TakePaths) and
// keeps its storage for the next page's PathCaptureList on this thread:
// the list need not grow afresh, copying its records at every doubling.
void GiveBackPathStorage(std::vector<CapturedPath>& paths) noexcept;

// The line width the drawing device paints a stroke with: a width below a
// tenth of a pixel is painted one pixel wide.
float PaintedLineWidth(float lineWidth, fz_matrix ctm);

// Dash class of a dash array under a matrix: 0 drawn solid (no dashes, a
// total under 0.01 or under half a pixel, more than 6 entries); one entry:
// 2 below 2, 3 below 8, else 4; two entries: 2 when both are at most 3,
// else 1; three or four: 2 when the first and third are at most 3, else 3;
// five or six: 3.
int DashClass(const float* dashes, int count, fz_matrix ctm);

// Thin-bar and single-segment fixes of a record; returns 1 when a segment
// is a curve or slanted by more than 5 degrees, else 0.
int NormaliseCapturedPath(CapturedPath& path);

// Truncation toward zero into an int; values beyond the int range are
// clamped and a value that is not a number gives 0.
int TruncateToInt(double value);

}  // namespace capture
