/*
 * Checks docx_b run writing for a whole line and for single words. WriteLineRuns walks a line's
 * words in order and turns each gap into blanks or a tab, filling the caller's tabStops vector
 * with the stops the tabs need. It scales every run when the text is wider than the room, wraps
 * right-to-left segments in embedding marks and puts the page bookmark first. WriteRun,
 * WriteGapRun and WriteUnderline are checked on their own, along with the relationships and page
 * anchors that links add to the shared DocumentState.
 */
#include "export/wordprocessing/docx_runs_b.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx_b_model.h"
#include "docx_checks.h"
#include "docx_model.h"
#include "model/text_routines.h"

namespace {

using docxtest::BLine;
using docxtest::Count;
using docxtest::FragmentProblems;
using docxtest::MeasuredState;
using docxtest::Narrow;
using docxtest::ScopedMeasureScript;
using nsPDFData::CTextWord;

// Writes a line with the origin and right edge in points, 0 and 1000 by default, and no bookmark
// unless asked; tab stops land in tabStops.
std::u16string Runs(nsPDFData::CTextLine& line, docx_b::DocumentState& state,
                    std::vector<int>& tabStops, float origin = 0, float right = 1000,
                    bool bookmark = false, int page = 1) {
  return docx_b::WriteLineRuns(line, origin, right, bookmark, page, state, tabStops);
}

TEST(DocxRunsBTest, ARightToLeftLineIsWrittenInReadingOrderSegmentBySegment) {
  ScopedMeasureScript script;
  script->blankWidth = 3;
  const std::u16string ab = u"\u05D0\u05D1";
  const std::u16string gd = u"\u05D2\u05D3";
  const std::u16string he = u"\u05D4";
  const std::u16string vav = u"\u05D5";
  // As drawn: three words a blank apart, a wide gap (a tab), two more.
  auto line = BLine({{ab, 50, 30}, {u"PDF", 83, 30}, {gd, 116, 30}, {he, 200, 10}, {vav, 213, 10}},
                    100);
  auto state = MeasuredState();
  std::vector<int> tabStops;
  const std::u16string runs = Runs(*line, state, tabStops, 20);
  EXPECT_EQ(FragmentProblems(runs), "");
  // U+202B opens a right-to-left embedding and U+202C closes it; each segment sits inside its own
  // pair with its words in reading order, and the tab between segments stays outside them.
  const std::u16string open(1, u'\u202B');
  const std::u16string close(1, u'\u202C');
  const std::vector<std::u16string> expected = {open, gd,  u" ", u"PDF", u" ", ab, close, u"TAB",
                                                open, vav, u" ", he,     close};
  EXPECT_EQ(docxtest::RunTexts(runs), expected) << Narrow(runs);
  // The tab stop is where the second segment starts on the left.
  EXPECT_EQ(tabStops, std::vector<int>{PointsToTwips(200 - 20)});
}

TEST(DocxRunsBTest, GapsBecomeBlanksOrATabStop) {
  ScopedMeasureScript script;
  script->blankWidth = 3;
  struct Case {
    const char* name;
    float gap;
    std::u16string_view gapText;  // the gap run's text, or empty for a tab
  };
  // The first word ends at 80. With blanks of 3 points, a gap of 1.6 is 0.53 blanks and rounds to
  // one, 1.4 is 0.47 and rounds to none, and 9, three blanks, is written as a tab.
  const Case cases[] = {
      {"a blank's width: one blank", 3, u"<w:t> </w:t>"},
      {"a bit more than half a blank: one blank", 1.6f, u"<w:t> </w:t>"},
      {"less than half a blank: an empty run", 1.4f, u"<w:t></w:t>"},
      {"three blanks: a tab", 9, u""},
  };
  for (const Case& c : cases) {
    auto line = BLine({{u"one", 50, 30}, {u"two", 80 + c.gap, 30}}, 100);
    auto state = MeasuredState();
    std::vector<int> tabStops;
    const std::u16string runs = Runs(*line, state, tabStops, 20);
    EXPECT_EQ(FragmentProblems(runs), "") << c.name;
    if (c.gapText.empty()) {
      EXPECT_EQ(Count(runs, u"<w:tab/>"), 1) << c.name;
      // The stop sits at the second word's x less the origin: 89 less 20, which is 69 points.
      EXPECT_EQ(tabStops, std::vector<int>{PointsToTwips(80 + c.gap - 20)}) << c.name;
      // Two word runs and one tab run.
      EXPECT_EQ(Count(runs, u"<w:r>"), 3) << c.name;
    } else {
      EXPECT_TRUE(tabStops.empty()) << c.name;
      EXPECT_TRUE(docxtest::Before(runs, u"<w:t>one</w:t>", c.gapText)) << c.name;
      EXPECT_TRUE(docxtest::Before(runs, c.gapText, u"<w:t>two</w:t>")) << c.name << Narrow(runs);
    }
  }
}

TEST(DocxRunsBTest, AWideLineIsScaledInEveryRun) {
  ScopedMeasureScript script;
  script->blankWidth = 5;
  // 280 points of room (see the line metrics), 300 of text: 93 %.
  auto wide = BLine({{std::u16string(29, u'a'), 100, 100}, {std::u16string(30, u'b'), 205, 95}}, 0);
  auto state = MeasuredState();
  std::vector<int> tabStops;
  const std::u16string scaled = Runs(*wide, state, tabStops, 0, 400);
  // Both words and the one-blank gap between them carry the 93 percent scale.
  EXPECT_EQ(Count(scaled, u"<w:w w:val=\"93\" />"), 3) << Narrow(scaled);

  auto narrow = BLine({{u"a", 100, 100}, {u"b", 205, 95}}, 0);
  // Single letters fit the room, so no run is scaled.
  EXPECT_EQ(Runs(*narrow, state, tabStops, 0, 400).find(u"<w:w "), std::u16string::npos);
  // A failed scale (a blank without width) writes the line unscaled.
  script->blankWidth = 0;
  auto unmeasured =
      BLine({{std::u16string(29, u'a'), 100, 100}, {std::u16string(30, u'b'), 205, 95}}, 0);
  EXPECT_EQ(Runs(*unmeasured, state, tabStops, 0, 400).find(u"<w:w "), std::u16string::npos);
}

TEST(DocxRunsBTest, TheBookmarkGoesBeforeTheFirstWord) {
  auto line = BLine({{u"first", 0, 30}, {u"second", 34, 30}}, 0);
  auto state = MeasuredState();
  std::vector<int> tabStops;
  // Page 4 gives bookmark id 3; the empty bookmark pair comes before the first run and is written
  // only once.
  const std::u16string runs = Runs(*line, state, tabStops, 0, 1000, true, 4);
  EXPECT_TRUE(runs.starts_with(
      u"<w:bookmarkStart w:id=\"3\" w:name=\"PageMark4\"/><w:bookmarkEnd w:id=\"3\"/>"
      u"<w:r>"))
      << Narrow(runs);
  EXPECT_EQ(Count(runs, u"PageMark"), 1);
  auto empty = BLine({}, 0);
  // A line without words writes nothing, bookmark included.
  EXPECT_EQ(Runs(*empty, state, tabStops, 0, 1000, true, 4), u"");
}

TEST(DocxRunsBTest, WordRunProperties) {
  struct Case {
    const char* name;
    float size;
    double red;
    int layoutMode;
    std::u16string_view pieces[2];
  };
  // Size 11.3 gives 22.6 half points, written as 22; layout mode 2 writes black whatever the
  // colour; 5000 points is held to 3276 half points and red 3 to ff.
  const Case cases[] = {
      {"half points truncated",
       10.5f,
       0,
       1,
       {u"<w:sz w:val=\"21\" />", u"<w:szCs w:val=\"21\" />"}},
      {"half points truncated",
       11.3f,
       0,
       1,
       {u"<w:sz w:val=\"22\" />", u"<w:color w:val=\"000000\" />"}},
      {"red", 12, 1, 1, {u"<w:color w:val=\"ff0000\" />", u"<w:sz w:val=\"24\" />"}},
      {"black in the black-text layout", 12, 1, 2, {u"<w:color w:val=\"000000\" />", u""}},
      {"sizes kept within range",
       5000,
       3,
       1,
       {u"<w:sz w:val=\"3276\" />", u"<w:color w:val=\"ff0000\" />"}},
  };
  for (const Case& c : cases) {
    // NewWord returns a word the test owns and deletes once the run is written.
    CTextWord* word = docxtest::NewWord(u"a&b<c", {0, 0, 10, 10}, c.size);
    word->colour.red = c.red;
    auto state = MeasuredState(c.layoutMode);
    // With a scale of 100, no w:w element is written.
    const std::u16string run = docx_b::WriteRun(*word, 100, state);
    delete word;
    EXPECT_EQ(FragmentProblems(run), "") << c.name;
    EXPECT_NE(run.find(u"<w:t>a&amp;b&lt;c</w:t>"), std::u16string::npos) << c.name;
    EXPECT_EQ(run.find(u"<w:w "), std::u16string::npos) << c.name;
    for (std::u16string_view piece : c.pieces) {
      EXPECT_NE(run.find(piece), std::u16string::npos) << c.name << ": " << Narrow(piece);
    }
  }
}

TEST(DocxRunsBTest, RunPropertiesInSchemaOrder) {
  CTextWord word;
  word.text = u"x";
  word.attributes.fontFamily = u"Font \"A\"";
  word.attributes.size = 12;
  word.attributes.bold = word.attributes.italic = word.attributes.strikeThrough = true;
  word.attributes.underline = true;
  word.attributes.underlineKind = 1;
  word.highlighted = true;
  word.highlightColour = {255, 255, 0, 255};
  word.baselineRise = -1;
  auto state = MeasuredState();
  // A scale of 90 is written, a rise of -1 point becomes -2 half points, and the quotes in the
  // family name are escaped.
  const std::u16string run = docx_b::WriteRun(word, 90, state);
  EXPECT_EQ(FragmentProblems(run), "") << Narrow(run);
  const std::u16string_view order[] = {u"<w:rFonts w:ascii=\"Font &quot;A&quot;\"",
                                       u"<w:b />",
                                       u"<w:i />",
                                       u"<w:strike />",
                                       u"<w:color ",
                                       u"<w:w w:val=\"90\" />",
                                       u"<w:position w:val=\"-2\" />",
                                       u"<w:sz ",
                                       u"<w:szCs ",
                                       u"<w:highlight w:val=\"yellow\" />",
                                       u"<w:u w:val=\"single\""};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    EXPECT_TRUE(docxtest::Before(run, order[i], order[i + 1])) << Narrow(order[i]);
  }
}

