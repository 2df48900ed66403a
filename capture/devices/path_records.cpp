#include "capture/devices/path_records.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "capture/devices/capture_state.h"

namespace capture {

int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

namespace {

constexpr float kNearWhite = 253;

// A channel of a colour over white as the records keep it (one byte).
std::uint8_t ColourByte(int channel) {
  return static_cast<std::uint8_t>(std::clamp(channel, 0, 255));
}

struct ItemReader {
  std::vector<PathItem>* items;
  bool failed;
};

void Add(void* arg, const PathItem& item) {
  auto* reader = static_cast<ItemReader*>(arg);
  if (reader->failed) return;
  try {
    reader->items->push_back(item);
  } catch (...) {
    reader->failed = true;
  }
}

void WalkMove(fz_context*, void* arg, float x, float y) { Add(arg, {PathItem::MoveTo, {{x, y}}}); }
void WalkLine(fz_context*, void* arg, float x, float y) { Add(arg, {PathItem::LineTo, {{x, y}}}); }
void WalkCurve(fz_context*, void* arg, float x1, float y1, float x2, float y2, float x3, float y3) {
  Add(arg, {PathItem::CurveTo, {{x1, y1}, {x2, y2}, {x3, y3}}});
}
void WalkClose(fz_context*, void* arg) { Add(arg, {PathItem::ClosePath, {}}); }

bool AnyChannelBelowNearWhite(const CapturedPath& path) {
  return path.fillRed < kNearWhite || path.fillGreen < kNearWhite || path.fillBlue < kNearWhite;
}

void SetSegmentBox(CapturedSegment& s) {
  s.box = {std::min(s.start.x, s.end.x), std::min(s.start.y, s.end.y),
           std::max(s.start.x, s.end.x) + s.width, std::max(s.start.y, s.end.y) + s.width};
}

// What a record's segments span: the min and max of their start and end
// points, and whether one of them is a curve or slanted by more than 5
// degrees. Measured once per record, for its box and its normalising.
struct SegmentSpan {
  float minX = INFINITY;
  float minY = INFINITY;
  float maxX = -INFINITY;
  float maxY = -INFINITY;
  bool anyCurve = false;
  bool anySlanted = false;

