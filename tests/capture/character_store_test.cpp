// The character and span stores of a captured text page: every run they
// hand out, kept whole or written value by value, stays valid and unchanged
// while the store grows and when it moves.
#include <gtest/gtest.h>

#include <span>
#include <utility>
#include <vector>

#include "capture/devices/captured_text.h"

namespace {

using capture::CapturedChar;
using capture::CapturedSpan;
using capture::CharacterStore;
using capture::SpanStore;

std::vector<CapturedChar> Letters(int first, size_t count) {
  std::vector<CapturedChar> letters;
  for (size_t i = 0; i < count; ++i) {
    const float x = static_cast<float>(first + static_cast<int>(i));
    letters.push_back({{x, 0, x + 1, 1}, first + static_cast<int>(i), static_cast<int>(i)});
  }
  return letters;
}

void ExpectRun(std::span<const CapturedChar> run, int first, size_t count) {
  ASSERT_EQ(run.size(), count);
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(run[i].unicode, first + static_cast<int>(i));
    EXPECT_EQ(run[i].glyphItemIndex, static_cast<int>(i));
    EXPECT_EQ(run[i].box.x0, static_cast<float>(first + static_cast<int>(i)));
  }
}

// Stores `rounds` runs whose lengths take `counts` in turn, each with
// `storeRun(store, letters, round)`, moves the store and checks every run it
// handed out; gives those runs.
template <typename StoreRun>
std::vector<std::span<const CapturedChar>> ExpectRunsStay(std::span<const size_t> counts,
                                                          int rounds, StoreRun storeRun) {
  struct Kept {
    std::span<const CapturedChar> run;
    int first;
    size_t count;
  };
  CharacterStore store;
  std::vector<Kept> kept;
  int next = 0;
  for (int round = 0; round < rounds; ++round) {
    const size_t count = counts[static_cast<size_t>(round) % counts.size()];
    kept.push_back({storeRun(store, Letters(next, count), round), next, count});
    next += static_cast<int>(count);
  }
  const CharacterStore moved = std::move(store);
  std::vector<std::span<const CapturedChar>> runs;
  for (const Kept& k : kept) {
    ExpectRun(k.run, k.first, k.count);
    runs.push_back(k.run);
  }
  return runs;
}

TEST(CharacterStore, RunsStayWhileTheStoreGrowsAndMoves) {
  // Short runs filling several blocks, one run longer than a block between
  // them, and an empty run.
  const size_t counts[] = {1, 7, 0, 3000, 2, 5};
  const auto runs = ExpectRunsStay(counts, 300, [](CharacterStore& store,
                                                   const std::vector<CapturedChar>& letters, int) {
    return store.Keep(letters);
  });
  EXPECT_TRUE(runs[2].empty());
}

TEST(CharacterStore, RunsWrittenValueByValueStayOnceClosed) {
  // Runs appended value by value, each value completed through the place
  // Append gives: some fill the rest of a block and move whole to the next,
  // one grows past a block and moves more than once, some are empty. Every
  // third run is kept whole, between them.
  const size_t counts[] = {1, 700, 500, 0, 2500, 3, 1024, 6, 1023};
  ExpectRunsStay(counts, 45, [](CharacterStore& store, const std::vector<CapturedChar>& letters,
                                int round) {
    if (round % 3 == 2) return store.Keep(letters);
    for (CapturedChar letter : letters) {
      const int index = letter.glyphItemIndex;
      letter.glyphItemIndex = -1;
      store.Append(letter).glyphItemIndex = index;
    }
    EXPECT_EQ(store.RunIsOpen(), !letters.empty());
    ExpectRun(store.OpenRun(), letters.empty() ? 0 : letters[0].unicode, letters.size());
    const std::span<const CapturedChar> run = store.CloseRun();
    EXPECT_FALSE(store.RunIsOpen());
    return run;
  });
}

