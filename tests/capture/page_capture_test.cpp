// Whole-page capture: repeatable listings, the text-free capture bitmap and
// hostile pages.
#include <gtest/gtest.h>

#include "capture_fixture.h"
#include "tools/pagedump/listing/capture_listing.h"

namespace {

using capture_test::CapturedFixture;

std::string DumpOf(const std::string& fixture) {
  CapturedFixture page(fixture);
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
    std::string error;
    ASSERT_TRUE(capture::CapturePage(page.context(), page.page(), 192, again, error)) << error;
    EXPECT_EQ(capture::DumpPageCapture(again, 1), first) << fixture;
  }
}

TEST(PageCapture, CaptureBitmapHoldsNoText) {
  CapturedFixture page("capture_text.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  fz_pixmap* bitmap = page.result->captureBitmap;
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(fz_pixmap_width(page.context(), bitmap), 1632);  // 612 points at 192 dpi
  const unsigned char* samples = fz_pixmap_samples(page.context(), bitmap);
  const size_t bytes = static_cast<size_t>(fz_pixmap_stride(page.context(), bitmap)) *
                       fz_pixmap_height(page.context(), bitmap);
  size_t painted = 0;
  for (size_t i = 0; i < bytes; ++i) painted += samples[i] != 255;
  EXPECT_EQ(painted, 0u);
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
  for (size_t i = 1; i < spans[0]->chars.size(); ++i)
    EXPECT_GT(spans[0]->chars[i].box.x0, spans[0]->chars[i - 1].box.x0) << i;
}

TEST(PageCapture, PageTooLargeForABitmapIsAnError) {
  CapturedFixture page("huge_page.pdf");
  EXPECT_FALSE(page.ok);
  EXPECT_EQ(page.error, "the page is too large to capture");
}

}  // namespace
