// Blocks kept per thread for reuse: the last block given back is the next
// one taken, a list keeps no more than its limit, each thread has its own,
// the words, lines, table cells and drawings of the page model go through
// them, and a list that asks for it gives blocks on a cache line.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <type_traits>
#include <vector>

#include "model/graphic_records.h"
#include "model/page_model.h"
#include "model/recycled_blocks.h"

namespace {

// A size of its own, so that no other user of the lists disturbs the counts.
using Blocks = RecycledBlocks<136>;

void EmptyThisThreadsList() {
  std::vector<void*> taken;
  while (Blocks::KeptCount() > 0) taken.push_back(Blocks::Take());
  for (void* block : taken) ::operator delete(block);
}

TEST(RecycledBlocks, TheLastBlockGivenBackIsTheNextTaken) {
  EmptyThisThreadsList();
  void* first = Blocks::Take();
  void* second = Blocks::Take();
  ASSERT_NE(first, second);
  static_cast<char*>(first)[135] = 'x';  // the whole block is usable
  Blocks::Give(first);
  Blocks::Give(second);
  EXPECT_EQ(Blocks::KeptCount(), 2u);
  EXPECT_EQ(Blocks::Take(), second);
  EXPECT_EQ(Blocks::Take(), first);
  EXPECT_EQ(Blocks::KeptCount(), 0u);
  Blocks::Give(nullptr);
  EXPECT_EQ(Blocks::KeptCount(), 0u);
  Blocks::Give(first);
  Blocks::Give(second);
  EmptyThisThreadsList();
}

TEST(RecycledBlocks, KeepsNoMoreThanItsLimit) {
  EmptyThisThreadsList();
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < Blocks::kMaxKept + 10; ++i) blocks.push_back(Blocks::Take());
  for (void* block : blocks) Blocks::Give(block);
  EXPECT_EQ(Blocks::KeptCount(), Blocks::kMaxKept);
  // The kept ones come back, no block twice.
  std::set<void*> again;
  for (std::size_t i = 0; i < Blocks::kMaxKept; ++i) again.insert(Blocks::Take());
  EXPECT_EQ(again.size(), Blocks::kMaxKept);
  for (void* block : again) Blocks::Give(block);
  EmptyThisThreadsList();
}

TEST(RecycledBlocks, EachThreadKeepsItsOwnAndABlockMayChangeThreads) {
  EmptyThisThreadsList();
  void* fromThisThread = Blocks::Take();
  std::size_t keptThere = 0;
  void* takenThere = nullptr;
  std::thread other([&] {
    Blocks::Give(fromThisThread);  // given back on a thread that did not take it
    keptThere = Blocks::KeptCount();
    takenThere = Blocks::Take();
    Blocks::Give(takenThere);
  });  // the thread's kept block goes back to the heap as it ends
  other.join();
  EXPECT_EQ(keptThere, 1u);
  EXPECT_EQ(takenThere, fromThisThread);
  EXPECT_EQ(Blocks::KeptCount(), 0u);
}

TEST(RecycledBlocks, WordsAndLinesReuseTheirBlocks) {
  auto word = std::make_unique<nsPDFData::CTextWord>();
  word->text = u"a word longer than the inline room of a string";
  const void* wordBlock = word.get();
  word.reset();
  auto next = std::make_unique<nsPDFData::CTextWord>();
  EXPECT_EQ(static_cast<const void*>(next.get()), wordBlock);
  EXPECT_TRUE(next->text.empty());  // made afresh in the reused block

  // A line deleted through its base, and a copy of a line (same size).
  std::unique_ptr<nsPDFData::CTextBase> line =
      std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindLine);
  const void* lineBlock = line.get();
  line.reset();
  auto copy = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindParagraph);
  EXPECT_EQ(static_cast<const void*>(copy.get()), lineBlock);

  // A table is larger than a line: it comes from the heap and goes back there.
  using LineBlocks = RecycledAllocation<nsPDFData::CTextLine>::Blocks;
  const std::size_t keptLines = LineBlocks::KeptCount();
  std::unique_ptr<nsPDFData::CTextLine> table = std::make_unique<nsPDFData::CLogicTable>();
  table.reset();
  EXPECT_EQ(LineBlocks::KeptCount(), keptLines);
}

