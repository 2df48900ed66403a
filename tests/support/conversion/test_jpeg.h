#pragma once
// A small real JPEG picture for the writers' tests.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A 32 x 24 JPEG: red above, blue below.
std::vector<unsigned char> TwoColourJpeg();

// Width and height of a baseline JPEG, from its first frame header; nothing
// when the bytes hold none.
std::optional<std::pair<int, int>> JpegSize(const std::string& jpeg);

}  // namespace testsupport
