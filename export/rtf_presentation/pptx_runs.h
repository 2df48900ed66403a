#pragma once
// The runs of the PPTX text bodies: one run per word with its font, size,
// face, colour and link; between two words a run of blanks standing for the
// gap, in the earlier word's formatting, its count estimated from the width
// of a blank in that font (the writers' shared text measure). A line's runs
// carry the character spacing that gives each word and gap its width on
// the page; a right-to-left word is sized to its width instead. The decorations are not written: the text keeps its place,
// size and colour.
#include <string>

#include "export/rtf_presentation/pptx_slide_state.h"
#include "model/page_model.h"

namespace pptx {

// Every Write function appends its markup (UTF-8) to `out`, so that a
// slide is written into one growing buffer.

// <a:r> with the word's run properties (and its link, its relationship
// appended to the slide) and its escaped text; a `spacing` other than 0 is
// written as the run's character spacing, in hundredths of a point, and a
// positive `size` (points) stands for the word's own font size.
void WriteWordRun(std::string& out, SlideState& slide, const nsPDFData::CTextWord& word,
                  int spacing = 0, float size = 0);

// <a:r> holding only the direction mark `mark` (written_line.h) in the
// word's formatting, without a link.
void WriteMarkRun(std::string& out, const nsPDFData::CTextWord& word, char16_t mark);

// <a:r> of `blanks` blanks (none for 0 or less; the run is written all the
// same) in the formatting of `previous`, without a link, with the character
// spacing `spacing` as WriteWordRun writes it.
void WriteGapRun(std::string& out, const nsPDFData::CTextWord& previous, int blanks,
                 int spacing = 0);

// The character spacing, in hundredths of a point, that makes `text` in the
// font of `word` (as the writers' shared text measure finds it on this
// machine, which is the font a reader here shows) `width` points wide, so
// that a word, or the blanks of a gap, take the room they take on the page
// whatever face stands in for the page's font. Right-to-left text is
// measured at its FittingSize and only ever drawn together (its letters
// are joined by the reader). 0 when the text cannot be measured or is
// within a twentieth of a point of the width already. A character is never
// narrowed below a tenth of its advance nor spaced by more than the font
// size; kept within +-kLargestSpacing.
int FittingSpacing(const nsPDFData::CTextWord& word, const std::u16string& text, float width);
inline constexpr long kLargestSpacing = 400000;

// The font size, in points, for right-to-left `text` in the font of `word`
// that is wider than `width` points as measured (in the face the shared
// text measure falls back to for letters the font lacks, as a reader's
// does): the word's size x the square root of width over measure, the
// spacing taking the rest, so that the letters show about as large as on
// the page and the run takes its room there. The word's own size for text
// that does not read right to left, cannot be measured, or is no wider
// than `width`; never below kSmallestFittingScale x the word's size.
float FittingSize(const nsPDFData::CTextWord& word, const std::u16string& text, float width);
inline constexpr float kSmallestFittingScale = 0.5f;

// FittingSpacing and FittingSize of one run, the text's direction found
// once for both.
struct RunFit {
  int spacing = 0;
  float size = 0;
};
RunFit FitRun(const nsPDFData::CTextWord& word, const std::u16string& text, float width);

// The run properties of a word (WriteWordRun, WriteGapRun): size
// (hundredths of a point, kept within the schema's range), the baseline
// offset of a word raised or lowered off its line (CTextWord::baselineRise,
// as a share of the size written, which is then its size over
// kOffsetRunShownShare), colour (the word's fractions x 255), Latin and
// complex-script typeface; for a word run, the word's link click.
// The share of its size at which a reader shows a run with a baseline
// offset (LibreOffice's proportion for raised and lowered text, as measured
// in its rendering).
inline constexpr float kOffsetRunShownShare = 0.58f;

// The blanks that fill `gap` points after `previous`: the gap over e,
// truncated toward zero, where e is 0.4 x the measured width of one blank
// in the word's font, or 0.2 x its size when the measure fails or gives 0.
// A word without a usable size (e not above 0) gives 1 blank for a
// positive gap and 0 otherwise. Kept within +-kMaxGapBlanks.
int GapBlankCount(const nsPDFData::CTextWord& previous, float gap);
inline constexpr int kMaxGapBlanks = 10000;

// The count as a line paragraph writes it, narrower than the estimate: 2
// and 3 become 1, 4 and more are halved; 0 and 1 stay.
int LineGapBlanks(int estimate);

}  // namespace pptx