  // The min and max truncated.
  IntBox Extent() const {
    return {TruncateToInt(minX), TruncateToInt(minY), TruncateToInt(maxX), TruncateToInt(maxY)};
  }
};

SegmentSpan MeasureSegments(const CapturedPath& path) {
  SegmentSpan span;
  for (const CapturedSegment& s : path.segments) {
    span.minX = std::min({span.minX, s.start.x, s.end.x});
    span.minY = std::min({span.minY, s.start.y, s.end.y});
    span.maxX = std::max({span.maxX, s.start.x, s.end.x});
    span.maxY = std::max({span.maxY, s.start.y, s.end.y});
    span.anyCurve = span.anyCurve || s.curve;
    const double dx = std::fabs(static_cast<double>(s.end.x) - s.start.x);
    const double dy = std::fabs(static_cast<double>(s.end.y) - s.start.y);
    if (dx != 0 && dy != 0) {
      const double degrees = std::atan(std::min(dx, dy) / std::max(dx, dy)) * 180 / std::numbers::pi;
      span.anySlanted = span.anySlanted || TruncateToInt(degrees) > 5;
    }
  }
  return span;
}

// NormaliseCapturedPath of a record whose segments `span` measured.
int NormaliseMeasured(CapturedPath& path, const SegmentSpan& span) {
  const float minX = span.minX;
  const float minY = span.minY;
  const float maxX = span.maxX;
  const float maxY = span.maxY;
  const bool anyCurve = span.anyCurve;
  const CapturedSegment& first = path.segments.front();  // read before the segments change
  const size_t count = path.segments.size();
  if ((count == 4 || count == 5) && !anyCurve) {
    const float w = maxX - minX;
    const float h = maxY - minY;
    const bool vertical = w < 3.1 && h > w;
    if (vertical || h < 3.1) {
      CapturedSegment line;
      if (vertical) {
        line.start = {minX + w / 2, minY};
        line.end = {minX + w / 2, maxY};
        line.width = w;
      } else {
        line.start = {minX, minY + h / 2};
        line.end = {maxX, minY + h / 2};
        line.width = h;
      }
      line.firstControl = line.secondControl = line.start;
      line.strokeRed = path.filled ? path.fillRed : first.strokeRed;
      line.strokeGreen = path.filled ? path.fillGreen : first.strokeGreen;
      line.strokeBlue = path.filled ? path.fillBlue : first.strokeBlue;
      line.dashClass = path.filled ? 0 : first.dashClass;
      line.stroked = 1;
      SetSegmentBox(line);
      const float grow = vertical ? w / 2 : h / 2;
      path.box = {TruncateToInt(minX + grow), TruncateToInt(minY + grow), TruncateToInt(maxX + grow),
                  TruncateToInt(maxY + grow)};
      path.segments.assign(1, line);
      path.filled = 0;
      path.closed = 0;
    }
  } else if (count == 1 && !anyCurve) {
    IntBox& box = path.box;
    if (box.x0 > box.x1) std::swap(box.x0, box.x1);
    if (box.y0 > box.y1) std::swap(box.y0, box.y1);
    if (int64_t{box.x1} - box.x0 < 1) box.x1 = TruncateToInt(box.x0 + static_cast<double>(first.width));
    if (int64_t{box.y1} - box.y0 < 1) box.y1 = TruncateToInt(box.y0 + static_cast<double>(first.width));
  }
  return anyCurve || span.anySlanted ? 1 : 0;
}

bool ReachesBeyondVisible(const IntBox& box, const IntBox& visible) {
  return int64_t{box.x0} < int64_t{visible.x0} - 6 || int64_t{box.y0} < int64_t{visible.y0} - 6 ||
         int64_t{box.x1} > int64_t{visible.x1} + 6 || int64_t{box.y1} > int64_t{visible.y1} + 6;
}

// Overlap in x beyond 0.7 times the smaller width, and in y beyond 0.7
// times the smaller height. Two boxes that run different ways (one wider
// than high, the other higher than wide) are rules meeting at a corner, not
// an outline drawn twice: a thin bar 1 unit wide would otherwise "repeat"
// any rule whose corner it touches, and the rest of the path would be lost.
bool Duplicates(const IntBox& a, const IntBox& b) {
  const int64_t aWidth = int64_t{a.x1} - a.x0;
  const int64_t aHeight = int64_t{a.y1} - a.y0;
  const int64_t bWidth = int64_t{b.x1} - b.x0;
  const int64_t bHeight = int64_t{b.y1} - b.y0;
  if ((aWidth > aHeight && bHeight > bWidth) || (aHeight > aWidth && bWidth > bHeight)) return false;
  const double overlapX = static_cast<double>(std::min(a.x1, b.x1)) - std::max(a.x0, b.x0);
  const double overlapY = static_cast<double>(std::min(a.y1, b.y1)) - std::max(a.y0, b.y0);
  const double minWidth = std::min(static_cast<double>(a.x1) - a.x0, static_cast<double>(b.x1) - b.x0);
  const double minHeight = std::min(static_cast<double>(a.y1) - a.y0, static_cast<double>(b.y1) - b.y0);
  return overlapX > 0.7 * minWidth && overlapY > 0.7 * minHeight;
}

int KeepTest(const CapturedPath& path, const CoveringRectList& covering) {
  if (!path.filled || AnyChannelBelowNearWhite(path)) return 1;
  return covering.CoveringRectsOverlap(path.box.x0, path.box.y0, path.box.x1, path.box.y1) ? 1 : 0;
}


IntBox ScaledBox(const fz_irect& box, float s, float grow) {
  return {TruncateToInt(std::min(box.x0, box.x1) * s - grow),
          TruncateToInt(std::min(box.y0, box.y1) * s - grow),
          TruncateToInt(std::max(box.x0, box.x1) * s + grow),
          TruncateToInt(std::max(box.y0, box.y1) * s + grow)};
}

struct StrokeLook {
  std::uint8_t rgb[3];
  int dashClass;
  float width;
};

// Walks a path's items into a chain of records, one per subpath, made at
// the end of the capture's list from its last record on. Fills
// (no stroke look) close open subpaths, test for a repeated first subpath,
// normalise and test keep; strokes take the stroke look on every segment.
class SegmentExtractor {
 public:
  SegmentExtractor(std::vector<CapturedPath>& chain, int clipDepth, fz_matrix m, float s,
                   const StrokeLook* stroke)
      : chain_(chain), clipDepth_(clipDepth), m_(m), s_(s), stroke_(stroke),
        state_(GlobalCaptureState()) {
    currentOnPage_ = startOnPage_ = Transform(current_);
  }

