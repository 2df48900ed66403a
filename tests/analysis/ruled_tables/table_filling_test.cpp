// The words of a page moved into the cells of a built table: items split at
// a cell's side, duplicates dropped, fragments joined, the acceptance help
// and what the page keeps afterwards.
#include "analysis/ruled_tables/table_filling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "analysis/grid/table_grid.h"
#include "analysis/ruled_tables/cell_text.h"
#include "support/model/page_model_builder.h"
#include "support/page_words.h"

namespace {

using nsPDFData::AsTextLine;
using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using testsupport::BuiltPage;
using testsupport::PageModelBuilder;

// A table of two columns (100..200, 200..300) and one row (100..130), with
// its cells, over a region without lines.
struct TwoCells {
  CLogicTable table;
  TableRegion region;

  TwoCells() {
    table.rowBoundaries = {100, 130};
    table.columnBoundaries = {100, 200, 300};
    table.box = FloatRect{100, 100, 200, 30};
    for (int c = 1; c <= 2; ++c) {
      auto& cell = *table.cells.emplace_back(std::make_unique<LogicTableCell>());
      cell.rowStart = cell.rowEnd = 1;
      cell.colStart = cell.colEnd = c;
    }
    region.rect = table.box;
  }

  // Fills the cells from the page's text and takes the table's words off
  // it; the count of blocks that cells took whole.
  std::size_t Fill(nsPDFData::CTextPage& page) {
    TableAreaText text;
    CollectAreaBlocks(page, region.rect, text.blocks);
    std::vector<GraphicGroup*> none;
    FillTableCells(table, text, page, region, none, FillColourGrid(none, 612, 792));
    const std::size_t takenWhole = text.takenPlaces.size();
    RemoveTableTextFromPage(text, page);
    return takenWhole;
  }

  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> texts;
    for (const auto& cell : table.cells) {
      std::u16string text;
      if (cell->content) {
        for (const auto& child : cell->content->children) {
          if (!text.empty()) text += u" / ";
          const auto& line = dynamic_cast<const CTextLine&>(*child);
          for (std::size_t i = 0; i < line.words.size(); ++i)
            text += (i > 0 ? u" " : u"") + line.words[i]->text;
        }
      }
      texts.push_back(text);
    }
    return texts;
  }
};

TEST(TableFillingTest, AnItemAcrossAColumnLineIsSplitByItsWordsMiddles) {
  PageModelBuilder builder;
  builder.Block().Word("left", {110, 110, 30, 10}).Word("edge", {180, 110, 30, 10})
      .Word("right", {230, 110, 30, 10});
  BuiltPage built = builder.Finish();
  TwoCells cells;
  cells.Fill(*built.page);
  // "edge" has its middle at 195: left of the column line at 200.
  EXPECT_EQ(cells.Texts(), (std::vector<std::u16string>{u"left edge", u"right"}));
  EXPECT_TRUE(built.page->textObjects.empty());
}

TEST(TableFillingTest, AnItemOfTwoParagraphsStaysOnThePage) {
  PageModelBuilder builder;
  builder.Block().Word("one", {110, 105, 30, 8}).Paragraph().Word("two", {110, 116, 30, 8});
  BuiltPage built = builder.Finish();
  TwoCells cells;
  cells.Fill(*built.page);
  EXPECT_EQ(cells.Texts(), (std::vector<std::u16string>{u"", u""}));
  EXPECT_NE(testsupport::FindWord(*built.page, u"one"), nullptr);
  EXPECT_NE(testsupport::FindWord(*built.page, u"two"), nullptr);
}

TEST(TableFillingTest, ATextDrawnTwiceLeavesOneCopyAndTheDuplicateLeavesThePage) {
  PageModelBuilder builder;
  builder.Block().Word("Total", {110, 110, 30, 10});
  builder.Block().Word("Total", {110.5f, 110, 30, 10});
  BuiltPage built = builder.Finish();
  TwoCells cells;
  cells.Fill(*built.page);
  EXPECT_EQ(cells.Texts(), (std::vector<std::u16string>{u"Total", u""}));
  EXPECT_EQ(testsupport::CountWords(*built.page, u"Total"), 0);
}

