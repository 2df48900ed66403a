#include "capture/devices/text_capture_device.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "capture/devices/capture_state.h"
#include "capture/devices/colour_over_white.h"
#include "capture/devices/derived_device.h"
#include "capture/devices/freetype_lock.h"
#include "capture/devices/glyph_placement.h"
#include "capture/devices/replay.h"
#include "capture/devices/text_block_finder.h"
#include "capture/devices/upright_turn.h"
#include "capture/devices/word_pieces.h"
#include "model/reading_order.h"

namespace capture {
namespace {

constexpr int kBlank = 0x20;

struct VerticalMetrics {
  float ascender = 1;
  float descender = 0;
};

// The widest span, in ems, from descender to ascender that a glyph box of a
// text font takes. Fonts whose metrics are their font box (Type 1 faces,
// Type 3 fonts) span their tallest glyph: a math symbol font reaches nearly
// an em below the baseline, and boxes that tall cover the lines above and
// below, so that the words of two lines chain into one.
constexpr float kWidestGlyphSpan = 1.5f;

// The metrics the glyph boxes are made from: the font's own, or, when they
// span more than any text glyph can, 0.8 em above the baseline and 0.2 below,
// as text engines place glyphs of fonts without usable metrics. Metrics in
// the wrong order (a font box upside down) are put in order.
VerticalMetrics GlyphBoxMetrics(VerticalMetrics metrics) {
  if (metrics.ascender < metrics.descender) std::swap(metrics.ascender, metrics.descender);
  if (metrics.ascender - metrics.descender <= kWidestGlyphSpan) return metrics;
  return VerticalMetrics{0.8f, -0.2f};
}

// Sets the face to one unit per em, as the advances are read; 0 or the
// FreeType error. Hold the FreeType lock.
int SetUnitCharSize(FT_Face face) { return FT_Set_Char_Size(face, 64, 64, 72, 72); }

// The advance the engine gives a glyph, in ems: for a font the page's fonts
// do not list (a fallback of the interpreter), what it places glyphs by.
// Out of line: its error frame would only crowd the path of listed fonts.
[[gnu::noinline]] float EngineAdvance(fz_context* ctx, fz_font* font, int gid, int wmode) {
  float advance = 0;
  fz_var(advance);
  fz_try(ctx) { advance = fz_advance_glyph(ctx, font, gid, wmode); }
  fz_catch(ctx) { advance = 0; }
  return std::isfinite(advance) ? advance : 0;
}

// Whether every glyph of the span has no advance (a font that declares a
// width of 0 for all of them): the interpreter then draws them all on one
// spot, where no box of theirs has a width, though each has its character.
bool AllGlyphsWithoutAdvance(const fz_text_span& span, const std::vector<float>& advances) {
  int glyphs = 0;
  for (int i = 0; i < span.len; ++i) {
    if (span.items[i].gid < 0) continue;
    if (!(std::fabs(advances[i]) < 1e-3f)) return false;
    ++glyphs;
  }
  return glyphs > 1;
}

void WarnOfSizeError(fz_context* ctx, int sizeError) {
  if (sizeError != 0) fz_warn(ctx, "freetype set character size: %s", ft_error_string(sizeError));
}

// The face's ascender and descender over its units per em (a face without
// units per em keeps 1 and 0); with `advances`, also the face's own advance
// of every glyph of the span, in ems. `sizeError` is what setting the size
// gave (warned of).
VerticalMetrics ReadFace(fz_context* ctx, FT_Face face, const fz_text_span& span,
                         std::vector<float>* advances, int& sizeError) {
  VerticalMetrics metrics;
  {
    FreetypeLock lock(ctx);  // only FreeType calls while it is held
    sizeError = SetUnitCharSize(face);
    if (face->units_per_EM > 0) {
      metrics.ascender = static_cast<float>(face->ascender) / face->units_per_EM;
      metrics.descender = static_cast<float>(face->descender) / face->units_per_EM;
    }
    for (int i = 0; advances && i < span.len; ++i) {
      FT_Fixed advance = 0;
      const int gid = span.items[i].gid;
      if (gid < 0 || FT_Get_Advance(face, static_cast<FT_UInt>(gid),
                                    FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING | FT_LOAD_IGNORE_TRANSFORM,
                                    &advance) != 0)
        advance = 0;
      (*advances)[i] = static_cast<float>(advance / 65536.0);
    }
  }
  WarnOfSizeError(ctx, sizeError);
  return metrics;
}

struct FaceReading {
  const fz_font* font = nullptr;  // kept by the text sheet while it is read
  VerticalMetrics metrics;
  int sizeError = 0;
};

// What was read of the faces of the fonts written horizontally on the page:
// a later span in one of them reads the same ascender, descender and size
// error (warned of again) without setting the face's size once more. A
// page's cells often switch between two or three fonts, and setting a
// face's size cost more than the rest of a short span's metrics.
class FaceReadings {
 public:
  // The reading of the font's face; null when the font has none here.
  const FaceReading* Find(const fz_font* font) const {
    for (const FaceReading& reading : readings_) {
      if (reading.font == font) return &reading;
    }
    return nullptr;
  }

