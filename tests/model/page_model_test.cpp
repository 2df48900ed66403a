// Ownership of the page model. Run under AddressSanitizer: a word deleted
// twice, a borrowed record deleted, or anything left behind fails the run.
#include "model/page_model.h"

#include <limits>

#include <gtest/gtest.h>

#include <vector>

#include "model/recycled_blocks.h"
#include "model/table_region.h"
#include "platform/files.h"
#include "platform/temp_folder.h"

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

CTextWord* NewWord(const std::u16string& text) {
  auto* word = new CTextWord;
  word->text = text;
  return word;
}

std::unique_ptr<CTextLine> LineOf(std::initializer_list<const char16_t*> texts) {
  auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
  for (const char16_t* text : texts) line->words.push_back(NewWord(text));
  return line;
}

// A block of one paragraph holding the given lines.
std::unique_ptr<CTextLine> BlockOf(std::vector<std::unique_ptr<CTextLine>> lines) {
  auto paragraph = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
  for (auto& line : lines) paragraph->children.push_back(std::move(line));
  auto block = std::make_unique<CTextLine>(nsPDFData::kKindBlock);
  block->children.push_back(std::move(paragraph));
  return block;
}

const CTextLine& ChildLine(const CTextLine& parent, std::size_t index) {
  return dynamic_cast<const CTextLine&>(*parent.children.at(index));
}

TEST(PageModel, ConstructorsSetTheInitialValues) {
  const CTextWord word;
  EXPECT_EQ(word.kind, nsPDFData::kKindWord);
  EXPECT_EQ(word.linkKind, kNoLink);
  EXPECT_EQ(word.colour.alpha, 1.0);
  EXPECT_EQ(word.blanksAfter, 1);
  EXPECT_EQ(word.scalePercents[0], 100);
  EXPECT_EQ(word.scalePercents[1], 100);

  const CTextLine line(nsPDFData::kKindParagraph);
  EXPECT_EQ(line.kind, nsPDFData::kKindParagraph);
  EXPECT_EQ(line.firstOrder, 0);
  EXPECT_TRUE(line.uniformFont);

  const GraphicElement element;
  EXPECT_EQ(element.paint.alpha, 1);
  EXPECT_TRUE(element.stroked);
  const GraphicGroup group;
  EXPECT_TRUE(group.filled);
  EXPECT_TRUE(group.keep);
  EXPECT_EQ(group.linkKind, -1);
  EXPECT_EQ(group.placement, kDefaultPlacement);

  const LogicTableCell cell;
  EXPECT_EQ(cell.extraIndex, -1);
  EXPECT_EQ(cell.content, nullptr);

  const TableRegion region;
  EXPECT_EQ(region.pageNumber, -1);
  EXPECT_EQ(region.type, kTableArea);
}

// What a step of a walk reads of a line (its kind, box, first order,
// children and words) and what its deletion reads (those lists and the
// flags beside the kind) lie in the first cache line of a block that starts
// on one, for a line and its copy alike.
TEST(PageModel, AWalkStepReadsOneCacheLineOfALine) {
  auto line = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
  auto copy = std::make_unique<CTextLineCopy>(nsPDFData::kKindLine);
  for (const CTextLine* object : {static_cast<const CTextLine*>(line.get()),
                                  static_cast<const CTextLine*>(copy.get())}) {
    const auto start = reinterpret_cast<std::uintptr_t>(object);
    const auto endOf = [start](const auto& field, std::size_t bytes) {
      return reinterpret_cast<std::uintptr_t>(&field) + bytes - start;
    };
    EXPECT_EQ(start % 64, 0u);
    EXPECT_LE(endOf(object->kind, sizeof object->kind), 64u);
    EXPECT_LE(endOf(object->box, sizeof object->box), 64u);
    EXPECT_LE(endOf(object->firstOrder, sizeof object->firstOrder), 64u);
    EXPECT_LE(endOf(object->children, sizeof object->children), 64u);
    EXPECT_LE(endOf(object->words, sizeof object->words), 64u);
  }
}

TEST(PageModel, TextAttributesInitKeepsTheSize) {
  TextAttributes attributes;
  attributes.fontFamily = u"Arial";
  attributes.size = 11.5f;
  attributes.bold = true;
  attributes.underlineColour.red = 255;
  InitTextAttributes(attributes);
  EXPECT_TRUE(attributes.fontFamily.empty());
  EXPECT_FALSE(attributes.bold);
  EXPECT_EQ(attributes.underlineColour.red, 0);
  EXPECT_EQ(attributes.size, 11.5f);
}

