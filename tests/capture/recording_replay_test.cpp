// Drawing numbers, replay indexes, culling and the published capture state.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "capture/devices/capture_state.h"
#include "capture/devices/replay.h"
#include "capture_fixture.h"

namespace {

using capture::GlobalCaptureState;
using capture::NodeCommand;
using capture_test::CapturedFixture;

// What a probe device saw of one dispatched call.
struct Dispatch {
  NodeCommand command;
  int replayIndex;
  int drawingNumber;
  int ignoreText;
};

std::vector<Dispatch>* probeLog = nullptr;

void Note(NodeCommand command) {
  const capture::CaptureState& state = GlobalCaptureState();
  probeLog->push_back({command, state.ReplayIndex, state.CurrentDrawingNumber, state.IgnoreTextFlag});
}

// A device that logs the state the replay published for each call.
fz_device* NewProbeDevice(fz_context* ctx) {
  fz_device* dev = fz_new_derived_device(ctx, fz_device);
  dev->fill_path = [](fz_context*, fz_device*, const fz_path*, int, fz_matrix, fz_colorspace*,
                      const float*, float, fz_color_params) { Note(NodeCommand::FillPath); };
  dev->stroke_path = [](fz_context*, fz_device*, const fz_path*, const fz_stroke_state*, fz_matrix,
                        fz_colorspace*, const float*, float,
                        fz_color_params) { Note(NodeCommand::StrokePath); };
  dev->clip_path = [](fz_context*, fz_device*, const fz_path*, int, fz_matrix, fz_rect) {
    Note(NodeCommand::ClipPath);
  };
  dev->fill_text = [](fz_context*, fz_device*, const fz_text*, fz_matrix, fz_colorspace*,
                      const float*, float, fz_color_params) { Note(NodeCommand::FillText); };
  dev->ignore_text = [](fz_context*, fz_device*, const fz_text*, fz_matrix) {
    Note(NodeCommand::IgnoreText);
  };
  dev->fill_image = [](fz_context*, fz_device*, fz_image*, fz_matrix, float, fz_color_params) {
    Note(NodeCommand::FillImage);
  };
  dev->pop_clip = [](fz_context*, fz_device*) { Note(NodeCommand::PopClip); };
  dev->end_tile = [](fz_context*, fz_device*) { Note(NodeCommand::EndTile); };
  return dev;
}

// Replays the fixture's recording under `scissor` into a device that
// `newDevice` makes; an engine error fails the test.
void ReplayIntoNewDevice(const CapturedFixture& page, fz_device* (*newDevice)(fz_context*),
                         fz_irect scissor) {
  fz_context* ctx = page.context();
  fz_device* dev = nullptr;
  fz_var(dev);
  fz_try(ctx) {
    dev = newDevice(ctx);
    capture::ReplayRecordedPage(ctx, page.result->recording, dev, fz_identity, scissor);
    fz_close_device(ctx, dev);
  }
  fz_always(ctx) { fz_drop_device(ctx, dev); }
  fz_catch(ctx) { ADD_FAILURE() << fz_caught_message(ctx); }
}

// Replays the fixture's recording into a probe device.
std::vector<Dispatch> ReplayIntoProbe(const CapturedFixture& page, fz_irect scissor) {
  std::vector<Dispatch> log;
  probeLog = &log;
  ReplayIntoNewDevice(page, NewProbeDevice, scissor);
  probeLog = nullptr;
  return log;
}

std::vector<int> StampedNumbers(const CapturedFixture& page) {
  std::vector<int> numbers;
  for (const capture::RecordedNode& node : page.result->recording.nodes())
    if (capture::IsStampedCommand(node.command)) numbers.push_back(node.DrawingNumber - page.FirstDrawingNumber());
  return numbers;
}

TEST(Recording, FillAndStrokeOfOneOperatorShareTheirNumber) {
  CapturedFixture page("capture_paths.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const std::vector<int> numbers = StampedNumbers(page);
  ASSERT_GE(numbers.size(), 12u);
  // B (fill 0, stroke 0); two fills 1, 2; B again (3, 3); then the dashed
  // strokes one number each.
  const std::vector<int> expected = {0, 0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.begin() + 12), expected);
}

TEST(Recording, ReplayIndexesAreFixedAtRecordTime) {
  CapturedFixture page("capture_clips.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  int expected = 1;
  for (const capture::RecordedNode& node : page.result->recording.nodes()) {
    if (node.command > NodeCommand::EndTile) {
      EXPECT_EQ(node.ReplayIndex, 0);
      continue;
    }
    EXPECT_EQ(node.ReplayIndex, expected++) << capture::NodeCommandName(node.command);
  }
}

TEST(Replay, CulledNodesKeepTheIndexesOfTheOthers) {
  CapturedFixture page("capture_clips.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const std::vector<Dispatch> all = ReplayIntoProbe(page, fz_infinite_irect);
  const std::vector<Dispatch> onPage = ReplayIntoProbe(page, {0, 0, 612, 792});
  // The rectangle left of the page is node 1: only the unlimited replay
  // dispatches it, and both replays publish the same index for the rest.
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front().replayIndex, 1);
  ASSERT_EQ(onPage.size() + 1, all.size());
  for (size_t i = 0; i < onPage.size(); ++i) {
    EXPECT_EQ(onPage[i].command, all[i + 1].command);
    EXPECT_EQ(onPage[i].replayIndex, all[i + 1].replayIndex);
  }
}

TEST(Replay, AClipOutsideTheScissorSuppressesEverythingToItsPop) {
  CapturedFixture page("capture_clips.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  // The first clipped H: its clip ends at x 120, the glyph at 133. A
  // scissor right of the clip meets the text but not its clip, so nothing
  // of it is dispatched; one that meets the clip dispatches all three.
  EXPECT_TRUE(ReplayIntoProbe(page, {121, 250, 135, 300}).empty());
  const std::vector<Dispatch> log = ReplayIntoProbe(page, {100, 250, 135, 300});
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].command, NodeCommand::ClipPath);
  EXPECT_EQ(log[1].command, NodeCommand::FillText);
  EXPECT_EQ(log[2].command, NodeCommand::PopClip);
  EXPECT_EQ(log[1].replayIndex, 9);
}

// Boxes for the culling tests, odd ones included.
std::vector<fz_rect> CullingBoxes() {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  return {
      {10, 10, 20, 20},          {10, 10, 10, 20},       {10.5f, 10, 10.5f, 20},
      {3, 3, 3, 3},              {20, 10, 10, 20},       {-0.0f, -0.0f, 0.0f, 0.0f},
      {-0.0f, 0, 0.25f, 1},      {-5.5f, -5, -5.25f, 2}, {1e-30f, 0, 2e-30f, 1},
      {-3e38f, -3e38f, 3e38f, 3e38f}, {2e9f, 2e9f, 3e9f, 3e9f}, {-inf, 0, inf, 1},
      {0, -inf, 1, 0},           {inf, 0, inf, 1},       {nan, 0, 1, 1},
      {0, 0, nan, nan},          fz_empty_rect,          fz_infinite_rect,
      fz_unit_rect,
      // At the edges the pixels are clamped to (2^24), inside and on them.
      {16777214, 0, 16777215, 1}, {16777215, 0, 16777216, 1}, {16777216, 0, 16777218, 1},
      {-16777215, 0, -16777214, 1}, {-16777216, 0, -16777215, 1}, {0, -16777218, 1, -16777216},
      // Touching and just overlapping a letter page's edges, and beyond them.
      {612, 10, 700, 20},        {611.9f, 10, 700, 20},  {-50, 10, 0, 20},
      {-50, 10, 0.01f, 20},      {10, 792, 20, 800},     {10, -8, 20, 0.4f},
      {300, 400, 300.1f, 400.1f}, {-1e9f, -1e9f, 1e9f, 1e9f}};
}

// What the engine's calls give: the box under the matrix, covered by whole
// pixels, meets the scissor in no pixel.
bool CulledByTheEngine(fz_rect box, fz_matrix matrix, fz_irect scissor) {
  return fz_is_empty_irect(
      fz_intersect_irect(fz_irect_from_rect(fz_transform_rect(box, matrix)), scissor));
}

TEST(Replay, TheUnlimitedReplayCullsAsTheGeneralTest) {
  // The text replay (identity, no limit) answers without the transform and
  // the scissor: it must agree with them for every box, odd ones included.
  const capture::NodeDispatcher unlimited(nullptr, fz_identity, fz_infinite_irect, 0);
  for (const fz_rect& box : CullingBoxes()) {
    EXPECT_EQ(unlimited.Culls(box), CulledByTheEngine(box, fz_identity, fz_infinite_irect))
        << box.x0 << " " << box.y0 << " " << box.x1 << " " << box.y1;
  }
  // The box of a word on a page is kept, a degenerate one culled.
  EXPECT_FALSE(unlimited.Culls({72, 700, 110, 712}));
  EXPECT_TRUE(unlimited.Culls({72, 700, 72, 712}));
}

TEST(Replay, AReplayUnderAScissorCullsAsTheGeneralTest) {
  // The graphics replay (scaled, its scissor the page's pixels) keeps a box
  // that overlaps the scissor without rounding it: it must agree with the
  // engine's calls for every box, at the scissor's edges too.
  const struct {
    fz_matrix matrix;
    fz_irect scissor;
  } replays[] = {
      {fz_scale(192.0f / 72, 192.0f / 72), {0, 0, 1632, 2112}},
      {fz_identity, {-16777216, -16777216, 16777216, 16777216}},
      {fz_scale(2, 2), {600, 800, 601, 801}},  // one pixel
      {fz_scale(2, 2), {600, 800, 600, 900}},  // no pixel
      {{-1, 0, 0, 1, 612, 0}, {0, 0, 612, 792}},  // mirrored
  };
  for (const auto& replay : replays) {
    const capture::NodeDispatcher dispatcher(nullptr, replay.matrix, replay.scissor, 0);
    for (const fz_rect& box : CullingBoxes()) {
      EXPECT_EQ(dispatcher.Culls(box), CulledByTheEngine(box, replay.matrix, replay.scissor))
          << box.x0 << " " << box.y0 << " " << box.x1 << " " << box.y1 << " under scissor "
          << replay.scissor.x0 << " " << replay.scissor.x1;
    }
  }
}

TEST(Replay, NodesInsideATileAreNeverCulled) {
  CapturedFixture page("capture_patterns.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  // The scissor holds the first pattern's area; the cell content lies
  // elsewhere in pattern space but is replayed all the same.
  const std::vector<Dispatch> log = ReplayIntoProbe(page, {100, 92, 300, 192});
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0].command, NodeCommand::ClipPath);
  EXPECT_EQ(log[1].command, NodeCommand::FillPath);
  EXPECT_EQ(log[1].replayIndex, 3);
  EXPECT_EQ(log[2].command, NodeCommand::EndTile);
  EXPECT_EQ(log[3].command, NodeCommand::PopClip);
}

