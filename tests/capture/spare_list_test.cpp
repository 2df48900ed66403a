// The storage a page's list leaves to the next page of its thread: the
// next list takes it over empty, only a larger storage within the bound
// replaces the one kept, and a page recorded whole leaves its node storage
// to the next one.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "capture/devices/recording_device.h"
#include "capture/devices/spare_list.h"
#include "capture_fixture.h"

namespace {

// Each case keeps its own spare: a value type of its own.
template <int Case>
struct Value {
  int number = 0;
};

// Gives back a list of `room` values (filled) and returns the room the
// next list taken over has, and whether it is empty.
template <int Case>
size_t RoomTakenOver(std::size_t room, bool& empty) {
  using Spare = capture::SpareList<Value<Case>, 100>;
  {
    std::vector<Value<Case>> list(room);
    Spare::GiveBack(list);
    EXPECT_TRUE(list.empty());
  }
  std::vector<Value<Case>> next;
  Spare::TakeInto(next);
  empty = next.empty();
  const size_t taken = next.capacity();
  Spare::GiveBack(next);
  return taken;
}

TEST(SpareList, TheNextListTakesOverTheStorageWithinItsBound) {
  bool empty = false;
  EXPECT_EQ(RoomTakenOver<1>(40, empty), 40u);
  EXPECT_TRUE(empty);
  EXPECT_EQ(RoomTakenOver<2>(100, empty), 100u);  // at the bound
  EXPECT_TRUE(empty);
  EXPECT_EQ(RoomTakenOver<3>(101, empty), 0u);  // beyond it: not kept
  EXPECT_TRUE(empty);
}

TEST(SpareList, OnlyALargerStorageReplacesTheOneKept) {
  using Spare = capture::SpareList<Value<4>, 100>;
  std::vector<Value<4>> large(60);
  std::vector<Value<4>> small(10);
  Spare::GiveBack(large);
  Spare::GiveBack(small);  // kept is larger: small keeps its own storage
  EXPECT_EQ(small.capacity(), 10u);
  std::vector<Value<4>> next;
  Spare::TakeInto(next);
  EXPECT_EQ(next.capacity(), 60u);
  // A list that already holds values keeps them; the spare is left alone.
  std::vector<Value<4>> holding(3);
  Spare::GiveBack(next);
  Spare::TakeInto(holding);
  EXPECT_EQ(holding.size(), 3u);
  std::vector<Value<4>> after;
  Spare::TakeInto(after);
  EXPECT_EQ(after.capacity(), 60u);
}

TEST(SpareList, ARecordedPageLeavesItsNodeStorageToTheNext) {
  // Pages recorded whole (the outputs that cut images out keep every
  // node): a page of few nodes after one of many records into the storage
  // the first one left, rather than into a list grown for its own nodes.
  size_t recorded = 0;
  {
    capture_test::CapturedFixture large("ocr_figure_columns.pdf");
    ASSERT_TRUE(large.ok) << large.error;
    recorded = large.result->recording.nodes().size();
  }
  capture_test::CapturedFixture small("type3_tall_font_box.pdf");
  ASSERT_TRUE(small.ok) << small.error;
  const std::vector<capture::RecordedNode>& nodes = small.result->recording.nodes();
  ASSERT_GT(nodes.size(), 0u);
  ASSERT_GT(recorded, 4 * nodes.size());
  EXPECT_GE(nodes.capacity(), recorded);
}

}  // namespace