TEST(TableFillingTest, ACellsItemsBecomeItsLinesTopToBottomAndLeftToRight) {
  // One block per word, in the order listed on the page.
  struct Item {
    const char* text;
    FloatRect box;
  };
  // Sixteen words along one line, listed right to left, under a word listed
  // before them all: sorts of many items.
  const char* const names[] = {"w01", "w02", "w03", "w04", "w05", "w06", "w07", "w08",
                               "w09", "w10", "w11", "w12", "w13", "w14", "w15", "w16"};
  std::vector<Item> many{{"last", {110, 116, 30, 8}}};
  for (int k = 15; k >= 0; --k)
    many.push_back(Item{names[k], {102.0f + 6.0f * static_cast<float>(k), 104, 4, 8}});
  const struct {
    std::vector<Item> items;
    std::u16string text;
  } cases[] = {
      {many, u"w01 w02 w03 w04 w05 w06 w07 w08 w09 w10 w11 w12 w13 w14 w15 w16 / last"},
      // Side-by-side fragments of one line become one line.
      {{{"Grand", {110, 110, 30, 10}}, {"total", {143, 110.5f, 25, 10}}, {"sum", {110, 121, 25, 8}}},
       u"Grand total / sum"},
      // Listed bottom first and right before left: the visual lines are read
      // from the top, each line's items from the left.
      {{{"bottom", {110, 120, 30, 8}}, {"right", {160, 104, 30, 8}}, {"left", {110, 104, 30, 8}}},
       u"left right / bottom"},
  };
  for (const auto& c : cases) {
    PageModelBuilder builder;
    for (const Item& item : c.items) builder.Block().Word(item.text, item.box);
    BuiltPage built = builder.Finish();
    TwoCells cells;
    cells.Fill(*built.page);
    EXPECT_EQ(cells.Texts(), (std::vector<std::u16string>{c.text, u""})) << c.items.front().text;
  }
}

TEST(TableFillingTest, ATakenWordExistsOnceAndBelongsToItsCell) {
  PageModelBuilder builder;
  builder.Block().Word("kept", {10, 10, 30, 10});
  builder.Block().Word("taken", {110, 110, 30, 10});
  BuiltPage built = builder.Finish();
  auto cells = std::make_unique<TwoCells>();
  cells->Fill(*built.page);
  EXPECT_EQ(testsupport::CountWords(*built.page, u"taken"), 0);
  EXPECT_EQ(testsupport::CountWords(*built.page, u"kept"), 1);
  const LogicTableCell& cell = *cells->table.cells[0];
  ASSERT_TRUE(cell.content);
  EXPECT_TRUE(cell.content->ownsWords());
  const auto& line = dynamic_cast<const CTextLine&>(*cell.content->children[0]);
  EXPECT_EQ(line.words[0]->order, kWordTakenIntoCell);
  cells.reset();  // deletes the word once (the sanitizers check)
  EXPECT_EQ(built.page->textObjects.size(), 1u);
}

TEST(TableFillingTest, AnItemsWordsLieBeforeOrPastTheCellsRightSideByTheirMiddles) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Cells from x 100 to 200 (or to an edge that is not a number); each
  // item is one block whose words have the given left sides (width 20, so
  // the middle is 10 further), on the lines given.
  struct Word {
    float x;
    bool onANewLine = false;
    bool inANewParagraph = false;
  };
  const struct {
    const char* name;
    float cellWidth;
    std::vector<Word> words;
    bool before, past;
  } cases[] = {
      {"left of the side", 100, {{130}}, true, false},
      {"right of the side", 100, {{230}}, false, true},
      {"its middle on the side", 100, {{190}}, true, false},
      {"one each side, the left first", 100, {{130}, {230}}, true, true},
      {"one each side, the right first", 100, {{230}, {130}}, true, true},
      {"the right one on the second line", 100, {{130}, {230, true}}, true, true},
      {"a middle that is not a number", 100, {{nan}}, false, false},
      {"a side that is not a number", nan, {{130}, {230}}, false, false},
      {"two paragraphs", 100, {{130}, {230, false, true}}, false, false},
  };
  for (const auto& c : cases) {
    PageModelBuilder builder;
    builder.Block();
    for (const Word& word : c.words) {
      if (word.inANewParagraph) builder.Paragraph();
      if (word.onANewLine) builder.Line();
      builder.Word("w", {word.x, 110, 20, 10});
    }
    BuiltPage built = builder.Finish();
    ASSERT_EQ(built.page->textObjects.size(), 1u) << c.name;
    const auto& item = dynamic_cast<const CTextLine&>(*built.page->textObjects[0]);
    const ItemWordSides sides = WordSidesOfItem(item, FloatRect{100, 100, c.cellWidth, 30});
    EXPECT_EQ(sides.before, c.before) << c.name;
    EXPECT_EQ(sides.past, c.past) << c.name;
  }
}