  // Keeps the reading, in place of the oldest one once kMaxKept are kept
  // (a page of many fonts is then read again, never searched at length).
  // Throws std::bad_alloc.
  void Keep(const FaceReading& reading) {
    if (readings_.size() < kMaxKept) {
      readings_.push_back(reading);
      return;
    }
    readings_[oldest_] = reading;
    oldest_ = (oldest_ + 1) % kMaxKept;
  }

 private:
  static constexpr std::size_t kMaxKept = 16;
  std::vector<FaceReading> readings_;
  std::size_t oldest_ = 0;
};

// A font without a FreeType face: a Type 3 font's box (when not empty) and
// width table; no advances for any other. Out of line: such fonts are rare.
[[gnu::noinline, gnu::cold]] VerticalMetrics ReadFacelessMetrics(fz_context* ctx,
                                                                 const fz_text_span& span,
                                                                 std::vector<float>& advances) {
  fz_font* font = span.font;
  VerticalMetrics metrics;
  if (fz_font_t3_procs(ctx, font)) {
    const fz_rect box = fz_font_bbox(ctx, font);
    if (box.x0 != box.x1 && box.y0 != box.y1) {
      metrics.ascender = box.y1;
      metrics.descender = box.y0;
    }
    for (int i = 0; i < span.len; ++i) advances[i] = fz_advance_glyph(ctx, font, span.items[i].gid, 0);
  } else {
    for (int i = 0; i < span.len; ++i) advances[i] = 0;
  }
  return metrics;
}

// Ascender, descender and the advance of every glyph of the span, in ems.
// FreeType fonts: the face's ascender and descender; written horizontally,
// the widths the font declares, by which the interpreter placed the glyphs
// (the substitute of a font that is not embedded has widths of its own),
// or the engine's advance when they are not known; written vertically, the
// face's advances. Type 3 fonts: the font box (when not empty) and the
// width table.
VerticalMetrics ReadSpanMetrics(fz_context* ctx, const fz_text_span& span,
                                const DeclaredWidths* declared, std::vector<float>& advances,
                                FaceReadings& readings) {
  fz_font* font = span.font;
  FT_Face face = static_cast<FT_Face>(fz_font_ft_face(ctx, font));
  int sizeError = 0;
  if (face && span.wmode != 0) return ReadFace(ctx, face, span, &advances, sizeError);
  if (face) {
    float* advance = advances.data();
    if (declared && declared->known()) {
      const DeclaredWidths::Table widths = declared->table();
      for (int i = 0; i < span.len; ++i) {
        const int gid = span.items[i].gid;
        advance[i] = gid >= 0 ? widths.Of(gid) : 0;
      }
    } else {
      for (int i = 0; i < span.len; ++i) {
        const int gid = span.items[i].gid;
        advance[i] = gid < 0 ? 0 : EngineAdvance(ctx, font, gid, 0);
      }
    }
    if (const FaceReading* known = readings.Find(font)) {
      WarnOfSizeError(ctx, known->sizeError);
      return known->metrics;
    }
    FaceReading reading;
    reading.font = font;
    reading.metrics = ReadFace(ctx, face, span, nullptr, reading.sizeError);
    readings.Keep(reading);
    return reading.metrics;
  }
  return ReadFacelessMetrics(ctx, span, advances);
}

// A glyph's matrix: the linear terms of its run, placed at its origin.
fz_matrix PlacedAt(fz_matrix linear, fz_point origin) {
  linear.e = origin.x;
  linear.f = origin.y;
  return linear;
}

// The Unicode value an item carries: none (U+FFFD from the interpreter) and
// 0 become U+0020; -1 (a further glyph of one character) stays -1.
int ItemUnicode(const fz_text_item& item) {
  if (item.ucs == FZ_REPLACEMENT_CHARACTER || item.ucs == 0) return kBlank;
  return item.ucs;
}

// The first ligature LigatureLetters splits; the Arabic presentation forms
// ArabicBaseLetters splits come after it.
constexpr int kFirstLigature = 0xFB00;

// The letters of a ligature U+FB00 to U+FB06; null for other characters.
const char* LigatureLetters(int unicode) {
  switch (unicode) {
    case 0xFB00: return "ff";
    case 0xFB01: return "fi";
    case 0xFB02: return "fl";
    case 0xFB03: return "ffi";
    case 0xFB04: return "ffl";
    case 0xFB05:
    case 0xFB06: return "st";
    default: return nullptr;
  }
}

fz_rect VerticalSlice(fz_rect box, int index, int count) {
  const float width = box.x1 - box.x0;
  fz_rect slice = box;
  slice.x0 = box.x0 + index * width / count;
  slice.x1 = box.x0 + (index + 1) * width / count;
  return slice;
}

// Out of line: needed only when a style is made.
[[gnu::noinline, gnu::cold]] TextFontInfo FontInfoOf(fz_context* ctx, fz_font* font,
                                                     const PageFonts* fonts) {
  TextFontInfo info;
  info.fontName = fz_font_name(ctx, font);
  info.bold = fz_font_is_bold(ctx, font) != 0;
  info.italic = fz_font_is_italic(ctx, font) != 0;
  info.monospaced = fz_font_is_monospaced(ctx, font) != 0;
  info.serif = fz_font_is_serif(ctx, font) != 0;
  const PageFontInfo* known = fonts ? fonts->Find(font) : nullptr;
  if (known && known->desc) info.descriptorFlags = known->desc->flags;
  info.pdfFontName = known && !known->baseFont.empty() ? known->baseFont : info.fontName;
  info.unicodeGuessed = known && known->unicodeGuessed;
  return info;
}

class TextCaptureSession {
 public:
  TextCaptureSession(fz_context* ctx, TextSheet& sheet, CapturedTextPage& page,
                     const PageFonts* fonts)
      : ctx_(ctx), sheet_(sheet), page_(page), fonts_(fonts) {
    page_.mayRunUpOrDown = false;
  }

