// The test pages' builder: a builder used for several pages gives each one
// the builder's page size, the fake measure and orders from 0.
#include "support/model/page_model_builder.h"

#include <gtest/gtest.h>

#include "support/model/page_model_summary.h"

namespace {

using testsupport::BuiltPage;
using testsupport::PageModelBuilder;

TEST(PageModelBuilder, StartsEachPageAfresh) {
  PageModelBuilder builder(600, 800);
  builder.Block().Word("first", {10, 10, 20, 10}).Word("page", {40, 10, 20, 10});
  builder.TableRegion({10, 100, 200, 50});
  BuiltPage first = builder.Finish();
  builder.Block().Word("second", {10, 10, 20, 10});
  BuiltPage second = builder.Finish();

  for (const BuiltPage* built : {&first, &second}) {
    EXPECT_FLOAT_EQ(built->page->box.width, 600);
    EXPECT_FLOAT_EQ(built->page->box.height, 800);
    EXPECT_NE(built->page->measureCallback, nullptr);
  }
  EXPECT_EQ(testsupport::DescribeBlocks(*second.page), "[second]");
  EXPECT_EQ(testsupport::ReachableWords(*second.page).front()->order, 0);
  EXPECT_EQ(first.regions.size(), 1u);
  EXPECT_TRUE(second.regions.empty());
  EXPECT_TRUE(second.page->tableRegions.empty());
}

}  // namespace
