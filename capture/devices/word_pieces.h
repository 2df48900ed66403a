#pragma once
// How a text object relates to the word the text before it ended: some
// documents draw one word in several text objects (a change of colour or
// font inside the word, a generator that places every letter), each piece
// starting exactly where the one before left the pen; others draw an
// exponent or a footnote mark there, raised and smaller.
#include <mupdf/fitz.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace capture {

// The end of the text drawn before, in device space.
struct PieceEnd {
  fz_point pen = {0, 0};              // where its last glyph left the pen
  fz_rect lastGlyph = fz_empty_rect;  // the box of its last glyph
  fz_rect clip = fz_infinite_rect;    // the clip it was drawn under
  float size = 0;                     // its text size
  int lastChar = 0x20;                // the Unicode value of its last character
};

// The first glyph of a new text object, in device space.
struct PieceStart {
  fz_point origin = {0, 0};         // the glyph's origin on the baseline
  fz_point direction = {1, 0};      // unit vector of the writing direction
  fz_rect clip = fz_infinite_rect;  // the clip it is drawn under
  float size = 0;                   // its text size
  // The piece's characters up to its first blank (the first few only).
  std::u32string leadingText;
};

// The characters a text object starts with, up to its first blank and at
// most `limit` of them (items that carry no character of their own are
// skipped). Three tell a two-letter suffix from a longer word and fit in
// the string's own room, so no text object allocates for them.
std::u32string LeadingText(const fz_text_span& span, std::size_t limit = 3);

enum class PieceJoin {
  kNewWord,   // a word of its own
  kSameWord,  // the rest of the word before
  kMark,      // a mark of the word before: a word of its own read with it
};

// Whether a piece whose first glyph has its origin at `origin`, written
// along the unit vector `direction` in text size `startSize`, starts at the
// pen the text before left at `pen` in text size `endSize`: within 0.2 x
// the larger size along the direction and half of it across (a NaN
// distance counts as within). JoinOfPiece finds a new word for any piece
// that does not, so a caller may tell that without making a PieceStart.
inline bool StartsAtPen(fz_point pen, float endSize, fz_point origin, fz_point direction,
                        float startSize) {
  const float larger = std::max(endSize, startSize);
  if (!(larger > 0)) return false;
  const float dx = pen.x - origin.x;
  const float dy = pen.y - origin.y;
  const float along = dx * direction.x + dy * direction.y;
  const float across = dx * direction.y - dy * direction.x;
  return !(std::fabs(along) > 0.2f * larger || std::fabs(across) > 0.5f * larger);
}

// How the new piece relates to the word before it:
// - it starts at the pen when it lies within 0.2 x the larger text size
//   along the writing direction and half of it across; anything further
//   is a new word;
// - a clip change ends the word where the previous piece ran to its clip's
//   edge or the new clip does not hold that piece's last glyph: text cut at
//   a cell edge is not joined by the next cell's text drawn at its pen;
// - on the same baseline (within 0.15 x the size) and in a size within 10%
//   it is the same word; raised, lowered or in another size it is a mark
//   ("24.91" and an exponent "2" never read as the number 24.912), except
//   an ordinal suffix after a digit ("23rd").
PieceJoin JoinOfPiece(const PieceEnd& end, const PieceStart& start);

// Whether JoinOfPiece reads the new piece's leading text after this end:
// only an ordinal suffix after a digit needs it, so after any other
// character a caller may leave it empty and spare making it.
inline bool ReadsLeadingTextAfter(const PieceEnd& end) {
  return end.lastChar >= '0' && end.lastChar <= '9';
}

}  // namespace capture
