#include "platform/text_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "support/test_paths.h"

namespace {

struct Measured {
  float width = -1.0f;
  float height = -1.0f;
};

Measured Measure(const std::u16string& text, const std::u16string& family, float size,
                 bool bold = false, bool italic = false) {
  Measured m;
  EXPECT_TRUE(MeasureText(text, family, size, bold, italic, m.width, m.height));
  return m;
}

// Widths and heights of the metric-compatible fonts, checked against their
// design units: the blank of Arial is 569 of 2048 units and its line spacing
// 2355 of 2048; Times New Roman 512 and 2355; Courier New 1229 and 2320.
struct MetricCase {
  const char16_t* text;
  const char16_t* family;
  float size;
  bool bold;
  float width;
  float height;
};

TEST(TextMeasureTest, MetricsOfTheMappedFamilies) {
  const MetricCase cases[] = {
      {u" ", u"Arial", 10, false, 2.778f, 11.499f},
      {u" ", u"arial", 10, false, 2.778f, 11.499f},
      {u" ", u"Helvetica", 10, false, 2.778f, 11.499f},
      {u" ", u"Times New Roman", 10, false, 2.500f, 11.499f},
      {u" ", u"Courier New", 10, false, 6.001f, 11.328f},
      {u" ", u"Arial", 20, false, 5.557f, 22.998f},
      {u"Total", u"Arial", 10, false, 22.231f, 11.499f},
      {u"Total", u"Arial", 10, true, 23.887f, 11.499f},
      {u"", u"Arial", 10, false, 0.0f, 11.499f},
  };
  for (const MetricCase& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)) + " @" +
                 std::to_string(c.size));
    const Measured m = Measure(c.text, c.family, c.size, c.bold);
    EXPECT_NEAR(m.width, c.width, 0.002f);
    EXPECT_NEAR(m.height, c.height, 0.002f);
  }
}

