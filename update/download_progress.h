#pragma once
// The figures the installer download page shows as the bytes arrive: speed,
// remaining time and percentage, as texts.
#include <cstdint>
#include <optional>
#include <string>

namespace update {

// Bytes as kilobytes, a part kilobyte counting as a whole one.
std::int64_t KilobytesUp(std::int64_t bytes);

// "<n> Kb / S" for a speed in bytes per second.
std::u16string SpeedText(int bytes_per_second);

// "<m> minutes <s> seconds (<got> Kb / <all> Kb)" while the speed and the
// declared length tell the rest; "Unknown, (<got> Kb / <all> Kb)" otherwise
// (no speed yet, no declared length, or more received than declared).
std::u16string RemainingText(std::int64_t content_length, std::int64_t received,
                             int bytes_per_second);

// The whole percentage received, when both figures are known; nothing
// otherwise. May pass 100 when a server declared too little.
std::optional<int> ProgressPercent(std::int64_t received, std::int64_t content_length);

}  // namespace update
