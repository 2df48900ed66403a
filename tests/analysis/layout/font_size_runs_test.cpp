// Dominant font sizes, font-size runs and uniform table sizes.
#include "analysis/layout/font_size_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/layout/layout_model.h"
#include "support/model/page_model_builder.h"

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using testsupport::BuiltPage;
using testsupport::PageModelBuilder;
using testsupport::WordSpec;

// Builds a one-letter word with a fixed 10 by 10 box, so that only its font size and its place
// differ between the words a test adds.
WordSpec Sized(float size, float x, float y) {
  WordSpec spec;
  spec.text = "w";
  spec.box = FloatRect{x, y, 10, 10};
  spec.size = size;
  return spec;
}

// A bare line whose words carry nothing but a font size, which is all DominantFontSize is given
// here.
std::unique_ptr<CTextLine> LineWithSizes(const std::vector<float>& sizes) {
  auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
  for (float size : sizes) {
    auto* word = new CTextWord;
    word->attributes.size = size;
    line->words.push_back(word);
  }
  return line;
}

struct DominantCase {
  std::vector<float> sizes;
  int expected;
};

// Sizes count by their whole part, not rounded: 11.9 counts as 11. So in the first case 10 and 11
// each count twice and the smaller wins. NaN, infinity and ±1e30 all count as 0, so {NaN, 12, 12}
// still gives 12.
TEST(DominantFontSize, CountsWholeSizesAndBreaksTiesTowardTheSmaller) {
  const DominantCase cases[] = {
      {{10.5f, 10.5f, 11.9f, 11.9f}, 10},  // a tie between 10 and 11
      {{12, 12, 9}, 12},
      {{9, 14, 14.5f, 8}, 14},
      {{}, 0},
      // Sizes that are no whole number of int range count as 0.
      {{std::nanf(""), 12, 12}, 12},
      {{std::numeric_limits<float>::infinity()}, 0},
      {{1e30f, -1e30f}, 0},
  };
  for (const DominantCase& c : cases) {
    EXPECT_EQ(DominantFontSize(*LineWithSizes(c.sizes)), c.expected);
  }
}

// Lines of size 10, 11, 12.5 and 9, twenty apart. The first three all end at 12, the whole part of
// 12.5, while the fourth keeps 9, outside their run.
TEST(ApplyFontSizeRuns, GivesEachRunItsLargestSize) {
  PageModelBuilder builder;
  builder.Block();
  const float sizes[] = {10, 11, 12.5f, 9};
  for (std::size_t i = 0; i < 4; ++i) {
    builder.Line().Word(Sized(sizes[i], 72, 100 + 20 * static_cast<float>(i)));
  }
  BuiltPage built = builder.Finish();
  ApplyFontSizeRuns(*built.page);
  auto& block = dynamic_cast<CTextLine&>(*built.page->textObjects.front());
  CTextLine& paragraph = *analysis::FirstChildLine(block);
  const float expected[] = {12, 12, 12, 9};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(analysis::ChildLine(paragraph, i)->words.front()->attributes.size, expected[i]) << i;
  }
}

// The first line stands alone before the table and gets the whole part of 10.5. The line after the
// table has one word of 9 and one of 11; that tie goes to 9 and both words end at 9. It is child 2
// because the table line is child 1.
TEST(ApplyFontSizeRuns, ATableLineClosesTheRunBeforeIt) {
  PageModelBuilder builder;
  builder.Block().Word(Sized(10.5f, 72, 100));
  builder.TableLine({72, 120, 100, 40});
  builder.Line().Word(Sized(9, 72, 170)).Word(Sized(11, 90, 170));
  BuiltPage built = builder.Finish();
  ApplyFontSizeRuns(*built.page);
  auto& block = dynamic_cast<CTextLine&>(*built.page->textObjects.front());
  CTextLine& paragraph = *analysis::FirstChildLine(block);
  EXPECT_EQ(analysis::ChildLine(paragraph, 0)->words[0]->attributes.size, 10);
  for (const CTextWord* word : analysis::ChildLine(paragraph, 2)->words) {
    EXPECT_EQ(word->attributes.size, 9);
  }
}

// The whole parts are 9, 11, 9, 11 and 11, so 11 is the most frequent and every cell word takes
// it.
TEST(UniformTableFontSize, GivesEveryCellWordTheMostFrequentSize) {
  auto table = testsupport::TableWithWordSizes({0, 0, 100, 20}, {9.5f, 11, 9, 11.5f, 11.2f});
  UniformTableFontSize(*table);
  const CTextLine& line = *analysis::FirstChildLine(*table->cells.front()->content);
  for (const CTextWord* word : line.words) EXPECT_EQ(word->attributes.size, 11);
}

}  // namespace
