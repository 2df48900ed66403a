/*
 * Checks docx_a run writing. WriteRun turns one CTextWord into a w:r element with its properties
 * in schema order, keeps sizes, colours, spacing and scale within the written ranges, escapes text
 * and font names, and adds hyperlink relationships to the DocumentState it is given. WriteGapRun
 * and AppendGapRun write the blanks after a word and carry decorations only when the next word
 * shares them. The last test checks that the looks kept in state.runLooks between runs of one
 * document never change what is written.
 */
#include "export/wordprocessing/docx_runs_a.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "docx_checks.h"
#include "export/wordprocessing/docx_run_pieces.h"
#include "model/text_routines.h"

namespace {

using docxtest::Before;
using docxtest::Count;
using docxtest::FragmentProblems;
using docxtest::Narrow;
using nsPDFData::CTextWord;

// Builds a word named Arial in both font fields at the given size, 12 points by default, which is
// written as 24 half points.
CTextWord Word(std::u16string_view text, float size = 12) {
  CTextWord word;
  word.text = text;
  word.attributes.fontFamily = u"Arial";
  word.attributes.secondFontName = u"Arial";
  word.attributes.size = size;
  return word;
}

TEST(DocxRunsTest, PlainWord) {
  docx_a::DocumentState state;
  EXPECT_EQ(docx_a::WriteRun(Word(u"Hello"), state),
            u"<w:r><w:rPr>"
            u"<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\" w:eastAsia=\"Arial\"/>"
            u"<w:color w:val=\"000000\" />"
            u"<w:sz w:val=\"24\" /><w:szCs w:val=\"24\" />"
            u"</w:rPr><w:t>Hello</w:t></w:r>");
  // A word without a link adds no relationship to the state.
  EXPECT_TRUE(state.relationships.empty());
}

TEST(DocxRunsTest, SizesColoursSpacingAndScaleWithinRange) {
  struct Case {
    float size;
    double red;
    float spacing;
    int scale;
    std::u16string_view expected[3];  // pieces the run must hold
  };
  // Sizes are written in truncated half points (10.75 gives 21), colour parts as truncated bytes
  // (0.5 gives 7f) and spacing in twips (-0.5 gives -10). Input out of range is held in: size 0
  // gives 2 and 9000 gives 3276, colour 1.7 gives ff and -0.2 gives 00, spacing of plus or minus
  // 5000 gives plus or minus 31680, scale 0 gives 1 and 2000 gives 600. NaN falls to the smallest
  // size and to black.
  const Case cases[] = {
      {10.75f, 0.5, -0.5f, 100, {u"<w:sz w:val=\"21\" />", u"<w:color w:val=\"7f0000\" />", u"<w:spacing w:val=\"-10\" />"}},
      {12, 1.0, 0.25f, 90, {u"<w:sz w:val=\"24\" />", u"<w:color w:val=\"ff0000\" />", u"<w:spacing w:val=\"5\" /><w:w w:val=\"90\" />"}},
      {0, 1.7, 5000, 0, {u"<w:sz w:val=\"2\" />", u"<w:color w:val=\"ff0000\" />", u"<w:spacing w:val=\"31680\" /><w:w w:val=\"1\" />"}},
      {9000, -0.2, -5000, 2000, {u"<w:sz w:val=\"3276\" />", u"<w:color w:val=\"000000\" />", u"<w:spacing w:val=\"-31680\" /><w:w w:val=\"600\" />"}},
      {NAN, NAN, NAN, 100, {u"<w:sz w:val=\"2\" />", u"<w:color w:val=\"000000\" />", u"<w:szCs w:val=\"2\" />"}},
  };
  for (const Case& c : cases) {
    CTextWord word = Word(u"x", c.size);
    word.colour.red = c.red;
    word.characterSpacing = c.spacing;
    word.scalePercents[0] = c.scale;
    docx_a::DocumentState state;
    const std::u16string run = docx_a::WriteRun(word, state);
    // Each case lists three pieces that must all be found somewhere in the run.
    for (std::u16string_view piece : c.expected) {
      EXPECT_NE(run.find(piece), std::u16string::npos) << c.size << " " << Narrow(piece) << "\n"
                                                       << Narrow(run);
    }
  }
  // Neither spacing 0 nor scale 100 is written.
  docx_a::DocumentState state;
  const std::u16string plain = docx_a::WriteRun(Word(u"x"), state);
  EXPECT_EQ(plain.find(u"w:spacing"), std::u16string::npos);
  EXPECT_EQ(plain.find(u"<w:w "), std::u16string::npos);
}

TEST(DocxRunsTest, PropertiesInSchemaOrder) {
  CTextWord word = Word(u"x");
  word.attributes.bold = word.attributes.italic = word.attributes.strikeThrough = true;
  word.attributes.underline = true;
  word.attributes.underlineKind = 3;
  word.attributes.underlineColour = {0, 0, 255, 255};
  word.highlighted = true;
  word.highlightColour = {255, 255, 0, 255};
  word.characterSpacing = 1;
  word.scalePercents[0] = 80;
  word.baselineRise = 1.5f;
  docx_a::DocumentState state;
  const std::u16string run = docx_a::WriteRun(word, state);
  // Each listed piece must come before the next one; a rise of 1.5 points is written as 3 half
  // points, the highlight colour 255, 255, 0 as yellow, and underline kind 3 as single.
  const std::u16string_view order[] = {u"<w:rFonts", u"<w:b />",       u"<w:i />",
                                       u"<w:strike />", u"<w:color",   u"<w:spacing",
                                       u"<w:w ",     u"<w:position w:val=\"3\" />",
                                       u"<w:sz ",        u"<w:szCs",
                                       u"<w:highlight w:val=\"yellow\" />",
                                       u"<w:u w:val=\"single\" w:color=\"0000ff\" />"};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    EXPECT_TRUE(Before(run, order[i], order[i + 1])) << Narrow(order[i]) << "\n" << Narrow(run);
  }
  // Underline kind 2 is written as double, with the underline colour in hex.
  word.attributes.underlineKind = 2;
  EXPECT_EQ(docx_a::WriteUnderline(word), u"<w:u w:val=\"double\" w:color=\"0000ff\" />");
}

