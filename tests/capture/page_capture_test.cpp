// Whole-page capture: repeatable listings, the text-free capture bitmap made
// only where it is needed, and hostile pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "capture/devices/capture_state.h"
#include "capture/devices/graphics_capture_device.h"
#include "capture/devices/resource_walk.h"
#include "capture_fixture.h"
#include "tools/pagedump/listing/capture_listing.h"

namespace {

using capture_test::CapturedFixture;

std::string DumpOf(const std::string& fixture, int pageNumber = 1) {
  CapturedFixture page(fixture, pageNumber);
  if (!page.ok) return "error: " + page.error;
  capture::CaptureLock lock;
  return capture::DumpPageCapture(*page.result, 1);
}

TEST(PageCapture, SamePageCapturedTwiceGivesTheSameListing) {
  for (const char* fixture : {"capture_paths.pdf", "capture_clips.pdf", "capture_text.pdf",
                              "capture_patterns.pdf", "type3_hex_names.pdf"}) {
    const std::string first = DumpOf(fixture);
    const std::string second = DumpOf(fixture);
    EXPECT_EQ(first.rfind("page 1 bounds", 0), 0u) << fixture << ": " << first;
    EXPECT_EQ(first, second) << fixture;
  }
}

TEST(PageCapture, SamePageCapturedTwiceInOneDocumentGivesTheSameListing) {
  // A conversion and a preview capture the same loaded page one after the
  // other: the fonts prepared by the first and the state it leaves behind
  // must not change what the second sees.
  for (const char* fixture : {"capture_paths.pdf", "capture_clips.pdf", "capture_text.pdf",
                              "capture_patterns.pdf", "type3_decimal_names.pdf"}) {
    CapturedFixture page(fixture);
    ASSERT_TRUE(page.ok) << fixture << ": " << page.error;
    capture::CaptureLock lock;
    const std::string first = capture::DumpPageCapture(*page.result, 1);
    capture::PageCapture again(page.context());
    again.keepRecording = true;  // as the fixture's, which the listing shows
    std::string error;
    ASSERT_TRUE(capture::CapturePage(page.context(), page.page(), 192,
                                     capture::CaptureBitmap::ForImageRegions, again, error))
        << error;
    EXPECT_EQ(capture::DumpPageCapture(again, 1), first) << fixture;
  }
}

// The number of bytes of the pixel rectangle [x0, x1) x [y0, y1) of an RGBA
// bitmap that are not 255 (not opaque white).
size_t PaintedBytes(fz_context* ctx, fz_pixmap* bitmap, int x0, int y0, int x1, int y1) {
  const unsigned char* samples = fz_pixmap_samples(ctx, bitmap);
  const int stride = fz_pixmap_stride(ctx, bitmap);
  size_t painted = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 4 * x0; x < 4 * x1; ++x) painted += samples[static_cast<size_t>(y) * stride + x] != 255;
  return painted;
}

// The capture render of the page's area, as the pixels to cut are painted.
fz_pixmap* PaintArea(const CapturedFixture& page, fz_irect area) {
  std::string error;
  fz_pixmap* pixmap = capture::PaintCaptureArea(page.context(), page.result->recording,
                                                page.result->bounds, 192, area, error);
  EXPECT_NE(pixmap, nullptr) << error;
  return pixmap;
}