// A word or a line starts on a cache line, whether its block is new from
// the heap or reused, and so does a table (a larger line, from the heap);
// so does a block of any list that asks for that alignment.
TEST(RecycledBlocks, WordsAndLinesStartOnACacheLine) {
  constexpr std::uintptr_t kLine = 64;
  const auto onALine = [](const void* block) {
    return reinterpret_cast<std::uintptr_t>(block) % kLine == 0;
  };
  using AlignedBlocks = RecycledBlocks<3 * kLine, 4096, kLine>;
  std::vector<void*> blocks;
  for (int i = 0; i < 8; ++i) blocks.push_back(AlignedBlocks::Take());
  for (void* block : blocks) EXPECT_TRUE(onALine(block)) << block;
  for (void* block : blocks) AlignedBlocks::Give(block);

  for (int round = 0; round < 2; ++round) {  // new blocks, then reused ones
    std::vector<std::unique_ptr<nsPDFData::CTextWord>> words;
    for (int i = 0; i < 16; ++i) words.push_back(std::make_unique<nsPDFData::CTextWord>());
    for (const auto& word : words) EXPECT_TRUE(onALine(word.get())) << word.get();
    std::vector<std::unique_ptr<nsPDFData::CTextLine>> lines;
    for (int i = 0; i < 16; ++i) {
      lines.push_back(std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindLine));
      lines.push_back(std::make_unique<nsPDFData::CLogicTable>());
    }
    for (const auto& line : lines) EXPECT_TRUE(onALine(line.get())) << line.get();
  }
}

TEST(RecycledBlocks, DrawingsReuseTheirBlocks) {
  auto element = std::make_unique<GraphicElement>();
  element->coveredSpans.push_back({1, 2});
  const void* elementBlock = element.get();
  using ElementBlocks = RecycledAllocation<GraphicElement>::Blocks;
  const std::size_t keptElements = ElementBlocks::KeptCount();
  element.reset();
  EXPECT_EQ(ElementBlocks::KeptCount(), keptElements + 1);
  std::unique_ptr<GraphicElement> copy = CopyGraphicElement(GraphicElement{});
  EXPECT_EQ(static_cast<const void*>(copy.get()), elementBlock);
  EXPECT_TRUE(copy->coveredSpans.empty());  // made afresh in the reused block
  copy.reset();

  auto group = std::make_unique<GraphicGroup>();
  group->linkTarget = u"an address longer than the inline room of a string";
  group->elements.push_back(std::make_unique<GraphicElement>());
  group->elements.push_back(std::make_unique<GraphicElement>());
  const void* groupBlock = group.get();
  const void* listBlock = group->elements.data();
  using GroupBlocks = RecycledAllocation<GraphicGroup>::Blocks;
  // A group's list of two elements takes the second class of the model's
  // small blocks (a list of one keeps its element in place).
  using ListBlocks = RecycledBlocks<2 * sizeof(std::unique_ptr<GraphicElement>)>;
  const std::size_t keptGroups = GroupBlocks::KeptCount();
  const std::size_t keptLists = ListBlocks::KeptCount();
  group.reset();
  EXPECT_EQ(GroupBlocks::KeptCount(), keptGroups + 1);
  EXPECT_EQ(ListBlocks::KeptCount(), keptLists + 1);
  auto next = std::make_unique<GraphicGroup>();
  EXPECT_EQ(static_cast<const void*>(next.get()), groupBlock);
  EXPECT_TRUE(next->linkTarget.empty());
  EXPECT_TRUE(next->elements.empty());
  EXPECT_EQ(next->linkKind, -1);
  next->elements.push_back(std::make_unique<GraphicElement>());
  next->elements.push_back(std::make_unique<GraphicElement>());
  EXPECT_EQ(static_cast<const void*>(next->elements.data()), listBlock);
}

}  // namespace

TEST(RecycledBlocks, TableCellsReuseTheirBlocks) {
  // A table's teardown gives its cells' blocks back, and a cell made in one
  // starts empty. Cells and lines are of one size and alignment and share
  // their kept blocks: each cell here gives back its own and its content's.
  using CellBlocks = RecycledAllocation<LogicTableCell>::Blocks;
  static_assert(std::is_same_v<CellBlocks, RecycledAllocation<nsPDFData::CTextLine>::Blocks>);
  auto table = std::make_unique<nsPDFData::CLogicTable>();
  for (int i = 0; i < 3; ++i) {
    auto cell = std::make_unique<LogicTableCell>();
    cell->content = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindParagraph);
    cell->extraText = u"a note longer than the inline room of a string";
    cell->extraIndex = i;
    table->cells.push_back(std::move(cell));
  }
  const void* lastBlock = table->cells.back().get();
  const std::size_t keptCells = CellBlocks::KeptCount();
  table.reset();
  EXPECT_EQ(CellBlocks::KeptCount(), keptCells + 6);
  auto next = std::make_unique<LogicTableCell>();
  EXPECT_EQ(static_cast<const void*>(next.get()), lastBlock);
  EXPECT_EQ(next->content, nullptr);
  EXPECT_TRUE(next->extraText.empty());
  EXPECT_EQ(next->extraIndex, -1);
}
