// The skinned scroll bar: where its parts lie, what a point hits, how a
// dragged thumb moves the position, the steps of a held arrow or track in
// time, and what it paints (from a skin of one plain colour per cell, so
// that each part shows which cell drew it).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"
#include "app/toolkit/scroll_geometry.h"
#include "app/toolkit/skin_scroll_bar.h"
#include "support/app/widget_probes.h"

namespace {

using namespace toolkit;

// The skin's cells are 15 pixels square. Each arrow is one cell long, and a bar is one cell thick.
constexpr int kCell = 15;

// A part's pixel extent along the bar, from start inclusive to end exclusive.
struct Span {
  int start;
  int end;
  bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Span& span) {
  return out << "[" << span.start << ", " << span.end << ")";
}

struct LayoutCase {
  const char* name;
  int length;
  ScrollInfo info;
  Span lineUp, pageUp, thumb, pageDown, lineDown;
};

TEST(ScrollGeometry, PartsLieWhereTheBarDrawsThem) {
  // A bar 100 long with 15-pixel arrows leaves a 70-pixel track from 15 to 85. With range 0..99
  // and page 10, the thumb is 70 * 10 / 100 = 7 pixels, and the largest position is 99 - 10 + 1 =
  // 90, leaving 70 - 7 = 63 pixels of travel. At position 90 the thumb starts at 15 + 63 = 78.
  // With page 50 at position 25, the thumb is 35 pixels and starts at 15 + 35 * 25 / 50 = 32,
  // rounded down. A 4-pixel track holds no thumb, and a 20-pixel bar gets arrows of 10.
  const LayoutCase cases[] = {
      {"at the start", 100, {0, 99, 10, 0}, {0, 15}, {15, 15}, {15, 22}, {22, 85}, {85, 100}},
      {"at the end", 100, {0, 99, 10, 90}, {0, 15}, {15, 78}, {78, 85}, {85, 85}, {85, 100}},
      {"half a page in", 100, {0, 99, 50, 25}, {0, 15}, {15, 32}, {32, 67}, {67, 85}, {85, 100}},
      {"dragged: the track position counts", 100, {0, 99, 10, 0, 45}, {0, 15}, {15, 46}, {46, 53}, {53, 85}, {85, 100}},
      {"a tiny page still gets the shortest thumb", 100, {0, 9999, 1, 0}, {0, 15}, {15, 15}, {15, 21}, {21, 85}, {85, 100}},
      {"nothing to scroll: no thumb", 100, {0, 9, 10, 0}, {0, 15}, {15, 50}, {50, 50}, {50, 85}, {85, 100}},
      {"shorter than two arrows: two half arrows", 20, {0, 99, 10, 0}, {0, 10}, {10, 10}, {10, 10}, {10, 10}, {10, 20}},
      {"a track too short for a thumb", 34, {0, 99, 10, 0}, {0, 15}, {15, 15}, {15, 15}, {15, 19}, {19, 34}},
  };
  for (const LayoutCase& c : cases) {
    // If the fifth ScrollInfo field, the track position, is given, it sets the thumb's place: 45
    // puts the thumb at 15 + 63 * 45 / 90 = 46, rounded down.
    const BarLayout layout = LayoutBar(c.info, c.length, kCell);
    auto span = [&](ScrollPart part) { return Span{layout.Start(part), layout.End(part)}; };
    EXPECT_EQ(span(kLineUp), c.lineUp) << c.name;
    EXPECT_EQ(span(kPageUp), c.pageUp) << c.name;
    EXPECT_EQ(span(kThumb), c.thumb) << c.name;
    EXPECT_EQ(span(kPageDown), c.pageDown) << c.name;
    EXPECT_EQ(span(kLineDown), c.lineDown) << c.name;
  }
}

// Points before the bar hit nothing, while point 140, beyond its 100-pixel length, still counts as
// the down arrow. At position 45 the thumb covers 46..53, so 30 falls in page-up and 60 in
// page-down.
TEST(ScrollGeometry, HitTestFindsThePartUnderAPoint) {
  const struct {
    ScrollInfo info;
    int along;
    ScrollPart part;
  } cases[] = {
      {{0, 99, 10, 0}, -1, kNoPart},  {{0, 99, 10, 0}, 0, kLineUp},     {{0, 99, 10, 0}, 14, kLineUp},
      {{0, 99, 10, 0}, 15, kThumb},   {{0, 99, 10, 0}, 21, kThumb},     {{0, 99, 10, 0}, 22, kPageDown},
      {{0, 99, 10, 0}, 84, kPageDown}, {{0, 99, 10, 0}, 85, kLineDown}, {{0, 99, 10, 0}, 140, kLineDown},
      {{0, 99, 10, 45}, 30, kPageUp}, {{0, 99, 10, 45}, 50, kThumb},    {{0, 99, 10, 45}, 60, kPageDown},
      // Nothing scrolls: the thumb the hit test sees is the page's share.
      {{0, 9, 10, 0}, 50, kThumb},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HitTestBar(c.info, 100, kCell, c.along), c.part) << "at " << c.along << " position " << c.info.position;
  }
}