  // Captures every span of a text node; `rgb` is the fill colour over white
  // (0 to 255) for filled text, null for stroked, clipping and invisible
  // text. False when memory ran out.
  bool Capture(const fz_text* text, fz_matrix ctm, const int* rgb) noexcept {
    try {
      int glyphBase = 0;
      for (const fz_text_span* span = text->head; span; span = span->next) {
        CaptureSpan(*span, ctm, rgb, glyphBase);
        glyphBase += span->len;
      }
      return true;
    } catch (...) {
      return false;
    }
  }

  // Enters a clip whose bounds are `bounds` (device space): what follows is
  // drawn under its intersection with the clip in force. False when memory
  // ran out.
  bool PushClip(fz_rect bounds) noexcept {
    try {
      clips_.push_back(fz_intersect_rect(bounds, CurrentClip()));
      return true;
    } catch (...) {
      return false;
    }
  }

  void PopClip() noexcept {
    if (!clips_.empty()) clips_.pop_back();
  }

  // The fill colour of the text before, for the next.
  LastColourOverWhite& fillColour() { return fillColour_; }

  bool Finish() noexcept {
    try {
      FlushLine();
      return true;
    } catch (...) {
      return false;
    }
  }

 private:
  // The style of a span whose text size (its text matrix's expansion under
  // the device matrix) is `size`, and whose matrix combined with the device
  // matrix is `spanMatrix`.
  TextStyle& StyleFor(const fz_text_span& span, const fz_matrix& spanMatrix, const int* rgb,
                      float size) {
    const double red = rgb ? rgb[0] / 255.0 : -2;
    const double green = rgb ? rgb[1] / 255.0 : 0;
    const double blue = rgb ? rgb[2] / 255.0 : 0;
    TextStyle* style = sheet_.FindStyle(span.font, size, span.wmode, red, green, blue);
    const bool made = style == nullptr;
    if (made)
      style = &sheet_.AddStyle(span.font, size, span.wmode, red, green, blue,
                               FontInfoOf(ctx_, span.font, fonts_));
    // Filled text sets the matrix; other text sets it only on a style it
    // made, so that no style is read without one.
    if (rgb || made) style->matrix = spanMatrix;
    return *style;
  }

