#include "capture/reader/page_phases.h"

const char* PagePhaseName(PagePhase phase) {
  switch (phase) {
    case PagePhase::kRetirePrevious:
      return "deleting the previous page";
    case PagePhase::kCapture:
      return "capture";
    case PagePhase::kBuildPage:
      return "building the page";
    case PagePhase::kAnalysis:
      return "analysis";
    case PagePhase::kCutImages:
      return "image cut-outs";
    case PagePhase::kRelease:
      return "releasing the capture";
  }
  return "?";
}
