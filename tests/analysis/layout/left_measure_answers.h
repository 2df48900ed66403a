#pragma once
// A test that counts a measure's asks starts without the answers a memo of
// that measure closed earlier on the thread left (measure_memo.h), so that
// it counts the same however the tests are ordered or repeated.
#include <string>

#include "analysis/layout/measure_memo.h"

namespace testsupport {

// A measure that no test asks.
inline bool UnaskedMeasure(const std::u16string&, const std::u16string&, float, bool, bool, float&,
                           float&) {
  return false;
}

// A memo of a measure no test asks closes last: its answers (none) are
// the ones left, in place of any other measure's.
inline void ForgetLeftMeasureAnswers() { const MeasureMemo unasked(UnaskedMeasure); }

}  // namespace testsupport
