// The boxes of a word's characters: whatever their tops and heights, and
// however they were written, copied or cut, they read back bit for bit; the
// boxes of a word of seven characters on one row take one 64-byte block.
#include "model/char_box_list.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "model/recycled_blocks.h"

namespace {

std::vector<CharBox> Read(const CharBoxList& list) {
  std::vector<CharBox> boxes;
  for (std::size_t i = 0; i < list.size(); ++i) boxes.push_back(list[i]);
  return boxes;
}

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

void ExpectBoxes(const CharBoxList& list, const std::vector<CharBox>& expected) {
  const std::vector<CharBox> read = Read(list);
  ASSERT_EQ(read.size(), expected.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_TRUE(SameBits(read[i].x, expected[i].x) && SameBits(read[i].y, expected[i].y) &&
                SameBits(read[i].width, expected[i].width) && SameBits(read[i].height, expected[i].height))
        << "box " << i;
  }
}

// Boxes side by side on the row of the top and height of `row`, but for
// the box at `other` (when there is one), on that of `otherRow`.
std::vector<CharBox> Boxes(std::size_t count, CharBox row, std::size_t other = SIZE_MAX,
                           CharBox otherRow = {}) {
  std::vector<CharBox> boxes;
  for (std::size_t i = 0; i < count; ++i) {
    const CharBox& on = i == other ? otherRow : row;
    boxes.push_back(CharBox{5.0f * static_cast<float>(i), on.y, 4.5f, on.height});
  }
  return boxes;
}

constexpr CharBox kRow{0, 10, 0, 12};

TEST(CharBoxList, BoxesReadBackAsWrittenWhateverTheirRows) {
  const struct {
    const char* name;
    std::vector<CharBox> boxes;
  } cases[] = {
      {"one row", Boxes(7, kRow)},
      {"one box", Boxes(1, kRow)},
      {"the first box higher", Boxes(5, kRow, 0, {0, 8, 0, 12})},
      {"a middle box taller", Boxes(9, kRow, 4, {0, 10, 0, 14})},
      {"the last box lower", Boxes(6, kRow, 5, {0, 11, 0, 12})},
      {"a top of -0 among tops of 0", Boxes(4, {0, 0, 0, 12}, 2, {0, -0.0f, 0, 12})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CharBox> boxes = c.boxes;
    CharBoxList set;
    set.assign(boxes.data(), boxes.size());
    ExpectBoxes(set, boxes);
    CharBoxList appended;
    for (const CharBox& box : boxes) appended.push_back(box);
    ExpectBoxes(appended, boxes);

    const CharBoxList copy(appended);
    ExpectBoxes(copy, boxes);
    CharBoxList assigned;
    assigned.push_back(CharBox{1, 2, 3, 4});
    assigned = set;
    ExpectBoxes(assigned, boxes);
    // Cut to all but the last, then a box of another row added.
    assigned.pop_back();
    boxes.pop_back();
    const CharBox apart{100, 50, 6, 7};
    assigned.push_back(apart);
    boxes.push_back(apart);
    ExpectBoxes(assigned, boxes);
    assigned.clear();
    EXPECT_TRUE(assigned.empty());
    assigned.push_back(apart);
    ExpectBoxes(assigned, {apart});
  }
}

// A list takes no block until it holds a box, and seven boxes of one row
// (8 bytes for their top and height, 8 a box) fit the 64-byte class; seven
// boxes of two rows take whole boxes, 112 bytes in the 128-byte class.
TEST(CharBoxList, SevenBoxesOfOneRowFillOneSmallBlock) {
  CharBoxList none;
  none.assign(nullptr, 0);
  EXPECT_FALSE(none.HoldsBlock());
  const struct {
    const char* name;
    std::vector<CharBox> boxes;
    std::size_t given64;
    std::size_t given128;
  } cases[] = {{"one row", Boxes(7, kRow), 1, 0},
               {"two rows", Boxes(7, kRow, 3, {0, 20, 0, 12}), 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t kept64 = 0;
    std::size_t kept128 = 0;
    {
      CharBoxList list;
      list.assign(c.boxes.data(), c.boxes.size());
      EXPECT_TRUE(list.HoldsBlock());
      kept64 = RecycledBlocks<64>::KeptCount();
      kept128 = RecycledBlocks<128>::KeptCount();
      ASSERT_LT(kept64, RecycledBlocks<64>::kMaxKept);
      ASSERT_LT(kept128, RecycledBlocks<128>::kMaxKept);
    }
    EXPECT_EQ(RecycledBlocks<64>::KeptCount(), kept64 + c.given64);
    EXPECT_EQ(RecycledBlocks<128>::KeptCount(), kept128 + c.given128);
  }
}

}  // namespace