TEST(TableFillingTest, CellsListedFromTheBottomRowUpStillGetTheirText) {
  PageModelBuilder builder;
  builder.Block().Word("upper", {110, 110, 30, 10});
  builder.Block().Word("lower", {110, 140, 30, 10});
  BuiltPage built = builder.Finish();
  // One column of two rows (100..130, 130..160), the lower row's cell
  // first: the upper row's text, which ends above that cell, must still
  // reach the cell listed after it.
  TwoCells cells;
  cells.table.rowBoundaries = {100, 130, 160};
  cells.table.columnBoundaries = {100, 200};
  cells.table.box = FloatRect{100, 100, 100, 60};
  cells.region.rect = cells.table.box;
  for (int i = 0; i < 2; ++i) {
    LogicTableCell& cell = *cells.table.cells[static_cast<std::size_t>(i)];
    cell.rowStart = cell.rowEnd = 2 - i;
    cell.colStart = cell.colEnd = 1;
  }
  cells.Fill(*built.page);
  EXPECT_EQ(cells.Texts(), (std::vector<std::u16string>{u"lower", u"upper"}));
  EXPECT_TRUE(built.page->textObjects.empty());
}

TEST(TableFillingTest, CellsAskedOneAfterAnotherFindTheTextOfRowsAboveAgain) {
  // One column of three rows (100..130, 130..160, 160..190), text in the
  // first two; the cells are asked lower row first, then up, then down.
  CLogicTable table;
  table.rowBoundaries = {100, 130, 160, 190};
  table.columnBoundaries = {100, 200};
  table.box = FloatRect{100, 100, 100, 90};
  PageModelBuilder builder;
  builder.Block().Word("upper", {110, 110, 30, 10});
  builder.Block().Word("lower", {110, 140, 30, 10});
  BuiltPage built = builder.Finish();
  TextCopies copies;
  CollectTextLinesInRect(*built.page, table.box, copies);
  SortTextCopiesByTop(copies);
  const struct {
    int row, answer;
  } asked[] = {{2, 1}, {1, 1}, {3, 0}, {2, 1}, {1, 1}};
  CopiesPassed passed;
  for (const auto& a : asked) {
    LogicTableCell cell;
    cell.rowStart = cell.rowEnd = a.row;
    cell.colStart = cell.colEnd = 1;
    EXPECT_EQ(CellHasText(cell, table, copies, passed), a.answer) << "row " << a.row;
  }
}

TEST(TableFillingTest, ACellCoveringMostOfTheTableAnswersMinusOne) {
  const struct {
    float width, height;  // shares of the table
    int answer;
  } cases[] = {{0.75f, 0.75f, -1}, {0.75f, 0.6f, 1}};
  for (const auto& c : cases) {
    CLogicTable table;
    table.rowBoundaries = {0, 100 * c.height, 100};
    table.columnBoundaries = {0, 100 * c.width, 100};
    table.box = FloatRect{0, 0, 100, 100};
    LogicTableCell cell;
    cell.rowStart = cell.rowEnd = cell.colStart = cell.colEnd = 1;
    PageModelBuilder builder(200, 200);
    builder.Block().Word("x", {10, 10, 10, 10});
    BuiltPage built = builder.Finish();
    TextCopies copies;
    CollectTextLinesInRect(*built.page, table.box, copies);
    EXPECT_EQ(CellHasText(cell, table, copies), c.answer) << c.width << " x " << c.height;
  }
}