TEST(DocxRunsTest, AWordOffItsLinesBaselineKeepsItsSizeAndMovesByHalfPoints) {
  const struct {
    float rise;
    const char16_t* position;  // empty: none written
  } cases[] = {
      {2, u"<w:position w:val=\"4\" />"},
      {-1.1f, u"<w:position w:val=\"-2\" />"},
      {0.2f, u""},  // rounds to 0
      {NAN, u""},
      {1e6f, u"<w:position w:val=\"3276\" />"},
  };
  // Rises are written in half points rounded to the nearest: 2 gives 4, -1.1 gives -2, 0.2 gives 0
  // and so no element, and 1e6 is held to 3276.
  for (const auto& c : cases) {
    EXPECT_EQ(docx::RunPosition(c.rise), c.position) << c.rise;
  }
}

TEST(DocxRunsTest, TextAndFontNamesAreEscaped) {
  // The five XML special characters are escaped, the control character and U+FFFE are left out,
  // and the bullet U+2022 is kept.
  CTextWord word = Word(u"a<b>&\"c'\u0001\uFFFE\u2022");
  word.attributes.secondFontName = u"Odd\"Font<1>";
  docx_a::DocumentState state;
  const std::u16string run = docx_a::WriteRun(word, state);
  EXPECT_EQ(FragmentProblems(run), "");
  EXPECT_NE(run.find(u"<w:t>a&lt;b&gt;&amp;&quot;c&apos;\u2022</w:t>"), std::u16string::npos)
      << Narrow(run);
  // The second font name is escaped the same way inside its attribute.
  EXPECT_NE(run.find(u"w:ascii=\"Odd&quot;Font&lt;1&gt;\""), std::u16string::npos);
  // Without a second name the family is named.
  word.attributes.secondFontName.clear();
  EXPECT_NE(docx_a::WriteRun(word, state).find(u"w:ascii=\"Arial\""), std::u16string::npos);
}

TEST(DocxRunsTest, LinksNumberedAfterTheEntriesSoFar) {
  docx_a::DocumentState state;
  // Two entries are already listed, so the new links become rId9 and rId10, seven above their
  // zero-based places 2 and 3.
  state.relationships = {{docx::kPictureRelationship, u"image"}, {docx::kPictureRelationship, u"image"}};
  CTextWord web = Word(u"site");
  web.linkKind = kWebLink;
  web.SetLinkTarget(u"www.example.com");
  CTextWord mail = Word(u"mail");
  mail.linkKind = kMailLink;
  mail.SetLinkTarget(u"someone@example.com");
  CTextWord script = Word(u"script");
  script.linkKind = kWebLink;
  script.SetLinkTarget(u"javascript:alert(1)");

  EXPECT_TRUE(docx_a::WriteRun(web, state).starts_with(
      u"<w:hyperlink r:id=\"rId9\" w:history=\"1\"><w:r>"));
  // A mail target is stored with mailto: in front.
  EXPECT_NE(docx_a::WriteRun(mail, state).find(u"<w:hyperlink r:id=\"rId10\""), std::u16string::npos);
  // A dropped link leaves the word plain and takes no number.
  EXPECT_EQ(docx_a::WriteRun(script, state).find(u"w:hyperlink"), std::u16string::npos);
  // Only the web and mail links were added; the dropped script link left the list at four entries.
  ASSERT_EQ(state.relationships.size(), 4u);
  EXPECT_EQ(state.relationships[2].kind, docx::kWebRelationship);
  EXPECT_EQ(state.relationships[2].target, u"http://www.example.com");
  EXPECT_EQ(state.relationships[3].kind, docx::kMailRelationship);
  EXPECT_EQ(state.relationships[3].target, u"mailto:someone@example.com");
}

