// Path capture: records per subpath, stroke merging, thin bars, near-white
// fills, dash classes, irregular paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "capture/devices/covering_rects.h"
#include "capture/devices/graphics_capture_device.h"
#include "capture/devices/path_records.h"
#include "capture_fixture.h"

namespace {

using capture::CapturedPath;
using capture_test::CapturedFixture;

// A path item of one point (a move, a line, or a close with the point unused).
capture::PathItem At(capture::PathItem::Kind kind, float x, float y) {
  capture::PathItem item;
  item.kind = kind;
  item.points[0] = {x, y};
  return item;
}

// The cases of capture_paths.txt, by their relative drawing number.
enum PathCase {
  kFilledAndStroked = 0,
  kThinVerticalBar = 1,
  kThinHorizontalBar = 2,
  kWhiteOnBarePage = 3,
  kFirstDash = 4,
  kGridOfCells = 10,
  kCircleThenRectangle = 11,
  kFrame = 12,
  kClippedTenBeyond = 13,
  kClippedFiveBeyond = 14,
};

class PathCaptureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { page_ = new CapturedFixture("capture_paths.pdf"); }
  static void TearDownTestSuite() {
    delete page_;
    page_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(page_->ok) << page_->error; }

  static std::vector<const CapturedPath*> Drawn(int number) { return page_->PathsDrawn(number); }

  static CapturedFixture* page_;
};

CapturedFixture* PathCaptureTest::page_ = nullptr;

TEST_F(PathCaptureTest, FilledAndStrokedRectangleIsOneRecord) {
  const auto records = Drawn(kFilledAndStroked);
  ASSERT_EQ(records.size(), 1u);
  const CapturedPath& path = *records[0];
  EXPECT_EQ(path.filled, 1);
  EXPECT_EQ(path.closed, 1);
  EXPECT_EQ(path.keep, 1);
  EXPECT_EQ(path.fillRed, 228);  // 0.9 grey over white
  ASSERT_EQ(path.segments.size(), 4u);
  for (const capture::CapturedSegment& segment : path.segments) {
    EXPECT_EQ(segment.stroked, 1);
    EXPECT_FLOAT_EQ(segment.width, 2);
    EXPECT_EQ(segment.strokeRed, 0);
  }
  // The rectangle spans x 100..300 and y 142..192 on the page (top-left
  // origin); the box grows by half the stroke width.
  EXPECT_EQ(path.box.x0, 99);
  EXPECT_EQ(path.box.x1, 301);
  EXPECT_EQ(path.box.y1, 193);
}

TEST_F(PathCaptureTest, ThinFilledBarsBecomeLines) {
  const auto vertical = Drawn(kThinVerticalBar);
  ASSERT_EQ(vertical.size(), 1u);
  EXPECT_EQ(vertical[0]->filled, 0);
  ASSERT_EQ(vertical[0]->segments.size(), 1u);
  const capture::CapturedSegment& v = vertical[0]->segments[0];
  EXPECT_FLOAT_EQ(v.start.x, 401);
  EXPECT_FLOAT_EQ(v.end.x, 401);
  EXPECT_NEAR(v.end.y - v.start.y, 50, 1e-3);
  EXPECT_NEAR(v.width, 2, 1e-3);
  EXPECT_EQ(v.stroked, 1);
  EXPECT_EQ(v.strokeBlue, 254);  // the fill colour

  const auto horizontal = Drawn(kThinHorizontalBar);
  ASSERT_EQ(horizontal.size(), 1u);
  ASSERT_EQ(horizontal[0]->segments.size(), 1u);
  const capture::CapturedSegment& h = horizontal[0]->segments[0];
  EXPECT_NEAR(h.start.y, 241.5, 1e-3);
  EXPECT_NEAR(h.end.x - h.start.x, 100, 1e-3);
  EXPECT_NEAR(h.width, 1, 1e-3);
  EXPECT_EQ(h.strokeRed, 254);
}

TEST_F(PathCaptureTest, WhiteFillOnBarePageIsNotKeptAndItsStrokeStandsAlone) {
  const auto records = Drawn(kWhiteOnBarePage);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->filled, 1);
  EXPECT_EQ(records[0]->keep, 0);
  EXPECT_EQ(records[0]->fillRed, 254);
  EXPECT_EQ(records[0]->segments[0].stroked, 0);
  EXPECT_EQ(records[1]->filled, 0);
  EXPECT_EQ(records[1]->keep, 1);
  ASSERT_EQ(records[1]->segments.size(), 4u);
  EXPECT_EQ(records[1]->segments[0].stroked, 1);
}

