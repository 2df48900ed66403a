/*
 * Places a page's shapes into its body markup. Each shape is wrapped in a run of its own, and the
 * runs are spliced in right after the first paragraph's properties. When the body does not open
 * with such a paragraph, the runs go into a one-point paragraph put in front. RectOverlapsAny is a
 * separate intersection test over page rectangles.
 */
#include "export/wordprocessing/docx_page_shapes.h"

#include <algorithm>

namespace docx {

namespace {

// The paragraph that holds a page's shapes when its body starts otherwise:
// one point high.
constexpr std::u16string_view kAnchorParagraphStart =
    u"<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" "
    u"w:lineRule=\"exact\"/></w:pPr>";

}  // namespace

// Intersects each pair and asks for a positive width and height. For rectangles spanning x 0–10
// and x 10–20, left = 10 and right = 10, so touching edges do not count; an empty span gives
// false.
bool RectOverlapsAny(std::span<const FloatRect> rectangles, const FloatRect& rectangle) {
  for (const FloatRect& other : rectangles) {
    const float left = std::max(rectangle.x, other.x);
    const float right = std::min(rectangle.Right(), other.Right());
    const float top = std::max(rectangle.y, other.y);
    const float bottom = std::min(rectangle.Bottom(), other.Bottom());
    if (right - left > 0 && bottom - top > 0) return true;
  }
  return false;
}

std::u16string ShapeInRun(std::u16string_view pict) {
  return u"<w:r>" + std::u16string(pict) + u"</w:r>";
}

void AnchorInFirstParagraph(std::u16string& body, std::u16string_view runs) {
  if (runs.empty()) return;
  constexpr std::u16string_view kParagraphStart = u"<w:p>";
  constexpr std::u16string_view kPropertiesEnd = u"</w:pPr>";
  if (body.starts_with(kParagraphStart)) {
    const std::size_t end = body.find(u"</w:p>");
    // The properties count only when their end comes before the first paragraph's end; a first
    // paragraph without w:pPr falls through to the thin paragraph.
    const std::size_t properties = body.find(kPropertiesEnd);
    if (properties != std::u16string::npos && properties < end) {
      body.insert(properties + kPropertiesEnd.size(), runs);
      return;
    }
  }
  body.insert(0, std::u16string(kAnchorParagraphStart) + std::u16string(runs) + u"</w:p>");
}

}  // namespace docx