// The words of the items the cells took, cell by cell ("|" between items),
// from a page of three columns (100..200, 200..300, 300..400) and two rows
// (100..130, 130..160): one word in most cells (two in the second row's
// first, the lower one last), and in the first row an item across the
// second column's right side, split there when its left part is taken.
std::vector<std::u16string> TextsTakenFrom(const nsPDFData::CTextPage& page, const FloatRect& area,
                                           const std::vector<FloatRect>& cells, bool byRowBand);

std::vector<std::u16string> TextsTakenCellByCell(const std::vector<FloatRect>& cells, bool byRowBand) {
  PageModelBuilder builder(600, 400);
  builder.Block().Word("a", {110, 110, 30, 10});
  builder.Block().Word("b", {210, 110, 30, 10}).Word("c", {290, 110, 30, 10});
  builder.Block().Word("d", {310, 140, 30, 10});
  builder.Block().Word("e", {110, 141, 30, 10});
  builder.Block().Word("f", {150, 140, 30, 10});
  BuiltPage built = builder.Finish();
  return TextsTakenFrom(*built.page, FloatRect{100, 100, 300, 60}, cells, byRowBand);
}

// The words the cells take one after the other from the page's blocks in
// `area`, by the row band's taker or by each cell's own scan.
std::vector<std::u16string> TextsTakenFrom(const nsPDFData::CTextPage& page, const FloatRect& area,
                                           const std::vector<FloatRect>& cells, bool byRowBand) {
  TextCopies copies;
  CollectTextLinesInRect(page, area, copies);
  SortTextCopiesByTop(copies);
  CellTextTaker taker;
  CopiesPassed passed;
  std::vector<std::u16string> texts;
  for (const FloatRect& cell : cells) {
    TextCopies items;
    if (byRowBand) {
      taker.Take(cell, copies, items, passed.ForCellAt(cell.y));
    } else {
      TakeCellText(cell, copies, items, passed.ForCellAt(cell.y));
    }
    std::u16string text;
    for (const auto& item : items) {
      if (!text.empty()) text += u"|";
      std::vector<const CTextWord*> words;
      testsupport::CollectWords(*item, words);
      for (const CTextWord* word : words) text += word->text;
    }
    texts.push_back(text);
  }
  DropTakenCopies(copies);
  return texts;
}

TEST(TableFillingTest, CellsOfOneRowBandTakeWhatTheirOwnScanWouldTake) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    std::vector<FloatRect> cells;
    std::vector<std::u16string> texts;
  } cases[] = {
      {"row by row",
       {{100, 100, 100, 30}, {200, 100, 100, 30}, {300, 100, 100, 30},
        {100, 130, 100, 30}, {200, 130, 100, 30}, {300, 130, 100, 30}},
       {u"a", u"b", u"c", u"f|e", u"", u"d"}},
      {"right to left: the item across two columns goes whole to the right one",
       {{300, 100, 100, 30}, {200, 100, 100, 30}, {100, 100, 100, 30}},
       {u"bc", u"", u"a"}},
      {"the lower row first, then the upper",
       {{300, 130, 100, 30}, {100, 100, 100, 30}, {200, 100, 200, 30}, {100, 130, 100, 30}},
       {u"d", u"a", u"bc", u"f|e"}},
      {"a cell whose left side is not a number",
       {{nan, 100, 100, 30}, {100, 100, 100, 30}, {nan, 100, 100, 30}},
       {u"", u"a", u""}},
  };
  for (const auto& c : cases) {
    const auto byRowBand = TextsTakenCellByCell(c.cells, true);
    EXPECT_EQ(byRowBand, TextsTakenCellByCell(c.cells, false)) << c.name;
    EXPECT_EQ(byRowBand, c.texts) << c.name;
  }
}

