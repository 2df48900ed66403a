#pragma once
// capture/extraction: what the capture devices collected turned into the
// page model: words, lines and blocks from the captured spans (this
// header), graphic groups and image boxes from the captured paths and
// regions (graphics_to_model.h), and the font-name substitution that names
// each word's output family (font_names.h).
//
// The word builder: turns the text the text capture collected for one page
// into words of the page model. It drops what nobody can see (glyphs hidden
// by a clip, text covered by a later opaque image or fill, text off the page
// or inside a user image area, words of white space only, invisible text
// that is not the text layer of an image it lies on), joins the spans of a
// word drawn in pieces (each piece starting where the one before left the
// pen), puts the
// characters of right-to-left words into reading order (reading_order.h),
// rounds font sizes to half points, decides fonts, colours, bold and
// italic, splits the captured lines where the gaps say a new line starts,
// drops text drawn twice for a fake bold, sends vertical runs to the page's
// floating blocks, and sets the rises of the words each closed line draws
// above or below its baseline (baseline_rises.h). Every output line arrives as its own block (a
// kind-5 block holding a kind-4 paragraph holding it).
#include <string>
#include <vector>

#include "capture/devices/captured_text.h"
#include "capture/devices/paint_opacity.h"
#include "capture/extraction/font_names.h"
#include "model/graphic_records.h"
#include "model/page_model.h"
#include "platform/text_measure.h"

// What the word builder takes from the reader.
struct WordFontSettings {
  // The font-name table; null keeps each word's PDF font name as family.
  const FontNameMapper* fontNames = nullptr;
  // When not empty (and with a table), every word gets this family, not
  // bold, not italic.
  std::u16string fontOverride;
  // Measures the blank between words and the height of words without one.
  // Required.
  TextMeasureCallback measure = nullptr;
};

// Builds the words of `text` into `page`: blocks appended to its text
// objects, vertical runs to its floating blocks. Sorts `filledShapes` and
// the page's image boxes by replay index (stably); both, with the page's
// user image areas and the capture state's hidden glyphs, decide what is
// hidden. With `opaque` given, only the paint it names as opaque hides
// text. Hold the capture lock.
void SpansToWords(const capture::CapturedTextPage& text, std::vector<GraphicGroup*>& filledShapes,
                  const WordFontSettings& fonts, const capture::OpaquePaints* opaque,
                  nsPDFData::CTextPage& page);

// Whether a later, unmasked image box of the page, or a later, unclipped
// filled shape, covers the span box (RectInsideRect); "later" is a replay
// index above `replayIndex`. Both lists sorted by replay index. With
// `opaque` given, paint it does not name as opaque covers nothing. Without
// `imagesCover`, only filled shapes count (the text layer of an image).
bool IsCoveredByLaterDrawing(const FloatRect& spanBox,
                             const std::vector<GraphicGroup*>& filledShapes,
                             const nsPDFData::CTextPage& page, int replayIndex,
                             const capture::OpaquePaints* opaque = nullptr,
                             bool imagesCover = true);

// Whether an image box of the page (drawn before or after) covers the span
// box (RectInsideRect).
bool LiesOnImage(const FloatRect& spanBox, const nsPDFData::CTextPage& page);

// Whether a user image area of the page covers the span box.
bool IsInsideUserImageArea(const FloatRect& spanBox, const nsPDFData::CTextPage& page);

// The word of the line that the new word repeats (a fake bold): the first
// with the same text overlapping more than half of the new word's width and
// height; null when there is none.
nsPDFData::CTextWord* IsDuplicateWord(const nsPDFData::CTextLine& line,
                                      const nsPDFData::CTextWord& word);

// Whether `word` continues the line after `previous`: the gap is at most
// the previous word's size, neither height exceeds 1.8 times the other, and
// twice the measured width of a blank in the previous word's font exceeds
// the gap. False when the blank cannot be measured.
bool ContinuesLine(const nsPDFData::CTextWord& word, const nsPDFData::CTextWord& previous,
                   TextMeasureCallback measure);

// The union of the boxes of the line's words.
FloatRect LineBoxFromWords(const nsPDFData::CTextLine& line);

// The direction of a text matrix in whole degrees, 0 to 359: 360 minus the
// angle of (a, b) measured with acos(a / sqrt(a^2 + c^2)), mirrored when
// b / sqrt(b^2 + d^2) is negative, truncated. 0 for a degenerate or
// non-finite matrix.
int TextAngleDegrees(float a, float b, float c, float d);

// A span size rounded as words carry it: below .3 down to the whole point,
// below .8 to the half point, else up to the next whole point. Sizes that
// are not finite give 0.
float RoundFontSize(float size);