  void CaptureSpan(const fz_text_span& span, fz_matrix ctm, const int* rgb, int glyphBase) {
    const fz_matrix textMatrix = {span.trm.a, span.trm.b, span.trm.c, span.trm.d, 0, 0};
    const fz_matrix directionMatrix = ConcatMatrices(textMatrix, ctm);
    const float textSize = fz_matrix_expansion(directionMatrix);
    const fz_matrix spanMatrix = ConcatMatrices(ctm, span.trm);
    TextStyle& style = StyleFor(span, spanMatrix, rgb, textSize);
    style_ = &style;
    sourceStale_ = true;
    GlyphItemIndex = glyphBase;
    if (span.len <= 0) return;

    // Every advance of the span is written before it is read: the list
    // only grows, so that a longer span than the last does not have the
    // room zeroed first, and may hold more than this span's.
    const auto glyphs = static_cast<size_t>(span.len);
    if (advances_.size() < glyphs) advances_.resize(glyphs);
    const PageFontInfo* known = KnownFont(span.font);
    const VerticalMetrics metrics = GlyphBoxMetrics(
        ReadSpanMetrics(ctx_, span, known ? &known->widths : nullptr, advances_, faceReadings_));
    // Every glyph's matrix shares the linear terms of this one.
    const bool upright = IsUprightMatrix(directionMatrix);
    const UprightRunBoxes runBoxes(directionMatrix, metrics.descender, metrics.ascender, upright);
    const fz_point direction =
        fz_transform_vector(span.wmode ? fz_make_point(0, 1) : fz_make_point(1, 0), directionMatrix);
    const float directionLength = FloatHypot(direction.x, direction.y);
    const fz_point unitDirection = directionLength > 0
                                       ? fz_make_point(direction.x / directionLength,
                                                       direction.y / directionLength)
                                       : fz_make_point(0, 0);
    spanMatrix_ = spanMatrix;
    spanDirection_ = unitDirection;
    // Told here, once a text object, rather than by a later walk over every
    // span of the page.
    if (RunsUpOrDown(unitDirection)) [[unlikely]]
      page_.mayRunUpOrDown = true;
    // Glyphs drawn all on one spot are laid out one after the other by the
    // font's own advances, so that their text reads as it is written
    // rather than being lost with boxes that have no width.
    // (The engine's advances are the declared ones; the face has its own.)
    const bool layOut = AllGlyphsWithoutAdvance(span, advances_);
    if (layOut) {
      if (FT_Face face = static_cast<FT_Face>(fz_font_ft_face(ctx_, span.font))) {
        int sizeError = 0;
        ReadFace(ctx_, face, span, &advances_, sizeError);
      }
    }
    float laidOut = 0;  // ems the glyphs laid out so far moved the next one on

    // The pen and the last glyph's box are followed in registers through
    // the span and written back after it: only the join with the text
    // before (at the first glyph, before either moves) reads them.
    bool hasPen = hasPen_;
    fz_point pen = pen_;
    __m128 lastGlyphBox = LanesOfRect(lastGlyphBox_);
    // The span's items, its length and the advances are read through
    // locals: every character stored in the loop could, for the compiler,
    // have written them, and they would be loaded again glyph by glyph. So
    // are the distances the pen may jump (the same products, made once).
    const fz_text_item* const items = span.items;
    const int length = span.len;
    const float* const advances = advances_.data();
    const double lineBreakJump = 0.9 * textSize;
    const double wordGapJump = 0.2 * textSize;
    // Steps surely no longer than the shorter jump need no length.
    const float quietReach = StepReach(std::min(lineBreakJump, wordGapJump));
    startsSpan_ = true;
    // How the span joins the text before it is told from its first glyph's
    // origin and what the text before left, before either moves: told here,
    // ahead of the glyphs.
    fz_point firstOrigin = GlyphOrigin(items[0].x, items[0].y, ctm);
    if (layOut) {
      firstOrigin.x += direction.x * laidOut;
      firstOrigin.y += direction.y * laidOut;
    }
    if (hasPen) {
      // After a blank the piece starts a word whatever it is, and so does
      // one that does not start at the pen (told here, inline: most
      // pieces start elsewhere).
      pieceJoin_ = lastChar_ == kBlank ||
                           !StartsAtPen(pen, lastTextSize_, firstOrigin, unitDirection, textSize)
                       ? PieceJoin::kNewWord
                       : JoinOfPieceAtPen(span, firstOrigin, unitDirection, textSize);
    } else {
      // No text before set the pen. Set at the first glyph's origin, it
      // makes no step there, as if it were not set: each term of the step
      // is the origin's own term less itself, 0 or (where not finite) NaN,
      // and neither is a step the loop acts on.
      pen = firstOrigin;
      hasPen = true;
    }
    // Captures the glyph of the item `i`, laid out by the advances before
    // it where kLayOut, and gives the index of the last item it took (a
    // glyph's further characters come with it).
    const auto captureGlyph = [&]<bool kLayOut>(int i) -> int {
      const fz_text_item& item = items[i];
      // The glyph's matrix is the run's linear terms placed at its origin:
      // only the origin is kept, the matrix is made where it is needed.
      fz_point origin = GlyphOrigin(item.x, item.y, ctm);
      if (kLayOut) {
        origin.x += direction.x * laidOut;
        origin.y += direction.y * laidOut;
      }

      const float dx = pen.x - origin.x;
      const float dy = pen.y - origin.y;
      const float distance = StepSurelyWithin(dx, dy, quietReach) ? 0.0f : FloatHypot(dx, dy);
      if (distance > 0) {
        if (distance > lineBreakJump) {
          FlushLine();
          lastChar_ = kBlank;
          pieceJoin_ = PieceJoin::kNewWord;
        } else if (distance > wordGapJump && lastChar_ != kBlank &&
                   std::fabs(dx / distance * unitDirection.x + dy / distance * unitDirection.y) >
                       0.95) {
          AddGapBlank(metrics, PlacedAt(directionMatrix, origin), upright);
        }
      }

      // A glyph's box runs from its origin to its advance, whichever way a
      // font's widths take the pen: a negative declared width gives the
      // glyph the box that lies behind its origin, not an inverted one that
      // every union of boxes would drop with the glyph's text.
      const float advance = advances[i];
      const float glyphStart = std::min(0.0f, advance);
      const float glyphEnd = std::max(0.0f, advance);
      __m128 glyphBox;
      if (!runBoxes.PlaceLanes(glyphStart, glyphEnd, origin.x, origin.y, glyphBox)) [[unlikely]]
        glyphBox = LanesOfRect(BoxOfGlyph(glyphStart, glyphEnd, metrics,
                                          PlacedAt(directionMatrix, origin), upright));
      pen = fz_make_point(origin.x + direction.x * advance, origin.y + direction.y * advance);
      if (kLayOut) laidOut += advance;
      lastGlyphBox = glyphBox;

      // Items without a glyph that follow carry further characters of this
      // glyph (AddCharsOfGlyph).
      if (i + 1 == length || items[i + 1].gid >= 0) [[likely]] {
        // The glyph carries its own character alone. An ordinary letter is
        // its item's value as it is (no blank stands for it).
        GlyphItemIndex = glyphBase + i;
        if (AppendToOpenSpan(item.ucs, glyphBox)) [[likely]] {
          lastChar_ = item.ucs;
          return i;
        }
        const int unicode = ItemUnicode(item);
        // A copy is passed on, so that the glyph's box itself stays in
        // registers: never written to memory for its address.
        const fz_rect box = RectOfLanes(glyphBox);
        AddChar(unicode, box);
        lastChar_ = unicode;
        return i;
      }
      int count = 2;
      while (i + count < length && items[i + count].gid < 0) ++count;
      AddCharsOfGlyph(items + i, count, glyphBase + i, RectOfLanes(glyphBox));
      return i + count - 1;
    };
    if (layOut) [[unlikely]] {
      for (int i = 0; i < length; ++i) i = captureGlyph.template operator()<true>(i);
    } else {
      for (int i = 0; i < length; ++i) i = captureGlyph.template operator()<false>(i);
    }
    hasPen_ = hasPen;
    pen_ = pen;
    lastGlyphBox_ = RectOfLanes(lastGlyphBox);
    pieceJoin_ = PieceJoin::kNewWord;
    lastTextSize_ = textSize;
    lastClip_ = CurrentClip();
  }

