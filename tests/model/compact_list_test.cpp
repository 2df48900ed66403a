// The 16-byte contiguous list of the page model: every edit leaves the
// values a std::vector would hold after the same edit, move-only values are
// moved and never copied, every value made is destroyed once, and a throwing
// constructor leaves the list as it was.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "model/compact_list.h"

namespace {

// Any value a list of unique_ptr holds in place has to fit within these 16 bytes, which is what
// HeldInPlace below tests by address.
static_assert(sizeof(CompactList<std::unique_ptr<int>>) == 16);
// Pointer-sized values that move as their bytes are held in place when
// alone; others always take a block.
static_assert(CompactList<std::unique_ptr<int>>::kRoomInPlace == 1);
static_assert(CompactList<const int*>::kRoomInPlace == 1);
static_assert(CompactList<std::intptr_t>::kRoomInPlace == 1);
// Neither an int nor an array of four floats gets room in place, so lists of them keep every value
// in a block.
static_assert(CompactList<int>::kRoomInPlace == 0);
static_assert(CompactList<std::array<float, 4>>::kRoomInPlace == 0);

// A value that counts how many of its kind are alive and throws when made
// from the value kThrows.
struct Counted {
  // A Counted made from -1 throws before alive is raised and before its destructor can ever run,
  // so a failed construction changes neither alive nor destroyed.
  static constexpr int kThrows = -1;
  // Raised by each constructor that completes and lowered by each destructor, so it is back at 0
  // once every list and vector of Counted is gone.
  static inline int alive = 0;
  // Values in the order their objects were destroyed; tests clear it just before the part they
  // check, since growth and temporaries also destroy objects.
  static inline std::vector<int> destroyed;