// The third argument is the starting position and the fourth is the pointer's movement in pixels.
// 30 pixels * 90 / 63 is 42 after rounding down. From 50, -21 pixels is -30 positions, giving 20.
// Results are clamped to 0..90.
TEST(ScrollGeometry, ADraggedThumbMovesThePositionWithinTheRange) {
  const ScrollInfo info{0, 99, 10, 0};  // 63 pixels of travel for 90 positions
  EXPECT_EQ(DragPosition(info, 100, kCell, 0, 30), 42);
  EXPECT_EQ(DragPosition(info, 100, kCell, 50, -21), 20);
  EXPECT_EQ(DragPosition(info, 100, kCell, 0, 1000), 90);
  EXPECT_EQ(DragPosition(info, 100, kCell, 10, -50), 0);
  EXPECT_EQ(DragPosition({0, 9, 10, 0}, 100, kCell, 0, 30), 0);  // nothing to scroll
  EXPECT_EQ(LargestPosition(info), 90);
}

// A skin of plain cells: column c, row r has the colour CellColour(c, r).
QColor CellColour(int column, int row) { return QColor(20 + column * 25, 40 + row * 80, 100); }

// Nine columns by three rows of 15-pixel cells, each a distinct colour, so a sampled pixel shows
// which cell drew it.
QPixmap PlainSkin() {
  QImage skin(9 * kCell, 3 * kCell, QImage::Format_RGB32);
  QPainter painter(&skin);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 9; ++column) {
      painter.fillRect(column * kCell, row * kCell, kCell, kCell, CellColour(column, row));
    }
  }
  painter.end();
  return QPixmap::fromImage(skin);
}

class SkinScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The bar is resized to 40 wide, and the next test checks that the skin then sets the width to
    // one cell. Every ScrollNotified signal is recorded as a code and position pair.
    bar_ = std::make_unique<CSkinScrollBar>(Qt::Vertical);
    bar_->resize(40, 100);
    bar_->SetSkinPixmap(PlainSkin());
    bar_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar_.get()));
    QObject::connect(bar_.get(), &CSkinScrollBar::ScrollNotified,
                     [this](int code, int position) { sent_.push_back({code, position}); });
  }

  // Classic information: range 0..maximum, a page, a position.
  void Set(int maximum, unsigned page, int position) { bar_->SetScrollInfo({0, maximum, page, position}); }

  // The centre of a part's rectangle, used as the point to press, move to or sample.
  QPoint Centre(ScrollPart part) const { return bar_->GetPartRect(part).center(); }

  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const auto& [code, position] : sent_) codes.push_back(code);
    return codes;
  }

  std::unique_ptr<CSkinScrollBar> bar_;
  std::vector<std::pair<int, int>> sent_;
};

