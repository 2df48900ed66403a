// The limits each interpretation of a page works under, and what the
// reader tells of a page that met them.
#include <string>

#include "capture/devices/capture_state.h"
#include "capture/reader/document_reader.h"
#include "capture/reader/engine_context.h"

// Resets the process-wide capture state before each interpretation: the limits come from the
// current settings, and the cut and the refused-block record are cleared, so a notice speaks only
// of this page.
void PdfDocumentReader::BeginPageWork() {
  capture::CaptureState& state = capture::GlobalCaptureState();
  state.Limits = capture::PaintingLimits{settings.pageBudget, settings.cancel};
  state.Cut = capture::PageCut::None;
  ClearRefusedEngineBlocks();
}

std::string PdfDocumentReader::PageWorkNotice() const {
  std::string notice;
  const capture::CaptureState& state = capture::GlobalCaptureState();
  if (state.Cut == capture::PageCut::TooManyOperations) {
    const capture::PaintingLimits& limits = state.Limits;
    notice = "the page draws without end (over " + std::to_string(limits.maxOperations) +
             " drawing operations or " + std::to_string(limits.maxOperators) +
             " content operators): it is converted as far as it was read";
  }
  // The size is shown in whole MiB by shifting out 20 bits: a refused block of 3,500,000 bytes
  // reads as 3 MB.
  if (const std::size_t refused = LargestRefusedEngineBlock(); refused > 0) {
    // When the page met both limits, the two notices are joined; when it met neither, the notice
    // stays empty.
    if (!notice.empty()) notice += "; ";
    notice += "a part of the page that needs more memory than a page may take (" +
              std::to_string(refused >> 20) + " MB at once) is left out";
  }
  return notice;
}