  // A blank where the pen jumped ahead on the line (a gap between words
  // drawn apart), placed before the glyph whose matrix is `glyphMatrix`.
  // Out of line, as are the next two: they are rare, and kept apart the
  // path of an ordinary glyph takes fewer cache lines.
  [[gnu::noinline, gnu::cold]] void AddGapBlank(const VerticalMetrics& metrics,
                                                const fz_matrix& glyphMatrix, bool upright) {
    AddChar(kBlank, TransformRunBox(fz_make_rect(-0.2f, metrics.descender, 0, metrics.ascender),
                                    glyphMatrix, upright));
    lastChar_ = kBlank;
    pieceJoin_ = PieceJoin::kNewWord;
  }

  // The box of a glyph that the run's shared terms do not place.
  [[gnu::noinline, gnu::cold]] static fz_rect BoxOfGlyph(float start, float end,
                                                         const VerticalMetrics& metrics,
                                                         const fz_matrix& glyphMatrix, bool upright) {
    return TransformRunBox(fz_make_rect(start, metrics.descender, end, metrics.ascender),
                           glyphMatrix, upright);
  }

  // The characters of a glyph whose item is followed by `count` - 1 items
  // without a glyph (`items` starts at the glyph's own, numbered
  // `firstIndex` in its node): each takes an equal slice of its box. Blanks
  // that a glyph's text starts with before a character of its own (a full
  // stop whose text reads " .") show no word break: the glyph is that
  // character ("11,062 .6" reads 11,062.6), and they are left out.
  [[gnu::noinline, gnu::cold]] void AddCharsOfGlyph(const fz_text_item* items, int count,
                                                    int firstIndex, const fz_rect& glyphBox) {
    int first = 0;
    while (first + 1 < count && ItemUnicode(items[first]) == kBlank) ++first;
    if (first > 0 && ItemUnicode(items[first]) == -1) first = 0;
    if (count - first == 1) {
      GlyphItemIndex = firstIndex + first;
      AddChar(ItemUnicode(items[first]), glyphBox);
    } else {
      for (int j = first; j < count; ++j) {
        GlyphItemIndex = firstIndex + j;
        AddChar(ItemUnicode(items[j]), VerticalSlice(glyphBox, j - first, count - first));
      }
    }
    lastChar_ = ItemUnicode(items[count - 1]);
  }

  // How the text object whose first glyph has its origin at `origin` joins
  // the text before it, which ended at the pen. Out of line: only a piece
  // that starts at the pen asks.
  [[gnu::noinline]] PieceJoin JoinOfPieceAtPen(const fz_text_span& span, fz_point origin, fz_point unitDirection,
                             float textSize) const {
    const PieceEnd end{pen_, lastGlyphBox_, lastClip_, lastTextSize_, lastChar_};
    PieceStart start{origin, unitDirection, CurrentClip(), textSize, {}};
    if (ReadsLeadingTextAfter(end)) start.leadingText = LeadingText(span);
    return JoinOfPiece(end, start);
  }