// A classic maximum of 99 with a page of 10 becomes a largest position of 90 for the scroll bar
// itself. GetScrollInfo still returns the classic values, with the track position at -1 when no
// drag is in progress. ScrollBarEx loads the program's own skin, which makes a horizontal bar 15
// pixels high.
TEST_F(SkinScrollBarTest, TheSkinSetsTheThicknessAndTheClassicInformation) {
  EXPECT_EQ(bar_->CellSize(), kCell);
  EXPECT_EQ(bar_->width(), kCell);
  EXPECT_EQ(bar_->height(), 100);
  Set(99, 10, 30);
  EXPECT_EQ(bar_->maximum(), 90);  // the largest position
  const ScrollInfo info = bar_->GetScrollInfo();
  EXPECT_EQ(info.maximum, 99);
  EXPECT_EQ(info.page, 10u);
  EXPECT_EQ(info.position, 30);
  EXPECT_EQ(info.trackPosition, -1);
  ScrollBarEx ex(Qt::Horizontal);
  ex.resize(200, 40);
  ASSERT_TRUE(ex.LoadSkin());
  EXPECT_EQ(ex.height(), 15);
}

struct TimeStep {
  const char* what;
  enum { kPress, kDelay, kRepeat, kPointerOut, kPointerBack, kRelease } action;
  std::vector<int> codes;  // every code sent so far
  int value;
  bool delayRunning;
  bool repeatRunning;
};

// The timers are fired by calling OnTimer directly, so each step is exact without waiting. The
// press steps once and starts the delay timer. The delay tick steps again and hands over to the
// repeat timer. While the pointer is off the arrow, at (7, 40) on the track, repeat ticks send
// nothing. At position 4, the next tick sends nothing and stops the repeat.
TEST_F(SkinScrollBarTest, AHeldArrowStepsAtOnceAfterTheDelayThenRepeatsUntilTheEnd) {
  Set(13, 10, 0);  // positions 0..4
  const std::vector<TimeStep> steps = {
      {"press the down arrow: one step at once", TimeStep::kPress, {1}, 1, true, false},
      {"500 ms later: the repeat takes over", TimeStep::kDelay, {1, 1}, 2, false, true},
      {"100 ms", TimeStep::kRepeat, {1, 1, 1}, 3, false, true},
      {"the pointer leaves the arrow: paused", TimeStep::kPointerOut, {1, 1, 1}, 3, false, true},
      {"100 ms while paused", TimeStep::kRepeat, {1, 1, 1}, 3, false, true},
      {"back on the arrow", TimeStep::kPointerBack, {1, 1, 1}, 3, false, true},
      {"100 ms: the last position", TimeStep::kRepeat, {1, 1, 1, 1}, 4, false, true},
      {"100 ms at the end: the repeat stops", TimeStep::kRepeat, {1, 1, 1, 1}, 4, false, false},
      {"release", TimeStep::kRelease, {1, 1, 1, 1}, 4, false, false},
  };
  const QPoint arrow = Centre(kLineDown);
  for (const TimeStep& step : steps) {
    switch (step.action) {
      case TimeStep::kPress: QTest::mousePress(bar_.get(), Qt::LeftButton, {}, arrow); break;
      case TimeStep::kDelay: bar_->OnTimer(CSkinScrollBar::kDelayTimerId); break;
      case TimeStep::kRepeat: bar_->OnTimer(CSkinScrollBar::kRepeatTimerId); break;
      case TimeStep::kPointerOut: QTest::mouseMove(bar_.get(), QPoint(7, 40)); break;
      case TimeStep::kPointerBack: QTest::mouseMove(bar_.get(), arrow); break;
      case TimeStep::kRelease: QTest::mouseRelease(bar_.get(), Qt::LeftButton, {}, arrow); break;
    }
    EXPECT_EQ(Codes(), step.codes) << step.what;
    EXPECT_EQ(bar_->value(), step.value) << step.what;
    EXPECT_EQ(bar_->IsTimerRunning(CSkinScrollBar::kDelayTimerId), step.delayRunning) << step.what;
    EXPECT_EQ(bar_->IsTimerRunning(CSkinScrollBar::kRepeatTimerId), step.repeatRunning) << step.what;
  }
  EXPECT_EQ(bar_->TimerInterval(CSkinScrollBar::kDelayTimerId), 500);
  EXPECT_EQ(bar_->TimerInterval(CSkinScrollBar::kRepeatTimerId), 100);
}

