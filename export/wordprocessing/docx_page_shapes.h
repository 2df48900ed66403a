#pragma once
// Where the shapes of a page (pictures, drawings, text boxes) stand in the
// document body. Their places are relative to the page, so they may stand
// in any paragraph of it; WordprocessingML wants them inside runs, never
// bare in the body, so both DOCX writers put them into runs of the page's
// first paragraph, after its properties. A page whose body does not start
// with a paragraph (a table) gets a thin one, one point high, to hold them.
#include <span>
#include <string>
#include <string_view>

#include "model/model_types.h"

namespace docx {

// True when `rectangle` and one of `rectangles` overlap with a positive
// width and height; rectangles that only share an edge do not overlap.
bool RectOverlapsAny(std::span<const FloatRect> rectangles, const FloatRect& rectangle);

// A shape (a w:pict) in a run of its own.
std::u16string ShapeInRun(std::u16string_view pict);

// Puts `runs` into the first paragraph of the page's `body`, after its
// properties, or into a thin paragraph of their own in front of the body
// when it starts with something else.
void AnchorInFirstParagraph(std::u16string& body, std::u16string_view runs);

}  // namespace docx