TEST(DocxRunsBTest, UnderlineStyles) {
  // Kinds 1 and 3 write single and kind 2 writes double; kinds 0 and 7 write nothing even with
  // underline set.
  const struct {
    int style;
    std::u16string_view expected;
  } cases[] = {{1, u"<w:u w:val=\"single\" w:color=\"0000ff\" />"},
               {2, u"<w:u w:val=\"double\" w:color=\"0000ff\" />"},
               {3, u"<w:u w:val=\"single\" w:color=\"0000ff\" />"},
               {0, u""},
               {7, u""}};
  for (const auto& c : cases) {
    CTextWord word;
    word.attributes.underline = true;
    word.attributes.underlineKind = c.style;
    word.attributes.underlineColour = {0, 0, 255, 255};
    EXPECT_EQ(docx_b::WriteUnderline(word), c.expected) << c.style;
  }
}

TEST(DocxRunsBTest, GapRunsCarryDecorationsOnlyBetweenDecoratedWords) {
  CTextWord* plain = docxtest::NewWord(u"plain", {0, 0, 10, 10}, 10);
  CTextWord* marked = docxtest::NewWord(u"marked", {0, 0, 10, 10}, 10);
  for (CTextWord* word : {marked}) {
    word->attributes.underline = word->attributes.strikeThrough = true;
    word->attributes.underlineKind = 1;
    word->highlighted = true;
  }
  // The arguments are the word, the scale, the blank count and the next word. With both sides
  // marked, the gap keeps strike, underline and highlight and writes scale 95 and two blanks.
  const std::u16string both = docx_b::WriteGapRun(*marked, 95, 2, *marked);
  EXPECT_EQ(FragmentProblems(both), "");
  for (std::u16string_view piece :
       {u"<w:strike />", u"<w:u ", u"<w:highlight ", u"<w:w w:val=\"95\" />", u"<w:t>  </w:t>"}) {
    EXPECT_NE(both.find(piece), std::u16string::npos) << Narrow(piece);
  }
  EXPECT_TRUE(docxtest::Before(both, u"<w:strike />", u"<w:w "));
  EXPECT_TRUE(docxtest::Before(both, u"<w:highlight ", u"<w:u "));
  // With a marked word before a plain one at scale 100, the gap has no decoration, no scale and no
  // bold.
  const std::u16string mixed = docx_b::WriteGapRun(*marked, 100, 1, *plain);
  for (std::u16string_view piece :
       {u"<w:strike />", u"<w:u ", u"<w:highlight ", u"<w:w ", u"<w:b />"}) {
    EXPECT_EQ(mixed.find(piece), std::u16string::npos) << Narrow(piece);
  }
  // Blanks: none for a count of 0 or less, at most the cap.
  EXPECT_NE(docx_b::WriteGapRun(*plain, 100, -3, *plain).find(u"<w:t></w:t>"),
            std::u16string::npos);
  // A count of 5000 blanks is cut to kMaxGapBlanks.
  EXPECT_NE(docx_b::WriteGapRun(*plain, 100, 5000, *plain)
                .find(u"<w:t>" + std::u16string(docx_b::kMaxGapBlanks, u' ') + u"</w:t>"),
            std::u16string::npos);
  delete plain;
  delete marked;
}