  fz_rect CurrentClip() const { return clips_.empty() ? fz_infinite_rect : clips_.back(); }

  void AddChar(int unicode, const fz_rect& box) {
    if (unicode == -1) return;
    // Below the ligatures and presentation forms: one letter, as it is.
    if (unicode < kFirstLigature) [[likely]] {
      AppendLetter(unicode, box);
      return;
    }
    AddSplitChar(unicode, box);
  }

  // A character from the first ligature on: a ligature or an Arabic
  // presentation form is split into its letters. Out of line, so that the
  // path of every other character stays small.
  [[gnu::noinline]] void AddSplitChar(int unicode, const fz_rect& box) {
    if (const char* letters = LigatureLetters(unicode)) {
      const int count = static_cast<int>(std::char_traits<char>::length(letters));
      for (int k = 0; k < count; ++k) AppendLetter(letters[k], VerticalSlice(box, k, count));
      return;
    }
    // An Arabic presentation form becomes its base letters. A ligature's
    // letters read from right to left: its first letter is drawn rightmost,
    // so, with the glyphs met from left to right, its last letter comes
    // first, as the word's reading order puts them back.
    if (const std::u16string_view arabic = ArabicBaseLetters(unicode); !arabic.empty()) {
      const int count = static_cast<int>(arabic.size());
      for (int k = 0; k < count; ++k)
        AppendLetter(arabic[count - 1 - k], VerticalSlice(box, k, count));
      return;
    }
    AppendLetter(unicode, box);
  }

  // The most common letter, from U+0021 to U+009F, joining the span being
  // captured (no new span asked for) where the character store has room
  // for it: what AppendLetter does, without a call, so that the glyph loop
  // keeps its terms in registers. False (nothing added) for any other
  // letter.
  bool AppendToOpenSpan(int unicode, __m128 box) {
    if (static_cast<unsigned>(unicode - (kBlank + 1)) >= 0xA0 - (kBlank + 1) || startsSpan_)
      return false;
    return page_.characters.AppendInRoom({RectOfLanes(box), unicode, GlyphItemIndex});
  }

  // A blank is a span of its own, and a new text object starts a span:
  // every other letter joins the span before it.
  [[gnu::hot]] void AppendLetter(int unicode, const fz_rect& box) {
    // A letter from the blank up to U+009F is kept as it is (one test for
    // most letters); controls, the no-break space and the paragraph
    // separator become blanks.
    if (static_cast<unsigned>(unicode - kBlank) >= 0xA0 - kBlank) [[unlikely]] {
      if (unicode < kBlank || unicode == 0xA0 || unicode == 0x2029) unicode = kBlank;
    }
    if (startsSpan_ || unicode == kBlank) {
      FlushSpan();
      StartSpan();
      span_.continuesWord = pieceJoin_ == PieceJoin::kSameWord && unicode != kBlank;
      span_.marksWord = pieceJoin_ == PieceJoin::kMark && unicode != kBlank;
      pieceJoin_ = PieceJoin::kNewWord;
      blankSpan_ = unicode == kBlank;
      startsSpan_ = blankSpan_;
    }
    page_.characters.Append({box, unicode, GlyphItemIndex});
  }

  // A span takes the replay index and flag of the text node being captured:
  // every letter it gets comes from that node, as the node's first letter
  // starts a span.
  // Its box, characters and id are written into its stored copy when it
  // is flushed, so only the rest is set here.
  void StartSpan() {
    if (sourceStale_ || source_->ignoreFlag != state_.IgnoreTextFlag) [[unlikely]]
      KeepSource();
    span_.source = source_;
    span_.replayIndex = state_.ReplayIndex;
    span_.continuesWord = false;
    span_.marksWord = false;
    blankSpan_ = false;
  }

  // What the pre-pass learnt about the font (null when it did not meet
  // it). A page's text objects mostly take the font of the one before: the
  // last answer is kept, and the font table is looked up only for another
  // font.
  const PageFontInfo* KnownFont(fz_font* font) {
    if (font != knownFontOf_) {
      knownFontOf_ = font;
      knownFont_ = fonts_ ? fonts_->Find(font) : nullptr;
    }
    return knownFont_;
  }

  // The source of the spans started from now on: the last one kept while
  // the style, matrix, direction and flag stay the same bit for bit, else a
  // new one kept in the page's source store. Out of line: a text object's
  // later spans keep the source of its first.
  [[gnu::noinline]] void KeepSource() {
    const SpanSource now{style_, spanMatrix_, spanDirection_, state_.IgnoreTextFlag};
    sourceStale_ = false;
    if (source_ != nullptr && SameSource(*source_, now)) return;
    source_ = &page_.spanSources.Append(now);
    page_.spanSources.CloseRun();
  }

