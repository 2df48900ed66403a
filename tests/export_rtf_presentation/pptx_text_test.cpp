// Paragraphs, runs and text bodies of the PPTX text boxes and cells.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "export/rtf_presentation/pptx_paragraphs.h"
#include "export/rtf_presentation/pptx_runs.h"
#include "export/rtf_presentation/pptx_text_body.h"
#include "platform/shared_text_measure.h"
#include "pptx_pages.h"
#include "support/fake_measure.h"
#include "support/markup_checks.h"

namespace {

using nsPDFData::CTextLine;
using pptxtest::WordLine;
using pptxtest::Narrow;
using pptxtest::NewWord;
using testsupport::Count;
using testsupport::Pieces;

class PptxTextTest : public ::testing::Test {
 protected:
  void SetUp() override { document.pageNumbers = {3, 5}; }

  // A line of two words of `size` points with `gap` points between them.
  static std::unique_ptr<CTextLine> TwoWords(float gap, float size) {
    auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
    line->words.push_back(NewWord(u"a", {0, 0, 10, 10}, size));
    line->words.push_back(NewWord(u"b", {10 + gap, 0, 10, 10}, size));
    line->box = {0, 0, 20 + gap, 10};
    return line;
  }

  // A line of words of `size` points, each text at its box, boxed by
  // `box`.
  static std::unique_ptr<CTextLine> LineOfWords(
      std::initializer_list<std::pair<const char16_t*, FloatRect>> words, float size, FloatRect box) {
    auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
    for (const auto& [text, at] : words) line->words.push_back(NewWord(text, at, size));
    line->box = box;
    return line;
  }

  // The blanks of the gap run of a paragraph.
  static int GapBlanks(std::u16string_view paragraph) {
    const auto texts = Pieces(paragraph, u"<a:t>", u"</a:t>");
    return texts.size() == 3 ? static_cast<int>(texts[1].size()) - 11 : -1;
  }