TEST_F(PathCaptureTest, DashClasses) {
  // [3 3], [6 3], [1], [5], [10], and a pattern under half a pixel.
  const int expected[] = {2, 1, 2, 3, 4, 0};
  for (int i = 0; i < 6; ++i) {
    const auto records = Drawn(kFirstDash + i);
    ASSERT_EQ(records.size(), 1u) << i;
    EXPECT_EQ(records[0]->segments.at(0).dashClass, expected[i]) << i;
  }
}

TEST_F(PathCaptureTest, StrokeOfAFilledGridReachesEveryCell) {
  const auto cells = Drawn(kGridOfCells);
  ASSERT_EQ(cells.size(), 3u);
  for (const CapturedPath* cell : cells) {
    EXPECT_EQ(cell->filled, 1);
    ASSERT_EQ(cell->segments.size(), 4u);
    for (const capture::CapturedSegment& segment : cell->segments) EXPECT_EQ(segment.stroked, 1);
  }
}

TEST_F(PathCaptureTest, CurvedSubpathFollowedByAnotherIsIrregularAndEndsTheCapture) {
  const auto records = Drawn(kCircleThenRectangle);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->irregular, 1);
  EXPECT_EQ(records[0]->segments[0].curve, 1);
}

TEST_F(PathCaptureTest, FrameOfTwoRectanglesIsOneIrregularRecord) {
  const auto records = Drawn(kFrame);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->irregular, 1);
  EXPECT_EQ(records[0]->box.x0, 100);
  EXPECT_EQ(records[0]->box.x1, 200);
}

TEST_F(PathCaptureTest, GeometryFarBeyondItsClipIsIrregular) {
  const auto ten = Drawn(kClippedTenBeyond);
  const auto five = Drawn(kClippedFiveBeyond);
  ASSERT_EQ(ten.size(), 1u);
  ASSERT_EQ(five.size(), 1u);
  EXPECT_EQ(ten[0]->irregular, 1);
  EXPECT_EQ(five[0]->irregular, 0);
  EXPECT_EQ(ten[0]->visibleBox.x0, 399);  // cut by the clip at x 400
}

TEST(PathCapture, StrokeWidthOnARotatedPageUsesTheMatrixExpansion) {
  CapturedFixture page("capture_rotated.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const auto rule = page.PathsDrawn(0);
  ASSERT_EQ(rule.size(), 1u);
  ASSERT_EQ(rule[0]->segments.size(), 1u);
  EXPECT_NEAR(rule[0]->segments[0].width, 2, 1e-4);
  const auto box = page.PathsDrawn(1);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_NEAR(box[0]->segments.at(0).width, 3, 1e-4);
}

// A table's rules as thin bars in one filled path, a vertical bar touching
// the first rule's corner: the two meet, they do not repeat each other, so
// every bar is captured (as a line) and nothing is marked irregular.
TEST(PathCapture, BarsMeetingAtACornerInOnePathAreAllCaptured) {
  CapturedFixture page("tables_ruled.pdf", 7);
  ASSERT_TRUE(page.ok) << page.error;
  const auto bars = page.PathsDrawn(0);
  ASSERT_EQ(bars.size(), 8u);
  for (const CapturedPath* bar : bars) {
    EXPECT_EQ(bar->irregular, 0);
    ASSERT_EQ(bar->segments.size(), 1u);
    EXPECT_EQ(bar->segments[0].stroked, 1);
  }
}

TEST(PathCapture, NothingIsCapturedWhileTheSwitchIsOn) {
  CapturedFixture page("capture_paths.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  capture::CaptureLock lock;
  capture::GlobalCaptureState().CaptureSwitch = 1;
  std::vector<CapturedPath> paths;
  std::vector<capture::CapturedRegion> regions;
  fz_pixmap* bitmap = nullptr;
  std::string error;
  ASSERT_TRUE(capture::CaptureGraphics(page.context(), page.result->recording, page.result->bounds,
                                       paths, regions, &bitmap, error))
      << error;
  capture::GlobalCaptureState().CaptureSwitch = 0;
  EXPECT_TRUE(paths.empty());
  EXPECT_TRUE(regions.empty());
  EXPECT_NE(bitmap, nullptr);
  fz_drop_pixmap(page.context(), bitmap);
}

// Each subpath's record gets room for its segments at once: a pentagon's
// five edges and an open polyline's three, not the eight and four that
// one-by-one growth leaves.
TEST(PathCapture, ASubpathsRecordIsSizedForItsSegments) {
  using capture::PathItem;
  const std::vector<PathItem> items = {
      At(PathItem::MoveTo, 10, 10),  At(PathItem::LineTo, 50, 10), At(PathItem::LineTo, 50, 40),
      At(PathItem::LineTo, 30, 60),  At(PathItem::LineTo, 10, 40), At(PathItem::ClosePath, 0, 0),
      At(PathItem::MoveTo, 100, 10), At(PathItem::LineTo, 140, 10), At(PathItem::LineTo, 120, 40),
      At(PathItem::LineTo, 100, 30)};
  capture::CaptureLock lock;
  capture::GlobalCaptureState().coveringRects.Clear();
  capture::PathCaptureList list;
  capture::PaintedPath painted;
  painted.rasterBox = {0, 0, 200, 100};
  list.CaptureStroke(items, fz_identity, painted, 1, 0);
  capture::GlobalCaptureState().coveringRects.Clear();
  const std::vector<CapturedPath>& paths = list.paths();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].segments.size(), 5u);
  EXPECT_EQ(paths[0].segments.capacity(), 5u);
  EXPECT_EQ(paths[1].segments.size(), 3u);
  EXPECT_EQ(paths[1].segments.capacity(), 3u);
}

