#pragma once
// A deterministic text measure for tests, so that layout thresholds are
// exact: width = 0.5 x size x the UTF-16 units of the text, height = 1.2 x
// size, whatever the font.
#include <string>

namespace testsupport {

bool FakeMeasureText(const std::u16string& text, const std::u16string& fontFamily, float sizePoints,
                     bool bold, bool italic, float& width, float& height);

// The same width, and a height of exactly the size (a 12-point word is 12
// points tall), for layouts whose heights are easier to follow in points.
bool FakeMeasureTextAtSize(const std::u16string& text, const std::u16string& fontFamily,
                           float sizePoints, bool bold, bool italic, float& width, float& height);

// A measure that fails every time (a font nobody can resolve).
bool FailingMeasureText(const std::u16string& text, const std::u16string& fontFamily,
                        float sizePoints, bool bold, bool italic, float& width, float& height);

}  // namespace testsupport