// The small blocks this thread keeps for reuse, of every size a word's
// boxes take: the word gives its block back when it is deleted.
std::size_t KeptBoxBlocks() {
  return RecycledBlocks<16>::KeptCount() + RecycledBlocks<32>::KeptCount() +
         RecycledBlocks<64>::KeptCount() + RecycledBlocks<128>::KeptCount() +
         RecycledBlocks<256>::KeptCount() + RecycledBlocks<512>::KeptCount();
}

// A word skips freeing its link and boxes when it says it holds no heap
// block beside its text: whatever way they were written, and in its copies,
// copies assigned and words moved from, a word that holds one says so and
// frees it. Run under AddressSanitizer, a link left behind fails the run; a
// block of boxes left behind is also missing from the kept blocks.
TEST(PageModel, AWordFreesItsLinkAndBoxesHoweverTheyWereWritten) {
  enum class Fill { kAppend, kSet };
  struct Case {
    const char* name;
    bool link;
    std::size_t boxes;
    Fill fill;
  };
  const Case cases[] = {
      {"neither", false, 0, Fill::kAppend},
      {"no boxes set", false, 0, Fill::kSet},
      {"boxes one by one", false, 3, Fill::kAppend},
      {"boxes set at once", false, 8, Fill::kSet},
      {"a link", true, 0, Fill::kAppend},
      {"a link and boxes", true, 12, Fill::kSet},
  };
  const CharBox box{1, 2, 3, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool boxes = c.boxes > 0;
    const auto make = [&] {
      auto* word = NewWord(u"word");
      if (c.link) word->SetLinkTarget(u"https://example.com/a-link-longer-than-a-short-string");
      const std::vector<CharBox> written(c.boxes, box);
      switch (c.fill) {
        case Fill::kAppend:
          for (const CharBox& b : written) word->AppendCharacterBox(b);
          break;
        case Fill::kSet:
          word->SetCharacterBoxes(written.data(), written.size());
          break;
      }
      return word;
    };
    CTextWord* const word = make();
    EXPECT_EQ(word->HoldsHeapBlocks(), c.link || boxes);
    ASSERT_EQ(word->characterBoxes().size(), c.boxes);

    CTextWord* const copy = new CTextWord(*word);
    EXPECT_EQ(copy->linkTarget(), word->linkTarget());
    ASSERT_EQ(copy->characterBoxes().size(), c.boxes);
    // A word that held boxes keeps their block when assigned to, even from
    // a word that holds none.
    CTextWord* const assigned = NewWord(u"other");
    for (int i = 0; i < 10; ++i) assigned->AppendCharacterBox(box);
    *assigned = *word;
    EXPECT_TRUE(assigned->HoldsHeapBlocks());
    EXPECT_EQ(assigned->characterBoxes().size(), c.boxes);
    // Words are copied when moved from: each frees what it holds.
    CTextWord* const movedFrom = make();
    CTextWord* const moved = new CTextWord(std::move(*movedFrom));
    EXPECT_EQ(moved->HoldsHeapBlocks(), c.link || boxes);

    // Blocks given back: when there are boxes, those of the word, of the
    // one moved from, of the one moved to and of the copy; and the assigned
    // word's own.
    const std::size_t given = (boxes ? 4 : 0) + 1;
    const std::size_t kept = KeptBoxBlocks();
    ASSERT_LE(kept + given, RecycledBlocks<16>::kMaxKept);
    for (CTextWord* w : {word, copy, assigned, movedFrom, moved}) delete w;
    EXPECT_EQ(KeptBoxBlocks(), kept + given);
  }
}

// The blocks this thread keeps for reuse of the size five column gaps take
// (80 bytes).
std::size_t KeptGapBlocks() { return RecycledBlocks<128>::KeptCount(); }