// A stroke goes onto the records of the first fill drawn under its number,
// whether the numbers rose from fill to fill or came lower (the drawing
// counter wrapped round); a stroke with a number no fill has stands alone.
TEST(PathCapture, AStrokeFindsTheFillOfItsNumberAfterTheCounterWrapped) {
  using capture::PathItem;
  const std::vector<PathItem> box = {At(PathItem::MoveTo, 10, 10), At(PathItem::LineTo, 90, 10),
                                     At(PathItem::LineTo, 90, 60), At(PathItem::LineTo, 10, 60),
                                     At(PathItem::ClosePath, 0, 0)};
  capture::CaptureLock lock;
  capture::CaptureState& state = capture::GlobalCaptureState();
  const int savedNumber = state.CurrentDrawingNumber;
  state.coveringRects.Clear();
  capture::PathCaptureList list;
  capture::PaintedPath painted;
  painted.rasterBox = {0, 0, 200, 100};
  for (const int number : {INT_MAX - 1, INT_MAX, 1, 2}) {
    state.CurrentDrawingNumber = number;
    list.CaptureFill(box, fz_identity, painted);
  }
  for (const int number : {INT_MAX, 1, 7}) {
    state.CurrentDrawingNumber = number;
    list.CaptureStroke(box, fz_identity, painted, 1, 0);
  }
  state.CurrentDrawingNumber = savedNumber;
  state.coveringRects.Clear();
  const std::vector<CapturedPath>& paths = list.paths();
  ASSERT_EQ(paths.size(), 5u);
  const int strokedFills[] = {0, 1, 1, 0};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(paths[i].segments.size(), 4u) << i;
    EXPECT_EQ(paths[i].segments[0].stroked, strokedFills[i]) << i;
    EXPECT_EQ(paths[i].filled, 1) << i;
  }
  EXPECT_EQ(paths[4].drawingNumber, 7);
  EXPECT_EQ(paths[4].filled, 0);
  EXPECT_EQ(paths[4].segments[0].stroked, 1);
}

// The storage of a list given back after a page is reused by the next
// page's capture on the thread: empty, with the room the page needed.
TEST(PathCapture, TheNextCaptureTakesOverTheStorageOfPathsGivenBack) {
  std::vector<CapturedPath> read(4000);
  const CapturedPath* storage = read.data();
  capture::GiveBackPathStorage(read);
  EXPECT_TRUE(read.empty());
  capture::PathCaptureList next;
  EXPECT_TRUE(next.paths().empty());
  EXPECT_EQ(next.paths().data(), storage);
  EXPECT_GE(next.paths().capacity(), 4000u);
}

