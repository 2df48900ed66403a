// The page model's short lists take their blocks from the per-thread kept
// blocks of their size class; longer ones come from the heap.
#include <gtest/gtest.h>

#include <memory>

#include "model/model_allocator.h"
#include "model/page_model.h"

namespace {

using nsPDFData::CTextLine;
using nsPDFData::kKindBlock;
using nsPDFData::kKindLine;
using nsPDFData::kKindParagraph;

// Each case pairs a byte count with the kept count of the size class expected to serve it; a size
// rounds up to the next class, so 9 bytes goes to 16, 24 to 32 and 257 to 512.
TEST(ModelAllocator, SmallBlocksGoBackToTheListOfTheirSizeClass) {
  const struct {
    std::size_t bytes;
    std::size_t (*kept)();
  } cases[] = {
      {1, &RecycledBlocks<8>::KeptCount},   {8, &RecycledBlocks<8>::KeptCount},
      {9, &RecycledBlocks<16>::KeptCount},  {24, &RecycledBlocks<32>::KeptCount},
      {33, &RecycledBlocks<64>::KeptCount}, {64, &RecycledBlocks<64>::KeptCount},
      {65, &RecycledBlocks<128>::KeptCount}, {128, &RecycledBlocks<128>::KeptCount},
      {129, &RecycledBlocks<256>::KeptCount}, {257, &RecycledBlocks<512>::KeptCount},
      {512, &RecycledBlocks<512>::KeptCount},
  };
  for (const auto& c : cases) {
    // Giving the block back adds one to its class's kept count, and taking that size again returns
    // the same block and drops the count again.
    void* block = SmallModelBlocks::Take(c.bytes);
    const std::size_t before = c.kept();
    SmallModelBlocks::Give(block, c.bytes);
    EXPECT_EQ(c.kept(), before + 1) << c.bytes;
    EXPECT_EQ(SmallModelBlocks::Take(c.bytes), block) << c.bytes;
    EXPECT_EQ(c.kept(), before) << c.bytes;
    // Given back once more, the block stays kept in its class for later cases.
    SmallModelBlocks::Give(block, c.bytes);
  }
}

TEST(ModelAllocator, LargerBlocksComeFromTheHeap) {
  const std::size_t kept = RecycledBlocks<SmallModelBlocks::kLargestClass>::KeptCount();
  // One byte past the largest class is served from the heap, and giving it back leaves the largest
  // class's kept count unchanged.
  void* block = SmallModelBlocks::Take(SmallModelBlocks::kLargestClass + 1);
  static_cast<char*>(block)[SmallModelBlocks::kLargestClass] = 'x';  // the whole block is usable
  SmallModelBlocks::Give(block, SmallModelBlocks::kLargestClass + 1);
  EXPECT_EQ(RecycledBlocks<SmallModelBlocks::kLargestClass>::KeptCount(), kept);
}

TEST(ModelAllocator, ChildListsReuseTheBlocksOfDeletedOnes) {
  // Two children each: a list of one keeps its child in place.
  auto paragraph = std::make_unique<CTextLine>(kKindParagraph);
  paragraph->children.push_back(std::make_unique<CTextLine>(kKindLine));
  paragraph->children.push_back(std::make_unique<CTextLine>(kKindLine));
  // A list of two children is recorded by the address of its block, before the paragraph that
  // holds it is deleted.
  const void* listBlock = paragraph->children.data();
  paragraph.reset();

  auto block = std::make_unique<CTextLine>(kKindBlock);
  block->children.push_back(std::make_unique<CTextLine>(kKindParagraph));
  block->children.push_back(std::make_unique<CTextLine>(kKindParagraph));
  // A new list of the same length, inside an object of another kind, gets the block the deleted
  // list gave back.
  EXPECT_EQ(static_cast<const void*>(block->children.data()), listBlock);

  // A page's text objects are the same kind of list: children move over.
  nsPDFData::CTextPage page;
  // Moving the list hands over its block, so the page's text objects keep the recorded address.
  page.textObjects = std::move(block->children);
  ASSERT_EQ(page.textObjects.size(), 2u);
  EXPECT_EQ(page.textObjects.front()->kind, kKindParagraph);
  EXPECT_EQ(static_cast<const void*>(page.textObjects.data()), listBlock);
}

TEST(ModelAllocator, AParagraphOfOneLineTakesNoBlockForIt) {
  using ListBlocks = RecycledBlocks<sizeof(void*)>;
  // One block kept, so that a take would show in the count.
  SmallModelBlocks::Give(SmallModelBlocks::Take(sizeof(void*)), sizeof(void*));
  // With at least one pointer-sized block kept, a take from that class would lower the count.
  const std::size_t kept = ListBlocks::KeptCount();
  ASSERT_GT(kept, 0u);

  auto paragraph = std::make_unique<CTextLine>(kKindParagraph);
  auto line = std::make_unique<CTextLine>(kKindLine);
  const CTextLine* child = line.get();
  paragraph->children.push_back(std::move(line));
  // Pushing a single child takes no kept block.
  EXPECT_EQ(ListBlocks::KeptCount(), kept);
  const auto* inside = reinterpret_cast<const char*>(paragraph->children.data());
  const auto* object = reinterpret_cast<const char*>(paragraph.get());
  // The child's pointer is stored inside the paragraph object itself.
  EXPECT_TRUE(inside >= object && inside < object + sizeof(CTextLine));
  EXPECT_EQ(paragraph->children.front().get(), child);

  paragraph.reset();
  // Deleting the paragraph gives no block back to that class either.
  EXPECT_EQ(ListBlocks::KeptCount(), kept);
}

}  // namespace
