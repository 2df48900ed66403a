// The watch over an interpretation: a page of content operators that paint
// nothing (no device call sees them) is cut short by its operator budget or
// by a cancel, page after page on the same thread, and in a process forked
// off a thread that watched before.
#include <gtest/gtest.h>
#include <mupdf/pdf.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "capture/devices/capture_state.h"
#include "capture/devices/recording_device.h"
#include "capture/reader/engine_context.h"

namespace {

using capture::PageCut;

// A document of one page whose content saves and restores the graphics
// state `pairs` times, made in memory.
class OperatorsPage {
 public:
  explicit OperatorsPage(int pairs) {
    ctx_ = NewEngineContext();
    if (ctx_ == nullptr) return;
    fz_buffer* contents = nullptr;
    fz_var(contents);
    fz_try(ctx_) {
      doc_ = pdf_create_document(ctx_);
      contents = fz_new_buffer(ctx_, static_cast<size_t>(pairs) * 4);
      for (int i = 0; i < pairs; ++i) fz_append_string(ctx_, contents, "q Q\n");
      pdf_obj* resources = pdf_new_dict(ctx_, doc_, 1);
      pdf_obj* page = pdf_add_page(ctx_, doc_, fz_make_rect(0, 0, 200, 200), 0, resources, contents);
      pdf_drop_obj(ctx_, resources);
      pdf_insert_page(ctx_, doc_, -1, page);
      pdf_drop_obj(ctx_, page);
      page_ = fz_load_page(ctx_, &doc_->super, 0);
    }
    fz_always(ctx_) { fz_drop_buffer(ctx_, contents); }
    fz_catch(ctx_) { page_ = nullptr; }
  }
  ~OperatorsPage() {
    if (ctx_ == nullptr) return;
    fz_drop_page(ctx_, page_);
    pdf_drop_document(ctx_, doc_);
    fz_drop_context(ctx_);
  }
  OperatorsPage(const OperatorsPage&) = delete;
  OperatorsPage& operator=(const OperatorsPage&) = delete;

  bool IsMade() const { return page_ != nullptr; }

  // Records the page under `limits`; the cut the interpretation met.
  PageCut Record(const capture::PaintingLimits& limits) {
    capture::CaptureLock lock;
    capture::CaptureState& state = capture::GlobalCaptureState();
    const capture::PaintingLimits before = state.Limits;
    state.Limits = limits;
    state.Cut = PageCut::None;
    capture::RecordedPage recording(ctx_);
    std::string error;
    const bool recorded = capture::RecordPage(ctx_, page_, fz_identity, recording, error);
    const PageCut cut = state.Cut;
    state.Limits = before;
    state.Cut = PageCut::None;
    return recorded ? cut : PageCut::None;
  }

 private:
  fz_context* ctx_ = nullptr;
  pdf_document* doc_ = nullptr;
  fz_page* page_ = nullptr;
};

// Enough operators that interpreting them all takes far longer than the
// watch takes to look.
constexpr int kPairs = 1'500'000;

capture::PaintingLimits OperatorBudget(int64_t operators) {
  capture::PaintingLimits limits;
  limits.maxOperators = operators;
  return limits;
}

TEST(InterpretationWatch, CutsPageAfterPageOverTheirOperatorBudget) {
  OperatorsPage page(kPairs);
  ASSERT_TRUE(page.IsMade());
  for (int round = 0; round < 3; ++round)
    EXPECT_EQ(page.Record(OperatorBudget(1000)), PageCut::TooManyOperations) << round;
  EXPECT_EQ(page.Record(OperatorBudget(10 * int64_t{kPairs})), PageCut::None);
}

TEST(InterpretationWatch, CutsACancelledPageThatPaintsNothing) {
  OperatorsPage page(kPairs);
  ASSERT_TRUE(page.IsMade());
  const std::atomic<bool> cancel{true};
  capture::PaintingLimits limits = OperatorBudget(10 * int64_t{kPairs});
  limits.cancel = &cancel;
  EXPECT_EQ(page.Record(limits), PageCut::Cancelled);
}

TEST(InterpretationWatchDeathTest, WatchesInAProcessForkedOffAWatchingThread) {
  OperatorsPage page(kPairs);
  ASSERT_TRUE(page.IsMade());
  ASSERT_EQ(page.Record(OperatorBudget(1000)), PageCut::TooManyOperations);
  GTEST_FLAG_SET(death_test_style, "fast");  // the child is a fork of this process
  EXPECT_EXIT(
      std::_Exit(page.Record(OperatorBudget(1000)) == PageCut::TooManyOperations ? 0 : 1),
      testing::ExitedWithCode(0), "");
}

}  // namespace