TEST(DocxRunsTest, PageLinksPointAtTheConvertedPagesOrdinal) {
  struct Case {
    std::vector<int> pageList;
    std::u16string_view target;
    std::u16string_view anchor;  // empty: no hyperlink
  };
  // The target is a page number looked up in state.pageNumbers, and the anchor names its one-based
  // place there: page 3 in {3, 4, 5} is PageMark1, and page 4 in {2, 4} is PageMark2. A page
  // missing from the list, a target with extra characters, an empty target and 0 all write no
  // hyperlink.
  const Case cases[] = {
      {{1, 2, 3}, u"3", u"PageMark3"},
      {{3, 4, 5}, u"3", u"PageMark1"},
      {{2, 4}, u"4", u"PageMark2"},
      {{2, 4}, u"3", u""},
      {{1, 2}, u"2\" x=\"", u""},
      {{1, 2}, u"", u""},
      {{1, 2}, u"0", u""},
  };
  for (const Case& c : cases) {
    docx_a::DocumentState state;
    state.pageNumbers = c.pageList;
    CTextWord word = Word(u"see");
    word.linkKind = kPageLink;
    word.SetLinkTarget(c.target);
    const std::u16string run = docx_a::WriteRun(word, state);
    if (c.anchor.empty()) {
      EXPECT_EQ(run.find(u"w:hyperlink"), std::u16string::npos) << Narrow(c.target);
    } else {
      EXPECT_TRUE(run.starts_with(u"<w:hyperlink w:anchor=\"" + std::u16string(c.anchor) +
                                  u"\" w:history=\"1\">"))
          << Narrow(run);
    }
    // Page links point inside the document and never add a relationship.
    EXPECT_TRUE(state.relationships.empty());
  }
}

TEST(DocxRunsTest, GapRunsCarryDecorationsOnlyBetweenDecoratedWords) {
  CTextWord first = Word(u"a");
  first.attributes.bold = true;
  first.attributes.underline = first.attributes.strikeThrough = true;
  first.highlighted = true;
  // Three blanks follow the word. The blank spacing of 0.5 points is written as 10 twips, and the
  // gap's scale is taken from the second scale entry, 120.
  first.blanksAfter = 3;
  first.blankSpacing = 0.5f;
  first.scalePercents[1] = 120;
  CTextWord decorated = Word(u"b");
  decorated.attributes.underline = decorated.attributes.strikeThrough = true;
  decorated.highlighted = true;
  const CTextWord plain = Word(u"c");

  // Both words are underlined, struck and highlighted, so the gap keeps all three; bold comes from
  // the first word alone.
  const std::u16string between = docx_a::WriteGapRun(first, &decorated);
  EXPECT_NE(between.find(u"<w:t>   </w:t>"), std::u16string::npos);
  EXPECT_EQ(FragmentProblems(between), "");
  for (std::u16string_view piece : {u"<w:b />", u"<w:strike />", u"<w:u ", u"<w:highlight",
                                    u"<w:spacing w:val=\"10\" />", u"<w:w w:val=\"120\" />"}) {
    EXPECT_NE(between.find(piece), std::u16string::npos) << Narrow(piece);
  }
  EXPECT_TRUE(Before(between, u"<w:strike />", u"<w:spacing"));
  EXPECT_TRUE(Before(between, u"<w:szCs", u"<w:highlight"));
  EXPECT_TRUE(Before(between, u"<w:highlight", u"<w:u "));
  // A gap run carries no colour element.
  EXPECT_EQ(between.find(u"<w:color"), std::u16string::npos);

  // Before a plain word, or at the end of the line with no next word, the gap keeps bold but drops
  // strike, underline and highlight.
  for (const CTextWord* next : {&plain, static_cast<const CTextWord*>(nullptr)}) {
    const std::u16string gap = docx_a::WriteGapRun(first, next);
    EXPECT_NE(gap.find(u"<w:b />"), std::u16string::npos);
    for (std::u16string_view piece : {u"<w:strike", u"<w:u ", u"<w:highlight"}) {
      EXPECT_EQ(gap.find(piece), std::u16string::npos) << Narrow(piece);
    }
  }
  first.blanksAfter = 0;
  // No blanks still writes a run, with empty text.
  EXPECT_NE(docx_a::WriteGapRun(first, nullptr).find(u"<w:t></w:t>"), std::u16string::npos);
  first.blanksAfter = 1 << 30;  // a damaged count never allocates without bound
  EXPECT_LT(docx_a::WriteGapRun(first, nullptr).size(), 2000u);
  // A tab run is a fixed string with no properties.
  EXPECT_EQ(docx::WriteTabRun(), u"<w:r><w:tab/></w:r>");
}

