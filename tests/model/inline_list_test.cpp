// The list that keeps its first values inline: values stay in order whether
// they live in the object or on the heap, and copies and moves leave both
// sides whole.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/inline_list.h"
#include "model/recycled_blocks.h"

namespace {

using List = InlineList<int, 3>;

List Filled(int count) {
  List list;
  for (int i = 0; i < count; ++i) list.push_back(10 * i);
  return list;
}

std::vector<int> Values(const List& list) { return std::vector<int>(list.begin(), list.end()); }

std::vector<int> Expected(int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(10 * i);
  return values;
}

TEST(InlineList, KeepsValuesInOrderInlineAndPastTheInlineRoom) {
  for (int count : {0, 1, 3, 4, 7, 25}) {
    const List list = Filled(count);
    EXPECT_EQ(Values(list), Expected(count)) << count;
    EXPECT_EQ(list.size(), static_cast<std::size_t>(count)) << count;
    EXPECT_EQ(list.empty(), count == 0) << count;
    EXPECT_EQ(list.IsInline(), count <= 3) << count;
    if (count > 0) {
      EXPECT_EQ(list.front(), 0) << count;
      EXPECT_EQ(list.back(), 10 * (count - 1)) << count;
      EXPECT_EQ(list[count / 2], 10 * (count / 2)) << count;
    }
  }
}

// A list filled in place: made as long as the most values it may take,
// written through its start, then cut to those written. The values kept
// before it grew stay.
TEST(InlineList, FilledInPlaceAndCutToTheValuesWritten) {
  const struct {
    int kept;
    int room;
    int written;
  } cases[] = {{0, 3, 2}, {0, 3, 3}, {0, 9, 4}, {0, 9, 9}, {2, 3, 3}, {2, 12, 11}, {5, 5, 0}};
  for (const auto& c : cases) {
    List list = Filled(c.kept);
    list.ResizeForOverwrite(c.room);
    EXPECT_EQ(list.size(), static_cast<std::size_t>(c.room)) << c.room;
    for (int i = c.kept; i < c.written; ++i) list.begin()[i] = 10 * i;
    list.ResizeForOverwrite(c.written);
    EXPECT_EQ(Values(list), Expected(c.written)) << c.kept << " " << c.room << " " << c.written;
    EXPECT_EQ(list.IsInline(), c.room <= 3 && c.kept <= 3) << c.room;
  }
}

// Values past the inline room take a block of the model's small blocks,
// which goes back to its size class when the list lets go of it and is the
// next one a list of that size takes.
TEST(InlineList, ValuesPastTheInlineRoomReuseTheSmallBlocks) {
  using Class32 = RecycledBlocks<32>;
  using Class256 = RecycledBlocks<256>;
  const void* block = nullptr;
  std::size_t kept32 = 0;
  std::size_t kept256 = 0;
  {
    List list = Filled(4);  // grown to room for six ints: 24 bytes, the 32-byte class
    ASSERT_FALSE(list.IsInline());
    block = list.begin();
    kept32 = Class32::KeptCount();
    list.reserve(40);  // 160 bytes, of the 256-byte class: the first block goes back
    EXPECT_EQ(Class32::KeptCount(), kept32 + 1);
    EXPECT_EQ(Values(list), Expected(4));
    kept256 = Class256::KeptCount();
  }
  EXPECT_EQ(Class256::KeptCount(), kept256 + 1);
  EXPECT_EQ(Class32::KeptCount(), kept32 + 1);
  const List again = Filled(4);
  EXPECT_EQ(static_cast<const void*>(again.begin()), block);
  EXPECT_EQ(Class32::KeptCount(), kept32);
  EXPECT_EQ(Values(again), Expected(4));
}

TEST(InlineList, CopiesAreIndependent) {
  for (int count : {2, 3, 9}) {
    List source = Filled(count);
    List copy(source);
    List assigned = Filled(5);
    assigned = source;
    source[0] = -1;
    source.push_back(99);
    EXPECT_EQ(Values(copy), Expected(count)) << count;
    EXPECT_EQ(Values(assigned), Expected(count)) << count;
    EXPECT_EQ(source.front(), -1) << count;
    EXPECT_EQ(source.size(), static_cast<std::size_t>(count) + 1) << count;
  }
}

TEST(InlineList, MovesTakeTheValuesAndLeaveTheSourceEmptyAndUsable) {
  for (int count : {2, 3, 9}) {
    List source = Filled(count);
    const int* heapValues = source.IsInline() ? nullptr : source.begin();
    List moved(std::move(source));
    EXPECT_EQ(Values(moved), Expected(count)) << count;
    // A list on the heap hands its block over rather than copying it.
    if (heapValues != nullptr) {
      EXPECT_EQ(moved.begin(), heapValues) << count;
    }
    EXPECT_TRUE(source.empty()) << count;
    EXPECT_TRUE(source.IsInline()) << count;
    source.push_back(7);
    EXPECT_EQ(Values(source), std::vector<int>{7}) << count;

    List target = Filled(6);
    target = std::move(moved);
    EXPECT_EQ(Values(target), Expected(count)) << count;
    EXPECT_TRUE(moved.empty()) << count;
  }
}

TEST(InlineList, ClearPopAndReserveKeepWhatIsLeft) {
  List list = Filled(5);
  list.pop_back();
  EXPECT_EQ(Values(list), Expected(4));
  list.reserve(40);
  EXPECT_GE(list.capacity(), 40u);
  EXPECT_EQ(Values(list), Expected(4));
  list.clear();
  EXPECT_TRUE(list.empty());
  for (int i = 0; i < 6; ++i) list.push_back(10 * i);
  EXPECT_EQ(Values(list), Expected(6));

  List small;
  small.reserve(2);  // within the inline room: nothing moves
  EXPECT_TRUE(small.IsInline());
}

}  // namespace
