// Text capture: spans, blanks, lines, styles, ligatures, invisible text and
// Unicode values guessed from glyph names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "capture/devices/declared_widths.h"
#include "capture/devices/glyph_name_guess.h"
#include "capture_fixture.h"

namespace {

using capture::CapturedSpan;
using capture_test::CapturedFixture;

struct SpanView {
  std::string text;
  int id;
  int replayIndex;
};

std::vector<SpanView> Views(const CapturedFixture& page) {
  std::vector<SpanView> views;
  for (const CapturedSpan* span : page.Spans())
    views.push_back({CapturedFixture::Text(*span), span->spanId, span->replayIndex});
  return views;
}

const CapturedSpan* FindSpan(const CapturedFixture& page, const std::string& text) {
  for (const CapturedSpan* span : page.Spans())
    if (CapturedFixture::Text(*span) == text) return span;
  return nullptr;
}

TEST(TextCapture, BlanksStandAloneAndGapsInsertOrBreak) {
  CapturedFixture page("capture_text.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const std::vector<SpanView> spans = Views(page);
  ASSERT_GE(spans.size(), 10u);
  struct Expected {
    std::string text;
    int id;
    int replayIndex;
  };
  // "A B" in one object; "AB" and "CD" 9 points apart get a blank between
  // them; "EF" and "GH" 0.7 points apart do not; "X", no-break space, "Y".
  const Expected expected[] = {
      {"A", 0, 1}, {" ", -1, -1}, {"B", 1, 1}, {"AB", 2, 2}, {" ", -1, -1},
      {"CD", 3, 3}, {"EF", 4, 4}, {"GH", 5, 5}, {"IJ", 6, 6}, {"KL", 7, 7},
      {"X", 8, 8}, {" ", -1, -1}, {"Y", 9, 8},
  };
  ASSERT_GE(spans.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(spans[i].text, expected[i].text) << i;
    EXPECT_EQ(spans[i].id, expected[i].id) << i;
    EXPECT_EQ(spans[i].replayIndex, expected[i].replayIndex) << i;
  }
  // "KL" is 40 points after "IJ": a new line (here a new block).
  const auto& blocks = page.result->textPage.blocks;
  ASSERT_GE(blocks.size(), 5u);
  EXPECT_EQ(blocks[3].lines.size(), 1u);
  EXPECT_EQ(CapturedFixture::Text(blocks[3].lines[0].spans.back()), "IJ");
  EXPECT_EQ(CapturedFixture::Text(blocks[4].lines[0].spans.front()), "KL");
}

TEST(TextCapture, ALinesBoxIsTheUnionOfItsSpans) {
  CapturedFixture page("capture_text.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  int linesOfSeveralSpans = 0;
  for (const auto& block : page.result->textPage.blocks) {
    for (const auto& line : block.lines) {
      fz_rect expected = fz_empty_rect;
      for (const CapturedSpan& span : line.spans) expected = fz_union_rect(expected, span.box);
      EXPECT_EQ(line.box.x0, expected.x0);
      EXPECT_EQ(line.box.y0, expected.y0);
      EXPECT_EQ(line.box.x1, expected.x1);
      EXPECT_EQ(line.box.y1, expected.y1);
      if (line.spans.size() > 1) ++linesOfSeveralSpans;
    }
  }
  // "A B", "AB CD" with "EF GH", "X Y" at least.
  EXPECT_GE(linesOfSeveralSpans, 3);
}

TEST(TextCapture, InvisibleTextIsFlagged) {
  CapturedFixture page("capture_text.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const CapturedSpan* hidden = FindSpan(page, "Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(hidden->ignoreFlag(), 1);
  const CapturedSpan* visible = FindSpan(page, "AB");
  ASSERT_NE(visible, nullptr);
  EXPECT_EQ(visible->ignoreFlag(), 0);
}

TEST(TextCapture, ColoursWithinAThousandthShareAStyle) {
  CapturedFixture page("capture_text.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const CapturedSpan* m = FindSpan(page, "M");  // grey 0.5
  const CapturedSpan* n = FindSpan(page, "N");  // grey 0.5005
  const CapturedSpan* o = FindSpan(page, "O");  // grey 0.502
  ASSERT_TRUE(m && n && o);
  EXPECT_EQ(m->style(), n->style());
  EXPECT_NE(m->style(), o->style());
  EXPECT_NEAR(m->style()->red, 126 / 255.0, 1e-9);
  EXPECT_NEAR(o->style()->red, 127 / 255.0, 1e-9);
}

// One of the engine's built-in fonts; null when it cannot be made.
fz_font* BuiltInFont(fz_context* ctx, const char* name) {
  fz_font* font = nullptr;
  fz_var(font);
  fz_try(ctx) { font = fz_new_base14_font(ctx, name); }
  fz_catch(ctx) { font = nullptr; }
  return font;
}

// The sheet answers a lookup asked before from memory; a style added since
// that matches the same lookup is the newer answer.
TEST(TextSheet, ALookupFindsTheNewestMatchingStyle) {
  fz_context* ctx = NewEngineContext();
  ASSERT_NE(ctx, nullptr);
  fz_font* times = BuiltInFont(ctx, "Times-Roman");
  fz_font* helvetica = BuiltInFont(ctx, "Helvetica");
  ASSERT_NE(times, nullptr);
  ASSERT_NE(helvetica, nullptr);
  {
    capture::TextSheet sheet(ctx);
    EXPECT_EQ(sheet.FindStyle(times, 10, 0, 0.5, 0.5, 0.5), nullptr);
    capture::TextStyle& grey = sheet.AddStyle(times, 10, 0, 0.5, 0.5, 0.5, {});
    capture::TextStyle& sans = sheet.AddStyle(helvetica, 10, 0, 0.5, 0.5, 0.5, {});
    struct Lookup {
      fz_font* font;
      float size;
      double grey;  // -2: any colour
      const capture::TextStyle* found;
    };
    const Lookup lookups[] = {{times, 10, 0.5, &grey},     {times, 10, 0.5004, &grey},
                              {times, 10, 0.502, nullptr}, {times, 11, 0.5, nullptr},
                              {helvetica, 10, 0.5, &sans}, {times, 10, -2, &grey}};
    // Twice over: the second answers may come from memory.
    for (int round = 0; round < 2; ++round) {
      for (const Lookup& lookup : lookups) {
        EXPECT_EQ(sheet.FindStyle(lookup.font, lookup.size, 0, lookup.grey, lookup.grey, lookup.grey),
                  lookup.found)
            << "size " << lookup.size << ", grey " << lookup.grey << ", round " << round;
      }
    }
    const capture::TextStyle& newer = sheet.AddStyle(times, 10, 0, 0.5, 0.5, 0.5, {});
    EXPECT_EQ(sheet.FindStyle(times, 10, 0, 0.5, 0.5, 0.5), &newer);
    EXPECT_EQ(sheet.FindStyle(times, 10, 0, 0.5004, 0.5004, 0.5004), &newer);
    EXPECT_EQ(sheet.FindStyle(times, 10, 0, -2, -2, -2), &newer);
  }
  fz_drop_font(ctx, times);
  fz_drop_font(ctx, helvetica);
  fz_drop_context(ctx);
}

TEST(TextCapture, LigatureSplitsIntoItsLetters) {
  CapturedFixture page("capture_text_extras.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const CapturedSpan* ligature = FindSpan(page, "fi");
  ASSERT_NE(ligature, nullptr);
  ASSERT_EQ(ligature->chars().size(), 2u);
  const fz_rect f = ligature->chars()[0].box;
  const fz_rect i = ligature->chars()[1].box;
  EXPECT_EQ(ligature->chars()[0].glyphItemIndex, ligature->chars()[1].glyphItemIndex);
  EXPECT_FLOAT_EQ(f.x1, i.x0);
  EXPECT_NEAR(f.x1 - f.x0, i.x1 - i.x0, 1e-3);
  EXPECT_EQ(f.y0, i.y0);
}

TEST(TextCapture, HalfTransparentBlackIsMidGreyOverWhite) {
  CapturedFixture page("capture_text_extras.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const CapturedSpan* span = FindSpan(page, "T");
  ASSERT_NE(span, nullptr);
  EXPECT_NEAR(span->style()->red, 128 / 255.0, 1e-9);
  EXPECT_NEAR(span->style()->green, 128 / 255.0, 1e-9);
  EXPECT_NEAR(span->style()->blue, 128 / 255.0, 1e-9);
}

TEST(TextCapture, StyleMatrixAndSizeFollowTheDeviceAndTextMatrices) {
  CapturedFixture page("capture_text.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const CapturedSpan* span = FindSpan(page, "AB");
  ASSERT_NE(span, nullptr);
  // Device matrix (1 0 0 -1 0 792) then the text matrix (12 0 0 12).
  EXPECT_FLOAT_EQ(span->matrix().a, 12);
  EXPECT_FLOAT_EQ(span->matrix().d, -12);
  EXPECT_FLOAT_EQ(span->matrix().f, 792 * 12);
  EXPECT_FLOAT_EQ(span->style()->size, 12);
}

TEST(TextCapture, StyleMadeByInvisibleTextHasItsMatrix) {
  CapturedFixture page("capture_text_extras.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const CapturedSpan* span = FindSpan(page, "Inv");
  ASSERT_NE(span, nullptr);
  EXPECT_EQ(span->ignoreFlag(), 1);
  EXPECT_EQ(span->style()->red, -2);
  EXPECT_FLOAT_EQ(span->style()->size, 30);
  EXPECT_FLOAT_EQ(span->matrix().a, 30);
  EXPECT_FLOAT_EQ(span->matrix().d, -30);
}

TEST(TextCapture, ATextObjectThatStartsAtThePenContinuesTheWord) {
  CapturedFixture page("words_in_pieces.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const struct {
    const char* text;
    bool continues;
    bool marks = false;
  } cases[] = {
      {"Tot", false}, {"al", true},   // at the pen
      {"rd", true},                   // an ordinal suffix, raised and smaller
      {"ated", true},                 // turned upward
      {"words", false},               // a blank's width after "two"
      {"Next", false},                // at the pen of a word its clip cut short
      {"2", false, true},             // an exponent, raised and smaller
      {"1", false, true},             // a footnote mark
      {"2165", false},                // the next cell, after a letter its clip cut
      {"med", true},                  // under the same clip
  };
  for (const auto& c : cases) {
    const CapturedSpan* span = FindSpan(page, c.text);
    ASSERT_NE(span, nullptr) << c.text;
    EXPECT_EQ(span->continuesWord, c.continues) << c.text;
    EXPECT_EQ(span->marksWord, c.marks) << c.text;
  }
}

TEST(TextCapture, GlyphsAdvanceByTheWidthsTheFontDeclares) {
  CapturedFixture page("words_declared_widths.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  // Verdana, not embedded, declares m 1058 and i 274 thousandths: "minimum"
  // is one span whose glyphs follow each other without gaps.
  const CapturedSpan* span = FindSpan(page, "minimum");
  ASSERT_NE(span, nullptr);
  EXPECT_NEAR(span->chars()[0].box.x1 - span->chars()[0].box.x0, 12.696, 0.01);
  EXPECT_NEAR(span->chars()[1].box.x1 - span->chars()[1].box.x0, 3.288, 0.01);
  for (size_t i = 1; i < span->chars().size(); ++i)
    EXPECT_NEAR(span->chars()[i].box.x0, span->chars()[i - 1].box.x1, 0.01) << i;
}

TEST(DeclaredWidths, AreReadByGlyphWithinTheBudgetOfAPage) {
  capture_test::FixtureDocument document("words_declared_widths.pdf");
  ASSERT_TRUE(document.IsOpen());
  fz_context* ctx = document.context();
  fz_page* page = document.LoadPage(1);
  ASSERT_NE(page, nullptr);
  pdf_font_desc* desc = nullptr;
  fz_var(desc);
  fz_try(ctx) {
    pdf_page* pdfPage = pdf_page_from_fz_page(ctx, page);
    pdf_obj* resources = pdf_page_resources(ctx, pdfPage);
    desc = pdf_load_font(ctx, pdfPage->doc, resources, pdf_dict_getp(ctx, resources, "Font/F1"));
  }
  fz_catch(ctx) { desc = nullptr; }
  ASSERT_NE(desc, nullptr);

  std::size_t budget = std::size_t{1} << 20;
  const capture::DeclaredWidths widths = capture::DeclaredWidths::Read(ctx, desc, budget);
  ASSERT_TRUE(widths.known());
  EXPECT_LT(budget, std::size_t{1} << 20);
  float ems = 0;
  EXPECT_TRUE(widths.Find(pdf_font_cid_to_gid(ctx, desc, 'm'), ems));
  EXPECT_FLOAT_EQ(ems, 1.058f);
  EXPECT_TRUE(widths.Find(pdf_font_cid_to_gid(ctx, desc, '1'), ems));
  EXPECT_FLOAT_EQ(ems, 0.636f);
  // A glyph no character names takes the font's default width (none given).
  EXPECT_TRUE(widths.Find(0xFFFF, ems));
  EXPECT_FLOAT_EQ(ems, 0);

  // A font that would exceed what is left of the budget stays unknown and
  // takes nothing; the capture then asks the engine.
  std::size_t spent = 10;
  const capture::DeclaredWidths unknown = capture::DeclaredWidths::Read(ctx, desc, spent);
  EXPECT_FALSE(unknown.known());
  EXPECT_FALSE(unknown.Find(1, ems));
  EXPECT_EQ(spent, 10u);
  std::size_t any = 1000;
  EXPECT_FALSE(capture::DeclaredWidths::Read(ctx, nullptr, any).known());

  pdf_drop_font(ctx, desc);
  fz_drop_page(ctx, page);
}

TEST(GlyphNameGuess, LigaturesNamedByTheirLetters) {
  const struct {
    const char* name;
    int expected;
  } cases[] = {
      {"f_f", 0xFB00}, {"f_i", 0xFB01}, {"f_l", 0xFB02},  {"f_f_i", 0xFB03}, {"f_f_l", 0xFB04},
      {"longs_t", 0xFB05}, {"s_t", 0xFB06}, {"fi", -1}, {"f_j", -1}, {"T_h", -1}, {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(capture::LigatureOfGlyphName(c.name), c.expected) << c.name;

  CapturedFixture page("words_ligature_names.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  std::string text;
  for (const CapturedSpan* span : page.Spans()) text += CapturedFixture::Text(*span) + "|";
  EXPECT_EQ(text, "Confirmed| |cases|Confirmed| |cases|baffle|");
}

TEST(GlyphNameGuess, DecimalNamesOfAType3Font) {
  CapturedFixture page("type3_decimal_names.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  // /g35 /zz /uni0041 /Q /a.sc on codes A to E: g35 is decimal 35, zz
  // gives nothing and keeps what the engine reads (its code, B), uni0041 is
  // A, Q and a.sc are Adobe names.
  std::string text;
  for (const CapturedSpan* span : page.Spans()) text += CapturedFixture::Text(*span);
  EXPECT_EQ(text, "#BAQa");
  ASSERT_FALSE(page.result->sheet.styles().empty());
  EXPECT_TRUE(page.result->sheet.styles()[0]->fontInfo.unicodeGuessed);
}

TEST(GlyphNameGuess, HexadecimalNamesOnceDecided) {
  CapturedFixture page("type3_hex_names.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  // /gA1 decides hexadecimal names: gA1 is U+00A1, g41 is A, g35 is 5.
  ASSERT_FALSE(page.Spans().empty());
  const CapturedSpan& span = *page.Spans()[0];
  ASSERT_EQ(span.chars().size(), 5u);
  EXPECT_EQ(span.chars()[0].unicode, 0xA1);
  EXPECT_EQ(span.chars()[1].unicode, 'A');
  EXPECT_EQ(span.chars()[2].unicode, '5');
  EXPECT_EQ(span.chars()[3].unicode, 'A');
  EXPECT_EQ(span.chars()[4].unicode, 'K');
}

// Glyph boxes come from the font's ascender and descender; a font box far
// taller than any glyph (0.96 em below the baseline) falls back to a box of
// one em, so that two lines 11 points apart do not overlap. A font box of one
// em is kept as it is: 7.5 points above the baseline, 2.5 below.
TEST(TextCapture, GlyphBoxesOfAnAbsurdlyTallFontBoxStayNearTheSize) {
  CapturedFixture page("type3_tall_font_box.pdf");
  ASSERT_TRUE(page.ok) << page.error;
  const CapturedSpan* first = FindSpan(page, "AB");
  const CapturedSpan* second = FindSpan(page, "BA");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  for (const CapturedSpan* span : {first, second}) {
    ASSERT_EQ(span->chars().size(), 2u);
    for (const capture::CapturedChar& c : span->chars()) EXPECT_NEAR(c.box.y1 - c.box.y0, 10, 0.01);
  }
  // Baselines at 50 and 61 points from the top: 8 points above, 2 below.
  EXPECT_NEAR(first->chars()[0].box.y0, 42, 0.01);
  EXPECT_NEAR(first->chars()[0].box.y1, 52, 0.01);
  EXPECT_LE(first->chars()[0].box.y1, second->chars()[0].box.y0);

  const CapturedSpan* plain = nullptr;
  for (const CapturedSpan* span : page.Spans())
    if (span != first && CapturedFixture::Text(*span) == "AB") plain = span;
  ASSERT_NE(plain, nullptr);
  ASSERT_FALSE(plain->chars().empty());
  EXPECT_NEAR(plain->chars()[0].box.y0, 92.5, 0.01);
  EXPECT_NEAR(plain->chars()[0].box.y1, 102.5, 0.01);
}

TEST(GlyphNameGuess, Rules) {
  struct Case {
    const char* name;
    bool hex;
    int expected;
  };
  const Case cases[] = {
      {"g35", false, 35},      {"g35", true, 0x35},    {"gA1", true, 0xA1},
      {"A1", true, 0xA1},      {"35", false, 35},      {"c123", false, 123},
      {"ch12", false, 12},     {"uni0041", false, 0x41}, {"uni00410042", false, -1},
      {"zz", false, -1},       {"gA1", false, -1},     {"g999999", false, -1},
      {"cid12345", false, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(capture::GuessUnicodeFromGlyphName(c.name, c.hex), c.expected) << c.name << " " << c.hex;

  const char* hexNames[256] = {};
  hexNames[65] = "g35";
  EXPECT_FALSE(capture::LooksLikeHexGlyphNames(hexNames));
  hexNames[66] = "gA1";
  EXPECT_TRUE(capture::LooksLikeHexGlyphNames(hexNames));

  EXPECT_TRUE(capture::IsAdobeGlyphName("A"));
  EXPECT_TRUE(capture::IsAdobeGlyphName("a.sc"));
  EXPECT_FALSE(capture::IsAdobeGlyphName("g35"));
  EXPECT_FALSE(capture::IsAdobeGlyphName("uni0041"));
}

TEST(GlyphNames, AnswersAreRememberedByNameNotByPlace) {
  // One buffer holding one name after another: each gets its own answer,
  // the first and the second time it is asked.
  for (int round = 0; round < 2; ++round) {
    char name[16] = "Aacute";
    EXPECT_TRUE(capture::IsAdobeGlyphName(name));
    std::strcpy(name, "g35");
    EXPECT_FALSE(capture::IsAdobeGlyphName(name));
    std::strcpy(name, "Aacute.sc");
    EXPECT_TRUE(capture::IsAdobeGlyphName(name));
    std::strcpy(name, "Aacutex");
    EXPECT_FALSE(capture::IsAdobeGlyphName(name));
  }
  // More names than are remembered at once: the answers stay right.
  for (int i = 0; i < 20000; ++i) {
    const std::string made = "zz" + std::to_string(i);
    ASSERT_FALSE(capture::IsAdobeGlyphName(made.c_str())) << made;
  }
  EXPECT_TRUE(capture::IsAdobeGlyphName("Aacute"));
  EXPECT_TRUE(capture::IsAdobeGlyphName("zero"));
}

}  // namespace
