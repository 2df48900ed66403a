// What a text object starts with, and how it joins the word before it when
// it starts at that word's pen.
#include <gtest/gtest.h>

#include <string>

#include "capture/devices/word_pieces.h"
#include "capture/reader/engine_context.h"

namespace {

using capture::JoinOfPiece;
using capture::LeadingText;
using capture::PieceEnd;
using capture::PieceJoin;
using capture::PieceStart;
using capture::ReadsLeadingTextAfter;

// The leading text of a span that shows `text` (a '~' stands for an item
// that carries no character of its own, a further glyph of the one before).
std::u32string LeadingTextOf(const std::u32string& text) {
  fz_context* ctx = NewEngineContext();
  if (ctx == nullptr) return U"(no context)";
  fz_font* font = nullptr;
  fz_text* shown = nullptr;
  std::u32string leading = U"(engine error)";
  fz_var(font);
  fz_var(shown);
  fz_try(ctx) {
    font = fz_new_base14_font(ctx, "Helvetica");
    shown = fz_new_text(ctx);
    for (const char32_t c : text) {
      const int unicode = c == U'~' ? -1 : static_cast<int>(c);
      fz_show_glyph(ctx, shown, font, fz_identity, 0, unicode, 0, 0, FZ_BIDI_LTR, FZ_LANG_UNSET);
    }
    leading = shown->head ? LeadingText(*shown->head) : U"";
  }
  fz_always(ctx) {
    fz_drop_text(ctx, shown);
    fz_drop_font(ctx, font);
  }
  fz_catch(ctx) {}
  fz_drop_context(ctx);
  return leading;
}

// A piece whose last glyph, `lastChar` in size 12, left the pen at (100, 200).
PieceEnd EndAtPen(int lastChar) {
  PieceEnd end;
  end.pen = {100, 200};
  end.lastGlyph = {94, 190, 100, 202};
  end.size = 12;
  end.lastChar = lastChar;
  return end;
}

// A piece starting at that pen, raised and smaller.
PieceStart RaisedAtPen() {
  PieceStart start;
  start.origin = {100, 196};
  start.size = 8;
  return start;
}

TEST(WordPieces, LeadingTextRunsToTheFirstBlankAndHoldsAtMostThree) {
  const struct {
    std::u32string shown;
    std::u32string leading;
  } cases[] = {
      {U"rd", U"rd"},          {U"rd floor", U"rd"}, {U"third", U"thi"},
      {U"t~h", U"th"},         {U" th", U""},        {U"", U""},
      {U"\u00e8me", U"\u00e8me"},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingTextOf(c.shown), c.leading);
}

TEST(WordPieces, AnOrdinalSuffixJoinsTheNumberAndALongerWordDoesNot) {
  // "23" ends at the pen; the piece starts there, raised and smaller.
  const PieceEnd end = EndAtPen('3');
  PieceStart start = RaisedAtPen();
  start.leadingText = LeadingTextOf(U"rd");
  EXPECT_EQ(JoinOfPiece(end, start), PieceJoin::kSameWord);
  start.leadingText = LeadingTextOf(U"rdx");
  EXPECT_EQ(JoinOfPiece(end, start), PieceJoin::kMark);
  start.leadingText = LeadingTextOf(U"thus");
  EXPECT_EQ(JoinOfPiece(end, start), PieceJoin::kMark);
}

// The leading text is read only after a digit: after any other last
// character the join is the same whatever the new piece starts with, so the
// capture may leave it unmade; after a digit it decides a raised piece.
TEST(WordPieces, TheLeadingTextMattersOnlyAfterADigit) {
  const struct {
    int lastChar;
    bool digit;
  } ends[] = {{'0', true}, {'3', true}, {'9', true}, {'/', false}, {':', false},
              {'a', false}, {'R', false}, {0x20, false}, {0x0663, false}};
  const std::u32string leadings[] = {U"rd", U"TH", U"nd", U"x", U"rdx"};
  for (const auto& e : ends) {
    const PieceEnd end = EndAtPen(e.lastChar);
    EXPECT_EQ(ReadsLeadingTextAfter(end), e.digit) << "last character " << e.lastChar;
    PieceStart onBaseline;
    onBaseline.origin = end.pen;
    onBaseline.size = end.size;
    for (PieceStart start : {onBaseline, RaisedAtPen()}) {
      const PieceJoin unmade = JoinOfPiece(end, start);
      for (const std::u32string& leading : leadings) {
        start.leadingText = leading;
        if (!e.digit) {
          EXPECT_EQ(JoinOfPiece(end, start), unmade) << "last character " << e.lastChar;
        }
      }
    }
  }
  // After a digit a raised "rd" joins the number, where nothing read marks it.
  PieceStart raised = RaisedAtPen();
  EXPECT_EQ(JoinOfPiece(EndAtPen('3'), raised), PieceJoin::kMark);
  raised.leadingText = U"rd";
  EXPECT_EQ(JoinOfPiece(EndAtPen('3'), raised), PieceJoin::kSameWord);
}

}  // namespace