TEST(CharacterStore, AppendInRoomDeclinesOnlyWhereTheBlockIsFull) {
  // A store of four values a block: a run that outgrows its block moves to
  // one of twice its new size, and AppendInRoom declines exactly where the
  // block is full.
  capture::RunStore<CapturedChar, 4> store;
  const std::vector<CapturedChar> letters = Letters(0, 11);
  EXPECT_FALSE(store.AppendInRoom(letters[0]));  // no block yet
  EXPECT_FALSE(store.RunIsOpen());
  std::vector<size_t> declined;
  for (size_t i = 0; i < letters.size(); ++i) {
    if (!store.AppendInRoom(letters[i])) {
      declined.push_back(i);
      store.Append(letters[i]);
    }
  }
  // No block, then blocks of 4 and 2 x 5 values.
  EXPECT_EQ(declined, (std::vector<size_t>{0, 4, 10}));
  ExpectRun(store.CloseRun(), 0, letters.size());
}

TEST(CharacterStore, RunsDoNotOverlap) {
  CharacterStore store;
  const std::vector<CapturedChar> a = Letters(0, 600);
  const std::vector<CapturedChar> b = Letters(1000, 600);  // no room left in the first block
  const std::span<const CapturedChar> first = store.Keep(a);
  const std::span<const CapturedChar> second = store.Keep(b);
  const std::span<const CapturedChar> third = store.Keep(Letters(5000, 10));
  EXPECT_TRUE(first.data() + first.size() <= second.data() ||
              second.data() + second.size() <= first.data());
  EXPECT_TRUE(second.data() + second.size() <= third.data() ||
              third.data() + third.size() <= second.data());
  ExpectRun(first, 0, 600);
  ExpectRun(second, 1000, 600);
  ExpectRun(third, 5000, 10);
}

TEST(CharacterStore, ADroppedStoreLeavesItsBlocksToTheNextOnce) {
  using Blocks = CharacterStore::Blocks;
  // Blocks an earlier test on this thread left on the list would serve the
  // store below; it starts from an empty list.
  while (Blocks::KeptCount() > 0) ::operator delete(Blocks::Take());
  {
    CharacterStore store;
    for (int i = 0; i < 3; ++i) store.Keep(Letters(0, 1000));  // three blocks of the usual size
    store.Keep(Letters(0, 3000));  // a block of its own size, which goes back to the heap
    const CharacterStore moved = std::move(store);
  }
  EXPECT_EQ(Blocks::KeptCount(), 3u);
  CharacterStore next;
  ExpectRun(next.Keep(Letters(7, 10)), 7, 10);
  EXPECT_EQ(Blocks::KeptCount(), 2u);
}

TEST(SpanStore, ALineSpansStayWhileTheStoreGrowsAndMoves) {
  // Lines of 0 to 40 spans fill several blocks; one line is longer than a
  // block. Each span is told apart by its id, box and flags.
  struct Kept {
    std::span<const CapturedSpan> spans;
    int first;
  };
  SpanStore store;
  std::vector<Kept> kept;
  int next = 0;
  for (int line = 0; line < 200; ++line) {
    const int count = line == 77 ? 700 : line % 41;
    std::vector<CapturedSpan> spans(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      spans[i].spanId = next + i;
      spans[i].box = {static_cast<float>(next + i), 0, 1, 1};
      spans[i].continuesWord = (next + i) % 3 == 0;
    }
    kept.push_back({store.Keep(spans), next});
    ASSERT_EQ(kept.back().spans.size(), static_cast<size_t>(count));
    next += count;
  }
  const SpanStore moved = std::move(store);
  for (const Kept& k : kept) {
    for (size_t i = 0; i < k.spans.size(); ++i) {
      const int id = k.first + static_cast<int>(i);
      EXPECT_EQ(k.spans[i].spanId, id);
      EXPECT_EQ(k.spans[i].box.x0, static_cast<float>(id));
      EXPECT_EQ(k.spans[i].continuesWord, id % 3 == 0);
    }
  }
}

}  // namespace