TEST(PageCapture, CaptureBitmapHoldsNoText) {
  // Text, and images drawn over some of it: the bitmap holds the images.
  CapturedFixture page("extract_hidden.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  ASSERT_TRUE(page.result->paintsImageRegions);
  capture::CaptureLock lock;
  fz_pixmap* bitmap = PaintArea(page, {0, 0, 100000, 100000});
  ASSERT_NE(bitmap, nullptr);
  fz_context* ctx = page.context();
  EXPECT_EQ(fz_pixmap_width(ctx, bitmap), 1632);  // 612 points at 192 dpi, cut to the page
  // "Visible" at (100, 392) points, nothing over it: white.
  EXPECT_EQ(PaintedBytes(ctx, bitmap, 256, 1000, 400, 1060), 0u);
  // The image over "Pictured", 100 x 30 points at (90, 172): painted.
  EXPECT_GT(PaintedBytes(ctx, bitmap, 250, 470, 490, 530), 0u);
  fz_drop_pixmap(ctx, bitmap);
}

TEST(PageCapture, AnAreaPaintedAloneHoldsThePixelsOfTheWholeRender) {
  // Images cut by clips and shadings: an area across their edges is painted
  // alone, as the whole page paints it there. A page with tiled patterns is
  // painted whole.
  const struct {
    const char* fixture;
    bool alone;
  } cases[] = {{"extract_hidden.pdf", true}, {"capture_clips.pdf", true},
               {"capture_patterns.pdf", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    CapturedFixture page(c.fixture);
    ASSERT_TRUE(page.ok) << page.error;
    ASSERT_TRUE(page.result->paintsImageRegions);
    capture::CaptureLock lock;
    fz_context* ctx = page.context();
    fz_pixmap* whole = PaintArea(page, {0, 0, 100000, 100000});
    const fz_irect area{201, 333, 987, 1111};
    fz_pixmap* part = PaintArea(page, area);
    ASSERT_TRUE(whole != nullptr && part != nullptr);
    EXPECT_EQ(fz_pixmap_width(ctx, part) == area.x1 - area.x0 &&
                  fz_pixmap_height(ctx, part) == area.y1 - area.y0,
              c.alone);
    const int partX = fz_pixmap_x(ctx, part);
    const int partY = fz_pixmap_y(ctx, part);
    ASSERT_LE(partX, area.x0);
    ASSERT_LE(partY, area.y0);
    ASSERT_GE(partX + fz_pixmap_width(ctx, part), area.x1);
    ASSERT_GE(partY + fz_pixmap_height(ctx, part), area.y1);
    const int n = fz_pixmap_components(ctx, whole);
    size_t differing = 0;
    size_t painted = 0;
    for (int y = area.y0; y < area.y1; ++y) {
      const unsigned char* a =
          fz_pixmap_samples(ctx, whole) + y * fz_pixmap_stride(ctx, whole) + area.x0 * n;
      const unsigned char* b = fz_pixmap_samples(ctx, part) +
                               (y - partY) * fz_pixmap_stride(ctx, part) + (area.x0 - partX) * n;
      for (int x = 0; x < (area.x1 - area.x0) * n; ++x) {
        differing += a[x] != b[x];
        painted += b[x] != 255;
      }
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(painted, 0u);  // the area shows something of the page
    fz_drop_pixmap(ctx, whole);
    fz_drop_pixmap(ctx, part);
  }
}

TEST(PageCapture, AnAreaOutsideThePageIsNotPainted) {
  CapturedFixture page("extract_hidden.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  capture::CaptureLock lock;
  std::string error;
  EXPECT_EQ(capture::PaintCaptureArea(page.context(), page.result->recording, page.result->bounds,
                                      192, {5000, 5000, 5100, 5100}, error),
            nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(PageCapture, TheBitmapIsPaintedOnlyForPagesWithImageRegions) {
  const CapturedFixture textOnly("capture_text.pdf");
  ASSERT_TRUE(textOnly.ok) << textOnly.error;
  EXPECT_FALSE(textOnly.result->paintsImageRegions);
  const CapturedFixture notWanted("extract_hidden.pdf", 1, 192, capture::CaptureBitmap::None);
  ASSERT_TRUE(notWanted.ok) << notWanted.error;
  EXPECT_FALSE(notWanted.result->paintsImageRegions);
}

TEST(PageCapture, WhatIsCapturedDoesNotDependOnTheBitmap) {
  // Images in and out of clips, tiny images, shadings, tiled patterns, an
  // image that cannot be decoded (no region either way), hidden text.
  for (const char* fixture : {"capture_clips.pdf", "capture_patterns.pdf", "extract_hidden.pdf",
                              "extract_damaged.pdf", "capture_paths.pdf"}) {
    const std::string painted = DumpOf(fixture);
    const CapturedFixture page(fixture, 1, 192, capture::CaptureBitmap::None);
    ASSERT_TRUE(page.ok) << fixture << ": " << page.error;
    capture::CaptureLock lock;
    EXPECT_EQ(capture::DumpPageCapture(*page.result, 1), painted) << fixture;
  }
}

TEST(PageCapture, ResourcesHoldPicturesWhereverTheContentCanReachThem) {
  const struct {
    const char* fixture;
    int page;
    bool pictures;
  } cases[] = {
      {"picture_resources.pdf", 1, true},   // an image drawn only through a form
      {"picture_resources.pdf", 2, true},   // a shading in an annotation's appearance
      {"picture_resources.pdf", 3, false},  // text, and a form of text
      {"capture_patterns.pdf", 1, true},    // patterns
      {"extract_hidden.pdf", 1, false},     // images written inline alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " page " + std::to_string(c.page));
    const CapturedFixture page(c.fixture, c.page);
    ASSERT_TRUE(page.ok) << page.error;
    capture::CaptureLock lock;
    EXPECT_EQ(capture::PageResourcesHoldPictures(page.context(), page.page()), c.pictures);
  }
}

TEST(PageCapture, ACaptureForPixelsKeepsTheRecordingOfPagesWhoseResourcesHoldPictures) {
  const struct {
    const char* fixture;
    int page;
    bool held;
    bool paints;
  } cases[] = {
      {"picture_resources.pdf", 1, true, true},
      {"picture_resources.pdf", 3, false, false},
      // Seen to paint as it is interpreted, though its resources hold none.
      {"extract_hidden.pdf", 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " page " + std::to_string(c.page));
    const CapturedFixture page(c.fixture, c.page, 192, capture::CaptureBitmap::ForImageRegions,
                               /*keepRecording=*/false);
    ASSERT_TRUE(page.ok) << page.error;
    EXPECT_EQ(page.result->recordingHeld, c.held);
    EXPECT_EQ(page.result->recording.nodes().empty(), !c.held);
    EXPECT_EQ(page.result->paintsImageRegions, c.paints);
  }
}

TEST(PageCapture, ARecordingMadeAgainIsTheOneTheCaptureWouldHaveKept) {
  // Pages that paint images written inline: nothing among their resources
  // tells, so their capture keeps no recording until the pixels are wanted.
  for (const char* fixture : {"extract_hidden.pdf", "capture_clips.pdf"}) {
    SCOPED_TRACE(fixture);
    const CapturedFixture kept(fixture);
    ASSERT_TRUE(kept.ok) << kept.error;
    CapturedFixture later(fixture, 1, 192, capture::CaptureBitmap::ForImageRegions,
                          /*keepRecording=*/false);
    ASSERT_TRUE(later.ok) << later.error;
    ASSERT_FALSE(later.result->recordingHeld);
    capture::CaptureLock lock;
    const int counterAfterCapture = capture::GlobalCaptureState().DrawingCounter;
    std::string error;
    ASSERT_TRUE(capture::RecordPageAgain(later.context(), later.page(), *later.result, error))
        << error;
    EXPECT_EQ(capture::GlobalCaptureState().DrawingCounter, counterAfterCapture);
    EXPECT_TRUE(later.result->recordingHeld);
    // The same nodes under the same drawing numbers, and the same pixels.
    EXPECT_EQ(capture::DumpPageCapture(*later.result, 1), capture::DumpPageCapture(*kept.result, 1));
    ASSERT_EQ(later.FirstDrawingNumber(), later.result->firstDrawingCounter);
    fz_context* ctx = later.context();
    fz_pixmap* before = PaintArea(kept, {0, 0, 100000, 100000});
    fz_pixmap* after = PaintArea(later, {0, 0, 100000, 100000});
    ASSERT_TRUE(before != nullptr && after != nullptr);
    ASSERT_EQ(fz_pixmap_stride(ctx, before) * fz_pixmap_height(ctx, before),
              fz_pixmap_stride(ctx, after) * fz_pixmap_height(ctx, after));
    EXPECT_EQ(std::memcmp(fz_pixmap_samples(ctx, before), fz_pixmap_samples(ctx, after),
                          static_cast<size_t>(fz_pixmap_stride(ctx, before)) *
                              fz_pixmap_height(ctx, before)),
              0);
    fz_drop_pixmap(ctx, before);
    fz_drop_pixmap(ctx, after);
  }
}

TEST(PageCapture, ContentCutOffKeepsWhatCameBeforeTheCut) {
  CapturedFixture page("truncated_content.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  EXPECT_GT(page.result->recording.contentErrors(), 0);
  ASSERT_EQ(page.result->paths.size(), 1u);  // the blue rectangle before the cut
  EXPECT_EQ(page.result->paths[0].fillBlue, 254);
}

TEST(PageCapture, RecoverableDamageKeepsTheRestOfThePage) {
  CapturedFixture page("capture_damaged.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  EXPECT_EQ(page.result->recording.contentErrors(), 4);
  std::string text;
  for (const capture::CapturedSpan* span : page.Spans()) text += CapturedFixture::Text(*span) + "|";
  EXPECT_EQ(text, "Before|After|NoTf|");
  EXPECT_EQ(page.result->paths.size(), 1u);
}

TEST(PageCapture, FontThatFailsToLoadIsReplacedAndTheTextKept) {
  CapturedFixture page("broken_font.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const std::vector<const capture::CapturedSpan*> spans = page.Spans();
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(CapturedFixture::Text(*spans[0]), "Broken");
  // The replacement font's advances place each character after the last.
  for (size_t i = 1; i < spans[0]->chars().size(); ++i)
    EXPECT_GT(spans[0]->chars()[i].box.x0, spans[0]->chars()[i - 1].box.x0) << i;
}

TEST(PageCapture, PageTooLargeForABitmapIsAnError) {
  CapturedFixture page("huge_page.pdf");
  EXPECT_FALSE(page.ok);
  EXPECT_EQ(page.error, "the page is too large to capture");
}

TEST(PageCapture, FontsOfThePageBeforeAreTakenOverAndCaptureTheSame) {
  // A conversion's next page loads the fonts the page before prepared: what
  // was learnt about them moves over instead of being read again.
  for (const char* fixture : {"words_declared_widths.pdf", "words_ligature_names.pdf",
                              "capture_text.pdf"}) {
    CapturedFixture first(fixture);
    ASSERT_TRUE(first.ok) << fixture << ": " << first.error;
    capture::CaptureLock lock;
    const std::string listing = capture::DumpPageCapture(*first.result, 1);
    capture::PageCapture next(first.context());
    next.keepRecording = true;
    next.previousFonts = &first.result->fonts;
    std::string error;
    ASSERT_TRUE(capture::CapturePage(first.context(), first.page(), 192,
                                     capture::CaptureBitmap::ForImageRegions, next, error))
        << error;
    EXPECT_EQ(capture::DumpPageCapture(next, 1), listing) << fixture;
    int handedOver = 0;
    for (const auto& style : next.sheet.styles()) {
      const capture::PageFontInfo* known = next.fonts.Find(style->font);
      if (known == nullptr || !known->widths.known()) continue;
      EXPECT_EQ(first.result->fonts.Find(style->font), nullptr) << fixture;
      ++handedOver;
    }
    EXPECT_GT(handedOver, 0) << fixture;
  }
}

TEST(PageCapture, FontsOfEarlierPagesAreTakenOverWhenAPageUsesThemAgain) {
  // The first and third pages share a font, the second has another: what
  // the first page learnt is kept through the second and serves the third,
  // which captures as it does on its own.
  const std::string alone = DumpOf("fonts_taking_turns.pdf", 3);
  capture_test::FixtureDocument document("fonts_taking_turns.pdf");
  ASSERT_TRUE(document.IsOpen());
  fz_context* ctx = document.context();
  capture::PageFonts kept(ctx);
  std::vector<fz_font*> firstPageFonts;
  for (int pageNumber = 1; pageNumber <= 3; ++pageNumber) {
    SCOPED_TRACE(pageNumber);
    fz_page* page = document.LoadPage(pageNumber);
    ASSERT_NE(page, nullptr);
    capture::PageCapture capture(ctx);
    capture.keepRecording = true;
    capture.previousFonts = &kept;
    std::string error;
    const bool captured =
        capture::CapturePage(ctx, page, 192, capture::CaptureBitmap::ForImageRegions, capture, error);
    fz_drop_page(ctx, page);
    ASSERT_TRUE(captured) << error;
    if (pageNumber == 1) {
      for (const auto& style : capture.sheet.styles()) firstPageFonts.push_back(style->font);
      ASSERT_FALSE(firstPageFonts.empty());
    }
    if (pageNumber == 3) {
      for (fz_font* font : firstPageFonts) {
        const capture::PageFontInfo* known = capture.fonts.Find(font);
        ASSERT_NE(known, nullptr);
        EXPECT_TRUE(known->widths.known());
        EXPECT_EQ(kept.Find(font), nullptr) << "moved over, not read again";
      }
      capture::CaptureLock lock;
      EXPECT_EQ(capture::DumpPageCapture(capture, 1), alone);
    }
    kept.TakeOver(capture.fonts);
    for (fz_font* font : firstPageFonts) EXPECT_NE(kept.Find(font), nullptr);
  }
}

}  // namespace
