#pragma once
// The paragraphs of the PPTX text bodies. A text box holds the lines of a
// container one paragraph each, at an exact line spacing that reproduces
// the line's distance from the one above; vertical gaps of whole 10-point
// steps become empty spacer paragraphs. A floating line (vertical text, a
// line set apart from the flow) is one paragraph, its gaps measured along
// its angle.
#include <limits>
#include <string>
#include <string_view>

#include "export/rtf_presentation/pptx_slide_state.h"
#include "model/page_model.h"

namespace pptx {

// Each Write function appends its paragraphs (UTF-8) to `out`.

// `count` empty paragraphs of exact line spacing `spacing` points; nothing
// for a count of 0.
void WriteSpacerParagraphs(std::string& out, float spacing, unsigned count);

// One paragraph of the line's words, indented by the line's distance from
// `left` (negative when it starts left of it), at exact spacing `height`
// (a negative height counts as 2 points). The words are in written order
// (written_line.h: a right-to-left line in reading order inside direction
// marks). The gap before each word after the first is a run of blanks
// (LineGapBlanks of the estimate for the horizontal gap between the page
// words on either side of it; a negative gap counts as 0). A line that
// reads from right to left, given a finite `right` (the right edge of its
// box or cell), is aligned right instead, its right margin the line's
// distance from `right`: it starts where the page starts it, and a reader
// whose font for its script is wider than the page's widens it leftwards,
// into its own room, rather than wrapping it.
void WriteLineParagraph(std::string& out, SlideState& slide, const nsPDFData::CTextLine& line,
                        float left, float height,
                        float right = std::numeric_limits<float>::infinity());

// One paragraph of a floating line at `angle` degrees (0, 90, 180, 270 or
// other), not indented, at exact spacing of the line's width (90, 270) or
// height. The gap before a word is measured along the reading direction of
// the angle and its blank estimate used as it is (a negative one writes an
// empty run); at any other angle one blank stands between words.
void WriteFloatingLineParagraph(std::string& out, SlideState& slide,
                                const nsPDFData::CTextLine& line, int angle);

// An empty paragraph: <a:p><a:pPr/></a:p>.
inline constexpr std::string_view kEmptyParagraph = "<a:p><a:pPr/></a:p>";

// An empty paragraph whose (invisible) line fits `height` points: its end
// mark sized height / 1.2, at most 18 and at least 1 point. A table cell
// without text holds one, so that its row keeps its height instead of
// growing to a default 18-point line.
void WriteEmptyParagraphFitting(std::string& out, float height);

}  // namespace pptx