  // A default Counted holds 0, the same value std::vector<int>::resize appends, so resized lists
  // and vectors compare equal.
  Counted() : Counted(0) {}
  explicit Counted(int value) : value(value) {
    if (value == kThrows) throw std::runtime_error("made from kThrows");
    ++alive;
  }
  // Copies go through the value constructor, so they are counted like new values and a copy of a
  // value would throw just as making it does.
  Counted(const Counted& other) : Counted(other.value) {}
  // Being noexcept lets std::vector<Counted> move its values when it grows.
  Counted(Counted&& other) noexcept : value(other.value) { ++alive; }
  // Assignment only copies the value: no object is made or destroyed, so alive and destroyed stay
  // as they are.
  Counted& operator=(const Counted&) = default;
  Counted& operator=(Counted&&) noexcept = default;
  ~Counted() {
    --alive;
    destroyed.push_back(value);
  }
  int value;
};

using CountedList = CompactList<Counted>;

// Holds 0, 10, 20, ... like FilledVector(count), so a list and its expected vector start equal.
CountedList FilledList(int count) {
  CountedList list;
  for (int i = 0; i < count; ++i) list.emplace_back(10 * i);
  return list;
}

std::vector<int> CountedValues(const CountedList& list) {
  std::vector<int> values;
  for (const Counted& c : list) values.push_back(c.value);
  return values;
}

std::vector<int> FilledVector(int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(10 * i);
  return values;
}

enum class Edit { kInsertOne, kInsertRange, kEraseOne, kEraseRange, kResize, kAssign };

struct EditCase {
  Edit edit;
  int size;  // values before the edit
  int at;  // where it starts
  int count;  // values inserted, erased or assigned; new size for kResize
};

TEST(CompactList, EditsLeaveWhatAVectorHoldsAfterTheSameEdit) {
  // The cases edit at the front, middle and end, with empty ranges, a whole-list erase and growth
  // past the existing values; for example {kInsertRange, 4, 2, 9} puts nine values between 10 and
  // 20 of 0, 10, 20, 30.
  const EditCase cases[] = {
      {Edit::kInsertOne, 0, 0, 1},   {Edit::kInsertOne, 4, 0, 1},    {Edit::kInsertOne, 4, 2, 1},
      {Edit::kInsertOne, 4, 4, 1},   {Edit::kInsertOne, 3, 1, 1},    {Edit::kInsertRange, 0, 0, 5},
      {Edit::kInsertRange, 4, 0, 3}, {Edit::kInsertRange, 4, 2, 9},  {Edit::kInsertRange, 4, 4, 2},
      {Edit::kInsertRange, 3, 1, 0}, {Edit::kEraseOne, 1, 0, 1},     {Edit::kEraseOne, 5, 0, 1},
      {Edit::kEraseOne, 5, 2, 1},    {Edit::kEraseOne, 5, 4, 1},     {Edit::kEraseRange, 6, 0, 2},
      {Edit::kEraseRange, 6, 2, 3},  {Edit::kEraseRange, 6, 3, 3},   {Edit::kEraseRange, 6, 6, 0},
      {Edit::kEraseRange, 6, 0, 6},  {Edit::kResize, 3, 0, 7},       {Edit::kResize, 7, 0, 2},
      {Edit::kResize, 0, 0, 0},      {Edit::kAssign, 0, 0, 3},       {Edit::kAssign, 4, 0, 2},
      {Edit::kAssign, 2, 0, 9},      {Edit::kAssign, 3, 0, 0},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.edit) << " size " << c.size << " at "
                                    << c.at << " count " << c.count);
    {
      CountedList list = FilledList(c.size);
      std::vector<int> expected = FilledVector(c.size);
      // The values inserted or assigned, made for every case; added is moved from, and its
      // moved-from objects stay alive and counted until the scope ends.
      std::vector<Counted> added;
      std::vector<int> addedValues;
      for (int i = 0; i < c.count; ++i) {
        added.emplace_back(1000 + i);
        addedValues.push_back(1000 + i);
      }
      // Read only after inserts and erases; resize and assign return nothing to compare.
      CountedList::iterator result{};
      std::vector<int>::iterator expectedResult;
      switch (c.edit) {
        case Edit::kInsertOne:
          result = list.insert(list.begin() + c.at, Counted(1000));
          expectedResult = expected.insert(expected.begin() + c.at, 1000);
          break;
        case Edit::kInsertRange:
          // Move iterators make the list take the values by move, leaving added with as many
          // objects as before.
          result = list.insert(list.begin() + c.at, std::make_move_iterator(added.begin()),
                               std::make_move_iterator(added.end()));
          expectedResult = expected.insert(expected.begin() + c.at, addedValues.begin(), addedValues.end());
          break;
        case Edit::kEraseOne:
          result = list.erase(list.begin() + c.at);
          expectedResult = expected.erase(expected.begin() + c.at);
          break;
        case Edit::kEraseRange:
          result = list.erase(list.begin() + c.at, list.begin() + c.at + c.count);
          expectedResult = expected.erase(expected.begin() + c.at, expected.begin() + c.at + c.count);
          break;
        case Edit::kResize:
          list.resize(c.count);
          expected.resize(c.count);
          break;
        case Edit::kAssign:
          list.assign(std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
          expected.assign(addedValues.begin(), addedValues.end());
          break;
      }
      EXPECT_EQ(CountedValues(list), expected);
      // Both returned iterators must sit at the same index: the first inserted value, or the value
      // after those erased (index 2 after erasing three from index 2).
      if (c.edit != Edit::kResize && c.edit != Edit::kAssign) EXPECT_EQ(result - list.begin(), expectedResult - expected.begin());
      EXPECT_GE(list.capacity(), list.size());
      // Every Counted ever made is either in the list, in added or destroyed; for {kInsertRange,
      // 4, 2, 9} that is 13 in the list and 9 in added, 22 alive.
      EXPECT_EQ(Counted::alive, static_cast<int>(list.size() + added.size()));
    }
    // With the list and added gone, any value the list made and never destroyed would leave alive
    // above 0.
    EXPECT_EQ(Counted::alive, 0);
  }
}

// Whether the list's values lie in the list object itself.
template <typename T>
bool HeldInPlace(const CompactList<T>& list) {
  // A value lies in place exactly when its address falls within the bytes of the list object; a
  // block lies elsewhere.
  const auto* values = reinterpret_cast<const char*>(list.data());
  const auto* object = reinterpret_cast<const char*>(&list);
  return values >= object && values < object + sizeof(list);
}

