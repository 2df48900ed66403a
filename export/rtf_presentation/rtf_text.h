#pragma once
// Text and numbers as the RTF writers put them into a document. Every byte
// of an RTF document we write is ASCII: text beyond ASCII is written as
// "\u" escapes, one per UTF-16 unit (a character beyond U+FFFF is a
// surrogate pair of two escapes), so the file reads the same under any code
// page and no byte of it can be taken for part of a multi-byte character.
//
// Lengths come in points and go out in twentieths of a point (twips). The
// writer without OCR rounds as PointsToTwips does; the writer with OCR
// truncates points x 20 (RtfUnits says which).
#include <string>
#include <string_view>

namespace rtf {

// Escapes text of a run: "\" "{" "}" get a backslash; a no-break space is a
// blank; the fullwidth parentheses U+FF08 and U+FF09 carry "\uc1" in front
// of their escape; a bullet is written as a middle dot (U+00B7); every other
// unit below 128 is itself and every unit above as "\u" + its value + "?".
std::string EscapeRtfText(std::u16string_view text);
// The same, appended to `out`.
void AppendRtfText(std::string& out, std::u16string_view text);

// A font name for the font table: escaped as run text, with the ";" that
// would end the entry and control characters left out.
std::string RtfFontName(std::u16string_view name);

// The argument of a HYPERLINK field instruction: the target in double
// quotes. Inside the quotes '"' and '\' are escaped for the field and '{',
// '}' and '\' for RTF, and characters beyond ASCII are percent-encoded as
// UTF-8, so no target can end the field or the group it stands in.
std::string RtfFieldArgument(std::u16string_view target);

// How a writer turns points into twips.
enum class RtfUnits {
  kRounded,    // PointsToTwips: moved 0.0001 away from zero, then truncated
  kTruncated,  // points x 20 truncated toward zero
};

int Twips(float points, RtfUnits units);

// Points x 20 truncated toward zero, the product taken in double precision
// (0.35 points give 6). Not-a-number counts as 0 and the result stays within
// the int range.
int TruncatedTwips(double points);

// The value truncated toward zero, not-a-number as 0, within the int range.
int TruncateToInt(double value);

// The fraction of a twip, in points, that truncating `points` x 20 left:
// (points x 20 - its truncation) / 20.
float TwipRemainder(float points);

// Decimal digits of a value, "-" in front of a negative one.
std::string Number(long long value);

// Appends a control word (its backslash included) and its number's digits.
void AppendRtfControl(std::string& out, std::string_view word, long long value);

}  // namespace rtf