TEST(DocxRunsBTest, LinksGetRelationshipsAndPageBookmarks) {
  // The state is shared by all cases, so relationships build up: the first new one is rId7 and the
  // next rId8.
  auto state = MeasuredState();
  state.pageNumbers = {5, 7};
  const struct {
    int kind;
    const char16_t* target;
    std::u16string_view link;  // empty: no hyperlink
  } cases[] = {
      {kWebLink, u"www.example.com/?a=1&b=2", u"<w:hyperlink r:id=\"rId7\" w:history=\"1\">"},
      {kMailLink, u"someone@example.com", u"<w:hyperlink r:id=\"rId8\" w:history=\"1\">"},
      {kPageLink, u"7", u"<w:hyperlink w:anchor=\"PageMark2\" w:history=\"1\">"},
      {kPageLink, u"6", u""},
      {kWebLink, u"javascript:alert(1)", u""},
  };
  // Page 7 is second in {5, 7}, so its anchor is PageMark2. Page 6 is absent and, like the script
  // link, writes no hyperlink.
  for (const auto& c : cases) {
    CTextWord word;
    word.text = u"link";
    word.attributes.size = 10;
    word.linkKind = c.kind;
    word.SetLinkTarget(c.target);
    const std::u16string run = docx_b::WriteRun(word, 100, state);
    EXPECT_EQ(FragmentProblems(run), "");
    if (c.link.empty()) {
      EXPECT_EQ(run.find(u"w:hyperlink"), std::u16string::npos) << Narrow(c.target);
    } else {
      EXPECT_TRUE(run.starts_with(c.link)) << Narrow(run);
    }
  }
  // Only the web and mail links add relationships, and their targets are stored unescaped with a
  // scheme in front.
  ASSERT_EQ(state.relationships.size(), 2u);
  EXPECT_EQ(state.relationships[0].target, u"http://www.example.com/?a=1&b=2");
  EXPECT_EQ(state.relationships[1].target, u"mailto:someone@example.com");
}

}  // namespace
