#pragma once
// The budget of one interpretation of a page: how much it may paint and how
// many operators it may read before it is cut short. A page can paint
// without end (forms that draw forms, a content stream that inflates to
// gigabytes); a page past its budget keeps what was read up to there.
// Plain numbers, so that the reader's settings can carry them.
#include <cstdint>

namespace capture {

struct PageBudget {
  // Device calls of one interpretation that paint or open a container
  // (paintings, clips, soft masks, groups, tiles): some fifty times what
  // the densest real pages we know paint, few enough that a page cut
  // short still converts in seconds and within a few hundred megabytes.
  int64_t maxOperations = 150'000;
  // Content stream operators of the page's own content (forms counted
  // where the engine counts them): a stream of operators that paint
  // nothing runs no device call.
  int64_t maxOperators = 20'000'000;
};

}  // namespace capture
