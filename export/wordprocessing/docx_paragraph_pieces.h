#pragma once
// Pieces of the paragraphs both DOCX writers write: the empty paragraph of
// exact height that stands for vertical distance on the page (a spacer),
// and the tab stops of a paragraph.
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// The longest exact line height and the largest indent or tab position
// WordprocessingML readers take, in twentieths of a point (1584 points).
inline constexpr int kMaxTwips = 31680;

// An empty paragraph without spacing before or after, of exact line height
// `height` points (kept within 0 to kMaxTwips), indented `left` points, with
// `inside` after its properties (a bookmark or a column-break run).
std::u16string SpacerParagraph(float height, float left, std::u16string_view inside);

// The w:tabs element with one left tab stop at each position (twips, kept
// within kMaxTwips either way); nothing without positions.
std::u16string TabsElement(const std::vector<int>& tabStops);

}  // namespace docx