// A line frees its column gaps only when it says it holds them, and a copy
// deletes its words only when it says it owns them; the two flags share a
// byte. Whatever way the gaps were written and whichever way the words'
// flag was set, a line that holds gaps frees their block once, and a copy
// deletes the words it owns once and no others: under AddressSanitizer a
// block left behind or a word deleted twice fails the run, and a block of
// gaps left behind is also missing from the kept blocks.
TEST(PageModel, ALineFreesItsGapsAndACopyItsWordsByTheirFlags) {
  enum class Gaps { kNone, kPushed, kReserved, kSwappedIn, kPushedThenCleared };
  enum class Owns { kNo, kYes, kSetThenCleared, kClearedThenSet };
  struct Case {
    Gaps gaps;
    Owns owns;
    bool gapsFirst;  // the gaps written before the words' flag, else after
  };
  const Case cases[] = {
      {Gaps::kNone, Owns::kNo, false},
      {Gaps::kPushed, Owns::kNo, false},
      {Gaps::kReserved, Owns::kNo, false},
      {Gaps::kSwappedIn, Owns::kNo, false},
      {Gaps::kPushedThenCleared, Owns::kNo, false},
      {Gaps::kNone, Owns::kYes, false},
      {Gaps::kNone, Owns::kSetThenCleared, false},
      {Gaps::kPushed, Owns::kYes, false},
      {Gaps::kPushed, Owns::kYes, true},
      {Gaps::kPushed, Owns::kSetThenCleared, true},
      {Gaps::kSwappedIn, Owns::kClearedThenSet, true},
  };
  using Words = RecycledAllocation<CTextWord>::Blocks;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gaps " << static_cast<int>(c.gaps) << " owns "
                                    << static_cast<int>(c.owns) << " gaps first " << c.gapsFirst);
    auto source = LineOf({u"kept", u"or", u"lent"});
    auto copy = std::make_unique<CTextLineCopy>(*source);
    const auto pushFiveGaps = [&] {
      for (int i = 0; i < 5; ++i) copy->MutableColumnGaps().push_back(FloatRect{10.0f * i, 0, 5, 0});
    };
    const auto writeGaps = [&] {
      switch (c.gaps) {
        case Gaps::kNone:
          break;
        case Gaps::kPushed:
          pushFiveGaps();
          break;
        case Gaps::kReserved:
          copy->MutableColumnGaps().reserve(5);
          break;
        case Gaps::kSwappedIn: {
          nsPDFData::ColumnGapList spare;
          spare.reserve(5);
          spare.push_back(FloatRect{1, 0, 2, 0});
          copy->MutableColumnGaps().swap(spare);
          break;
        }
        case Gaps::kPushedThenCleared:
          pushFiveGaps();
          copy->MutableColumnGaps().clear();
          break;
      }
    };
    const auto setOwns = [&] {
      switch (c.owns) {
        case Owns::kNo:
          break;
        case Owns::kYes:
          copy->SetOwnsWords(true);
          break;
        case Owns::kSetThenCleared:
          copy->SetOwnsWords(true);
          copy->SetOwnsWords(false);
          break;
        case Owns::kClearedThenSet:
          copy->SetOwnsWords(false);
          copy->SetOwnsWords(true);
          break;
      }
    };
    if (c.gapsFirst) {
      writeGaps();
      setOwns();
    } else {
      setOwns();
      writeGaps();
    }
    const bool owns = c.owns == Owns::kYes || c.owns == Owns::kClearedThenSet;
    const bool holdsGaps = c.gaps != Gaps::kNone;
    EXPECT_EQ(copy->ownsWords(), owns);
    EXPECT_EQ(copy->HoldsColumnGaps(), holdsGaps);
    EXPECT_EQ(copy->columnGaps().size(), c.gaps == Gaps::kPushed ? 5u : c.gaps == Gaps::kSwappedIn ? 1u : 0u);
    // The words have one owner: the copy that owns them, else the source.
    if (owns) source->words.clear();
    const std::size_t keptWords = Words::KeptCount();
    const std::size_t keptGaps = KeptGapBlocks();
    ASSERT_LE(keptWords + 3, Words::kMaxKept);
    ASSERT_LT(keptGaps, RecycledBlocks<128>::kMaxKept);
    copy.reset();
    EXPECT_EQ(Words::KeptCount(), keptWords + (owns ? 3 : 0));
    EXPECT_EQ(KeptGapBlocks(), keptGaps + (holdsGaps ? 1 : 0));
    source.reset();
    EXPECT_EQ(Words::KeptCount(), keptWords + 3);
  }
}