TEST(Replay, PublishesDrawingNumbersAndTheIgnoreTextFlag) {
  CapturedFixture page("capture_text.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  GlobalCaptureState().CurrentDrawingNumber = 4242;
  const std::vector<Dispatch> log = ReplayIntoProbe(page, fz_infinite_irect);
  ASSERT_FALSE(log.empty());
  // A page that starts with text: the first node still sees the number the
  // previous replay left.
  EXPECT_EQ(log.front().command, NodeCommand::FillText);
  EXPECT_EQ(log.front().drawingNumber, 4242);
  bool sawInvisible = false;
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i].command != NodeCommand::IgnoreText) {
      EXPECT_EQ(log[i].ignoreText, 0);
      continue;
    }
    sawInvisible = true;
    EXPECT_EQ(log[i].ignoreText, 1);
  }
  EXPECT_TRUE(sawInvisible);
}

TEST(Replay, StampedNodesPublishTheirNumbers) {
  CapturedFixture page("capture_paths.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const std::vector<Dispatch> log = ReplayIntoProbe(page, fz_infinite_irect);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0].drawingNumber, page.FirstDrawingNumber());
  EXPECT_EQ(log[1].drawingNumber, page.FirstDrawingNumber());  // the stroke of B
  EXPECT_EQ(log[2].drawingNumber, page.FirstDrawingNumber() + 1);
}

// The colours every replayed path fill was painted with, each as many
// components as its colour space has.
std::vector<std::vector<float>>* fillColours = nullptr;

std::vector<std::vector<float>> ReplayedFillColours(const CapturedFixture& page) {
  std::vector<std::vector<float>> colours;
  fillColours = &colours;
  ReplayIntoNewDevice(
      page,
      [](fz_context* ctx) {
        fz_device* dev = fz_new_derived_device(ctx, fz_device);
        dev->fill_path = [](fz_context* ctx, fz_device*, const fz_path*, int, fz_matrix,
                            fz_colorspace* colorspace, const float* color, float, fz_color_params) {
          const int n = colorspace != nullptr ? fz_colorspace_n(ctx, colorspace) : 0;
          fillColours->emplace_back(color, color + n);
        };
        return dev;
      },
      fz_infinite_irect);
  fillColours = nullptr;
  return colours;
}

TEST(Replay, PaintsEveryFillWithItsOwnColourOfAnyWidth) {
  // Two fills in a space of six inks, an RGB fill between them: the wide
  // colours are kept apart from the node and each keeps its own tints.
  CapturedFixture page("capture_wide_colours.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const std::vector<std::vector<float>> expected = {
      {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, {1, 0, 0}, {0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f}};
  EXPECT_EQ(ReplayedFillColours(page), expected);
}

}  // namespace
