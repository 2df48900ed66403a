#pragma once
// A small real JPEG picture for the writers' tests.
#include <vector>

namespace testsupport {

// A 32 x 24 JPEG: red above, blue below.
std::vector<unsigned char> TwoColourJpeg();

}  // namespace testsupport