struct InPlaceCase {
  std::vector<std::intptr_t> before;
  Edit edit;
  int at;
  std::vector<std::intptr_t> values;  // inserted or assigned; for kResize its size is the new size
  bool heldInPlace;  // after the edit
};

TEST(CompactList, ListsOfOnePointerSizedValueHoldItInPlace) {
  // One value alone stays in place, and an empty insert leaves it there; a second value, or a
  // resize to three, takes a block, which shrinking back to one value does not give up.
  const InPlaceCase cases[] = {
      {{}, Edit::kInsertOne, 0, {7}, true},
      {{1}, Edit::kInsertOne, 0, {7}, false},
      {{1}, Edit::kInsertOne, 1, {7}, false},
      {{}, Edit::kInsertRange, 0, {7, 8}, false},
      {{}, Edit::kInsertRange, 0, {7}, true},
      {{1}, Edit::kInsertRange, 0, {}, true},
      {{1}, Edit::kEraseOne, 0, {}, true},
      {{1, 2}, Edit::kEraseOne, 0, {}, false},  // the block, once taken, is kept
      {{1}, Edit::kResize, 0, {0, 0, 0}, false},
      {{}, Edit::kResize, 0, {0}, true},
      {{1, 2, 3}, Edit::kResize, 0, {0}, false},
      {{1}, Edit::kAssign, 0, {5}, true},
      {{1}, Edit::kAssign, 0, {5, 6}, false},
  };
  for (const InPlaceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.edit) << " size " << c.before.size()
                                    << " at " << c.at << " values " << c.values.size());
    CompactList<std::intptr_t> list;
    for (std::intptr_t value : c.before) list.push_back(value);
    std::vector<std::intptr_t> expected = c.before;
    switch (c.edit) {
      case Edit::kInsertOne:
        // Insert returns an iterator to the value it placed, checked here before the list is
        // compared as a whole.
        EXPECT_EQ(*list.insert(list.begin() + c.at, c.values[0]), c.values[0]);
        expected.insert(expected.begin() + c.at, c.values[0]);
        break;
      case Edit::kInsertRange:
        list.insert(list.begin() + c.at, c.values.begin(), c.values.end());
        expected.insert(expected.begin() + c.at, c.values.begin(), c.values.end());
        break;
      case Edit::kEraseOne:
      case Edit::kEraseRange:
        // Both erase kinds remove the single value at `at`; none of these cases uses kEraseRange.
        list.erase(list.begin() + c.at);
        expected.erase(expected.begin() + c.at);
        break;
      case Edit::kResize:
        list.resize(c.values.size());
        expected.resize(c.values.size());
        break;
      case Edit::kAssign:
        list.assign(c.values.begin(), c.values.end());
        expected.assign(c.values.begin(), c.values.end());
        break;
    }
    EXPECT_EQ(std::vector<std::intptr_t>(list.begin(), list.end()), expected);
    EXPECT_EQ(HeldInPlace(list), c.heldInPlace);
    EXPECT_GE(list.capacity(), list.size());
  }
}