// A row of one-word blocks, one in each column 40 wide from x = 100 (a
// row band holds any number of them, whole groups of four or not): the
// cells take them right to left, every other column, then one cell over
// the whole row takes the rest.
TEST(TableFillingTest, RowsOfAnyLengthTakeWhatEachCellsOwnScanWouldTake) {
  const struct {
    int count;
    std::vector<std::u16string> texts;
  } cases[] = {
      {0, {u""}},
      {1, {u"a", u""}},
      {3, {u"c", u"a", u"b"}},
      {4, {u"d", u"b", u"a|c"}},
      {5, {u"e", u"c", u"a", u"b|d"}},
      {8, {u"h", u"f", u"d", u"b", u"a|c|e|g"}},
      {9, {u"i", u"g", u"e", u"c", u"a", u"b|d|f|h"}},
  };
  for (const auto& c : cases) {
    PageModelBuilder builder(600, 400);
    std::vector<FloatRect> cells;
    for (int k = 0; k < c.count; ++k) {
      const float left = 100 + 40 * static_cast<float>(k);
      builder.Block().Word(std::string(1, static_cast<char>('a' + k)), {left + 5, 110, 20, 10});
    }
    for (int k = c.count - 1; k >= 0; k -= 2) cells.push_back({100 + 40 * static_cast<float>(k), 100, 40, 30});
    cells.push_back({100, 100, 40 * static_cast<float>(std::max(c.count, 1)), 30});
    BuiltPage built = builder.Finish();
    const FloatRect area{100, 100, 400, 30};
    const auto byRowBand = TextsTakenFrom(*built.page, area, cells, true);
    EXPECT_EQ(byRowBand, TextsTakenFrom(*built.page, area, cells, false)) << c.count;
    EXPECT_EQ(byRowBand, c.texts) << c.count;
  }
}

// The page's text and the table's cells as one listing: every line's kind,
// box, first order, flags and words (with their orders), nested.
void Describe(const CTextLine& line, std::string& out) {
  out += "(" + std::to_string(line.kind) + " " + std::to_string(line.box.x) + "," +
         std::to_string(line.box.y) + "," + std::to_string(line.box.width) + "," +
         std::to_string(line.box.height) + " " + std::to_string(line.firstOrder) +
         (line.spacer ? " spacer" : "") + (line.needsScaling ? " scaled" : "");
  for (const CTextWord* word : line.words)
    out += " " + std::string(word->text.begin(), word->text.end()) + ":" + std::to_string(word->order);
  for (const auto& child : line.children) {
    if (const auto* childLine = dynamic_cast<const CTextLine*>(child.get())) Describe(*childLine, out);
  }
  out += ")";
}

std::string Describe(const nsPDFData::CTextPage& page, const CLogicTable& table) {
  std::string out = "page";
  for (const auto& object : page.textObjects) Describe(dynamic_cast<const CTextLine&>(*object), out);
  for (const auto& cell : table.cells) {
    out += " | cell";
    if (cell->content) {
      out += cell->content->ownsWords() ? " owns" : " borrows";
      Describe(*cell->content, out);
    }
  }
  return out;
}