  void Run(const std::vector<PathItem>& items) {
    ReserveSubpath(items, 0);
    for (size_t i = 0; i < items.size(); ++i) {
      const PathItem& item = items[i];
      switch (item.kind) {
        case PathItem::MoveTo:
          if (!Current().segments.empty() && !FinishSubpath(true)) return;
          current_ = start_ = item.points[0];
          currentOnPage_ = startOnPage_ = Transform(item.points[0]);
          ReserveSubpath(items, i + 1);
          break;
        case PathItem::LineTo: {
          const fz_point end = Transform(item.points[0]);
          AddSegment(currentOnPage_, end, currentOnPage_, currentOnPage_, false);
          current_ = item.points[0];
          currentOnPage_ = end;
          break;
        }
        case PathItem::CurveTo: {
          const fz_point end = Transform(item.points[2]);
          AddSegment(currentOnPage_, end, Transform(item.points[0]), Transform(item.points[1]),
                     true);
          current_ = item.points[2];
          currentOnPage_ = end;
          break;
        }
        case PathItem::ClosePath:
          AddSegment(currentOnPage_, startOnPage_, currentOnPage_, currentOnPage_, false);
          current_ = start_;
          currentOnPage_ = startOnPage_;
          Current().closed = 1;
          break;
      }
    }
    if (items.empty()) return;
    if (!stroke_ && (current_.x != start_.x || current_.y != start_.y)) {
      if (subpathSegments_ <= 1)
        Current().filled = 0;
      else
        AddSegment(currentOnPage_, startOnPage_, currentOnPage_, currentOnPage_, false);
    }
    if (!Current().segments.empty()) FinishSubpath(false);
  }

 private:
  CapturedPath& Current() { return chain_.back(); }

  // Room in the current record for the segments of the subpath whose items
  // start at `from`: one per item up to the next move-to, and the segment
  // a fill may add to close it. Grown one by one, a rectangle's record was
  // allocated three times.
  void ReserveSubpath(const std::vector<PathItem>& items, size_t from) {
    size_t count = 0;
    while (from + count < items.size() && items[from + count].kind != PathItem::MoveTo) ++count;
    if (count > 0) Current().segments.reserve(count + (stroke_ ? 0 : 1));
  }

  // A segment between points already on the page.
  void AddSegment(fz_point from, fz_point to, fz_point control1, fz_point control2, bool curve) {
    CapturedSegment& segment = Current().segments.emplace_back();
    segment.start = from;
    segment.end = to;
    segment.firstControl = control1;
    segment.secondControl = control2;
    segment.curve = curve ? 1 : 0;
    if (stroke_) {
      segment.stroked = 1;
      segment.strokeRed = stroke_->rgb[0];
      segment.strokeGreen = stroke_->rgb[1];
      segment.strokeBlue = stroke_->rgb[2];
      segment.dashClass = static_cast<std::uint8_t>(stroke_->dashClass);
      segment.width = stroke_->width;
    }
    SetSegmentBox(segment);
    ++subpathSegments_;
  }

  // A point of the path on the page. Each point is transformed once: the
  // end of a segment is the start of the next.
  fz_point Transform(fz_point p) const {
    return {(m_.a * p.x + m_.c * p.y + m_.e) * s_, (m_.b * p.x + m_.d * p.y + m_.f) * s_};
  }

  // Ends the current subpath's record; at a move-to a new record follows.
  // False when the rest of the path is not captured.
  bool FinishSubpath(bool atMoveTo) {
    CapturedPath& record = Current();
    const SegmentSpan span = MeasureSegments(record);
    record.box = span.Extent();
    if (stroke_) {
      record.irregular = clipDepth_ > 0 && ReachesBeyondVisible(record.box, record.visibleBox) ? 1 : 0;
      state_.coveringRects.AddCoveringRect(record.box.x0, record.box.y0, record.box.x1, record.box.y1);
    } else {
      const size_t index = chain_.size() - 1;
      if (!first_) {
        first_ = index;
      } else if (*first_ != index && Duplicates(record.box, chain_[*first_].box)) {
        chain_.resize(*first_ + 1);
        chain_.back().irregular = 1;
        return false;
      }
      if (NormaliseMeasured(record, span) == 1 && atMoveTo) {
        record.irregular = 1;
        return false;
      }
      record.keep = KeepTest(record, state_.coveringRects);
      if (record.keep == 1) {
        if (clipDepth_ > 0 && ReachesBeyondVisible(record.box, record.visibleBox)) record.irregular = 1;
        if (!record.irregular && record.filled && AnyChannelBelowNearWhite(record))
          state_.coveringRects.AddCoveringRect(record.box.x0, record.box.y0, record.box.x1, record.box.y1);
      }
    }
    if (atMoveTo) StartChainedRecord();
    return true;
  }