TEST(PageModel, LineCopySharesWordsAndLeavesThemToTheSource) {
  auto source = LineOf({u"one", u"two"});
  source->box = {1, 2, 3, 4};
  source->firstOrder = 7;
  source->reservedValue = 0.5f;
  {
    CTextLineCopy copy(*source);
    EXPECT_EQ(copy.kind, nsPDFData::kKindLine);
    EXPECT_EQ(copy.words, source->words);
    EXPECT_EQ(copy.box.width, 3);
    EXPECT_EQ(copy.firstOrder, 7);
    EXPECT_EQ(copy.reservedValue, 0.5f);
    EXPECT_FALSE(copy.ownsWords());
  }
  // The copy is gone; the source's words are intact and deleted once below.
  EXPECT_EQ(source->words.at(1)->text, u"two");
}

TEST(PageModel, BlockCopyHoldsCopiesThatShareTheWords) {
  std::vector<std::unique_ptr<CTextLine>> lines;
  lines.push_back(LineOf({u"a", u"b"}));
  lines.push_back(LineOf({u"c"}));
  auto block = BlockOf(std::move(lines));
  const auto copy = std::make_unique<CTextLineCopy>(*block);

  ASSERT_EQ(copy->children.size(), 1u);
  const auto& paragraph = ChildLine(*copy, 0);
  EXPECT_NE(dynamic_cast<const CTextLineCopy*>(&paragraph), nullptr);
  EXPECT_NE(&paragraph, block->children[0].get());
  ASSERT_EQ(paragraph.children.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& copiedLine = ChildLine(paragraph, i);
    EXPECT_NE(dynamic_cast<const CTextLineCopy*>(&copiedLine), nullptr);
    EXPECT_EQ(copiedLine.words, ChildLine(ChildLine(*block, 0), i).words);
  }
}

TEST(PageModel, CopyThatOwnsItsWordsDeletesThemDownTheTree) {
  // A cell's content takes the words over from the page: the page's lines
  // let go of them and the copy, once it owns them, deletes each one.
  auto line = LineOf({u"x", u"y"});
  CTextLine* pageLine = line.get();
  std::vector<std::unique_ptr<CTextLine>> lines;
  lines.push_back(std::move(line));
  auto block = BlockOf(std::move(lines));
  auto copy = std::make_unique<CTextLineCopy>(ChildLine(*block, 0));
  pageLine->words.clear();
  block.reset();
  copy->SetOwnsWords(true);
  EXPECT_EQ(ChildLine(*copy, 0).words.at(0)->text, u"x");
  copy.reset();
}

TEST(PageModel, TableCopyHasIndependentCellsWithoutContent) {
  auto source = std::make_unique<CLogicTable>();
  source->rowBoundaries = {0, 10, 20};
  source->columnBoundaries = {0, 50};
  for (int row = 1; row <= 2; ++row) {
    auto cell = std::make_unique<LogicTableCell>();
    cell->rowStart = cell->rowEnd = row;
    cell->colStart = cell->colEnd = 1;
    cell->borders.topColour = {0, 0, 0, 255};
    cell->fillRed = 200;
    cell->extraText = u"note";
    auto content = std::make_unique<CTextLineCopy>(nsPDFData::kKindParagraph);
    content->children.push_back(LineOf({u"cell"}));
    cell->content = std::move(content);
    source->cells.push_back(std::move(cell));
  }
  auto copy = std::make_unique<CLogicTable>(*source);
  source.reset();  // deletes the cells and their contents

  EXPECT_EQ(copy->kind, nsPDFData::kKindTable);
  EXPECT_EQ(copy->rowBoundaries, (std::vector<float>{0, 10, 20}));
  ASSERT_EQ(copy->cells.size(), 2u);
  const LogicTableCell& second = *copy->cells[1];
  EXPECT_EQ(second.rowStart, 2);
  EXPECT_EQ(second.borders.topColour.alpha, 255);
  EXPECT_EQ(second.fillRed, 200);
  EXPECT_EQ(second.extraText, u"note");
  EXPECT_EQ(second.content, nullptr);
}

TEST(PageModel, AsTextLineFindsEveryLineAndNoWordOrPage) {
  CTextLine paragraph(nsPDFData::kKindParagraph);
  CLogicTable table;
  CTextLineCopy copy(paragraph);
  CTextLine madeAsWord(nsPDFData::kKindWord);
  CTextWord word;
  CTextPage page;
  using nsPDFData::AsTextLine;
  using nsPDFData::CTextBase;
  EXPECT_EQ(AsTextLine(static_cast<CTextBase*>(&paragraph)), &paragraph);
  EXPECT_EQ(AsTextLine(static_cast<CTextBase*>(&table)), &table);
  EXPECT_EQ(AsTextLine(static_cast<const CTextBase*>(&copy)), &copy);
  EXPECT_EQ(AsTextLine(static_cast<CTextBase*>(&madeAsWord)), &madeAsWord);
  EXPECT_EQ(AsTextLine(static_cast<CTextBase*>(&word)), nullptr);
  EXPECT_EQ(AsTextLine(static_cast<const CTextBase*>(&page)), nullptr);
  EXPECT_EQ(AsTextLine(static_cast<CTextBase*>(nullptr)), nullptr);
}