  // The same values bit for bit.
  static bool SameSource(const SpanSource& a, const SpanSource& b) {
    return a.style == b.style && a.ignoreFlag == b.ignoreFlag &&
           std::memcmp(&a.matrix, &b.matrix, sizeof(fz_matrix)) == 0 &&
           std::memcmp(&a.direction, &b.direction, sizeof(fz_point)) == 0;
  }

  // The span's characters, written into the page's character store as
  // they came, are closed as its run, and the span joins the line's spans,
  // written into the page's span store; the caller starts the next span.
  // Flattened: the union of the letters' boxes is taken inline, where a
  // call would return the box packed into two registers through integer
  // ones.
  [[gnu::hot, gnu::flatten]] void FlushSpan() {
    if (!page_.characters.RunIsOpen()) return;
    // The span's box is the union of its letters' boxes, taken here in one
    // pass rather than letter by letter as they come.
    const fz_rect box = UnionOfAll(page_.characters.OpenRun(), [](const CapturedChar& letter)
                                                                   -> const fz_rect& { return letter.box; });
    const std::span<const CapturedChar> chars = page_.characters.CloseRun();
    // What is found now is written into the stored copy: written into
    // `span_` just before the copy, it would be read back at once wider
    // than written, which stalls the processor.
    CapturedSpan& kept = page_.lineSpans.Append(span_);
    // Edge by edge, straight from the registers the union left them in.
    kept.box.x0 = box.x0;
    kept.box.y0 = box.y0;
    kept.box.x1 = box.x1;
    kept.box.y1 = box.y1;
    kept.SetChars(chars);
    if (!blankSpan_) {
      kept.spanId = page_.NextSpanId++;
    } else {
      kept.spanId = -1;
      kept.replayIndex = -1;
    }
  }

  // The line goes to its block with its spans, closed as their run in the
  // page's span store. Its box is the union of its spans' boxes, taken here
  // in one pass rather than span by span as they come.
  void FlushLine() {
    FlushSpan();
    if (page_.lineSpans.RunIsOpen()) {
      CapturedTextLine finished;
      finished.box = UnionOfAll(page_.lineSpans.OpenRun(),
                                [](const CapturedSpan& span) -> const fz_rect& { return span.box; });
      finished.spans = page_.lineSpans.CloseRun();
      blocks_.Append(page_, std::move(finished));
    }
    StartSpan();
  }

