// The bound of a text (the engine's, reproduced) and the glyph extent that
// lets the graphics capture skip the per-glyph clip check.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "capture/devices/text_bounds.h"
#include "capture/reader/engine_context.h"

namespace {

using capture::BoundText;
using capture::GlyphsInside;
using capture::TextBounds;

// An engine context with a text of its own, dropped together.
class TextFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx_ = NewEngineContext();
    ASSERT_NE(ctx_, nullptr);
    fz_try(ctx_) {
      font_ = fz_new_base14_font(ctx_, "Helvetica");
      text_ = fz_new_text(ctx_);
    }
    fz_catch(ctx_) { FAIL() << fz_caught_message(ctx_); }
  }
  void TearDown() override {
    fz_drop_text(ctx_, text_);
    fz_drop_font(ctx_, font_);
    fz_drop_context(ctx_);
  }

  // Shows `letters` at (x, y) in the given size, one glyph after another.
  void Show(const char* letters, float x, float y, float size) {
    fz_matrix trm = fz_scale(size, size);
    trm.e = x;
    trm.f = y;
    for (const char* c = letters; *c; ++c) {
      const int gid = fz_encode_character(ctx_, font_, *c);
      fz_show_glyph(ctx_, text_, font_, trm, gid, *c, 0, 0, FZ_BIDI_LTR, FZ_LANG_UNSET);
      trm.e += fz_advance_glyph(ctx_, font_, gid, 0) * size;
    }
  }

  // The box of every glyph of the text under `ctm`, as the engine bounds it.
  std::vector<fz_rect> GlyphBoxes(fz_matrix ctm) const {
    std::vector<fz_rect> boxes;
    for (const fz_text_span* span = text_->head; span; span = span->next) {
      fz_matrix tm = span->trm;
      for (int i = 0; i < span->len; ++i) {
        if (span->items[i].gid < 0) continue;
        tm.e = span->items[i].x;
        tm.f = span->items[i].y;
        boxes.push_back(fz_bound_glyph(ctx_, span->font, span->items[i].gid, fz_concat(tm, ctm)));
      }
    }
    return boxes;
  }

  fz_context* ctx_ = nullptr;
  fz_font* font_ = nullptr;
  fz_text* text_ = nullptr;
};

bool Holds(fz_rect outer, fz_rect inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 &&
         inner.y1 <= outer.y1;
}

// Bit for bit.
void ExpectSameRect(fz_rect ours, fz_rect engines) {
  EXPECT_EQ(ours.x0, engines.x0);
  EXPECT_EQ(ours.y0, engines.y0);
  EXPECT_EQ(ours.x1, engines.x1);
  EXPECT_EQ(ours.y1, engines.y1);
}

// Two bounds of one text, made one after the other, are the same, and the
// later one's bound is the engine's.
void ExpectSameBounds(const TextBounds& earlier, const TextBounds& later, fz_rect engines) {
  ExpectSameRect(later.bound, earlier.bound);
  ExpectSameRect(later.glyphExtent, earlier.glyphExtent);
  ExpectSameRect(later.bound, engines);
}

const fz_matrix kPageMatrices[] = {
    {1, 0, 0, 1, 0, 0},                               // unturned
    {1, 0, 0, -1, 0, 792},                            // the page's y turned downward
    {0, 1, 1, 0, 0, 0},                               // a quarter turn
    {0.7071f, 0.7071f, -0.7071f, 0.7071f, 300, 20},  // 45 degrees
    {3.5f, 0, 0, 0.25f, -40, 10},                     // stretched
    {-1, 0, 0, 1, 612, 0},                            // mirrored left to right
    {-2, 0, 0, -2, 1200, 1600},                       // mirrored both ways, doubled
};

TEST_F(TextFixture, BoundIsTheEnginesFilledAndStroked) {
  // Ordinary glyphs alone, and with one more: a glyph placed nowhere (its
  // box is not a number), a blank alone far off (an empty box), a glyph
  // beyond the engine's infinite edges, one placed at infinity, one whose
  // position and box do not sum without overflowing.
  struct Extra {
    const char* letter;
    float x, y;
  };
  const Extra kExtras[] = {{"", 0, 0},
                           {"y", std::numeric_limits<float>::quiet_NaN(), 650},
                           {" ", 900, 100},
                           {"z", 3.0e9f, 650},
                           {"w", std::numeric_limits<float>::infinity(), 650},
                           {"v", 2.0e38f, 2.0e38f}};
  fz_stroke_state* stroke = fz_new_stroke_state(ctx_);
  stroke->linewidth = 3;
  for (const Extra& extra : kExtras) {
    fz_drop_text(ctx_, text_);
    text_ = fz_new_text(ctx_);
    Show("Total 12 345", 72, 700, 10);
    Show("x", 400, 650, 24);
    Show(extra.letter, extra.x, extra.y, 12);
    for (const fz_matrix& ctm : kPageMatrices) {
      SCOPED_TRACE(std::string("with '") + extra.letter + "'");
      ExpectSameRect(BoundText(ctx_, text_, nullptr, ctm).bound,
                     fz_bound_text(ctx_, text_, nullptr, ctm));
      ExpectSameRect(BoundText(ctx_, text_, stroke, ctm).bound,
                     fz_bound_text(ctx_, text_, stroke, ctm));
    }
  }
  fz_drop_stroke_state(ctx_, stroke);
}