TEST(PageModel, PageDeletesItsImageFileAndWhatItOwnsOnly) {
  auto folder = platform::TempFolder::Create("sheetmill-test-");
  ASSERT_TRUE(folder);
  const auto image = folder->path() / "page.jpg";
  const auto neighbour = folder->path() / "other.jpg";
  ASSERT_TRUE(platform::WriteWholeFile(image, "jpeg"));
  ASSERT_TRUE(platform::WriteWholeFile(neighbour, "jpeg"));

  // Records the page lists without owning them.
  TableRegion detected;
  TableRegion userArea;
  GraphicElement* rulingLine = nullptr;
  {
    auto page = std::make_unique<CTextPage>();
    page->imagePath = image;
    page->textObjects.push_back(BlockOf({}));
    auto group = std::make_unique<GraphicGroup>();
    group->elements.push_back(std::make_unique<GraphicElement>());
    rulingLine = group->elements.back().get();
    page->graphicGroups.push_back(std::move(group));
    page->horizontalRulingLines.push_back(rulingLine);
    detected.pageHorizontalLines.push_back(rulingLine);
    page->imageBoxes.push_back(std::make_unique<ImageBox>());
    page->imageBoxes.back()->bytes.assign(16, 0xFF);
    auto floating = std::make_unique<FloatingBlock>();
    floating->block = LineOf({u"vertical"});
    page->floatingBlocks.push_back(std::move(floating));
    page->tableRegions.push_back(&detected);
    page->userImageAreas.push_back(&userArea);
  }
  EXPECT_FALSE(platform::PathExists(image));
  EXPECT_TRUE(platform::PathExists(neighbour));
  // The regions survive the page (and are no stack objects freed by it).
  detected.pageHorizontalLines.clear();
  EXPECT_EQ(userArea.pageNumber, -1);

  // A page without an image path deletes no file.
  { CTextPage page; }
  EXPECT_TRUE(platform::PathExists(neighbour));
}

// A page's teardown, which fetches the objects ahead of the one it deletes,
// deletes every object and word of its trees exactly once, on a page of
// many objects of every shape: chains, a bare line, an empty block, a
// block of many lines, tables of more cells than are fetched ahead (some
// without content), copies that borrow or own their words, and more
// floating blocks than are fetched ahead (one without a block).
TEST(PageModel, PageDeletesEveryObjectOfAPageOfManyShapes) {
  using Words = RecycledAllocation<CTextWord>::Blocks;
  using Lines = RecycledAllocation<CTextLine>::Blocks;
  std::size_t words = 0;
  std::size_t lines = 0;  // lines, paragraphs, blocks and copies; tables are larger
  auto page = std::make_unique<CTextPage>();
  for (int i = 0; i < 30; ++i) {
    switch (i % 6) {
      case 0: {
        std::vector<std::unique_ptr<CTextLine>> chain;
        chain.push_back(LineOf({u"a", u"chain of", u"words"}));
        page->textObjects.push_back(BlockOf(std::move(chain)));
        words += 3;
        lines += 3;
        break;
      }
      case 1:
        page->textObjects.push_back(LineOf({u"a bare line"}));
        words += 1;
        lines += 1;
        break;
      case 2:
        page->textObjects.push_back(std::make_unique<CTextLine>(nsPDFData::kKindBlock));
        lines += 1;
        break;
      case 3: {
        std::vector<std::unique_ptr<CTextLine>> many;
        for (int j = 0; j < 7; ++j) many.push_back(LineOf({u"one", u"of many lines"}));
        page->textObjects.push_back(BlockOf(std::move(many)));
        words += 14;
        lines += 9;
        break;
      }
      case 4: {
        // A copy borrowing the words of the line after it, which owns them.
        auto source = LineOf({u"lent", u"words"});
        page->textObjects.push_back(std::make_unique<CTextLineCopy>(*source));
        page->textObjects.push_back(std::move(source));
        words += 2;
        lines += 2;
        break;
      }
      case 5: {
        auto table = std::make_unique<CLogicTable>();
        for (int j = 0; j < 20; ++j) {
          auto cell = std::make_unique<LogicTableCell>();
          // A cell's block is of a line's size and alignment, and is kept
          // with theirs.
          lines += 1;
          if (j % 4 != 3) {
            cell->content = std::make_unique<CTextLineCopy>(nsPDFData::kKindParagraph);
            cell->content->SetOwnsWords(true);
            auto owned = std::make_unique<CTextLineCopy>(nsPDFData::kKindLine);
            owned->words.push_back(NewWord(u"cell text"));
            cell->content->children.push_back(std::move(owned));
            words += 1;
            lines += 2;
          }
          table->cells.push_back(std::move(cell));
        }
        page->textObjects.push_back(std::move(table));
        break;
      }
    }
  }
  for (int i = 0; i < 20; ++i) {
    auto floating = std::make_unique<FloatingBlock>();
    if (i != 5) {
      std::vector<std::unique_ptr<CTextLine>> chain;
      chain.push_back(LineOf({u"set", u"apart"}));
      floating->block = BlockOf(std::move(chain));
      words += 2;
      lines += 3;
    }
    page->floatingBlocks.push_back(std::move(floating));
  }
  const std::size_t keptWords = Words::KeptCount();
  const std::size_t keptLines = Lines::KeptCount();
  ASSERT_LE(keptWords + words, Words::kMaxKept);
  ASSERT_LE(keptLines + lines, Lines::kMaxKept);
  page.reset();
  EXPECT_EQ(Words::KeptCount(), keptWords + words);
  EXPECT_EQ(Lines::KeptCount(), keptLines + lines);
}

