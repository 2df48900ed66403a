#pragma once
// The font of a rich-text run or of a style sheet font, as both spreadsheet
// writers write it: a size a workbook accepts, a name that is valid
// attribute text, and whether the run's colour can be read on a white cell.
#include <cstddef>
#include <string>
#include <string_view>

#include "model/model_types.h"

// The font sizes a workbook accepts, in whole points.
inline constexpr int kMinFontSize = 1;
inline constexpr int kMaxFontSize = 409;

// The longest font name a workbook accepts, and the font of a run whose
// word names none (the workbook's cell font).
inline constexpr size_t kMaxFontNameLength = 31;
inline constexpr std::u16string_view kFallbackFont = u"Verdana";

// The size truncated to whole points, within kMinFontSize..kMaxFontSize (a
// size that is not a number gives the smallest).
int RunFontSize(float size);

// The family as attribute text: XML-escaped, cut to kMaxFontNameLength
// units (never inside a surrogate pair), kFallbackFont when empty.
std::u16string RunFontName(std::u16string_view family);

// Whether text of the colour (fractions 0 to 1) is unreadable on a white
// cell: its contrast with white, as the ratio of relative luminances with
// the usual 0.05 for flare, is below 1.5 (white, near-white and pale
// tints; pure yellow and cyan too).
bool IsUnreadableOnWhite(const RgbaColour& colour);