TEST_F(SkinScrollBarTest, TheTimersRunInRealTime) {
  // Here real timers drive the steps: up to 5 seconds are allowed for three notifications, all of
  // them line-up. The release stops the repeat timer.
  Set(1000, 10, 500);
  QTest::mousePress(bar_.get(), Qt::LeftButton, {}, Centre(kLineUp));
  EXPECT_TRUE(QTest::qWaitFor([&] { return sent_.size() >= 3; }, 5000));
  QTest::mouseRelease(bar_.get(), Qt::LeftButton, {}, Centre(kLineUp));
  EXPECT_EQ(Codes(), std::vector<int>(sent_.size(), kCodeLineUp));
  EXPECT_FALSE(bar_->IsTimerRunning(CSkinScrollBar::kRepeatTimerId));
}

TEST_F(SkinScrollBarTest, AHeldTrackPagesUntilTheThumbReachesThePointer) {
  // Range 0..999 with a page of 100 gives a 7-pixel thumb, and (7, 80) lies below it in page-down.
  // The loop fires at most 20 repeat ticks, ending sooner if the repeat timer stops. Each
  // page-down notification moves the position by exactly one page.
  Set(999, 100, 0);
  const QPoint pointer(7, 80);
  ASSERT_EQ(bar_->HitTest(pointer), kPageDown);
  QTest::mousePress(bar_.get(), Qt::LeftButton, {}, pointer);
  bar_->OnTimer(CSkinScrollBar::kDelayTimerId);
  for (int tick = 0; tick < 20 && bar_->IsTimerRunning(CSkinScrollBar::kRepeatTimerId); ++tick) {
    bar_->OnTimer(CSkinScrollBar::kRepeatTimerId);
  }
  EXPECT_FALSE(bar_->IsTimerRunning(CSkinScrollBar::kRepeatTimerId));
  EXPECT_TRUE(bar_->GetPartRect(kThumb).contains(pointer));
  EXPECT_EQ(Codes(), std::vector<int>(sent_.size(), kCodePageDown));
  EXPECT_EQ(bar_->value(), static_cast<int>(sent_.size()) * 100);
  QTest::mouseRelease(bar_.get(), Qt::LeftButton, {}, pointer);
}

// The single click moves the position from 50 to 49. The double click that follows sends nothing
// further.
TEST_F(SkinScrollBarTest, TheSecondPressOfADoubleClickDoesNothing) {
  Set(99, 10, 50);
  QTest::mouseClick(bar_.get(), Qt::LeftButton, {}, Centre(kLineUp));
  QTest::mouseDClick(bar_.get(), Qt::LeftButton, {}, Centre(kLineUp));
  EXPECT_EQ(Codes(), std::vector<int>{kCodeLineUp});
  EXPECT_EQ(bar_->value(), 49);
}

// Grabbing the thumb sends nothing. Moving 30 pixels tracks to 42, which also shows in the track
// position, and repeating the same move sends nothing new. A move far below clamps to 90. The
// release reports the final position once, sets the value, and clears the track position back to
// -1.
TEST_F(SkinScrollBarTest, DraggingTheThumbTracksChangesAndReportsTheEndOnce) {
  Set(99, 10, 0);
  const QPoint grab = Centre(kThumb);
  QTest::mousePress(bar_.get(), Qt::LeftButton, {}, grab);
  EXPECT_TRUE(sent_.empty());
  QTest::mouseMove(bar_.get(), grab + QPoint(0, 30));
  QTest::mouseMove(bar_.get(), grab + QPoint(0, 30));  // no change: nothing sent
  EXPECT_EQ(bar_->GetScrollInfo().trackPosition, 42);
  QTest::mouseMove(bar_.get(), grab + QPoint(0, 500));  // far below: the end
  QTest::mouseRelease(bar_.get(), Qt::LeftButton, {}, grab + QPoint(0, 500));
  const std::vector<std::pair<int, int>> expected = {
      {kCodeThumbTrack, 42}, {kCodeThumbTrack, 90}, {kCodeThumbPosition, 90}};
  EXPECT_EQ(sent_, expected);
  EXPECT_EQ(bar_->value(), 90);
  EXPECT_EQ(bar_->GetScrollInfo().trackPosition, -1);
}

