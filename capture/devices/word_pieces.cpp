/*
 * Decides how a piece of text joins the piece before it. JoinOfPiece compares the previous piece's
 * end (pen, size, clip, last glyph) with the next piece's start. The result is a new word when
 * StartsAtPen rejects the start or the clips part them, the same word when baseline and size match
 * or the piece is an ordinal suffix, and a mark otherwise.
 */
#include "capture/devices/word_pieces.h"

#include <algorithm>
#include <cmath>

namespace capture {
namespace {

float Along(fz_point p, fz_point direction) { return p.x * direction.x + p.y * direction.y; }

bool SameRect(fz_rect a, fz_rect b) {
  constexpr float kTolerance = 0.01f;
  return std::fabs(a.x0 - b.x0) <= kTolerance && std::fabs(a.y0 - b.y0) <= kTolerance &&
         std::fabs(a.x1 - b.x1) <= kTolerance && std::fabs(a.y1 - b.y1) <= kTolerance;
}

// The far edge of a clip along the writing direction: the largest
// projection of its corners.
float FarEdge(fz_rect clip, fz_point direction) {
  const fz_point corners[] = {{clip.x0, clip.y0}, {clip.x1, clip.y0}, {clip.x0, clip.y1},
                              {clip.x1, clip.y1}};
  float edge = Along(corners[0], direction);
  for (const fz_point& corner : corners) edge = std::max(edge, Along(corner, direction));
  return edge;
}

// Whether the previous piece ran to its clip's far edge or past it (the
// clip cut its end, or it fills its box exactly).
bool RunsToClipEdge(const PieceEnd& end, fz_point direction) {
  // An infinite clip has no far edge, so it never cuts a piece.
  if (fz_is_infinite_rect(end.clip)) return false;
  // The slack is 5% of the font size: with size 10, a pen within 0.5 of the far edge counts as
  // reaching it.
  return Along(end.pen, direction) >= FarEdge(end.clip, direction) - 0.05f * end.size;
}

bool ClipKeepsWord(const PieceEnd& end, const PieceStart& start) {
  if (SameRect(end.clip, start.clip)) return true;
  // A piece that met its clip's edge was cut there, so a piece under another clip starts a new
  // word.
  if (RunsToClipEdge(end, start.direction)) return false;
  if (fz_is_infinite_rect(start.clip)) return true;
  // Otherwise the word goes on only when the new clip still covers the centre of the previous
  // piece's last glyph.
  const fz_point centre = {(end.lastGlyph.x0 + end.lastGlyph.x1) / 2,
                           (end.lastGlyph.y0 + end.lastGlyph.y1) / 2};
  return fz_is_point_inside_rect(centre, start.clip) != 0;
}

// "st", "nd", "rd" or "th" in either case, alone.
bool IsOrdinalSuffix(const std::u32string& text) {
  if (text.size() != 2) return false;
  const auto lower = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  const std::u32string suffix = {lower(text[0]), lower(text[1])};
  return suffix == U"st" || suffix == U"nd" || suffix == U"rd" || suffix == U"th";
}

}  // namespace

std::u32string LeadingText(const fz_text_span& span, std::size_t limit) {
  std::u32string text;
  for (int i = 0; i < span.len && text.size() < limit; ++i) {
    const int unicode = span.items[i].ucs;
    // A character without a Unicode value (-1) is skipped; a blank or control character ends the
    // leading text.
    if (unicode == -1) continue;
    if (unicode <= 0x20) break;
    text.push_back(static_cast<char32_t>(unicode));
  }
  return text;
}

PieceJoin JoinOfPiece(const PieceEnd& end, const PieceStart& start) {
  if (!StartsAtPen(end.pen, end.size, start.origin, start.direction, start.size))
    return PieceJoin::kNewWord;
  const float larger = std::max(end.size, start.size);
  const float dx = end.pen.x - start.origin.x;
  const float dy = end.pen.y - start.origin.y;
  // The cross product of the pen offset with the start direction gives the shift across the
  // writing direction.
  const float across = dx * start.direction.y - dy * start.direction.x;
  if (!ClipKeepsWord(end, start)) return PieceJoin::kNewWord;
  // Example: sizes 10 and 8 give larger 10, and their difference of 2 exceeds 1. The pieces then
  // differ in look and join only as an ordinal suffix, else as a mark.
  const bool sameLook =
      std::fabs(across) <= 0.15f * larger && std::fabs(end.size - start.size) <= 0.1f * larger;
  if (sameLook || (ReadsLeadingTextAfter(end) && IsOrdinalSuffix(start.leadingText)))
    return PieceJoin::kSameWord;
  return PieceJoin::kMark;
}

}  // namespace capture