// Runs written one after another by one document reuse the properties
// composed for the run before when the words look alike: every word, gap
// and comparison must still come out exactly as when written alone.
TEST(DocxRunsTest, RunsWrittenInTurnMatchRunsWrittenAlone) {
  using Change = void (*)(CTextWord&);
  // Each change alters one look of a fresh word; the first leaves it plain and the last makes its
  // red NaN.
  const Change changes[] = {
      [](CTextWord&) {},
      [](CTextWord& w) { w.attributes.secondFontName = u"Courier New"; },
      [](CTextWord& w) { w.attributes.secondFontName.clear(); w.attributes.fontFamily = u"Georgia"; },
      [](CTextWord& w) { w.attributes.bold = true; },
      [](CTextWord& w) { w.attributes.italic = true; },
      [](CTextWord& w) { w.attributes.strikeThrough = true; },
      [](CTextWord& w) { w.colour.green = 0.5; },
      [](CTextWord& w) { w.characterSpacing = 0.5f; },
      [](CTextWord& w) { w.blankSpacing = -0.25f; },
      [](CTextWord& w) { w.scalePercents = {80, 120}; },
      [](CTextWord& w) { w.baselineRise = 3; },
      [](CTextWord& w) { w.attributes.size = 10; },
      [](CTextWord& w) { w.highlighted = true; w.highlightColour = {255, 255, 0, 255}; },
      [](CTextWord& w) { w.highlighted = true; w.highlightColour = {0, 255, 0, 255}; },
      [](CTextWord& w) { w.attributes.underline = true; w.attributes.underlineKind = 1; },
      [](CTextWord& w) { w.attributes.underline = true; w.attributes.underlineKind = 2; },
      [](CTextWord& w) {
        w.attributes.underline = true;
        w.attributes.underlineColour = {0, 0, 255, 255};
      },
      [](CTextWord& w) { w.colour.red = NAN; },
  };
  // Round 0 puts a plain word after each changed one, so the looks switch back and forth; round 1
  // writes the changed words back to back. This makes index 6 the bold word.
  std::vector<CTextWord> words;
  for (int round = 0; round < 2; ++round) {
    for (const Change change : changes) {
      CTextWord word = Word(u"w");
      word.blanksAfter = 2;
      change(word);
      words.push_back(word);
      // First back to the plain look in between, then one change after
      // another (gaps between two decorated words are decorated too).
      if (round == 0) words.push_back(Word(u"plain"));
    }
  }
  docx_a::DocumentState state;
  for (std::size_t i = 0; i < words.size(); ++i) {
    SCOPED_TRACE(i);
    const CTextWord& word = words[i];
    const CTextWord* next = i + 1 < words.size() ? &words[i + 1] : nullptr;
    // A fresh state for each word gives the run as written alone, with nothing carried over.
    docx_a::DocumentState alone;
    EXPECT_EQ(docx_a::WriteRun(word, state), docx_a::WriteRun(word, alone));
    std::u16string gap;
    // The gap written through the shared looks must equal WriteGapRun for the same pair of words.
    docx_a::AppendGapRun(gap, word, next, docx_a::SpacingTwips(word.blankSpacing), state.runLooks);
    EXPECT_EQ(gap, docx_a::WriteGapRun(word, next));
    if (next) {
      // SameWordProperties must agree with comparing the RunProperties text of both words.
      EXPECT_EQ(state.runLooks.SameWordProperties(word, *next),
                docx_a::RunProperties(word, 0) == docx_a::RunProperties(*next, 0));
    }
  }
  // Words that differ only where the written text does not are still alike.
  CTextWord left = Word(u"a");
  CTextWord right = Word(u"b");
  // Both reds are written as 7f, so the two words still count as alike; the bold word at index 6
  // does not.
  left.colour.red = 0.5001;
  right.colour.red = 0.5002;
  EXPECT_TRUE(state.runLooks.SameWordProperties(left, right));
  EXPECT_FALSE(state.runLooks.SameWordProperties(left, words[6]));
}

}  // namespace