TEST_F(SkinScrollBarTest, PaintsEachPartFromItsCellAndState) {
  // At position 45, vertical parts draw from columns 0 to 3 of row 0: up arrow, down arrow, thumb,
  // and the track shared by page-up and page-down. The hovered thumb draws from row 1 and the
  // pressed arrow from row 2.
  Set(99, 10, 45);
  const auto colourAt = [&](ScrollPart part) { return testsupport::Picture(*bar_).pixelColor(Centre(part)); };
  EXPECT_EQ(colourAt(kLineUp), CellColour(0, 0));
  EXPECT_EQ(colourAt(kLineDown), CellColour(1, 0));
  EXPECT_EQ(colourAt(kThumb), CellColour(2, 0));
  EXPECT_EQ(colourAt(kPageUp), CellColour(3, 0));
  EXPECT_EQ(colourAt(kPageDown), CellColour(3, 0));
  testsupport::SendMouseMove(*bar_, Centre(kThumb));
  EXPECT_EQ(bar_->HoverPart(), kThumb);
  EXPECT_EQ(colourAt(kThumb), CellColour(2, 1));  // hot
  QTest::mousePress(bar_.get(), Qt::LeftButton, {}, Centre(kLineUp));
  EXPECT_EQ(colourAt(kLineUp), CellColour(0, 2));  // pressed
  QTest::mouseRelease(bar_.get(), Qt::LeftButton, {}, Centre(kLineUp));
  testsupport::SendLeave(*bar_);
  EXPECT_EQ(bar_->HoverPart(), kNoPart);
  // Nothing to scroll: the track shows where the thumb would be.
  Set(9, 10, 0);
  // With range 0..9 and a page of 10 nothing scrolls, so the middle of the track, at y 50, shows
  // track column 3.
  EXPECT_EQ(testsupport::Picture(*bar_).pixelColor(7, 50), CellColour(3, 0));
  // A horizontal bar draws from the horizontal cells.
  CSkinScrollBar horizontal(Qt::Horizontal);
  horizontal.resize(100, 40);
  horizontal.SetSkinPixmap(PlainSkin());
  horizontal.SetScrollInfo({0, 99, 10, 0});
  const QImage picture = testsupport::Picture(horizontal);
  EXPECT_EQ(picture.pixelColor(7, 7), CellColour(4, 0));
  EXPECT_EQ(picture.pixelColor(92, 7), CellColour(5, 0));
  EXPECT_EQ(picture.pixelColor(18, 7), CellColour(6, 0));
}

TEST(SkinScrollBar, PaintsTheProgramsSkinSharpAtRatioTwo) {
  CSkinScrollBar bar(Qt::Vertical);
  bar.resize(15, 100);
  ASSERT_TRUE(bar.SetSkinBitmap(artwork::kScrollBarSkin));
  bar.SetScrollInfo({0, 99, 10, 0});
  // The bar renders into a 30 x 200 image at device pixel ratio 2, so each logical pixel is 2 x 2
  // device pixels.
  QImage picture(30, 200, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(2);
  picture.fill(Qt::transparent);
  bar.render(&picture);
  // The up arrow's 30 x 30 device pixels are the cell painted for ratio 2,
  // not the 15-pixel cell enlarged.
  const QImage sharp = artwork::LoadBitmap(artwork::kScrollBarSkin, 2).copy(0, 0, 30, 30);
  // Both sides are converted to RGB32 so that only colours are compared, not alpha or pixel
  // format.
  EXPECT_EQ(picture.copy(0, 0, 30, 30).convertToFormat(QImage::Format_RGB32), sharp.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