TEST(TableFillingTest, ABlockTakenWholeFillsItsCellAsItsCopyWould) {
  // Each page is filled twice: by FillTableCells, which hands a cell the
  // words of a block it takes whole, and by the cell steps over copies of
  // every block; the cells and what stays on the page must not differ.
  const struct {
    const char* name;
    void (*build)(PageModelBuilder&);
    std::size_t takenWhole;
  } cases[] = {
      {"one word in a cell",
       [](PageModelBuilder& b) { b.Block().Word("one", {110, 110, 30, 10}); }, 1},
      {"a paragraph of two lines in a cell",
       [](PageModelBuilder& b) {
         b.Block().Word("upper", {110, 103, 30, 8}).Line().Word("lower", {110, 116, 30, 8});
       },
       1},
      {"a block in each cell and one outside the table",
       [](PageModelBuilder& b) {
         b.Block().Word("above", {110, 40, 30, 10});
         b.Block().Word("left", {110, 110, 30, 10}).Word("cell", {145, 110, 30, 10});
         b.Block().Word("right", {210, 110, 30, 10});
         b.Block().Word("below", {110, 300, 30, 10});
       },
       2},
      {"an empty line outside the table",
       [](PageModelBuilder& b) {
         b.Block().Word("above", {110, 40, 30, 10}).Line();
         b.Block().Word("one", {110, 110, 30, 10});
       },
       1},
      {"a block split at the column line",
       [](PageModelBuilder& b) {
         b.Block().Word("left", {110, 110, 30, 10}).Word("right", {230, 110, 30, 10});
       },
       0},
      {"two blocks in one cell",
       [](PageModelBuilder& b) {
         b.Block().Word("first", {110, 104, 30, 8});
         b.Block().Word("second", {110, 118, 30, 8});
       },
       2},
      {"three blocks in one cell, the lowest read first",
       [](PageModelBuilder& b) {
         b.Block().Word("third", {110, 122, 30, 6});
         b.Block().Word("first", {110, 102, 30, 6}).Line().Word("again", {110, 108, 30, 4});
         b.Block().Word("second", {112, 114, 30, 6});
       },
       3},
      {"two blocks side by side in one cell",
       [](PageModelBuilder& b) {
         b.Block().Word("left", {105, 110, 30, 10});
         b.Block().Word("right", {150, 110, 30, 10});
       },
       0},
      {"two blocks on one visual line but not one band",
       [](PageModelBuilder& b) {
         b.Block().Word("upper", {110, 108, 30, 10});
         b.Block().Word("lower", {150, 113, 30, 10});
       },
       0},
      {"a text drawn twice",
       [](PageModelBuilder& b) {
         b.Block().Word("Total", {110, 110, 30, 10});
         b.Block().Word("Total", {110.5f, 110, 30, 10});
       },
       0},
      {"a block of two paragraphs stays",
       [](PageModelBuilder& b) {
         b.Block().Word("one", {110, 105, 30, 8}).Paragraph().Word("two", {110, 116, 30, 8});
       },
       0},
      {"a paragraph holding a table line is copied",
       [](PageModelBuilder& b) {
         b.Block().Word("word", {110, 110, 30, 10}).TableLine({150, 105, 20, 10});
       },
       0},
  };
  std::vector<GraphicGroup*> none;
  const FillColourGrid grid(none, 612, 792);
  for (const auto& c : cases) {
    PageModelBuilder movedBuilder;
    c.build(movedBuilder);
    BuiltPage moved = movedBuilder.Finish();
    TwoCells movedCells;
    EXPECT_EQ(movedCells.Fill(*moved.page), c.takenWhole) << c.name;

    PageModelBuilder copiedBuilder;
    c.build(copiedBuilder);
    BuiltPage copied = copiedBuilder.Finish();
    TwoCells copiedCells;
    TextCopies copies;
    CollectTextLinesInRect(*copied.page, copiedCells.region.rect, copies);
    SortTextCopiesByTop(copies);
    CellTextTaker taker;
    CopiesPassed passed;
    for (auto& cell : copiedCells.table.cells) {
      TextCopies items;
      const FloatRect rect = CellRect(copiedCells.table, *cell);
      taker.Take(rect, copies, items, passed.ForCellAt(rect.y));
      CleanCellItems(items);
      if (!items.empty()) BuildCellContent(*cell, items);
    }
    copies.clear();
    // The whole page as the area: every block's words are read.
    TableAreaText wholePage;
    CollectAreaBlocks(*copied.page, FloatRect{0, 0, 612, 792}, wholePage.blocks);
    RemoveTableTextFromPage(wholePage, *copied.page);

    EXPECT_EQ(Describe(*moved.page, movedCells.table), Describe(*copied.page, copiedCells.table)) << c.name;
  }
}

// A cell that takes the left part of an area's block leaves the entry
// reading the right part: the top kept in the entry (which the sort by top
// reads) follows that part, and the part taken keeps its own.
TEST(TableFillingTest, AnAreaBlockSplitByACellKeepsTheTopOfWhatItReads) {
  PageModelBuilder builder;
  builder.Block().Word("a", {110, 105, 20, 10});
  builder.Line().Word("b", {110, 115, 20, 10}).Word("c", {230, 115, 20, 10});
  BuiltPage built = builder.Finish();
  AreaBlocks blocks;
  CollectAreaBlocks(*built.page, FloatRect{100, 100, 200, 30}, blocks);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].top, 105);
  AreaBlocks items;
  std::size_t passed = 0;
  CellTextTaker().Take(FloatRect{100, 100, 100, 30}, blocks, items, passed);
  ASSERT_EQ(items.size(), 1u);
  ASSERT_NE(TextOf(blocks[0]), nullptr);
  EXPECT_EQ(TextOf(blocks[0])->box.y, 115);
  EXPECT_EQ(blocks[0].top, 115);
  EXPECT_EQ(items[0].top, TextOf(items[0])->box.y);
}