  pptxtest::FakeSharedMeasure measure;
  pptx::DocumentState document;
};

TEST_F(PptxTextTest, SpacerParagraphs) {
  const std::u16string two =
      pptxtest::Written([&](std::string& out) { pptx::WriteSpacerParagraphs(out, 10, 2); });
  EXPECT_EQ(Count(two, u"<a:spcPts val=\"1000\"/>"), 2);
  EXPECT_EQ(Count(two, u"<a:endParaRPr lang=\"en-US\" dirty=\"0\" smtClean=\"0\"/>"), 2);
  EXPECT_EQ(
      pptxtest::Written([&](std::string& out) { pptx::WriteSpacerParagraphs(out, 10, 0); }),
      u"");
  EXPECT_EQ(pptxtest::SlideFragmentProblems(two), "");
}

TEST_F(PptxTextTest, LineParagraphIndentAndSpacing) {
  struct Case {
    float left;
    float height;
    std::u16string_view indent;
    std::u16string_view spacing;
  };
  const Case cases[] = {
      {71, 12.5f, u"12700", u"1250"},
      {80, 12.345f, u"-101600", u"1234"},
      {72, -3, u"0", u"200"},  // a negative height counts as 2 points
      {72, 0, u"0", u"0"},
  };
  for (const Case& c : cases) {
    pptx::SlideState slide(document);
    const auto line = WordLine({u"Hello"}, 72, 100);
    const std::u16string paragraph = pptxtest::Written([&](std::string& out) {
      pptx::WriteLineParagraph(out, slide, *line, c.left, c.height);
    });
    EXPECT_NE(paragraph.find(u"<a:pPr indent=\"" + std::u16string(c.indent) + u"\">"),
              std::u16string::npos)
        << c.left;
    EXPECT_NE(paragraph.find(u"<a:spcPts val=\"" + std::u16string(c.spacing) + u"\"/>"),
              std::u16string::npos)
        << c.height;
  }
}

TEST_F(PptxTextTest, GapBlanksFromTheWidthOfABlank) {
  // The fake measure gives a blank of 5-point type 2.5 points: e = 1.
  struct Case {
    float gap;
    int line;      // in a line paragraph
    int floating;  // in a floating line at angle 0
  };
  const Case cases[] = {{0.9f, 0, 0}, {2.5f, 1, 2}, {3.9f, 1, 3}, {4.5f, 2, 4}, {9.9f, 4, 9}};
  for (const Case& c : cases) {
    pptx::SlideState slide(document);
    const auto line = TwoWords(c.gap, 5);
    EXPECT_EQ(GapBlanks(pptxtest::Written([&](std::string& out) {
                pptx::WriteLineParagraph(out, slide, *line, 0, 10);
              })),
              c.line)
        << c.gap;
    EXPECT_EQ(GapBlanks(pptxtest::Written([&](std::string& out) {
                pptx::WriteFloatingLineParagraph(out, slide, *line, 0);
              })),
              c.floating)
        << c.gap;
  }
}

TEST_F(PptxTextTest, WordsAndGapsAreSpacedToTheirWidthOnThePage) {
  // The fake measure gives "ab" in 10-point type 10 points, a blank 5.
  const struct {
    const char16_t* text;
    float width;
    int spacing;  // hundredths of a point per character
    float size = 10;
  } cases[] = {
      {u"ab", 12, 100},       // wider on the page: spaced out
      {u"ab", 8, -100},       // narrower: drawn together
      {u"ab", 10.04f, 0},     // within a twentieth of a point: left alone
      {u"ab", 0.5f, -450},    // each letter keeps a tenth of its advance
      {u"ab", 100, 1000},     // never spaced by more than the font size
      {u"  ", 4, -300},       // the blanks of a gap
      {u"\u05D0\u05D1", 12, 0},  // right-to-left letters are the reader's to spread
      // ... but wider than the page, sized down by the square root of the
      // ratio (0.64) and drawn together at that size.
      {u"\u05D0\u05D1", 6.4f, -80, 8},
      {u"\u05D0\u05D1", 1, -200, 5},  // never below half the size
      {u"\u05D0\u05D1", 0, 0},
      {u"", 12, 0},
  };
  CTextLine line(nsPDFData::kKindLine);
  line.words.push_back(NewWord(u"ab", {0, 0, 10, 10}, 10));
  const nsPDFData::CTextWord& word = *line.words.front();
  for (const auto& c : cases) {
    EXPECT_EQ(pptx::FittingSpacing(word, c.text, c.width), c.spacing) << Narrow(c.text) << " " << c.width;
    EXPECT_FLOAT_EQ(pptx::FittingSize(word, c.text, c.width), c.size) << Narrow(c.text) << " " << c.width;
    // Both at once give the same.
    const pptx::RunFit fit = pptx::FitRun(word, c.text, c.width);
    EXPECT_EQ(fit.spacing, c.spacing) << Narrow(c.text) << " " << c.width;
    EXPECT_FLOAT_EQ(fit.size, c.size) << Narrow(c.text) << " " << c.width;
  }
  // A line paragraph writes a right-to-left word at that size, drawn together.
  const auto hebrew = LineOfWords({{u"\u05D0\u05D1", {20, 0, 6.4f, 10}}}, 10, {20, 0, 6.4f, 10});
  pptx::SlideState slide(document);
  const std::u16string paragraph = pptxtest::Written(
      [&](std::string& out) { pptx::WriteLineParagraph(out, slide, *hebrew, 10, 10, 50); });
  EXPECT_EQ(pptxtest::SlideFragmentProblems(paragraph), "");
  EXPECT_EQ(Count(paragraph, u"sz=\"800\" spc=\"-80\""), 1) << Narrow(paragraph);
  GetSharedTextMeasure().measure = testsupport::FailingMeasureText;
  EXPECT_EQ(pptx::FittingSpacing(word, u"ab", 12), 0);
  EXPECT_FLOAT_EQ(pptx::FittingSize(word, u"\u05D0\u05D1", 6.4f), 10);
}

TEST_F(PptxTextTest, ALineParagraphSpacesEachRunToThePage) {
  // Two 10-point words, each 15 points wide on the page (the measure: 10),
  // 12 points apart: 6 estimated blanks write 3, 15 points measured.
  const auto line = LineOfWords({{u"ab", {0, 0, 15, 10}}, {u"cd", {27, 0, 15, 10}}}, 10, {0, 0, 42, 10});
  pptx::SlideState slide(document);
  const std::u16string paragraph = pptxtest::Written(
      [&](std::string& out) { pptx::WriteLineParagraph(out, slide, *line, 0, 10); });
  EXPECT_EQ(pptxtest::SlideFragmentProblems(paragraph), "");
  EXPECT_EQ(Pieces(paragraph, u"sz=\"1000\"", u" dirty"),
            (std::vector<std::u16string>{u"sz=\"1000\" spc=\"250\" dirty", u"sz=\"1000\" spc=\"-100\" dirty",
                                         u"sz=\"1000\" spc=\"250\" dirty"}))
      << Narrow(paragraph);
}

TEST_F(PptxTextTest, ARightToLeftLineIsWrittenInReadingOrderKeepingItsGaps) {
  // As drawn in 5-point type (a blank estimate per point): alef-bet,
  // "PDF" 1.5 points right of it, gimel-dalet 8.5 points further.
  const auto line = LineOfWords(
      {{u"\u05D0\u05D1", {0, 0, 10, 10}}, {u"PDF", {11.5f, 0, 10, 10}}, {u"\u05D2\u05D3", {30, 0, 10, 10}}}, 5,
      {0, 0, 40, 10});
  pptx::SlideState slide(document);
  const std::u16string paragraph = pptxtest::Written(
      [&](std::string& out) { pptx::WriteLineParagraph(out, slide, *line, 0, 10); });
  EXPECT_EQ(pptxtest::SlideFragmentProblems(paragraph), "");
  // From the right inside a right-to-left embedding, each gap between the
  // words it parts on the page: 8 estimated blanks write 4, 1 writes 1.
  std::vector<std::u16string> expected;
  for (const char16_t* text : {u"\u202B", u"\u05D2\u05D3", u"    ", u"PDF", u" ", u"\u05D0\u05D1", u"\u202C"}) {
    expected.push_back(u"<a:t>" + std::u16string(text) + u"</a:t>");
  }
  EXPECT_EQ(Pieces(paragraph, u"<a:t>", u"</a:t>"), expected) << Narrow(paragraph);
}

TEST_F(PptxTextTest, ARightToLeftLineIsAlignedAtTheRightOfItsArea) {
  const auto hebrew = LineOfWords({{u"\u05D0\u05D1", {20, 0, 10, 10}}, {u"\u05D2\u05D3", {32, 0, 10, 10}}}, 5,
                                  {20, 0, 22, 10});
  const auto latin = LineOfWords({{u"ab", {20, 0, 10, 10}}, {u"cd", {32, 0, 10, 10}}}, 5, {20, 0, 22, 10});
  const struct {
    const CTextLine* line;
    float right;
    const char16_t* start;
  } cases[] = {
      {hebrew.get(), 50, u"<a:pPr marR=\"101600\" algn=\"r\" indent=\"0\">"},  // 8 points from the right
      {hebrew.get(), 30, u"<a:pPr marR=\"0\" algn=\"r\" indent=\"0\">"},       // past the right: no margin
      {hebrew.get(), std::numeric_limits<float>::infinity(), u"<a:pPr indent=\"127000\">"},
      {latin.get(), 50, u"<a:pPr indent=\"127000\">"},
  };
  for (const auto& c : cases) {
    pptx::SlideState slide(document);
    const std::u16string paragraph = pptxtest::Written([&](std::string& out) {
      pptx::WriteLineParagraph(out, slide, *c.line, 10, 10, c.right);
    });
    EXPECT_EQ(pptxtest::SlideFragmentProblems(paragraph), "");
    EXPECT_EQ(Count(paragraph, c.start), 1) << Narrow(paragraph);
  }
}

TEST_F(PptxTextTest, GapBlanksWithoutAMeasureOrASize) {
  const auto words = TwoWords(4, 10);
  GetSharedTextMeasure().measure = testsupport::FailingMeasureText;
  // e = 0.2 x 10 points.
  EXPECT_EQ(pptx::GapBlankCount(*words->words[0], 4), 2);
  // A word of no size: one blank for a gap, none for an overlap.
  words->words[0]->attributes.size = 0;
  EXPECT_EQ(pptx::GapBlankCount(*words->words[0], 4), 1);
  EXPECT_EQ(pptx::GapBlankCount(*words->words[0], -4), 0);
  // A gap nobody can fill stays within bounds.
  words->words[0]->attributes.size = 1e-30f;
  EXPECT_EQ(pptx::GapBlankCount(*words->words[0], 1e30f), pptx::kMaxGapBlanks);
}

TEST_F(PptxTextTest, FloatingGapsFollowTheReadingDirection) {
  struct Case {
    int angle;
    FloatRect first;
    FloatRect second;
    int blanks;
  };
  // 10-point type: e = 2 points; the words are 4 points apart along the
  // reading direction; at any other angle one blank stands between them.
  const Case cases[] = {
      {90, {0, 50, 10, 20}, {0, 26, 10, 20}, 2},   // read upwards
      {270, {0, 0, 10, 20}, {0, 24, 10, 20}, 2},   // read downwards
      {180, {50, 0, 20, 10}, {26, 0, 20, 10}, 2},  // read leftwards
      {0, {26, 0, 20, 10}, {50, 0, 20, 10}, 2},
      {45, {0, 0, 10, 10}, {100, 100, 10, 10}, 1},
  };
  for (const Case& c : cases) {
    pptx::SlideState slide(document);
    CTextLine line(nsPDFData::kKindLine);
    line.words.push_back(NewWord(u"a", c.first, 10));
    line.words.push_back(NewWord(u"b", c.second, 10));
    EXPECT_EQ(GapBlanks(pptxtest::Written([&](std::string& out) {
                pptx::WriteFloatingLineParagraph(out, slide, line, c.angle);
              })),
              c.blanks)
        << c.angle;
  }
}

TEST_F(PptxTextTest, RunPropertiesSizeColourAndFont) {
  auto* word = NewWord(u"x<y", {0, 0, 10, 10}, 11.5f);
  word->colour = {1.0, 0.5, 0.0, 255};
  word->attributes.fontFamily = u"Fancy \"Serif\" & Co";
  nsPDFData::CTextLine line(nsPDFData::kKindLine);
  line.words.push_back(word);
  pptx::SlideState slide(document);
  const std::u16string run =
      pptxtest::Written([&](std::string& out) { pptx::WriteWordRun(out, slide, *word); });
  EXPECT_NE(run.find(u"<a:rPr lang=\"en-US\" altLang=\"zh-CN\" sz=\"1150\" dirty=\"0\" smtClean=\"0\">"),
            std::u16string::npos);
  EXPECT_NE(run.find(u"<a:srgbClr val=\"ff7f00\"/>"), std::u16string::npos);
  EXPECT_EQ(Count(run, u"typeface=\"Fancy &quot;Serif&quot; &amp; Co\" charset=\"0\""), 2);
  EXPECT_NE(run.find(u"<a:t>x&lt;y</a:t>"), std::u16string::npos);
  EXPECT_EQ(pptxtest::SlideFragmentProblems(run), "");
}

TEST_F(PptxTextTest, RunPropertiesKeepTheFace) {
  const struct {
    bool bold;
    bool italic;
    const char16_t* attributes;
  } cases[] = {
      {false, false, u"sz=\"1000\" dirty=\"0\""},
      {true, false, u"sz=\"1000\" b=\"1\" dirty=\"0\""},
      {false, true, u"sz=\"1000\" i=\"1\" dirty=\"0\""},
      {true, true, u"sz=\"1000\" b=\"1\" i=\"1\" dirty=\"0\""},
  };
  pptx::SlideState slide(document);
  for (const auto& c : cases) {
    auto* word = NewWord(u"word", {0, 0, 10, 10}, 10);
    nsPDFData::CTextLine line(nsPDFData::kKindLine);
    line.words.push_back(word);
    word->attributes.bold = c.bold;
    word->attributes.italic = c.italic;
    const std::u16string run =
        pptxtest::Written([&](std::string& out) { pptx::WriteWordRun(out, slide, *word); });
    EXPECT_NE(run.find(c.attributes), std::u16string::npos) << c.bold << c.italic;
    EXPECT_EQ(pptxtest::SlideFragmentProblems(run), "");
  }
}

TEST_F(PptxTextTest, AWordOffItsLinesBaselineIsWrittenSoThatReadersShowItAtItsSize) {
  const struct {
    float rise;
    const char16_t* attributes;
  } cases[] = {
      // Written at 4 / 0.58 points, which the reader shows at 4, raised
      // by 2 / 6.9 of that size.
      {2, u"sz=\"689\" baseline=\"29000\" dirty=\"0\""},
      {-1, u"sz=\"689\" baseline=\"-14500\" dirty=\"0\""},  // lowered
      {0, u"sz=\"400\" dirty=\"0\""},
      {1e-6f, u"sz=\"400\" dirty=\"0\""},                     // rounds to nothing
  };
  pptx::SlideState slide(document);
  for (const auto& c : cases) {
    auto* word = NewWord(u"1", {0, 0, 2, 4}, 4);
    nsPDFData::CTextLine line(nsPDFData::kKindLine);
    line.words.push_back(word);
    word->baselineRise = c.rise;
    const std::u16string run =
        pptxtest::Written([&](std::string& out) { pptx::WriteWordRun(out, slide, *word); });
    EXPECT_EQ(Count(run, c.attributes), 1) << c.rise;
    EXPECT_EQ(pptxtest::SlideFragmentProblems(run), "");
  }
}

TEST_F(PptxTextTest, LinksFollowTheLinkRules) {
  struct Case {
    int kind;
    std::u16string_view target;
    std::u16string_view relationship;  // target of the entry; empty: dropped
  };
  const Case cases[] = {
      {kPageLink, u"5", u"2"},  // page 5 is the second converted page
      {kPageLink, u"4", u""},   // page 4 is not converted
      {kWebLink, u"https://example.com/a?b=1&c=2", u"https://example.com/a?b=1&c=2"},
      {kWebLink, u"www.example.com", u"http://www.example.com"},
      {kMailLink, u"someone@example.com", u"mailto:someone@example.com"},
      {kWebLink, u"file:///etc/passwd", u""},
  };
  for (const Case& c : cases) {
    pptx::SlideState slide(document);
    auto* word = NewWord(u"link", {0, 0, 10, 10});
    word->linkKind = c.kind;
    word->SetLinkTarget(c.target);
    CTextLine line(nsPDFData::kKindLine);
    line.words.push_back(word);
    const std::u16string run =
        pptxtest::Written([&](std::string& out) { pptx::WriteWordRun(out, slide, *word); });
    if (c.relationship.empty()) {
      EXPECT_TRUE(slide.relationships().empty()) << Narrow(c.target);
      EXPECT_EQ(run.find(u"hlinkClick"), std::u16string::npos);
      continue;
    }
    ASSERT_EQ(slide.relationships().size(), 1u) << Narrow(c.target);
    EXPECT_EQ(slide.relationships()[0].kind, c.kind);
    EXPECT_EQ(slide.relationships()[0].target, c.relationship);
    const std::u16string click = c.kind == kPageLink
                                     ? u"<a:hlinkClick r:id=\"rId2\" action=\"ppaction://hlinksldjump\"/>"
                                     : u"<a:hlinkClick r:id=\"rId2\"/>";
    EXPECT_NE(run.find(click + u"</a:rPr>"), std::u16string::npos) << Narrow(c.target);
  }
}

TEST_F(PptxTextTest, EveryLinkedWordAddsItsOwnRelationshipAndGapsCarryNone) {
  pptx::SlideState slide(document);
  const auto line = WordLine({u"one", u"two"});
  for (auto* word : line->words) {
    word->linkKind = kWebLink;
    word->SetLinkTarget(u"http://example.com");
  }
  const std::u16string paragraph = pptxtest::Written(
      [&](std::string& out) { pptx::WriteLineParagraph(out, slide, *line, 72, 12); });
  EXPECT_EQ(slide.relationships().size(), 2u);
  EXPECT_EQ(Count(paragraph, u"<a:hlinkClick r:id=\"rId2\"/>"), 1);
  EXPECT_EQ(Count(paragraph, u"<a:hlinkClick r:id=\"rId3\"/>"), 1);
  EXPECT_EQ(Count(paragraph, u"<a:r>"), 3);
}

TEST_F(PptxTextTest, VerticalGapsBecomeSpacersAndLineSpacing) {
  struct Case {
    float below;     // the line's top below the box top
    int spacers;
    std::u16string_view spacing;  // of the line's paragraph
  };
  const Case cases[] = {{25.3f, 2, u"1730"}, {9.9f, 0, u"2190"}, {5, 0, u"1700"}, {0, 0, u"1200"}};
  for (const Case& c : cases) {
    pptx::SlideState slide(document);
    const auto line = WordLine({u"Text"}, 72, 100 + c.below);
    const std::vector<const nsPDFData::CTextBase*> items{line.get()};
    const std::u16string body = pptxtest::Written(
        [&](std::string& out) { pptx::WriteTextBody(out, slide, items, 100, 72); });
    EXPECT_EQ(Count(body, u"<a:spcPts val=\"1000\"/>"), c.spacers) << c.below;
    EXPECT_NE(body.find(u"<a:spcPts val=\"" + std::u16string(c.spacing) + u"\"/>"),
              std::u16string::npos)
        << c.below << Narrow(body);
  }
}

TEST_F(PptxTextTest, ALineOverlappingTheOneBeforeTakesItsHeightLessTheOverlap) {
  pptx::SlideState slide(document);
  const auto first = WordLine({u"First"}, 72, 100);
  const auto second = WordLine({u"Second"}, 72, 109);  // 3 points into the first
  const std::vector<const nsPDFData::CTextBase*> items{first.get(), second.get()};
  const auto spacings = Pieces(pptxtest::Written([&](std::string& out) {
                                 pptx::WriteTextBody(out, slide, items, 100, 72);
                               }),
                               u"<a:spcPts", u"/>");
  EXPECT_EQ(spacings, (std::vector<std::u16string>{u"<a:spcPts val=\"1200\"/>",
                                                   u"<a:spcPts val=\"900\"/>"}));
}

TEST_F(PptxTextTest, CellText) {
  pptx::SlideState slide(document);
  auto table = pptxtest::GridTable({36, 136}, {0, 20});
  EXPECT_EQ(pptxtest::Written([&](std::string& out) {
              pptx::WriteCellText(out, slide, *table->cells[0], *table);
            }),
            u"");
  pptxtest::SetCellText(*table->cells[0], *table, u"Cell");
  table->cells[0]->borders.leftWidth = 1;
  const std::u16string text = pptxtest::Written(
      [&](std::string& out) { pptx::WriteCellText(out, slide, *table->cells[0], *table); });
  // Laid out inside the left border: the word at 36 is 1 point left of it.
  EXPECT_NE(text.find(u"<a:pPr indent=\"-12700\">"), std::u16string::npos);
  EXPECT_NE(text.find(u"<a:t>Cell</a:t>"), std::u16string::npos);
}

// A line taller than its row is spaced to end at the row's bottom, so that
// a reader keeps the row at its height, but never below three quarters of
// its own height; a line that fits keeps its spacing.
TEST_F(PptxTextTest, ACellLineIsSpacedToEndAtItsRowsBottom) {
  pptx::SlideState slide(document);
  auto table = pptxtest::GridTable({36, 136}, {0, 10, 18, 38});
  for (const auto& cell : table->cells) pptxtest::SetCellText(*cell, *table, u"Cell");
  std::vector<std::u16string> spacings;
  for (const auto& cell : table->cells) {
    const auto pieces = Pieces(pptxtest::Written([&](std::string& out) {
                                 pptx::WriteCellText(out, slide, *cell, *table);
                               }),
                               u"<a:spcPts", u"/>");
    spacings.insert(spacings.end(), pieces.begin(), pieces.end());
  }
  EXPECT_EQ(spacings, (std::vector<std::u16string>{u"<a:spcPts val=\"1000\"/>",
                                                   u"<a:spcPts val=\"900\"/>",
                                                   u"<a:spcPts val=\"1200\"/>"}));
}

}  // namespace
