/*
 * Formats download progress for display: sizes in kilobytes rounded up, speed, time left and a
 * percentage.
 */
#include "update/download_progress.h"

#include <string>

namespace update {

namespace {

std::u16string Number(std::int64_t value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

std::u16string OfTotal(std::int64_t content_length, std::int64_t received) {
  return u"(" + Number(KilobytesUp(received)) + u" Kb / " + Number(KilobytesUp(content_length)) + u" Kb)";
}

}  // namespace

// Rounds up: 1 byte and 1024 bytes give 1, and 1025 gives 2; zero or negative gives 0.
std::int64_t KilobytesUp(std::int64_t bytes) { return bytes <= 0 ? 0 : (bytes + 1023) / 1024; }

std::u16string SpeedText(int bytes_per_second) {
  return Number(KilobytesUp(bytes_per_second)) + u" Kb / S";
}

std::u16string RemainingText(std::int64_t content_length, std::int64_t received,
                             int bytes_per_second) {
  // With no speed, no known length, or more received than declared, the time is unknown but the
  // sizes are still shown.
  if (bytes_per_second <= 0 || content_length <= 0 || received > content_length) {
    return u"Unknown, " + OfTotal(content_length, received);
  }
  const std::int64_t left = content_length - received;
  // Seconds round up: 6000 bytes left at 1000 per second give 6. For 4000 of 10000 bytes this
  // shows 0 minutes 6 seconds (4 Kb / 10 Kb).
  const std::int64_t seconds = (left + bytes_per_second - 1) / bytes_per_second;
  return Number(seconds / 60) + u" minutes " + Number(seconds % 60) + u" seconds " +
         OfTotal(content_length, received);
}

std::optional<int> ProgressPercent(std::int64_t received, std::int64_t content_length) {
  if (received <= 0 || content_length <= 0) return std::nullopt;
  return static_cast<int>(received * 100 / content_length);
}

}  // namespace update
