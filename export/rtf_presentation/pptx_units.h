#pragma once
// Numbers of the PPTX writer: lengths in EMU (12700 to the point), point
// sizes and spacings in hundredths, alphas in thousandths of a percent,
// each kept inside the range its schema type allows, so that a page model
// with odd values (a zero font size, a box of negative size, a NaN from a
// damaged PDF) still gives a presentation every reader opens.
#include <cstdint>
#include <string>

namespace pptx {

// Points times 12700, multiplied in double precision and truncated toward
// zero: 612 gives 7772400, 0.75 gives 9525, a float holding 14.2 gives
// 180339. A value that is not a number counts as 0; the result is kept
// within the 32-bit range.
int32_t PointsToEmuValue(float points);
// The same as decimal text (ASCII, as every value below).
std::string PointsToEmu(float points);

// A length that may not be negative (an extent, a width): PointsToEmu
// with negative values written as 0.
std::string ExtentToEmu(float points);

// A line width in EMU, within 0..20116800 (0 to 1584 points); a width
// that is negative or not a number is 0.
std::string LineWidthEmu(float points);

// The slide size, at least 914400 and at most 51206400 EMU (1 to 56
// inches), the range a presentation's slide size allows.
std::string SlideSizeEmu(float points);

// These three as numbers, for the writer to append their digits in place
// (every run and line has them):
// a font size in hundredths of a point (size x 100 truncated), within
// 100..400000 (1 to 4000 points);
int32_t FontSizeHundredthsValue(float points);
// a line spacing in hundredths of a point (x 100 truncated), within
// 0..158400;
int32_t SpacingHundredthsValue(float points);
// a paragraph indent in EMU, within -51206400..51206400.
int32_t IndentEmuValue(float points);

// A paragraph margin in EMU, within 0..51206400.
std::string RightMarginEmu(float points);

// A channel alpha 0..255 as thousandths of a percent (alpha / 255 x 100000
// truncated): 255 gives 100000, 128 gives 50196; kept within 0..100000.
std::string AlphaPercentText(double alpha);

}  // namespace pptx
