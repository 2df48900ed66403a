// Runs: formatting written only when it changes, groups that stay open
// while the next word keeps them and always close at the line's end, links
// that cannot break out of their field, and writer 2's gaps between words.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "export/rtf_presentation/rtf_runs.h"
#include "export/rtf_presentation/rtf_sections.h"
#include "rtf_test_pages.h"

namespace {

using nsPDFData::CTextWord;
using rtf::RtfUnits;
using rtftest::RecordFixture;
using rtftest::Word;

// The runs writer 1 gives a line of these words.
std::string LineRuns(RecordFixture& record, std::vector<std::unique_ptr<CTextWord>> words) {
  auto line = rtftest::Line(std::move(words));
  return rtf::WriteLineRuns(record.context, *line);
}

std::vector<std::unique_ptr<CTextWord>> Words(std::initializer_list<const char16_t*> texts) {
  std::vector<std::unique_ptr<CTextWord>> words;
  float x = 72;
  for (const char16_t* text : texts) {
    words.push_back(Word(text, {x, 100, 30, 12}));
    x += 40;
  }
  return words;
}

TEST(RtfRuns, FormattingIsWrittenWhenItChangesAndBoldItalicOffEveryRun) {
  RecordFixture record(RtfUnits::kRounded);
  auto words = Words({u"one", u"two", u"three", u"four"});
  words[1]->attributes.bold = true;
  words[2]->attributes.bold = true;
  words[3]->attributes.fontFamily = u"Times New Roman";
  words[3]->attributes.size = 9.5f;
  words[3]->colour = {1, 0, 0, 255};
  const std::string spacing = "\\charscalex100\\expnd0\\expndtw0 ";
  EXPECT_EQ(LineRuns(record, std::move(words)),
            "\\f0\\fs24\\cf1\\b0\\i0" + spacing + "one" + "\\b1\\i0" + spacing + "two" +
                "\\i0" + spacing + "three" + "\\f1\\fs19\\cf2\\b0\\i0" + spacing + "four");
  // Text black and red, and the highlight and underline colour (black) of
  // every word, all in the colour table.
  EXPECT_EQ(record.document.colorCount(), 2u);
  EXPECT_EQ(record.document.fonts(), (std::vector<std::u16string>{u"Arial", u"Times New Roman"}));
}

TEST(RtfRuns, RightToLeftWordsCarryTheirSizeAsTheAssociatedSize) {
  RecordFixture record(RtfUnits::kRounded);
  auto words = Words({u"\u05E9\u05DC\u05D5\u05DD", u"\u05E2\u05D5\u05DC\u05DD", u"2014",
                      u"\u0645\u0631\u062D\u0628\u0627"});
  words[3]->attributes.size = 7;
  const std::string spacing = "\\charscalex100\\expnd0\\expndtw0 ";
  // The line reads from right to left, so it is written from the Arabic
  // word drawn rightmost, inside a right-to-left embedding. The Hebrew word
  // after the number and with a new size gives it again; the second Hebrew
  // word keeps it.
  EXPECT_EQ(LineRuns(record, std::move(words)),
            "\\f0\\rtlch\\afs14\\ltrch\\fs14\\cf1\\b0\\i0" + spacing + "\\u8235?" + spacing +
                "\\u1605?\\u1585?\\u1581?\\u1576?\\u1575?" + "\\fs24\\b0\\i0" + spacing + "2014" +
                "\\rtlch\\afs24\\ltrch\\b0\\i0" + spacing + "\\u1506?\\u1493?\\u1500?\\u1501?" +
                "\\b0\\i0" + spacing + "\\u1513?\\u1500?\\u1493?\\u1501?" + spacing + "\\u8236?");
}

TEST(RtfRuns, ARightToLeftLineKeepsItsGapsAndTabSegments) {
  RecordFixture record(RtfUnits::kRounded);
  // As drawn: alef-bet, "PDF" (one and two blanks after them), gimel-dalet
  // and a tab, he.
  auto words = Words({u"\u05D0\u05D1", u"PDF", u"\u05D2\u05D3", u"\u05D4"});
  words[0]->blanksAfter = 1;
  words[1]->blanksAfter = 2;
  words[2]->tabPosition = 144;
  const std::string spacing = "\\charscalex100\\expnd0\\expndtw0 ";
  // Each tab segment from the right inside its embedding, each gap between
  // the words it parts on the page, the tab between the segments.
  EXPECT_EQ(LineRuns(record, std::move(words)),
            "\\f0\\rtlch\\afs24\\ltrch\\fs24\\cf1\\b0\\i0" + spacing + "\\u8235?" + spacing +
                "\\u1490?\\u1491?" + spacing + " {} " + "\\b0\\i0" + spacing + "PDF" + spacing +
                " " + "\\rtlch\\afs24\\ltrch\\b0\\i0" + spacing + "\\u1488?\\u1489?" + spacing +
                "\\u8236?\\tab" +
                "\\b0\\i0" + spacing + "\\u8235?" + spacing + "\\u1492?" + spacing + "\\u8236?");
}

TEST(RtfRuns, GroupsContinueCloseAndReopenInTheirNesting) {
  RecordFixture record(RtfUnits::kRounded);
  auto words = Words({u"a", u"b", u"c", u"d", u"e"});
  for (int i : {0, 1, 2}) {
    words[i]->linkKind = kWebLink;
    words[i]->SetLinkTarget(u"http://example.com/");
  }
  for (int i : {1, 2, 3}) {
    words[i]->attributes.underline = true;
    words[i]->attributes.underlineKind = 1;
  }
  for (int i : {1, 2}) words[i]->highlighted = true;
  words[2]->highlightColour = {255, 255, 0, 255};
  words[4]->attributes.strikeThrough = true;
  words[4]->attributes.strikeCount = 2;
  const std::string text = LineRuns(record, std::move(words));
  const std::string link = "{\\field {\\fldinst { HYPERLINK \"http://example.com/\" }}{\\fldrslt ";
  // a: opens the link. b: the underline and highlight inside it. c: a new
  // highlight colour closes the highlight alone. d: the link ends, so all
  // close and the underline opens again. e: strike alone, closed at the
  // line's end. After every closing the formatting is written anew.
  const std::string expected =
      "\\f0\\fs24\\cf1\\b0\\i0" + link + "\\charscalex100\\expnd0\\expndtw0 a" +
      "\\b0\\i0{\\ul\\ulc1{\\highlight1\\charscalex100\\expnd0\\expndtw0 b" +
      "}\\f0\\fs24\\cf1\\b0\\i0{\\highlight2\\charscalex100\\expnd0\\expndtw0 c" +
      "}}}}\\f0\\fs24\\cf1\\b0\\i0{\\ul\\ulc1\\charscalex100\\expnd0\\expndtw0 d" +
      "}\\f0\\fs24\\cf1\\b0\\i0{\\striked1 \\charscalex100\\expnd0\\expndtw0 e}";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(rtftest::BraceBalance(text), 0);
}

// Each word's three colours (text as fractions, highlight and underline on
// 0..255) and the colour numbers they get; words in a row share some.
TEST(RtfRuns, WordColoursKeepTheirNumbersWhetherAskedAgainOrChanged) {
  struct Case {
    RgbaColour text, highlight, underline;
    int textIndex, highlightNumber, underlineNumber;
  };
  const double none = std::nan("");
  const RgbaColour black{0, 0, 0, 255};
  const RgbaColour red{255, 0, 0, 255};
  const RgbaColour redText{1, 0, 0, 255};
  const Case cases[] = {
      {black, black, black, 0, 1, 1},
      {black, black, black, 0, 1, 1},            // the same again
      {black, black, red, 0, 1, 2},              // the underline alone changes
      {black, red, red, 0, 2, 2},                // then the highlight
      {redText, red, red, 1, 2, 2},              // then the text
      {black, black, black, 0, 1, 1},            // back to the first
      {{none, 0, 0, 255}, black, black, 0, 1, 1},  // a missing component counts as 0
      {{none, 0, 0, 255}, black, black, 0, 1, 1},
      {black, {0, 0, 255, 255}, black, 0, 3, 1},
  };
  RecordFixture record(RtfUnits::kRounded);
  for (const Case& c : cases) {
    auto word = Word(u"w", {72, 100, 30, 12});
    word->colour = c.text;
    word->highlighted = true;
    word->highlightColour = c.highlight;
    word->attributes.underline = true;
    word->attributes.underlineKind = 1;
    word->attributes.underlineColour = c.underline;
    const rtf::RtfRunAttributes run = rtf::RunAttributesOf(record.context, *word);
    EXPECT_EQ(run.colourIndex, c.textIndex);
    EXPECT_EQ(run.highlightColour, c.highlightNumber);
    EXPECT_EQ(run.underlineColour, c.underlineNumber);
  }
  EXPECT_EQ(record.document.colorCount(), 3u);

  // Another document starts its own table, even for the colours asked last.
  rtf::CRtfDocument other;
  record.context.document = &other;
  auto word = Word(u"w", {72, 100, 30, 12});
  word->colour = black;
  word->highlighted = true;
  word->highlightColour = {0, 0, 255, 255};
  word->attributes.underline = true;
  word->attributes.underlineKind = 1;
  word->attributes.underlineColour = black;
  const rtf::RtfRunAttributes run = rtf::RunAttributesOf(record.context, *word);
  EXPECT_EQ(run.colourIndex, 0);
  EXPECT_EQ(run.highlightColour, 2);
  EXPECT_EQ(run.underlineColour, 1);
  EXPECT_EQ(other.colorCount(), 2u);  // black, then blue
}

TEST(RtfRuns, AWordOffItsLinesBaselineIsRaisedOrLoweredInAGroupOfItsOwn) {
  RecordFixture record(RtfUnits::kRounded);
  auto words = Words({u"a", u"1", u"b", u"2"});
  words[1]->baselineRise = 2;
  words[3]->baselineRise = -1.1f;
  for (int i : {1, 3}) words[i]->attributes.size = 7;
  const std::string text = LineRuns(record, std::move(words));
  const std::string spacing = "\\charscalex100\\expnd0\\expndtw0 ";
  EXPECT_EQ(text, "\\f0\\fs24\\cf1\\b0\\i0" + spacing + "a" + "\\fs14\\b0\\i0{\\up4" + spacing + "1" +
                      "}\\f0\\fs24\\cf1\\b0\\i0" + spacing + "b" + "\\fs14\\b0\\i0{\\dn2" + spacing + "2}");
  EXPECT_EQ(rtftest::BraceBalance(text), 0);
}

TEST(RtfRuns, AGroupOpeningOutsideAContinuingOneClosesItFirst) {
  // The strike continues while an underline starts: the underline is the
  // outer group, so the strike is closed and opened again inside it.
  RecordFixture record(RtfUnits::kRounded);
  auto words = Words({u"a", u"b", u"c"});
  for (auto& word : words) word->attributes.strikeThrough = true;
  words[1]->attributes.underline = true;
  words[1]->attributes.underlineKind = 3;
  const std::string text = LineRuns(record, std::move(words));
  EXPECT_NE(text.find("}\\f0\\fs24\\cf1\\b0\\i0{\\uld\\ulc1{\\strike \\charscalex100"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("}}\\f0\\fs24\\cf1\\b0\\i0{\\strike \\charscalex100\\expnd0\\expndtw0 c}"),
            std::string::npos)
      << text;
  EXPECT_EQ(rtftest::BraceBalance(text), 0);
}

TEST(RtfRuns, OnlyWebAndMailLinksBecomeFieldsAndTheirTargetsStayInside) {
  const struct {
    int kind;
    std::u16string target;
    std::string field;  // empty: no field
  } cases[] = {
      {kWebLink, u"www.example.com", "HYPERLINK \"http://www.example.com\" "},
      {kMailLink, u"someone@example.com", "HYPERLINK \"mailto:someone@example.com\" "},
      {kWebLink, u"http://x/a}b\\c{\\field", "HYPERLINK \"http://x/a%7Db%5Cc%7B%5Cfield\" "},
      {kWebLink, u"file:///etc/passwd", ""},
      {kWebLink, u"javascript:alert(1)", ""},
      {kPageLink, u"3", ""},
  };
  for (const auto& c : cases) {
    RecordFixture record(RtfUnits::kRounded);
    auto words = Words({u"x"});
    words[0]->linkKind = c.kind;
    words[0]->SetLinkTarget(c.target);
    const std::string text = LineRuns(record, std::move(words));
    if (c.field.empty()) {
      EXPECT_EQ(text.find("HYPERLINK"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find("{\\field {\\fldinst { " + c.field + "}}{\\fldrslt "), std::string::npos)
          << text;
      EXPECT_EQ(text.substr(text.size() - 3), "x}}");
    }
    EXPECT_EQ(rtftest::BraceBalance(text), 0) << text;
  }
}

TEST(RtfRuns, WriterOneWritesScaleSpacingTabsAndGapBlanksOfTheLayout) {
  RecordFixture record(RtfUnits::kRounded);
  auto words = Words({u"{a}", u"b"});
  words[0]->scalePercents = {90, 80};
  words[0]->characterSpacing = 0.75f;
  words[0]->blanksAfter = 3;
  words[0]->blankSpacing = -0.25f;
  words[1]->tabPosition = 144;
  // The three blanks' -15 twips are spread, rounded down, over the two that
  // are not the stretch's last (LibreOffice gives the last none): -8 each;
  // the twip left over passes on to "b". Further blanks follow empty
  // groups; the tab stop itself stands with the paragraph's formatting.
  EXPECT_EQ(LineRuns(record, std::move(words)),
            "\\f0\\fs24\\cf1\\b0\\i0\\charscalex90\\expnd2\\expndtw15 \\{a\\}"
            "\\charscalex80\\expnd0\\expndtw-8  {} {} "
            "\\b0\\i0\\charscalex100\\expnd0\\expndtw1 b\\tab");
}

TEST(RtfWordGap, BlanksForNarrowGapsAndATabStopForWideOnes) {
  const struct {
    float gapInBlanks;
    std::string text;
    float used;  // in blanks
  } cases[] = {
      {0.5f, " ", 1}, {1.5f, " ", 1.5f}, {3, "  ", 3}, {5, "\\tx3400\\tab ", 5}, {-1, "", 0},
  };
  const float blank = 4;
  for (const auto& c : cases) {
    rtf::RtfRunState state;
    float used = 0;
    EXPECT_EQ(rtf::WriteRtfWordGap(state, 100, 50, blank, used), "");
    EXPECT_EQ(used, 0);
    const float x = 150 + c.gapInBlanks * blank;
    EXPECT_EQ(rtf::WriteRtfWordGap(state, x, 10, blank, used), c.text) << c.gapInBlanks;
    EXPECT_FLOAT_EQ(used, c.used * blank) << c.gapInBlanks;
    EXPECT_EQ(state.lastEnd, x + 10);
  }
}

}  // namespace
