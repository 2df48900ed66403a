// The capture made while the page is interpreted, against the replay of its
// recording: the same text, paths, regions, glyph notes and opaque paints,
// with the recording kept or not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/devices/capture_state.h"
#include "capture_fixture.h"
#include "tools/pagedump/listing/capture_listing.h"

namespace {

using capture_test::CapturedFixture;

const char* const kFixtures[] = {
    "capture_held_nodes.pdf", "capture_clips.pdf",       "capture_patterns.pdf",
    "capture_paths.pdf",      "capture_text.pdf",        "extract_hidden.pdf",
    "extract_damaged.pdf",    "extract_translucent.pdf", "type3_hex_names.pdf"};

// The replay indexes of the page's opaque paints.
std::vector<int> OpaqueIndexes(const capture::PageCapture& capture, int nodes) {
  std::vector<int> opaque;
  for (int index = 1; index <= nodes; ++index)
    if (capture.opaque.IsOpaque(index)) opaque.push_back(index);
  return opaque;
}

// The drawing numbers of the captured paths and regions, counted from
// `first`.
std::vector<int> DrawingNumbers(const capture::PageCapture& capture, int first) {
  std::vector<int> numbers;
  for (const capture::CapturedPath& path : capture.paths) numbers.push_back(path.drawingNumber - first);
  for (const capture::CapturedRegion& region : capture.regions)
    numbers.push_back(region.drawingNumber - first);
  return numbers;
}

// The listing without its nodes and drawing numbers, which only a kept
// recording lists.
std::string ListingWithoutNodes(const capture::PageCapture& capture) {
  std::string listing = capture::DumpPageCapture(capture, 1);
  const size_t nodes = listing.find("\nnodes ");
  const size_t styles = listing.find("\nstyles ");
  if (nodes != std::string::npos && styles != std::string::npos) listing.erase(nodes, styles - nodes);
  for (size_t at = listing.find(" draw "); at != std::string::npos; at = listing.find(" draw ", at)) {
    const size_t end = listing.find(' ', at + 6);
    listing.erase(at, end - at);
  }
  return listing;
}

int NextDrawingNumber() {
  capture::CaptureLock lock;
  return capture::GlobalCaptureState().DrawingCounter;
}

TEST(LiveCapture, CapturesWhatTheReplayOfTheRecordingCaptures) {
  for (const char* fixture : kFixtures) {
    // A bitmap asked for: recorded, then replayed into both captures.
    const CapturedFixture replayed(fixture);
    ASSERT_TRUE(replayed.ok) << fixture << ": " << replayed.error;
    const CapturedFixture live(fixture, 1, 192, capture::CaptureBitmap::None);
    ASSERT_TRUE(live.ok) << fixture << ": " << live.error;
    capture::CaptureLock lock;
    EXPECT_EQ(capture::DumpPageCapture(*live.result, 1),
              capture::DumpPageCapture(*replayed.result, 1))
        << fixture;
    const int nodes = static_cast<int>(replayed.result->recording.nodes().size());
    EXPECT_EQ(OpaqueIndexes(*live.result, nodes), OpaqueIndexes(*replayed.result, nodes)) << fixture;
  }
}

TEST(LiveCapture, TheHardCasesAreThere) {
  // What the comparison above relies on: the fixture's text inside a clip
  // it misses and off the page, its fills, its image mask and pattern.
  const CapturedFixture live("capture_held_nodes.pdf", 1, 192, capture::CaptureBitmap::None);
  ASSERT_TRUE(live.ok) << live.error;
  std::string text;
  for (const capture::CapturedSpan* span : live.Spans()) text += CapturedFixture::Text(*span) + "|";
  EXPECT_EQ(text.find("Outside"), std::string::npos) << text;  // its clip misses it
  EXPECT_NE(text.find("Enclosed"), std::string::npos) << text;
  EXPECT_NE(text.find("Nested"), std::string::npos) << text;
  EXPECT_NE(text.find("Offpage"), std::string::npos) << text;  // text keeps what the page cuts
  EXPECT_NE(text.find("Last"), std::string::npos) << text;
  ASSERT_GE(live.result->regions.size(), 2u);  // the image mask and the pattern
  // The image mask comes before any numbered paint: it takes the number
  // the text capture published last, the page's last numbered paint.
  int last = 0;
  for (const capture::RecordedNode& node : live.result->recording.nodes())
    if (capture::IsStampedCommand(node.command)) last = node.DrawingNumber;
  EXPECT_GT(last, live.FirstDrawingNumber());
  EXPECT_EQ(live.result->regions.front().drawingNumber, last);
}

TEST(LiveCapture, WithoutKeepingTheRecordingCapturesTheSame) {
  for (const char* fixture : kFixtures) {
    const int keptFirst = NextDrawingNumber();
    const CapturedFixture kept(fixture, 1, 192, capture::CaptureBitmap::None, true);
    ASSERT_TRUE(kept.ok) << fixture << ": " << kept.error;
    const int leanFirst = NextDrawingNumber();
    const CapturedFixture lean(fixture, 1, 192, capture::CaptureBitmap::None, false);
    ASSERT_TRUE(lean.ok) << fixture << ": " << lean.error;
    EXPECT_TRUE(lean.result->recording.nodes().empty()) << fixture;
    EXPECT_EQ(lean.result->recording.contentErrors(), kept.result->recording.contentErrors());
    const int nodes = static_cast<int>(kept.result->recording.nodes().size());
    EXPECT_EQ(OpaqueIndexes(*lean.result, nodes), OpaqueIndexes(*kept.result, nodes)) << fixture;
    EXPECT_EQ(DrawingNumbers(*lean.result, leanFirst), DrawingNumbers(*kept.result, keptFirst))
        << fixture;
    capture::CaptureLock lock;
    EXPECT_EQ(ListingWithoutNodes(*lean.result), ListingWithoutNodes(*kept.result)) << fixture;
  }
}

}  // namespace