// The answers for texts of many scripts in fonts of every kind the measure
// serves (mapped families, CJK families with extra height, fallbacks for
// characters a font lacks, an unknown family), as exact floats: a faster way
// of finding advances must not move any of them.
TEST(TextMeasureTest, ExactAnswersForManyTextsAndFonts) {
  struct Font {
    const char16_t* family;
    float size;
    bool bold;
    bool italic;
  };
  constexpr int kFonts = 10;
  const Font fonts[kFonts] = {
      {u"Arial", 10, false, false},       {u"Arial", 7.5f, true, false},
      {u"Times New Roman", 11, false, true}, {u"Courier New", 9, true, true},
      {u"Calibri", 11, false, false},     {u"Cambria", 24, true, false},
      {u"SimSun", 10, false, false},      {u"Arial Unicode MS", 10, false, false},
      {u"\u5B8B\u4F53", 12, false, false}, {u"No Such Family Sheetmill", 10, false, false},
  };
  // The height depends on the font alone.
  const float heights[kFonts] = {11.4990234f, 8.62426758f, 12.6489258f, 10.1953125f, 13.4277344f, 27.6000004f, 14.4799995f, 18.4799995f, 19.1760006f, 11.640625f};
  struct Row {
    std::u16string text;
    float widths[kFonts];
  };
  // Empty, blanks, Latin, accents and punctuation, Cyrillic, Hebrew, Arabic
  // (joined forms, a lam-alef ligature, mixed with Latin), CJK, a character
  // beyond the Basic Multilingual Plane, an unpaired surrogate, private use.
  const Row rows[] = {
      {u"", {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
      {u" ", {2.77832031f, 2.08374023f, 2.75f, 5.40087891f, 2.48681641f, 5.28000021f, 2.24000001f, 2.24000001f, 2.68799996f, 3.17871094f}},
      {u"   ", {8.33496094f, 6.2512207f, 8.25f, 16.2026367f, 7.46044922f, 15.8400002f, 6.71999979f, 6.71999979f, 8.06400013f, 9.53613281f}},
      {u"Total 2024", {47.2558594f, 36.6833496f, 47.9799805f, 54.0087891f, 47.4267578f, 111.311996f, 48.7299995f, 48.7299995f, 58.4760017f, 53.6816406f}},
      {u"R\u00E9sum\u00E9 \u00E0 \u00FC\u00DF", {60.0244141f, 46.6809082f, 56.2084961f, 59.409668f, 57.6103516f, 140.664001f, 60.0499992f, 60.0499992f, 72.0599976f, 65.6640625f}},
      {u"\u201CNet\u201D \u2013 \u20AC5", {44.4628906f, 36.2658691f, 49.5107422f, 54.0087891f, 47.0668945f, 107.040001f, 57.4799995f, 57.4799995f, 68.9759979f, 51.9970703f}},
      {u"\u0418\u0442\u043E\u0433\u043E", {26.5380859f, 21.3500977f, 31.1791992f, 27.0043945f, 26.7211914f, 73.8479996f, 29.1800003f, 29.1800003f, 35.0159988f, 30.7958984f}},
      {u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", {45.2539062f, 36.6650391f, 46.4116211f, 48.6079102f, 50.2626953f, 109.416f, 45.6300011f, 45.6300011f, 54.7560005f, 46.6113281f}},
      {u"\u0633\u0644\u0637\u0627\u0646", {30.2832031f, 22.7124023f, 33.3115234f, 27.2548828f, 33.3115234f, 72.6240005f, 30.2600002f, 30.2600002f, 36.3120003f, 30.2832031f}},
      {u"\u0644\u0627", {5.703125f, 4.27734375f, 6.2734375f, 5.1328125f, 6.2734375f, 13.6800003f, 5.69999981f, 5.69999981f, 6.84000015f, 5.703125f}},
      {u"Total \u0645\u062C\u0645\u0648\u0639 12", {67.6367188f, 51.9689941f, 71.328125f, 74.4609375f, 70.3613281f, 158.231995f, 68.5699997f, 68.5699997f, 82.2839966f, 72.8613281f}},
      {u"\u5408\u8BA1\u91D1\u989D", {40.0f, 30.0f, 44.0f, 36.0f, 44.0f, 96.0f, 40.0f, 40.0f, 48.0f, 40.0f}},
      {u"a\U0001F600b", {21.5478516f, 16.5710449f, 22.4672852f, 20.184082f, 22.515625f, 51.2400017f, 22.2299995f, 22.2299995f, 26.6760006f, 22.9003906f}},
      {u"x\xD800y", {20.2539062f, 16.0327148f, 21.0439453f, 20.0302734f, 21.0224609f, 49.7039986f, 20.4400005f, 20.4400005f, 24.5279999f, 22.0898438f}},
      {u"\uE000", {7.5f, 5.625f, 8.55615234f, 5.40087891f, 5.57519531f, 14.8079996f, 10.0f, 10.0f, 12.0f, 6.00097656f}},
  };
  for (const Row& row : rows) {
    for (int f = 0; f < kFonts; ++f) {
      SCOPED_TRACE(std::string(row.text.begin(), row.text.end()) + " in font " + std::to_string(f));
      const Measured m =
          Measure(row.text, fonts[f].family, fonts[f].size, fonts[f].bold, fonts[f].italic);
      EXPECT_EQ(m.width, row.widths[f]);
      EXPECT_EQ(m.height, heights[f]);
    }
  }
}

TEST(TextMeasureTest, BoldAndItalicUseTheirOwnFaces) {
  const Measured regular = Measure(u"Total", u"Arial", 10);
  const Measured bold = Measure(u"Total", u"Arial", 10, true);
  const Measured italic = Measure(u"Wolf", u"Times New Roman", 10, false, true);
  const Measured upright = Measure(u"Wolf", u"Times New Roman", 10);
  EXPECT_GT(bold.width, regular.width);
  EXPECT_NE(italic.width, upright.width);
}

TEST(TextMeasureTest, WidthIsTheSumOfAdvancesWithTrailingBlanks) {
  const Measured word = Measure(u"Total", u"Calibri", 11);
  const Measured blank = Measure(u" ", u"Calibri", 11);
  const Measured padded = Measure(u"Total  ", u"Calibri", 11);
  EXPECT_GT(blank.width, 0.0f);
  EXPECT_NEAR(padded.width, word.width + 2 * blank.width, 1e-4f);
  // No kerning: "AV" is as wide as "A" and "V" apart.
  const Measured pair = Measure(u"AV", u"Cambria", 12);
  EXPECT_NEAR(pair.width, Measure(u"A", u"Cambria", 12).width + Measure(u"V", u"Cambria", 12).width,
              1e-4f);
}

TEST(TextMeasureTest, CharactersTheFontLacksCountWithItsMissingGlyph) {
  // A private-use character has no glyph in Liberation Sans; it measures as
  // the missing-glyph symbol does, never as nothing.
  const Measured missing = Measure(u"\uE000", u"Arial", 10);
  EXPECT_GT(missing.width, 0.0f);
  EXPECT_EQ(missing.width, Measure(u"\uE001", u"Arial", 10).width);
  // An unpaired surrogate measures like any other unknown character.
  EXPECT_GT(Measure(std::u16string(1, u'\xD800'), u"Arial", 10).width, 0.0f);
}

// A character the family's font lacks but another installed font has is
// measured in that font, as a reader shows it: Arabic in Arial (Liberation
// Sans has none) is no row of missing-glyph symbols. Its letters take the
// forms their joins give them, narrower than the same letters apart.
TEST(TextMeasureTest, CharactersTheFontLacksAreMeasuredInAFontThatHasThem) {
  const float missing = Measure(u"\uE000", u"Arial", 10).width;
  const std::u16string word = u"\u0633\u0644\u0637\u0627\u0646";  // sultan
  float apart = 0;
  for (char16_t letter : word) {
    const float width = Measure(std::u16string(1, letter), u"Arial", 10).width;
    EXPECT_GT(width, 0.0f);
    EXPECT_NE(width, missing) << static_cast<int>(letter);
    apart += width;
  }
  const float joined = Measure(word, u"Arial", 10).width;
  EXPECT_GT(joined, 0.0f);
  EXPECT_LT(joined, apart);
  // A lam and an alef make one ligature, as wide as the ligature itself.
  EXPECT_FLOAT_EQ(Measure(u"\u0644\u0627", u"Arial", 10).width,
                  Measure(u"\uFEFB", u"Arial", 10).width);
}

TEST(TextMeasureTest, CjkFamiliesGetTheirExtraHeight) {
  const Measured base = Measure(u"\u8868", u"SimSun", 10);
  const Measured unicode = Measure(u"\u8868", u"Arial Unicode MS", 10);
  const Measured songti = Measure(u"\u8868", u"\u5B8B\u4F53", 10);
  const Measured noto = Measure(u"\u8868", u"Noto Sans CJK SC", 10);
  EXPECT_NEAR(base.width, 10.0f, 0.001f);  // a full-width ideograph
  EXPECT_EQ(base.height, noto.height);
  EXPECT_NEAR(unicode.height - base.height, 4.0f, 1e-4f);
  EXPECT_NEAR(songti.height - base.height, 1.5f, 1e-4f);
  EXPECT_EQ(unicode.width, base.width);
  // The names compare exactly: another spelling gets no addition.
  EXPECT_EQ(Measure(u"\u8868", u"arial unicode ms", 10).height, base.height);
}

TEST(TextMeasureTest, UnknownFamilyUsesTheClosestInstalledFont) {
  // fontconfig serves a family no installed font carries with its default
  // sans-serif face, so such text still gets a real measure.
  const Measured unknown = Measure(u"Total", u"No Such Family Sheetmill", 10);
  const Measured fallback = Measure(u"Total", u"sans-serif", 10);
  EXPECT_GT(unknown.width, 0.0f);
  EXPECT_GT(unknown.height, 0.0f);
  EXPECT_EQ(unknown.width, fallback.width);
  EXPECT_EQ(unknown.height, fallback.height);
}

// Without any font to measure with, a text has no width and a height of 10
// points, plus the extra height of the two CJK families.
TEST(TextMeasureDeathTest, WithoutAnyInstalledFontTheWidthIsZeroAndTheHeightTenPoints) {
  // A fresh process, whose font cache starts from a configuration that
  // names no font folder.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string config = testsupport::FixtureSourcePath("no_fonts.conf").string();
  EXPECT_EXIT(
      {
        ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
        const Measured arial = Measure(u"Total", u"Arial", 10);
        const Measured unicode = Measure(u"Total", u"Arial Unicode MS", 10);
        const Measured songti = Measure(u"Total", u"\u5B8B\u4F53", 20);
        std::fprintf(stderr, "measured: %g %g %g %g %g %g\n", arial.width, arial.height, unicode.width,
                     unicode.height, songti.width, songti.height);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "measured: 0 10 0 14 0 13\n");
}

TEST(TextMeasureTest, EmptyFamilyMeasuresNothing) {
  const Measured m = Measure(u"Total", u"", 10);
  EXPECT_EQ(m.width, 0.0f);
  EXPECT_EQ(m.height, 10.0f);
}

TEST(TextMeasureTest, SizesThatAreNotPositiveNumbersMeasureZero) {
  const float sizes[] = {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
  for (const float size : sizes) {
    const Measured m = Measure(u"Total", u"Arial Unicode MS", size);
    EXPECT_EQ(m.width, 0.0f) << size;
    EXPECT_EQ(m.height, 0.0f) << size;
  }
  const Measured huge = Measure(std::u16string(64, u'W'), u"Arial", std::numeric_limits<float>::max());
  EXPECT_TRUE(std::isfinite(huge.width));
  EXPECT_TRUE(std::isfinite(huge.height));
}

TEST(TextMeasureTest, WithResetGivesTheSameMeasure) {
  // Called as the callers do, through the shared callback type.
  const TextMeasureCallback measure = &MeasureTextWithReset;
  float width = 123.0f;
  float height = 456.0f;
  EXPECT_TRUE(measure(u"Total ", u"Arial", 9, false, false, width, height));
  const Measured plain = Measure(u"Total ", u"Arial", 9);
  EXPECT_EQ(width, plain.width);
  EXPECT_EQ(height, plain.height);
  width = 123.0f;
  EXPECT_TRUE(measure(u"Total", u"Arial", -1, false, false, width, height));
  EXPECT_EQ(width, 0.0f);
  EXPECT_EQ(height, 0.0f);
}

// Fonts asked for in turn, as a page's words ask, keep their own answers:
// names of one length ("Calibri", "Cambria"), one family in its four
// styles (each of Times New Roman's has its own advances), and family names
// longer than any short one.
TEST(TextMeasureTest, FontsAskedInTurnKeepTheirOwnAnswers) {
  struct Font {
    std::u16string family;
    bool bold;
    bool italic;
  };
  const std::u16string longName(60, u'x');
  const std::vector<Font> fonts = {
      {u"Calibri", false, false},      {u"Cambria", false, false},
      {u"Times New Roman", false, false}, {u"Times New Roman", true, false},
      {u"Times New Roman", false, true},  {u"Times New Roman", true, true},
      {longName, false, false},           {longName + u"y", true, false},
      {u"Arial", false, false},
  };
  std::vector<Measured> first;
  for (const Font& font : fonts) {
    first.push_back(Measure(u"Wolf 42", font.family, 10, font.bold, font.italic));
  }
  // Each style has its own width, and so have the two names of one length.
  EXPECT_NE(first[0].width, first[1].width);
  for (int i = 2; i < 6; ++i) {
    for (int j = i + 1; j < 6; ++j) EXPECT_NE(first[i].width, first[j].width) << i << " " << j;
  }
  // Every order of asking, with runs of one font and strides that skip
  // some, gives the first answers again.
  for (const size_t stride : {size_t{1}, size_t{2}, size_t{4}, size_t{5}}) {
    for (size_t k = 0; k < 3 * fonts.size(); ++k) {
      const size_t i = (k * stride + k / fonts.size()) % fonts.size();
      const Measured again = Measure(u"Wolf 42", fonts[i].family, 10, fonts[i].bold, fonts[i].italic);
      EXPECT_EQ(again.width, first[i].width) << "stride " << stride << " font " << i;
      EXPECT_EQ(again.height, first[i].height) << "stride " << stride << " font " << i;
    }
  }
}

TEST(TextMeasureTest, ThreadsMeasuringAtOnceGetTheSingleThreadAnswers) {
  struct Request {
    std::u16string text;
    std::u16string family;
    float size;
    bool bold;
    bool italic;
  };
  const std::vector<Request> requests = {
      {u"Total", u"Arial", 10, false, false},
      {u"Total", u"Arial", 10, true, false},
      {u" ", u"Times New Roman", 12, false, true},
      {u"Invoice 2024", u"Courier New", 8, true, true},
      {u"Sum \u00E9t\u00E9", u"Calibri", 11, false, false},
      {u"\u5408\u8BA1\u91D1\u989D", u"\u5B8B\u4F53", 9, false, false},
      {u"\u8868 abc", u"Arial Unicode MS", 10, false, false},
      {u"Net", u"Cambria", 14, false, true},
      {u"Quarter", u"Not Installed Here", 10, false, false},
      {u"\u05E9\u05DC\u05D5\u05DD \u20AC", u"Arial", 10, false, false},
      {u"\u0633\u0644\u0637\u0627\u0646 a\U0001F600", u"Calibri", 11, true, false},
  };
  // The threads start on a cold cache, so faces are found and advances
  // loaded while others measure.
  constexpr int kThreads = 8;
  constexpr int kRounds = 200;
  std::vector<std::vector<Measured>> results(kThreads, std::vector<Measured>(requests.size()));
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        for (size_t k = 0; k < requests.size(); ++k) {
          // Each thread walks the requests from a different start.
          const size_t i = (k + static_cast<size_t>(t)) % requests.size();
          const Request& r = requests[i];
          Measured m;
          MeasureText(r.text, r.family, r.size, r.bold, r.italic, m.width, m.height);
          if (round == 0) {
            results[t][i] = m;
          } else if (m.width != results[t][i].width || m.height != results[t][i].height) {
            ++mismatches[t];
          }
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t i = 0; i < requests.size(); ++i) {
    const Request& r = requests[i];
    const Measured single = Measure(r.text, r.family, r.size, r.bold, r.italic);
    EXPECT_GT(single.width, 0.0f) << i;
    for (int t = 0; t < kThreads; ++t) {
      EXPECT_EQ(results[t][i].width, single.width) << "request " << i << " thread " << t;
      EXPECT_EQ(results[t][i].height, single.height) << "request " << i << " thread " << t;
    }
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << t;
}

}  // namespace
