#pragma once
// The family names of the usual Windows fonts, mapped to the installed fonts
// that share their metrics, so that text measures as it would there.
#include <string>

namespace platform {

// The family to ask fontconfig for (UTF-8): the metric-compatible twin of a
// known Windows family (compared without regard to ASCII letter case), else
// the name itself.
std::string MetricCompatibleFamily(const std::u16string& family);

}  // namespace platform