TEST(TableFillingTest, AnAreaBlockIsThePagesOwnUnlessItsCopyWouldReadOtherwise) {
  // Each page holds one block of a paragraph of one line, changed by `edit`.
  const struct {
    const char* name;
    void (*edit)(CTextLine& block);
    bool own;
  } cases[] = {
      {"a paragraph of lines of words", [](CTextLine&) {}, true},
      {"a second paragraph",
       [](CTextLine& block) {
         auto paragraph = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
         paragraph->children.push_back(std::make_unique<CTextLine>(nsPDFData::kKindLine));
         block.children.push_back(std::move(paragraph));
       },
       true},
      {"a table line in the paragraph",
       [](CTextLine& block) {
         AsTextLine(block.children[0].get())->children.push_back(std::make_unique<CLogicTable>());
       },
       false},
      {"words of the block's own",
       [](CTextLine& block) { block.words.push_back(new CTextWord()); }, false},
      {"a line of words holding a line",
       [](CTextLine& block) {
         CTextLine& line = *AsTextLine(AsTextLine(block.children[0].get())->children[0].get());
         line.children.push_back(std::make_unique<CTextLine>(nsPDFData::kKindLine));
       },
       false},
      {"a word among the paragraph's lines",
       [](CTextLine& block) { AsTextLine(block.children[0].get())->children.push_back(std::make_unique<CTextWord>()); },
       false},
  };
  for (const auto& c : cases) {
    PageModelBuilder builder;
    builder.Block().Word("a", {110, 110, 30, 10});
    BuiltPage built = builder.Finish();
    CTextLine& block = *AsTextLine(built.page->textObjects[0].get());
    c.edit(block);
    AreaBlocks blocks;
    CollectAreaBlocks(*built.page, FloatRect{100, 100, 200, 30}, blocks);
    ASSERT_EQ(blocks.size(), 1u) << c.name;
    // Collecting reads the box alone.
    EXPECT_EQ(blocks[0].text, &block) << c.name;
    EXPECT_EQ(blocks[0].copy, nullptr) << c.name;
    ReadAsCopy(blocks[0]);
    EXPECT_EQ(blocks[0].text, c.own ? &block : blocks[0].copy.get()) << c.name;
    EXPECT_EQ(blocks[0].copy != nullptr, !c.own) << c.name;
    EXPECT_EQ(blocks[0].pageIndex, 0u) << c.name;
    EXPECT_EQ(blocks[0].top, block.box.y) << c.name;
    // Asked again, the entry stays as it is.
    const nsPDFData::CTextLine* read = blocks[0].text;
    ReadAsCopy(blocks[0]);
    EXPECT_EQ(blocks[0].text, read) << c.name;
  }
}

// A cell that weighs the words of an area block reads them as the block's
// copy would: a block holding words of its own comes into the cell as a
// copy, and a cell never takes it whole off the page.
TEST(TableFillingTest, ACellTakesAnAreaBlockAsItsCopyWouldRead) {
  PageModelBuilder builder;
  builder.Block().Word("a", {110, 110, 30, 10});
  BuiltPage built = builder.Finish();
  CTextLine& block = *AsTextLine(built.page->textObjects[0].get());
  block.words.push_back(new CTextWord());
  AreaBlocks blocks;
  CollectAreaBlocks(*built.page, FloatRect{100, 100, 200, 30}, blocks);
  AreaBlocks items;
  std::size_t passed = 0;
  CellTextTaker().Take(FloatRect{100, 100, 200, 30}, blocks, items, passed);
  ASSERT_EQ(items.size(), 1u);
  ASSERT_NE(items[0].copy, nullptr);
  EXPECT_EQ(items[0].text, items[0].copy.get());
  EXPECT_TRUE(items[0].copy->words.empty());
  LogicTableCell cell;
  std::vector<std::size_t> takenPlaces;
  EXPECT_FALSE(TakeWholeBlocks(cell, items, *built.page, takenPlaces));
  EXPECT_TRUE(takenPlaces.empty());
  EXPECT_NE(built.page->textObjects[0], nullptr);
}

}  // namespace