  fz_context* ctx_;
  LastColourOverWhite fillColour_;
  TextSheet& sheet_;
  CapturedTextPage& page_;
  const PageFonts* fonts_;
  // The font KnownFont was last asked about, and its answer.
  fz_font* knownFontOf_ = nullptr;
  const PageFontInfo* knownFont_ = nullptr;
  const CaptureState& state_ = GlobalCaptureState();
  TextStyle* style_ = nullptr;  // style of the text object being captured
  // The spans of the line being captured are the open run of the page's
  // span store.
  // The span being captured; its characters are the open run of the page's
  // character store.
  CapturedSpan span_;
  // The source of the spans being started; kept by the page. Stale once
  // the style, matrix or direction it took may have changed.
  const SpanSource* source_ = nullptr;
  bool sourceStale_ = true;
  // Whether the span holds a blank, alone.
  bool blankSpan_ = false;
  // Whether the next letter starts a span: the first of a text object and
  // the one after a blank do. One flag for both, so that the glyph loop
  // reads one byte of the session it already holds. A line flushed after
  // a blank leaves it set: the next letter then starts the span the flush
  // started, as it would join it (the word before was ended).
  bool startsSpan_ = false;
  bool hasPen_ = false;
  fz_point pen_ = {0, 0};
  int lastChar_ = kBlank;
  // The text size of the last text object captured, the box of its last
  // glyph and the clip it was drawn under.
  float lastTextSize_ = 0;
  fz_rect lastGlyphBox_ = fz_empty_rect;
  fz_rect lastClip_ = fz_infinite_rect;
  // The clip in force after each clip entered and not yet popped, in device
  // space, innermost last.
  std::vector<fz_rect> clips_;
  // How the text object being captured relates to the word before it; its
  // first span carries that.
  PieceJoin pieceJoin_ = PieceJoin::kNewWord;
  // The device matrix combined with the matrix of the text object being
  // captured, which its spans carry.
  fz_matrix spanMatrix_ = fz_identity;
  // The unit vector along which the text object being captured advances.
  fz_point spanDirection_ = {1, 0};
  // Index of the item that carried the character being added, counted over
  // all items of the text node.
  int GlyphItemIndex = 0;
  std::vector<float> advances_;
  FaceReadings faceReadings_;
  TextBlockFinder blocks_;
};

struct TextCaptureDevice {
  fz_device super;
  TextCaptureSession* session;
};

TextCaptureSession& TextSessionOf(fz_device* dev) {
  return *reinterpret_cast<TextCaptureDevice*>(dev)->session;
}

[[gnu::hot]] void CaptureOrFail(fz_context* ctx, fz_device* dev, const fz_text* text,
                                fz_matrix ctm, const int* rgb) {
  if (!TextSessionOf(dev).Capture(text, ctm, rgb))
    fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory while capturing text");
}

[[gnu::hot]] void TextFill(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
                           fz_colorspace* colorspace, const float* color, float alpha,
                           fz_color_params params) {
  int rgb[3];
  TextSessionOf(dev).fillColour().Convert(ctx, colorspace, color, alpha, params, rgb);
  CaptureOrFail(ctx, dev, text, ctm, rgb);
}

void TextStroke(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state*,
                fz_matrix ctm, fz_colorspace*, const float*, float, fz_color_params) {
  CaptureOrFail(ctx, dev, text, ctm, nullptr);
}

void PushClipOrFail(fz_context* ctx, fz_device* dev, fz_rect bounds) {
  if (!TextSessionOf(dev).PushClip(bounds))
    fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory while capturing text");
}

void TextClip(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect) {
  CaptureOrFail(ctx, dev, text, ctm, nullptr);
  PushClipOrFail(ctx, dev, fz_bound_text(ctx, text, nullptr, ctm));
}

void TextClipStroke(fz_context* ctx, fz_device* dev, const fz_text* text,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect) {
  CaptureOrFail(ctx, dev, text, ctm, nullptr);
  PushClipOrFail(ctx, dev, fz_bound_text(ctx, text, stroke, ctm));
}

void TextDeviceClipPath(fz_context* ctx, fz_device* dev, const fz_path* path, int, fz_matrix ctm,
                        fz_rect) {
  PushClipOrFail(ctx, dev, fz_bound_path(ctx, path, nullptr, ctm));
}

void TextDeviceClipStrokePath(fz_context* ctx, fz_device* dev, const fz_path* path,
                              const fz_stroke_state* stroke, fz_matrix ctm, fz_rect) {
  PushClipOrFail(ctx, dev, fz_bound_path(ctx, path, stroke, ctm));
}

void TextDeviceClipImageMask(fz_context* ctx, fz_device* dev, fz_image*, fz_matrix ctm, fz_rect) {
  PushClipOrFail(ctx, dev, fz_transform_rect(fz_unit_rect, ctm));
}

// A soft mask keeps the clip in force, and a clip pop ends it like a clip.
void TextDeviceBeginMask(fz_context* ctx, fz_device* dev, fz_rect, int, fz_colorspace*,
                         const float*, fz_color_params) {
  PushClipOrFail(ctx, dev, fz_infinite_rect);
}

void TextDevicePopClip(fz_context*, fz_device* dev) { TextSessionOf(dev).PopClip(); }

void TextIgnore(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
  CaptureOrFail(ctx, dev, text, ctm, nullptr);
}

void TextClose(fz_context* ctx, fz_device* dev) {
  if (!TextSessionOf(dev).Finish()) fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory while capturing text");
}

void TextDrop(fz_context* ctx, fz_device* dev) {
  TextCaptureSession* session = reinterpret_cast<TextCaptureDevice*>(dev)->session;
  session->fillColour().Release(ctx);
  delete session;
}

}  // namespace

fz_device* NewTextCaptureDevice(fz_context* ctx, TextSheet& sheet, CapturedTextPage& page,
                                const PageFonts* fonts) {
  TextCaptureDevice* dev = NewSessionDevice<TextCaptureDevice>(
      ctx, new (std::nothrow) TextCaptureSession(ctx, sheet, page, fonts));
  dev->super.close_device = TextClose;
  dev->super.drop_device = TextDrop;
  dev->super.fill_text = TextFill;
  dev->super.stroke_text = TextStroke;
  dev->super.clip_text = TextClip;
  dev->super.clip_stroke_text = TextClipStroke;
  dev->super.ignore_text = TextIgnore;
  dev->super.clip_path = TextDeviceClipPath;
  dev->super.clip_stroke_path = TextDeviceClipStrokePath;
  dev->super.clip_image_mask = TextDeviceClipImageMask;
  dev->super.begin_mask = TextDeviceBeginMask;
  dev->super.pop_clip = TextDevicePopClip;
  return &dev->super;
}

bool CaptureText(fz_context* ctx, const RecordedPage& recording, fz_rect mediaBox,
                 const PageFonts* fonts, TextSheet& sheet, CapturedTextPage& page,
                 std::string& error) {
  page = CapturedTextPage();
  page.mediaBox = mediaBox;
  fz_device* dev = nullptr;
  bool failed = false;
  fz_var(dev);
  fz_var(failed);
  fz_try(ctx) {
    dev = NewTextCaptureDevice(ctx, sheet, page, fonts);
    ReplayRecordedPage(ctx, recording, dev, fz_identity, fz_infinite_irect);
    fz_close_device(ctx, dev);
  }
  fz_always(ctx) { fz_drop_device(ctx, dev); }
  fz_catch(ctx) { failed = true; }
  if (failed) error = fz_caught_message(ctx);
  return !failed;
}

}  // namespace capture
