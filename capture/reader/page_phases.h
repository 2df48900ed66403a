#pragma once
// PagePhaseObserver: told as each step of a page's extraction ends, so that
// a bench can time the steps apart (the engine's own text extraction is one
// step where ours is several). The program sets none.
#include <cstddef>

// The steps of ExtractPage for a captured page, in the order they run. A
// step that does not run for the page (no analysis installed, an output
// that cuts no images) is not told.
enum class PagePhase {
  kRetirePrevious,  // the previous page deleted
  kCapture,         // the page interpreted and its text and drawings captured
  kBuildPage,       // the page model built from the capture
  kAnalysis,        // the analysis passes
  kCutImages,       // the image cut-outs of the outputs that take them
  kRelease,         // the capture's memory given back
};
inline constexpr std::size_t kPagePhaseCount = 6;

// The step's name as a bench prints it.
const char* PagePhaseName(PagePhase phase);

class PagePhaseObserver {
 public:
  virtual ~PagePhaseObserver() = default;
  virtual void PhaseEnded(PagePhase phase) = 0;
};
