// Drawings to picture areas on page models built by hand: merging picture
// areas, clamping them to the page, absorbing drawings, drawing order on
// pages of very many drawings, and the collapse of a page of fragments.
#include "analysis/features/picture_areas.h"

#include <gtest/gtest.h>

#include "support/model/graphics_builder.h"

namespace {

using nsPDFData::CTextPage;
using testsupport::StrokeGroup;

std::unique_ptr<ImageBox> Picture(FloatRect box, int drawingNumber) {
  auto image = std::make_unique<ImageBox>();
  image->box = box;
  image->drawingNumber = drawingNumber;
  return image;
}

struct Page {
  CTextPage page;
  Page() { page.box = FloatRect{0, 0, 612, 792}; }
};

TEST(PictureAreas, OverlappingAreasMergeAndTouchingOnesStayApart) {
  const struct {
    float secondX;
    std::size_t areas;
  } cases[] = {{149.9f, 1}, {150, 2}};
  for (const auto& c : cases) {
    Page p;
    p.page.imageBoxes.push_back(Picture({100, 100, 50, 50}, 9));
    p.page.imageBoxes.push_back(Picture({c.secondX, 110, 50, 50}, 4));
    MergeImageBoxes(p.page);
    ASSERT_EQ(p.page.imageBoxes.size(), c.areas) << c.secondX;
    if (c.areas == 1) {
      EXPECT_EQ(p.page.imageBoxes[0]->drawingNumber, 4);
      EXPECT_NEAR(p.page.imageBoxes[0]->box.Right(), c.secondX + 50, 1e-4);
    }
  }
}

TEST(PictureAreas, AreasAreClampedToThePage) {
  Page p;
  p.page.imageBoxes.push_back(Picture({-10, 700, 60, 200}, 1));
  p.page.imageBoxes.push_back(Picture({300, -5, 0.05f, 20}, 2));  // thinner than 0.1
  MergeImageBoxes(p.page);
  ASSERT_EQ(p.page.imageBoxes.size(), 1u);
  const FloatRect& box = p.page.imageBoxes[0]->box;
  EXPECT_FLOAT_EQ(box.x, 0);
  EXPECT_FLOAT_EQ(box.width, 50);
  EXPECT_FLOAT_EQ(box.height, 200);  // not above the page's height
}

TEST(PictureAreas, ALineSlightlyOutsideAnAreaIsAbsorbed) {
  const struct {
    float overhang;
    bool absorbed;
  } cases[] = {{0.5f, true}, {0.6f, false}};
  for (const auto& c : cases) {
    Page p;
    p.page.imageBoxes.push_back(Picture({100, 100, 100, 100}, 1));
    auto line = StrokeGroup({150, 120}, {150 + 50 + c.overhang - 1, 120}, 1);
    line->box = line->elements[0]->capturedExtent;
    EXPECT_EQ(FindCoveringImageBox(p.page, *line) != nullptr, c.absorbed) << c.overhang;
  }
}

TEST(PictureAreas, DrawingNumbersBeyond65535KeepTheirOrder) {
  Page p;
  for (int i = 0; i < 6; ++i) {
    auto stroke = StrokeGroup({400, 100 + static_cast<float>(i) * 0.5f}, {404, 103 - static_cast<float>(i) * 0.5f},
                              1, {}, 70000 + i);
    stroke->box = FloatRect{400, 100, 5, 5};
    p.page.graphicGroups.push_back(std::move(stroke));
  }
  p.page.graphicGroups.push_back(StrokeGroup({100, 500}, {400, 500}, 1, {}, 70010));
  p.page.graphicGroups.push_back(StrokeGroup({100, 600}, {400, 600}, 1, {}, 69990));
  ConvertDrawingsToImages(p.page);
  ASSERT_EQ(p.page.imageBoxes.size(), 1u);
  EXPECT_EQ(p.page.imageBoxes[0]->drawingNumber, 70000);
  EXPECT_FLOAT_EQ(p.page.imageBoxes[0]->box.width, 7);
  ASSERT_EQ(p.page.graphicGroups.size(), 2u);
  EXPECT_EQ(p.page.graphicGroups[0]->drawingNumber, 69990);
  EXPECT_EQ(p.page.graphicGroups[1]->drawingNumber, 70010);
}

// A drawing joins the band and the column whose drawings so far it
// overlaps, even where it does not overlap the drawing just before it: the
// six small drawings make one dense column, a picture; the lines beside and
// below them stay drawings, in drawing order.
TEST(PictureAreas, ADrawingJoinsTheClusterWhoseDrawingsSoFarItOverlaps) {
  Page p;
  const struct {
    FloatRect box;
    int number;
  } drawings[] = {
      {{300, 101, 50, 1}, 3},           {{100, 100.25f, 5, 0.5f}, 12},  // a line beside; a wide stroke
      {{100, 100, 0.5f, 5}, 14},        {{103, 102, 2.125f, 0.5f}, 10},  // a tall one; one beyond c
      {{100.5f, 101, 2.5f, 0.5f}, 11},  {{100, 400, 200, 1}, 1},         // a below the wide one; a line below
      {{100.75f, 103, 2.25f, 0.5f}, 15}, {{100.625f, 104, 2.25f, 0.5f}, 13},
  };
  for (const auto& d : drawings) {
    auto stroke = StrokeGroup({d.box.x, d.box.y}, {d.box.Right(), d.box.Bottom()}, 1, {}, d.number);
    stroke->box = d.box;
    p.page.graphicGroups.push_back(std::move(stroke));
  }
  ConvertDrawingsToImages(p.page);
  ASSERT_EQ(p.page.imageBoxes.size(), 1u);
  EXPECT_EQ(p.page.imageBoxes[0]->drawingNumber, 10);
  EXPECT_FLOAT_EQ(p.page.imageBoxes[0]->box.x, 100);
  EXPECT_FLOAT_EQ(p.page.imageBoxes[0]->box.width, 7.125f);
  EXPECT_FLOAT_EQ(p.page.imageBoxes[0]->box.height, 7);
  ASSERT_EQ(p.page.graphicGroups.size(), 2u);
  EXPECT_EQ(p.page.graphicGroups[0]->drawingNumber, 1);
  EXPECT_EQ(p.page.graphicGroups[1]->drawingNumber, 3);
}

TEST(PictureAreas, APageOfOverTenThousandAreasBecomesOnePicture) {
  Page p;
  for (int i = 0; i < 10001; ++i) {
    auto clipped = StrokeGroup({10, 10}, {11, 10}, 1, {}, i);
    clipped->irregular = true;
    const float x = static_cast<float>(i % 100) * 6;
    const float y = static_cast<float>(i / 100) * 7;
    clipped->box = FloatRect{x, y, 4, 4};
    clipped->visibleBox = FloatRect{x, y, 3, 3};
    p.page.graphicGroups.push_back(std::move(clipped));
  }
  ConvertDrawingsToImages(p.page);
  ASSERT_EQ(p.page.imageBoxes.size(), 1u);
  EXPECT_FLOAT_EQ(p.page.imageBoxes[0]->box.width, 612);
  EXPECT_TRUE(p.page.graphicGroups.empty());
}

}  // namespace