TEST_F(TextFixture, BoundsAreTheSameBeforeAndAfterTheEngineKeepsTheGlyphBoxes) {
  // The first bound of a new font's glyphs finds no box kept for them (the
  // engine measures each); the next takes the boxes the engine kept.
  for (const fz_matrix& ctm : kPageMatrices) {
    fz_drop_text(ctx_, text_);
    fz_drop_font(ctx_, font_);
    text_ = nullptr;
    font_ = nullptr;
    fz_try(ctx_) {
      font_ = fz_new_base14_font(ctx_, "Helvetica");
      text_ = fz_new_text(ctx_);
    }
    fz_catch(ctx_) { FAIL() << fz_caught_message(ctx_); }
    Show("Total 12 345", 72, 700, 10);
    Show("x y", 400, 650, 24);
    const TextBounds first = BoundText(ctx_, text_, nullptr, ctm);
    const TextBounds next = BoundText(ctx_, text_, nullptr, ctm);
    ExpectSameBounds(first, next, fz_bound_text(ctx_, text_, nullptr, ctm));
  }
}

TEST_F(TextFixture, BoundsAreTheSameWhereTheEngineDistrustsAKeptBox) {
  // The engine keeps the glyph boxes it measured in the font; one kept as
  // the infinite box it measures again (and keeps the box it measured).
  Show("Total 12 345", 72, 700, 10);
  BoundText(ctx_, text_, nullptr, fz_identity);
  const int gid = fz_encode_character(ctx_, font_, 'o');
  ASSERT_NE(font_->bbox_table, nullptr);
  ASSERT_NE(font_->bbox_table[gid >> 8], nullptr);
  for (const fz_matrix& ctm : kPageMatrices) {
    font_->bbox_table[gid >> 8][gid & 255] = fz_infinite_rect;
    const TextBounds distrusted = BoundText(ctx_, text_, nullptr, ctm);
    const TextBounds measured = BoundText(ctx_, text_, nullptr, ctm);
    ExpectSameBounds(distrusted, measured, fz_bound_text(ctx_, text_, nullptr, ctm));
  }
}

TEST_F(TextFixture, ExtentHoldsEveryGlyphUnderALargerMatrix) {
  // The blanks have no outline: their boxes may be empty points, which the
  // extent must hold too. The last blank stands 200 points after the word.
  Show("A b", 72, 700, 10);
  Show(" ", 300, 700, 10);
  for (const fz_matrix& ctm : kPageMatrices) {
    const TextBounds bounds = BoundText(ctx_, text_, nullptr, ctm);
    ASSERT_FALSE(fz_is_infinite_rect(bounds.glyphExtent));
    for (const float scale : {1.0f, 192.0f / 72, 600.0f / 72}) {
      const fz_matrix device = fz_concat(ctm, fz_scale(scale, scale));
      const fz_rect extent = fz_transform_rect(bounds.glyphExtent, fz_scale(scale, scale));
      for (const fz_rect& glyph : GlyphBoxes(device)) EXPECT_TRUE(Holds(extent, glyph));
    }
  }
  // Unturned, the last blank's box is an empty point: the case covered.
  EXPECT_TRUE(fz_is_empty_rect(GlyphBoxes(fz_identity).back()));
}

TEST_F(TextFixture, ExtentIsUnknownForCoordinatesTooLargeOrNotANumber) {
  Show("A", 1.0e9f, 700, 10);
  EXPECT_TRUE(fz_is_infinite_rect(BoundText(ctx_, text_, nullptr, fz_identity).glyphExtent));
  fz_drop_text(ctx_, text_);
  text_ = fz_new_text(ctx_);
  Show("A", std::numeric_limits<float>::quiet_NaN(), 700, 10);
  EXPECT_TRUE(fz_is_infinite_rect(BoundText(ctx_, text_, nullptr, fz_identity).glyphExtent));
  fz_drop_text(ctx_, text_);
  text_ = fz_new_text(ctx_);
  Show("A", 72, 700, 10);
  EXPECT_TRUE(fz_is_infinite_rect(BoundText(ctx_, text_, nullptr, fz_scale(1.0e7f, 1)).glyphExtent));
  EXPECT_FALSE(fz_is_infinite_rect(BoundText(ctx_, text_, nullptr, fz_identity).glyphExtent));
}

TEST(GlyphExtent, InsideTheClipOnlyWhenItsWholePixelsAre) {
  const fz_irect clip = {10, 10, 100, 50};
  struct Case {
    fz_rect extent;
    bool inside;
  };
  const Case cases[] = {
      {{10.0f, 10.0f, 100.0f, 50.0f}, true},   // exactly the clip
      {{20.5f, 12.2f, 99.9f, 49.1f}, true},    // rounds out to pixels of the clip
      {{9.9f, 20.0f, 30.0f, 30.0f}, false},    // its first pixel column is outside
      {{20.0f, 20.0f, 100.1f, 30.0f}, false},  // rounds out past the right edge
      {{20.0f, 20.0f, 30.0f, 50.01f}, false},
      {fz_infinite_rect, false},  // unknown
      {fz_empty_rect, false},     // no glyph
  };
  for (const Case& c : cases)
    EXPECT_EQ(GlyphsInside(c.extent, clip), c.inside) << c.extent.x0 << " " << c.extent.x1;
}

}  // namespace
