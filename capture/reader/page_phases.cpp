/*
 * Names the page phases for a bench by indexing a table kept in enum order.
 */
#include "capture/reader/page_phases.h"

#include <array>

namespace {

// In the order of PagePhase.
constexpr std::array<const char*, kPagePhaseCount> kPhaseNames = {
    "deleting the previous page", "capture", "building the page", "analysis", "image cut-outs",
    "releasing the capture"};
// A phase added without a name stops the build here.
static_assert(static_cast<std::size_t>(PagePhase::kRelease) + 1 == kPagePhaseCount);

}  // namespace

const char* PagePhaseName(PagePhase phase) { return kPhaseNames[static_cast<std::size_t>(phase)]; }
