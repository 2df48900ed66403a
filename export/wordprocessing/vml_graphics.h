#pragma once
// Pictures and vector drawings of a page as absolutely positioned VML
// shapes (inside w:pict), placed relative to the page in points, behind the
// text (z-index -10) or in front of it (0).
//
// A picture becomes a picture shape whose image data is a JPEG part of the
// package with a relationship of its own. A graphic group becomes a VML
// group holding one shape whose path samples every segment of the group as
// a cubic Bezier curve (120 points a segment), in twentieths of a point of
// the page; a segment that does not start where the previous one ended
// starts a new sub-path, so separate strokes are never joined.
//
// A text box is a shape of the text-box type holding WordprocessingML
// paragraphs; its wrap setting stands inside the shape, where the drawing
// schema puts it.
#include <filesystem>
#include <string>
#include <vector>

#include "export/wordprocessing/docx_package.h"
#include "model/graphic_records.h"

namespace docx {

// Whether the bytes are a JPEG file (they start with a JPEG marker), what
// the pictures of the word-processing and RTF outputs can carry.
bool IsJpeg(const std::vector<unsigned char>& bytes);

// The start of a shape's style that places it on the page: absolute
// position, left, top, width and height in points (a negative width or
// height as 0), positioned relative to the page, up to "z-index:" (the
// caller adds the index).
std::u16string VmlPagePosition(const FloatRect& box);

// Writes the picture's JPEG bytes as the package's next picture part,
// appends its relationship and sets `markup` to its w:pict. A box whose
// bytes are no JPEG gives no markup, no part and no relationship. False
// only when the part could not be written (nothing is then appended).
bool WriteVmlPicture(const std::filesystem::path& packageFolder, const ImageBox& picture,
                     std::vector<PackageRelationship>& relationships, bool behind,
                     std::u16string& markup);

// How a segment's samples join the path text.
enum class VmlPathStep {
  kFirst,     // the first segment: " path=\"m" start "l" and its samples
  kMoveTo,    // a new sub-path: "m" start "l" and its samples
  kContinue,  // its samples, each after a comma
};

// One segment of a path: 120 samples at t = i / 119 of the cubic Bezier
// curve through its start, control points and end, in twips of the page.
// The caller closes the attribute.
std::u16string BuildVmlPath(const GraphicElement& element, VmlPathStep step);
// The same path text appended to `out`.
void AppendVmlPath(std::u16string& out, const GraphicElement& element, VmlPathStep step);

// One coordinate of a cubic Bezier curve at t, in single precision.
float CubicBezierValue(float c1, float c2, float p0, float p3, float t);

// The group's VML group, behind the text (z-index -10) or in front of it
// (0); a group without elements gives nothing. Fill only for a filled group
// whose path is closed; stroke and dash from its first element.
std::u16string WriteVmlGraphics(const GraphicGroup& group, bool behind);

// How the text of a text box runs.
enum class TextBoxFlow {
  kHorizontal,
  kUpward,    // turned 90 degrees: read from bottom to top
  kDownward,  // turned 270 degrees: read from top to bottom
};

// A VML text box at `box` on the page: no fill, stroke, inner margins or
// wrapping of the text around it, in front of the drawings (z-index 0),
// holding `content`, which is made to end with a paragraph.
std::u16string VmlTextBox(const FloatRect& box, TextBoxFlow flow, std::u16string content);

}  // namespace docx