TEST(CompactList, AnOwnedObjectHeldInPlaceMovesWithItsListAndIsDeletedOnce) {
  Counted::destroyed.clear();
  {
    CompactList<std::unique_ptr<Counted>> one;
    one.push_back(std::make_unique<Counted>(1));
    const Counted* const object = one.front().get();
    ASSERT_TRUE(HeldInPlace(one));

    // Moving a list that holds its value in place moves the unique_ptr itself, so the owned object
    // keeps its address and the source is left empty.
    CompactList<std::unique_ptr<Counted>> moved(std::move(one));
    EXPECT_TRUE(one.empty());
    EXPECT_TRUE(HeldInPlace(moved));
    EXPECT_EQ(moved.front().get(), object);

    CompactList<std::unique_ptr<Counted>> two;
    two.push_back(std::make_unique<Counted>(2));
    two.push_back(std::make_unique<Counted>(3));
    const auto* const block = two.data();
    // Swap gives the two-value block to moved and the in-place pointer to two, each without
    // copying.
    swap(moved, two);
    EXPECT_EQ(moved.data(), block);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_TRUE(HeldInPlace(two));
    EXPECT_EQ(two.front().get(), object);

    two = std::move(moved);  // deletes the object held in place
    EXPECT_EQ(Counted::destroyed, std::vector<int>{1});
    EXPECT_EQ(two.data(), block);
    // Only the objects holding 2 and 3 remain, now in two's block.
    EXPECT_EQ(Counted::alive, 2);

    CompactList<std::unique_ptr<Counted>> last;
    last.push_back(std::make_unique<Counted>(4));
    // Clearing destroys 2 and 3, leaving 4 in last until the scope ends.
    two.clear();
    EXPECT_EQ(Counted::alive, 1);
  }
  // 1 on assignment, 2 and 3 on clear in list order, 4 when last is destroyed.
  EXPECT_EQ(Counted::destroyed, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Counted::alive, 0);

  const int values[] = {5, 6};
  CompactList<const int*> pointer = {&values[0]};
  // Copying a one-pointer list copies the pointer in place; the push_back then moves the copy into
  // a block and leaves pointer with its one value.
  CompactList<const int*> copy = pointer;
  EXPECT_TRUE(HeldInPlace(copy));
  EXPECT_EQ(copy.front(), &values[0]);
  copy.push_back(&values[1]);
  EXPECT_EQ(pointer.size(), 1u);
  EXPECT_EQ(copy.back(), &values[1]);
}