  void StartChainedRecord() {
    const CapturedPath& previous = Current();
    CapturedPath next;
    next.visibleBox = previous.visibleBox;
    next.box = previous.visibleBox;
    next.drawingNumber = state_.CurrentDrawingNumber;
    if (!stroke_) {
      next.replayIndex = previous.replayIndex;
      next.fillRed = previous.fillRed;
      next.fillGreen = previous.fillGreen;
      next.fillBlue = previous.fillBlue;
      next.filled = 1;
    }
    chain_.push_back(std::move(next));
    subpathSegments_ = 0;
  }

  std::vector<CapturedPath>& chain_;
  const int clipDepth_;
  const fz_matrix m_;
  const float s_;
  const StrokeLook* stroke_;
  CaptureState& state_;
  // The current point and the subpath's start, as given and on the page.
  fz_point current_ = {0, 0};
  fz_point start_ = {0, 0};
  fz_point currentOnPage_;
  fz_point startOnPage_;
  int subpathSegments_ = 0;
  std::optional<size_t> first_;
};

// A fill's records, one per subpath, chained after the last record of
// `paths`.
void ExtractFillSegments(std::vector<CapturedPath>& paths, int clipDepth,
                         const std::vector<PathItem>& items, fz_matrix m, float s) {
  SegmentExtractor(paths, clipDepth, m, s, nullptr).Run(items);
}

// A stroke's records, every segment in the stroke's look.
void ExtractStrokeSegments(std::vector<CapturedPath>& paths, int clipDepth,
                           const std::vector<PathItem>& items, fz_matrix m, float s,
                           const StrokeLook& stroke) {
  SegmentExtractor(paths, clipDepth, m, s, &stroke).Run(items);
}

void MergeStroke(CapturedPath& record, const StrokeLook& stroke) {
  for (CapturedSegment& segment : record.segments) {
    segment.stroked = 1;
    segment.strokeRed = stroke.rgb[0];
    segment.strokeGreen = stroke.rgb[1];
    segment.strokeBlue = stroke.rgb[2];
    segment.dashClass = static_cast<std::uint8_t>(stroke.dashClass);
    segment.width = stroke.width;
  }
  const double half = stroke.width / 2.0;
  record.box = {TruncateToInt(record.box.x0 - half), TruncateToInt(record.box.y0 - half),
                TruncateToInt(record.box.x1 + half), TruncateToInt(record.box.y1 + half)};
  NormaliseCapturedPath(record);
}

}  // namespace

bool ReadPathItems(fz_context* ctx, const fz_path* path, std::vector<PathItem>& items) noexcept {
  static const fz_path_walker walker = {WalkMove, WalkLine, WalkCurve, WalkClose,
                                        nullptr,  nullptr,  nullptr,   nullptr};
  items.clear();
  ItemReader reader = {&items, false};
  fz_walk_path(ctx, path, &walker, &reader);
  return !reader.failed;
}

void PathCaptureList::ChainIndex::Add(const Chain& chain) {
  if (!unordered_) {
    if (rising_.empty() || chain.number > rising_.back().number) {
      rising_.push_back(chain);
      return;
    }
    if (Find(chain.number) != nullptr) return;
    // A number lower than the last: the map takes over from here.
    for (const Chain& listed : rising_) byNumber_.try_emplace(listed.number, listed);
    rising_.clear();
    unordered_ = true;
  }
  byNumber_.try_emplace(chain.number, chain);
}

const PathCaptureList::ChainIndex::Chain* PathCaptureList::ChainIndex::Find(int number) const {
  if (unordered_) {
    const auto found = byNumber_.find(number);
    return found == byNumber_.end() ? nullptr : &found->second;
  }
  // Mostly the last chain (a stroke comes right after its fill) or none (a
  // stroke of its own has a number above every chain listed).
  if (rising_.empty() || number > rising_.back().number) return nullptr;
  if (rising_.back().number == number) return &rising_.back();
  const auto found = std::lower_bound(rising_.begin(), rising_.end(), number,
                                      [](const Chain& chain, int n) { return chain.number < n; });
  return found != rising_.end() && found->number == number ? &*found : nullptr;
}

void PathCaptureList::ChainIndex::Clear() {
  rising_.clear();
  byNumber_.clear();
  unordered_ = false;
}

void PathCaptureList::RegisterChain(size_t head) {
  chains_.Add({paths_[head].drawingNumber, head, paths_.size() - head});
}

// The records of a capture are made in place at the end of the list; a
// capture that runs out of memory takes them away again.
void PathCaptureList::CaptureFill(const std::vector<PathItem>& items, fz_matrix ctm,
                                  const PaintedPath& painted) {
  const CaptureState& state = GlobalCaptureState();
  const size_t head = paths_.size();
  try {
    CapturedPath& record = paths_.emplace_back();
    record.filled = 1;
    record.box = record.visibleBox = ScaledBox(painted.rasterBox, painted.pointsPerPixel, 0);
    record.drawingNumber = state.CurrentDrawingNumber;
    record.replayIndex = state.ReplayIndex;
    record.fillRed = ColourByte(painted.rgb[0]);
    record.fillGreen = ColourByte(painted.rgb[1]);
    record.fillBlue = ColourByte(painted.rgb[2]);
    ExtractFillSegments(paths_, painted.clipDepth, items, ctm, painted.pointsPerPixel);
    RegisterChain(head);
  } catch (...) {
    paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(head), paths_.end());
    throw;
  }
}