// Whole channels 0 to 255 come back from bytes exactly; any other value is
// cut toward zero and held within 0 to 255, and not a number reads as 0.
TEST(PageModel, ColourBytesKeepWholeChannelsExactly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double channel;
    double back;
  };
  const Case cases[] = {{0, 0},    {1, 1},       {127, 127}, {254, 254}, {255, 255},
                        {17.9, 17}, {254.99, 254}, {0.5, 0},   {-5, 0},    {300, 255},
                        {1e12, 255}, {-1e12, 0},   {nan, 0},   {-0.0, 0}};
  for (const Case& c : cases) {
    const RgbaColour back = ToRgbaColour(ToRgbaBytes({c.channel, 255 - c.back, c.channel, 255}));
    EXPECT_EQ(back.red, c.back) << c.channel;
    EXPECT_EQ(back.green, 255 - c.back) << c.channel;
    EXPECT_EQ(back.blue, c.back) << c.channel;
    EXPECT_EQ(back.alpha, 255) << c.channel;
  }
}

TEST(PageModel, CellBordersCopyAndClear) {
  CellBorders source;
  source.leftColour = {1, 2, 3, 255};
  source.bottomColour = {4, 5, 6, 255};
  source.topDash = kDashDotted;
  source.rightWidth = 1.5f;
  CellBorders target;
  CopyCellBorders(target, source);
  EXPECT_EQ(target.leftColour.green, 2);
  EXPECT_EQ(target.bottomColour.blue, 6);
  EXPECT_EQ(target.topDash, kDashDotted);
  EXPECT_EQ(target.rightWidth, 1.5f);
  ClearCellBorders(target);
  EXPECT_EQ(target.leftColour.alpha, 0);
  EXPECT_EQ(target.topDash, 0);
  EXPECT_EQ(target.rightWidth, 0);
}

TEST(PageModel, GraphicElementCopyDropsTheCoveredSpans) {
  GraphicElement joined;
  GraphicElement source;
  source.rect = {1, 2, 30, 1};
  source.paint = {10, 20, 30, 255};
  source.dashClass = kDashDashed;
  source.joinedPieces.push_back(&joined);
  source.secondArray = {5, 6};
  source.coveredSpans.push_back({3, 9});
  const auto copy = CopyGraphicElement(source);
  EXPECT_EQ(copy->rect.width, 30);
  EXPECT_EQ(copy->paint.green, 20);
  EXPECT_EQ(copy->dashClass, kDashDashed);
  EXPECT_EQ(copy->joinedPieces, source.joinedPieces);
  EXPECT_EQ(copy->secondArray, source.secondArray);
  EXPECT_TRUE(copy->coveredSpans.empty());
}

}  // namespace