TEST(CompactList, MovesOwnedObjectsWithoutCopyingThem) {
  std::vector<std::unique_ptr<int>> source;
  std::vector<const int*> objects;
  for (int i = 0; i < 5; ++i) {
    source.push_back(std::make_unique<int>(i));
    objects.push_back(source.back().get());
  }
  CompactList<std::unique_ptr<int>> list;
  // The list goes -1, then 2 3 4 -1, then 2 0 1 3 4 -1, and erasing the last leaves 2 0 1 3 4.
  list.push_back(std::make_unique<int>(-1));
  list.insert(list.begin(), std::make_move_iterator(source.begin() + 2),
              std::make_move_iterator(source.end()));
  list.insert(list.begin() + 1, std::make_move_iterator(source.begin()),
              std::make_move_iterator(source.begin() + 2));
  list.erase(list.end() - 1);
  // Values 2, 0, 1, 3, 4: the very objects of the source, which is left empty-handed.
  const std::vector<std::size_t> order = {2, 0, 1, 3, 4};
  ASSERT_EQ(list.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(list[i].get(), objects[order[i]]) << i;
  // A moved-from unique_ptr is null, so every source entry was moved out rather than copied.
  for (const auto& taken : source) EXPECT_EQ(taken, nullptr);

  CompactList<std::unique_ptr<int>> moved(std::move(list));
  EXPECT_TRUE(list.empty());
  // The block went with the values: what room is left is the one in place.
  EXPECT_EQ(list.capacity(), CompactList<std::unique_ptr<int>>::kRoomInPlace);
  EXPECT_EQ(moved.front().get(), objects[2]);
  CompactList<std::unique_ptr<int>> assigned;
  // A unique_ptr built from the raw pointer; the move assignment below deletes it.
  assigned.emplace_back(new int(7));
  assigned = std::move(moved);
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(assigned.back().get(), objects[4]);
}

TEST(CompactList, DestroysValuesFrontToBackOnceEach) {
  Counted::destroyed.clear();
  {
    CountedList list = FilledList(4);
    // Construction and growth destroy moved-from objects too, so only what clear destroys is
    // recorded.
    Counted::destroyed.clear();
    list.clear();
    // Clear destroys 0, 10, 20, 30 in list order.
    EXPECT_EQ(Counted::destroyed, FilledVector(4));
    EXPECT_TRUE(list.empty());
    list.emplace_back(5);
    Counted::destroyed.clear();
  }
  EXPECT_EQ(Counted::destroyed, std::vector<int>{5});
  EXPECT_EQ(Counted::alive, 0);
}

TEST(CompactList, GrowsKeepingValuesAndStaysPutWithinItsRoom) {
  CountedList list;
  // Reserve gives exactly the room asked for, as the capacity of 20 below checks.
  list.reserve(20);
  const Counted* const block = list.data();
  for (int i = 0; i < 20; ++i) list.emplace_back(10 * i);
  EXPECT_EQ(list.data(), block);
  EXPECT_EQ(list.capacity(), 20u);
  list.emplace_back(200);  // past the room: a new block holding them all
  // The 21st value at least doubles the room, 20 to 40 or more.
  EXPECT_GE(list.capacity(), 40u);
  EXPECT_EQ(CountedValues(list), FilledVector(21));
  // A value of the list itself may be added, whether the list has to grow
  // (first) or not.
  CountedList full;
  full.reserve(3);
  for (int i = 0; i < 3; ++i) full.emplace_back(10 * i);
  // The list is full, so full[1] refers into the block that growth replaces; the 10 appended shows
  // it was read before the old values were released.
  full.push_back(full[1]);
  // Inserting at the front shifts values, so full[2] (20) must be read before the shift moves it;
  // the list becomes 20 0 10 20 10.
  full.insert(full.begin(), full[2]);
  EXPECT_EQ(CountedValues(full), (std::vector<int>{20, 0, 10, 20, 10}));
}

TEST(CompactList, AThrowingConstructorLeavesTheListAsItWas) {
  for (bool grows : {false, true}) {
    SCOPED_TRACE(grows);
    {
      CountedList list;
      // With room 3 and three values the next value forces growth; with room 10 it does not.
      list.reserve(grows ? 3 : 10);
      for (int i = 0; i < 3; ++i) list.emplace_back(10 * i);
      const std::size_t room = list.capacity();
      const Counted* const block = list.data();
      const std::vector<int> fine = {1, 2};
      const std::vector<int> throwing = {1, Counted::kThrows, 2};
      EXPECT_THROW(list.emplace_back(Counted::kThrows), std::runtime_error);
      // Even when growth was needed, a throwing constructor leaves the old block and room in
      // place.
      EXPECT_EQ(list.capacity(), room);
      EXPECT_EQ(list.data(), block);
      // The 1 is made before the -1 throws; it must be destroyed and the shifted values restored,
      // leaving 0, 10, 20 and three alive.
      EXPECT_THROW(list.insert(list.begin() + 1, throwing.begin(), throwing.end()), std::runtime_error);
      EXPECT_EQ(CountedValues(list), FilledVector(3));
      EXPECT_EQ(Counted::alive, 3);
      // The ints are turned into Counted by its explicit constructor as they are inserted.
      list.insert(list.begin() + 1, fine.begin(), fine.end());
      EXPECT_EQ(CountedValues(list), (std::vector<int>{0, 1, 2, 10, 20}));
    }
    EXPECT_EQ(Counted::alive, 0);
  }
}

TEST(CompactList, SwapsCopiesComparesAndChecksIndexes) {
  CompactList<int> a = {1, 2, 3};
  // Built from reverse iterators, so b holds 3 2 1.
  CompactList<int> b(a.rbegin(), a.rend());
  EXPECT_EQ(std::vector<int>(b.begin(), b.end()), (std::vector<int>{3, 2, 1}));
  const int* const aBlock = a.data();
  swap(a, b);
  EXPECT_EQ(b.data(), aBlock);
  EXPECT_EQ(a.front(), 3);
  CompactList<int> copy = a;
  EXPECT_EQ(copy, a);
  // A copy takes its own block rather than sharing a's.
  EXPECT_NE(copy.data(), a.data());
  copy[0] = 9;
  EXPECT_FALSE(copy == a);
  EXPECT_EQ(a.at(2), 1);
  EXPECT_THROW(a.at(3), std::out_of_range);
  // a holds 3 2 1; removing the values other than 2 removes two, and erase_if returns that count.
  EXPECT_EQ(erase_if(a, [](int value) { return value != 2; }), 2u);
  EXPECT_EQ(std::vector<int>(a.begin(), a.end()), std::vector<int>{2});
}

}  // namespace