void PathCaptureList::CaptureStroke(const std::vector<PathItem>& items, fz_matrix ctm,
                                    const PaintedPath& painted, float lineWidth, int dashClass) {
  const CaptureState& state = GlobalCaptureState();
  StrokeLook look;
  for (int i = 0; i < 3; ++i) look.rgb[i] = ColourByte(painted.rgb[i]);
  look.dashClass = dashClass;
  // The matrix expansion keeps rotated pages (where a = 0) their widths.
  look.width = fz_matrix_expansion(ctm) * lineWidth * painted.pointsPerPixel;

  const ChainIndex::Chain* fill = chains_.Find(state.CurrentDrawingNumber);
  if (fill != nullptr && paths_[fill->start].keep == 1) {
    // The stroke of a fill-and-stroke operator goes onto every subpath
    // record of its fill.
    for (size_t i = fill->start; i < fill->start + fill->count; ++i)
      if (!paths_[i].segments.empty()) MergeStroke(paths_[i], look);
    return;
  }

  const size_t head = paths_.size();
  try {
    CapturedPath& record = paths_.emplace_back();
    record.visibleBox = ScaledBox(painted.rasterBox, painted.pointsPerPixel, look.width);
    record.box = record.visibleBox;
    record.drawingNumber = state.CurrentDrawingNumber;
    ExtractStrokeSegments(paths_, painted.clipDepth, items, ctm, painted.pointsPerPixel, look);
    RegisterChain(head);
  } catch (...) {
    paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(head), paths_.end());
    throw;
  }
  NormaliseCapturedPath(paths_[head]);
}

void GiveBackPathStorage(std::vector<CapturedPath>& paths) noexcept {
  PathCaptureList::SparePaths::GiveBack(paths);
}

std::vector<CapturedPath> PathCaptureList::TakePaths() {
  chains_.Clear();
  return std::move(paths_);
}

float PaintedLineWidth(float lineWidth, fz_matrix ctm) {
  const float expansion = fz_matrix_expansion(ctm);
  if (expansion > 0 && lineWidth * expansion < 0.1f) return 1 / expansion;
  return lineWidth;
}

int DashClass(const float* dashes, int count, fz_matrix m) {
  if (count <= 0 || count > 6) return 0;
  double sum = 0;
  for (int i = 0; i < count; ++i) sum += dashes[i];
  const double scale = std::max({std::fabs(m.a), std::fabs(m.b), std::fabs(m.c), std::fabs(m.d)});
  if (!(sum >= 0.01) || !(sum * scale >= 0.5)) return 0;
  switch (count) {
    case 1:
      if (std::fabs(dashes[0]) < 0.001) return 0;
      if (dashes[0] < 2) return 2;
      return dashes[0] < 8 ? 3 : 4;
    case 2:
      return dashes[0] <= 3 && dashes[1] <= 3 ? 2 : 1;
    case 3:
    case 4:
      return dashes[0] <= 3 && dashes[2] <= 3 ? 2 : 3;
    default:
      return 3;
  }
}

int NormaliseCapturedPath(CapturedPath& path) {
  if (path.segments.empty()) return 0;
  return NormaliseMeasured(path, MeasureSegments(path));
}

}  // namespace capture
