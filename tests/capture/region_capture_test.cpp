// Region capture (images, shadings, tiles) and glyph clip notes.
#include <gtest/gtest.h>

#include "capture/devices/glyph_clip_notes.h"
#include "capture_fixture.h"

namespace {

using capture::CapturedRegion;
using capture_test::CapturedFixture;

TEST(RegionCapture, ImagesInPointsAndPixels) {
  CapturedFixture page("capture_clips.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const std::vector<CapturedRegion>& regions = page.result->regions;
  // The 100 x 50 pixel image, the clipped one, and the 0.5 x 20 pixel one;
  // the 0.5 x 0.5 pixel image leaves none.
  ASSERT_EQ(regions.size(), 3u);

  const CapturedRegion& plain = regions[0];
  EXPECT_EQ(plain.box.x0, 3);
  EXPECT_EQ(plain.box.y0, 7);
  EXPECT_EQ(plain.box.x1, 42);
  EXPECT_EQ(plain.box.y1, 27);
  EXPECT_EQ(plain.width, 100);
  EXPECT_EQ(plain.height, 50);
  EXPECT_EQ(plain.masked, 0);
  EXPECT_EQ(plain.replayIndex, 2);

  // Inside a clip keeping the left half: masked, and cut to the clip.
  const CapturedRegion& clipped = regions[1];
  EXPECT_EQ(clipped.masked, 1);
  EXPECT_EQ(clipped.width, 50);
  EXPECT_EQ(clipped.box.x0, 300);
  EXPECT_EQ(clipped.box.x1, 319);

  const CapturedRegion& narrow = regions[2];
  EXPECT_EQ(narrow.width, 1);
  EXPECT_EQ(narrow.height, 20);
}

TEST(RegionCapture, TilesAndShadings) {
  CapturedFixture page("capture_patterns.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const std::vector<CapturedRegion>& regions = page.result->regions;
  // One region per tiled fill (none for the squares painted in the cells,
  // none for the tile inside the second tile), then the shading.
  ASSERT_EQ(regions.size(), 3u);
  EXPECT_EQ(regions[0].masked, 1);
  EXPECT_EQ(regions[0].box.x0, 99);
  EXPECT_EQ(regions[0].box.x1, 301);
  EXPECT_EQ(regions[1].box.y0, 291);
  EXPECT_EQ(regions[1].box.y1, 393);
  // The shading is cut to its clip (x 350..450, y 142..192).
  EXPECT_EQ(regions[2].masked, 1);
  EXPECT_EQ(regions[2].box.x0, 349);
  EXPECT_EQ(regions[2].box.x1, 451);
  EXPECT_EQ(regions[2].box.y1, 193);
  // The tiles' regions carry the numbers of their end_tile nodes; no path of
  // a cell was captured, and capture was back on for the stroke after.
  ASSERT_EQ(page.result->paths.size(), 1u);
  EXPECT_EQ(page.result->paths[0].segments.at(0).strokeBlue, 254);
  EXPECT_EQ(regions[0].drawingNumber, page.FirstDrawingNumber() + 1);
  EXPECT_EQ(capture::GlobalCaptureState().CaptureSwitch, 0);
}

TEST(GlyphClipNotes, MostlyClippedGlyphsAreNotedUnderTheirTextsReplayIndex) {
  CapturedFixture page("capture_clips.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const std::vector<const capture::CapturedSpan*> spans = page.Spans();
  ASSERT_EQ(spans.size(), 5u);
  // 43% of the width clipped: hidden; 15% of the width and 25% of the
  // height: kept; 56% of the height: hidden; of one text's two spans, the
  // first kept, the second half clipped: hidden. The rectangle left of the
  // page before them is culled by the capture render only, yet the notes
  // and the spans agree on replay indexes.
  const bool expected[] = {true, false, true, false, true};
  for (size_t i = 0; i < spans.size(); ++i) {
    ASSERT_FALSE(spans[i]->chars().empty()) << i;
    const capture::CapturedChar& glyph = spans[i]->chars()[0];
    EXPECT_EQ(capture::IsHiddenGlyph(glyph.glyphItemIndex, spans[i]->replayIndex), expected[i]) << i;
  }
}

TEST(GlyphClipNotes, Thresholds) {
  struct Case {
    int maskWidth, maskHeight, visibleWidth, visibleHeight;
    bool hidden;
  };
  const Case cases[] = {
      {10, 20, 6, 20, true},    // 40% of the width
      {10, 20, 7, 20, false},   // 30%: not more than 30%
      {10, 20, 8, 14, false},   // 20% of the width, 30% of the height
      {10, 20, 10, 11, true},   // 45% of the height
      {0, 0, 0, 0, false},      // an empty glyph
  };
  for (const Case& c : cases)
    EXPECT_EQ(capture::IsGlyphMostlyClipped(c.maskWidth, c.maskHeight, c.visibleWidth, c.visibleHeight),
              c.hidden)
        << c.visibleWidth << " x " << c.visibleHeight;
}

TEST(GlyphClipNotes, TableLookUp) {
  capture::HiddenGlyphTable table;
  table.Note(3, 0);
  table.Note(3, 2);
  table.Note(7, 1);
  table.Note(7, 1);  // a second pass may note a glyph twice
  EXPECT_EQ(table.entries().size(), 2u);
  EXPECT_TRUE(table.Contains(0, 3));
  EXPECT_TRUE(table.Contains(2, 3));
  EXPECT_FALSE(table.Contains(1, 3));
  EXPECT_TRUE(table.Contains(1, 7));
  EXPECT_FALSE(table.Contains(0, 5));
  EXPECT_FALSE(table.Contains(1, 8));
}

TEST(GlyphClipNotes, GlyphsOfATextNode) {
  capture::HiddenGlyphTable table;
  table.Note(3, 0);
  table.Note(3, 2);
  table.Note(7, 1);
  ASSERT_NE(table.GlyphsOf(3), nullptr);
  EXPECT_EQ(*table.GlyphsOf(3), (std::vector<int>{0, 2}));
  ASSERT_NE(table.GlyphsOf(7), nullptr);
  EXPECT_EQ(*table.GlyphsOf(7), (std::vector<int>{1}));
  EXPECT_EQ(table.GlyphsOf(2), nullptr);  // before the first entry
  EXPECT_EQ(table.GlyphsOf(5), nullptr);  // between two
  EXPECT_EQ(table.GlyphsOf(8), nullptr);  // past the last
  table.Clear();
  EXPECT_EQ(table.GlyphsOf(3), nullptr);
}

}  // namespace