TEST(DashClass, Table) {
  struct Case {
    std::vector<float> dashes;
    float scale;
    int expected;
  };
  const Case cases[] = {
      {{3, 3}, 1, 2},    {{6, 3}, 1, 1},       {{1}, 1, 2},         {{5}, 1, 3},
      {{10}, 1, 4},      {{0.2f, 0.2f}, 1, 0}, {{3, 3, 3}, 1, 2},   {{4, 1, 1, 1}, 1, 3},
      {{1, 1, 1, 1, 1}, 1, 3}, {{1, 1, 1, 1, 1, 1, 1}, 1, 0}, {{}, 1, 0}, {{0.004f, 0.004f}, 200, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(capture::DashClass(c.dashes.data(), static_cast<int>(c.dashes.size()),
                                 fz_scale(c.scale, c.scale)),
              c.expected)
        << c.dashes.size() << " entries";
}

TEST(NormaliseCapturedPath, SingleSegmentBoxGetsTheWidth) {
  CapturedPath path;
  capture::CapturedSegment segment;
  segment.start = {10, 20};
  segment.end = {60, 20};
  segment.width = 3;
  path.segments.push_back(segment);
  path.box = {60, 20, 10, 20};
  EXPECT_EQ(capture::NormaliseCapturedPath(path), 0);
  EXPECT_EQ(path.box.x0, 10);
  EXPECT_EQ(path.box.x1, 60);
  EXPECT_EQ(path.box.y1, 23);

  segment.end = {60, 40};  // slanted by 21 degrees
  path.segments.assign(1, segment);
  EXPECT_EQ(capture::NormaliseCapturedPath(path), 1);
}

TEST(CoveringRectList, OverlapNeedsPositiveWidthAndHeight) {
  capture::CoveringRectList list;
  list.AddCoveringRect(100, 100, 50, 50);  // corners in either order
  list.AddCoveringRect(-100000, -100000, 100000, 100000 - 99990);  // a wide box
  EXPECT_TRUE(list.CoveringRectsOverlap(60, 60, 70, 70));
  EXPECT_FALSE(list.CoveringRectsOverlap(100, 60, 120, 70));  // touching edge only
  EXPECT_TRUE(list.CoveringRectsOverlap(5000, 0, 5001, 5));   // the wide box
  EXPECT_FALSE(list.CoveringRectsOverlap(5000, 20, 5001, 25));
  list.Clear();
  EXPECT_FALSE(list.CoveringRectsOverlap(60, 60, 70, 70));
}

// A cleared list forgets its boxes whether it keeps its cells (a page's
// worth) or frees them (more cells than a page fills).
TEST(CoveringRectList, ClearForgetsEveryBox) {
  for (const int boxes : {3, 5000}) {
    capture::CoveringRectList list;
    for (int i = 0; i < boxes; ++i) list.AddCoveringRect(i * 70, 0, i * 70 + 50, 50);
    list.AddCoveringRect(-100000, 900, 100000, 950);  // a wide box
    EXPECT_TRUE(list.CoveringRectsOverlap(10, 10, 20, 20)) << boxes;
    list.Clear();
    EXPECT_TRUE(list.boxes().empty());
    for (int i = 0; i < boxes; ++i)
      ASSERT_FALSE(list.CoveringRectsOverlap(i * 70 + 10, 10, i * 70 + 20, 20)) << boxes << " " << i;
    EXPECT_FALSE(list.CoveringRectsOverlap(0, 910, 10, 920)) << boxes;
    // Boxes added after the clear are found in the cells kept or made anew.
    list.AddCoveringRect(140, 0, 190, 50);
    EXPECT_TRUE(list.CoveringRectsOverlap(150, 10, 160, 20)) << boxes;
    EXPECT_FALSE(list.CoveringRectsOverlap(10, 10, 20, 20)) << boxes;
    ASSERT_EQ(list.boxes().size(), 1u);
  }
}

// Over pages of many boxes (small and large, some on negative points, many
// sharing cells), cleared between pages, the cells answer as checking every
// box would.
TEST(CoveringRectList, AgreesWithCheckingEveryBox) {
  uint32_t seed = 12345;
  const auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
  };
  const auto box = [&next]() {
    const int x = next(1400) - 300, y = next(1400) - 300;
    const int size = next(200) == 0 ? 2000 : 60;  // a few span too many cells
    return capture::IntBox{x, y, x + next(size), y + next(size)};
  };
  capture::CoveringRectList list;
  for (const int boxes : {700, 40, 1500}) {
    list.Clear();
    for (int i = 0; i < boxes; ++i) {
      const capture::IntBox added = box();
      list.AddCoveringRect(added.x1, added.y1, added.x0, added.y0);
    }
    int overlapping = 0;
    for (int q = 0; q < 2000; ++q) {
      const capture::IntBox query = box();
      const bool expected = std::any_of(
          list.boxes().begin(), list.boxes().end(), [&](const capture::IntBox& b) {
            return std::min(b.x1, query.x1) > std::max(b.x0, query.x0) &&
                   std::min(b.y1, query.y1) > std::max(b.y0, query.y0);
          });
      overlapping += expected ? 1 : 0;
      ASSERT_EQ(list.CoveringRectsOverlap(query.x0, query.y0, query.x1, query.y1), expected)
          << boxes << " boxes, query " << q;
    }
    // Both answers come up.
    EXPECT_GT(overlapping, 0) << boxes;
    EXPECT_LT(overlapping, 2000) << boxes;
  }
}

TEST(TruncateToInt, ClampsAndRejectsNotANumber) {
  EXPECT_EQ(capture::TruncateToInt(2.9), 2);
  EXPECT_EQ(capture::TruncateToInt(-2.9), -2);
  EXPECT_EQ(capture::TruncateToInt(1e30), INT_MAX);
  EXPECT_EQ(capture::TruncateToInt(-1e30), INT_MIN);
  EXPECT_EQ(capture::TruncateToInt(std::nan("")), 0);
}

}  // namespace
