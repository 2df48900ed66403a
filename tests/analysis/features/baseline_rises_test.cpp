// Words drawn above or below their line's baseline: which count, and by how
// much.
#include "analysis/features/baseline_rises.h"

#include <gtest/gtest.h>

#include "analysis/layout/layout_model.h"
#include "support/model/page_model_builder.h"

namespace {

using testsupport::PageModelBuilder;

// A line of 6-point text whose boxes run from y 100 to 106.94 (baseline
// estimated at 105.552), with one more word of its own size and top.
float RiseOfWordBeside(float size, float top, float height) {
  PageModelBuilder builder;
  builder.Block().Word({.text = "Property", .box = {0, 100, 24, 6.94f}, .size = 6});
  builder.Word({.text = "1", .box = {25, top, 2, height}, .size = size});
  const testsupport::BuiltPage built = builder.Finish();
  SetPageBaselineRises(*built.page);
  nsPDFData::CTextLine& paragraph = *analysis::FirstChildLine(testsupport::BlockAt(built, 0));
  const nsPDFData::CTextLine& line = *analysis::FirstChildLine(paragraph);
  EXPECT_EQ(line.words.size(), 2u);
  EXPECT_EQ(line.words[0]->baselineRise, 0);
  return line.words[1]->baselineRise;
}

TEST(BaselineRises, SmallerWordsOffTheLinesBaselineAreRaisedOrLowered) {
  const struct {
    float size;
    float top;
    float height;
    float rise;
  } cases[] = {
      {3.5f, 100.34f, 4.04f, 1.98f},  // a footnote mark raised 2 points
      {3.5f, 103.0f, 4.04f, -0.68f},  // an index lowered
      {3.5f, 102.32f, 4.04f, 0},      // smaller, on the line's baseline
      {3.5f, 102.0f, 4.04f, 0},       // off by less than 0.15 of its size
      {6, 98, 6.94f, 0},              // raised, but as large as the line
      {5.1f, 99, 5.9f, 1.832f},       // 0.85 of the line's size: still smaller
      {5.2f, 99, 5.9f, 0},            // above 0.85 of it: as large as the line
      {3.5f, 92, 4.04f, 0},           // further than the line's size: no mark of it
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(RiseOfWordBeside(c.size, c.top, c.height), c.rise, 0.01f) << c.top;
  }
}

}  // namespace
