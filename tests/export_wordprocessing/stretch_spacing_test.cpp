// Letter spacing spread by stretch: the spacings written make every tab
// segment of a line as wide in LibreOffice's layout (no negative spacing
// after a stretch's last character) as the fitted spacings counted, within
// the rounding to whole twips and never wider; Word's count (every
// character) is never wider either.
#include "export/wordprocessing/stretch_spacing.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using docx::SpacedRun;

struct RunCase {
  int characters;
  int twips;
  bool sameFormattingAsNext = false;
  bool endsSegment = false;
};

std::vector<SpacedRun> Runs(const std::vector<RunCase>& cases) {
  std::vector<SpacedRun> runs;
  for (const RunCase& c : cases) {
    runs.push_back({c.characters, c.twips, c.sameFormattingAsNext, c.endsSegment});
  }
  runs.back().endsSegment = true;
  return runs;
}

// The widths the spacings add to each tab segment: as fitted (after every
// character), and as LibreOffice lays the written ones out: neighbours
// formatted alike with equal spacing form one stretch, whose last
// character takes no negative spacing.
struct SegmentWidths {
  long long fitted = 0;
  long long libreOffice = 0;
  long long word = 0;
};

std::vector<SegmentWidths> Widths(const std::vector<SpacedRun>& fitted,
                                  const std::vector<SpacedRun>& written) {
  std::vector<SegmentWidths> segments(1);
  long long stretchCharacters = 0;
  for (std::size_t i = 0; i < written.size(); ++i) {
    SegmentWidths& segment = segments.back();
    segment.fitted += static_cast<long long>(fitted[i].characters) * fitted[i].twips;
    segment.word += static_cast<long long>(written[i].characters) * written[i].twips;
    stretchCharacters += written[i].characters;
    const bool joins = i + 1 < written.size() && written[i].sameFormattingAsNext &&
                       !written[i].endsSegment && written[i].twips == written[i + 1].twips;
    if (joins) continue;
    const long long spaced = written[i].twips < 0 ? stretchCharacters - 1 : stretchCharacters;
    if (stretchCharacters > 0) segment.libreOffice += spaced * written[i].twips;
    stretchCharacters = 0;
    if (written[i].endsSegment && i + 1 < written.size()) segments.emplace_back();
  }
  return segments;
}

TEST(StretchSpacingTest, SpacingsByStretch) {
  struct Case {
    const char* name;
    std::vector<RunCase> runs;
    std::vector<int> written;
  };
  const Case cases[] = {
      {"nothing negative is left as fitted", {{5, 10}, {1, 4}, {3, 0}, {2, 7}}, {10, 4, 0, 7}},
      // -50 over the 4 characters that take it: -12.5, rounded down.
      {"a tightened word alone", {{5, -10}}, {-13}},
      // Word -40 over 3: -14 (-42, 2 left); the lone blank cannot take its
      // -6: with the 2 it passes -4 on; the last word: -34 over 2 = -17.
      {"a lone blank passes its spacing on", {{4, -10}, {1, -6}, {3, -10}}, {-14, 0, -17}},
      // Alike and equal: one stretch of 4 characters, -80 over 3.
      {"runs formatted alike form one stretch", {{2, -20, true}, {2, -20}}, {-27, -27}},
      // Alike but fitted apart (-10, -12) they would both come out -15 and
      // be laid out as one stretch: they are spread as one, -90 over 7.
      {"runs that come out alike are one stretch", {{3, -10, true}, {5, -12}}, {-13, -13}},
      // Nothing passes over a tab: the first word's lone character cannot
      // take its spacing, the second word starts afresh.
      {"a tab ends the segment", {{1, -10, false, true}, {3, -10}}, {0, -15}},
      // A lone last character leaves its -9 to the word before: -39 over 2
      // is -20 (-40); the twip left over comes back to the lone character,
      // which takes a positive spacing, so the line is exactly as fitted.
      {"a lone character ending the line", {{3, -10}, {1, -9}}, {-20, 1}},
      {"runs without characters keep nothing", {{0, -10}, {3, -10}}, {0, -15}},
  };
  for (const Case& c : cases) {
    const std::vector<SpacedRun> fitted = Runs(c.runs);
    std::vector<SpacedRun> written = fitted;
    docx::SpreadStretchSpacing(written);
    std::vector<int> twips;
    for (const SpacedRun& run : written) twips.push_back(run.twips);
    EXPECT_EQ(twips, c.written) << c.name;
  }
}

// The spreading in its plainest form, the whole line at once: count the
// stretches the joins give, spread every stretch's width (a negative one
// over all characters but the last, rounded down, the rest passing on
// within the segment; a lone negative character ending a segment giving
// its width to the stretch before), then join the first pair of alike
// neighbours that came out equal and count everything again.
std::vector<int> SpreadWholeLine(const std::vector<SpacedRun>& runs) {
  const std::size_t count = runs.size();
  const auto mayJoin = [&](std::size_t i) {
    return i + 1 < count && runs[i].sameFormattingAsNext && !runs[i].endsSegment;
  };
  std::vector<bool> joined(count);
  for (std::size_t i = 0; i < count; ++i) {
    joined[i] = mayJoin(i) && runs[i].twips == runs[i + 1].twips;
  }
  const auto spacings = [&] {
    struct Piece {
      std::size_t first, last;
      long long characters = 0, width = 0;
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < count; ++i) {
      if (i == 0 || !joined[i - 1]) pieces.push_back({i, i});
      Piece& piece = pieces.back();
      piece.last = i;
      if (runs[i].characters > 0) {
        piece.characters += runs[i].characters;
        piece.width += static_cast<long long>(runs[i].characters) * runs[i].twips;
      }
    }
    for (std::size_t k = 1; k < pieces.size(); ++k) {
      if (runs[pieces[k].last].endsSegment && pieces[k].characters == 1 && pieces[k].width < 0 &&
          !runs[pieces[k - 1].last].endsSegment) {
        pieces[k - 1].width += pieces[k].width;
        pieces[k].width = 0;
      }
    }
    std::vector<int> written(count);
    long long carry = 0;
    for (const Piece& piece : pieces) {
      const long long width = piece.width + carry;
      long long spacing = 0;
      long long taking = 0;
      if (piece.characters > 0 && width >= 0) {
        taking = piece.characters;
      } else if (piece.characters > 1) {
        taking = piece.characters - 1;
      }
      if (taking > 0) {
        spacing = width / taking;
        if (spacing * taking > width) --spacing;
      }
      carry = runs[piece.last].endsSegment ? 0 : width - spacing * taking;
      for (std::size_t i = piece.first; i <= piece.last; ++i) written[i] = static_cast<int>(spacing);
    }
    return written;
  };
  std::vector<int> written = spacings();
  for (std::size_t i = 0; i < count; ++i) {
    if (joined[i] || !mayJoin(i) || written[i] != written[i + 1]) continue;
    joined[i] = true;
    written = spacings();
    i = static_cast<std::size_t>(-1);  // from the line's start again
  }
  return written;
}

TEST(StretchSpacingTest, SpreadsEveryLineAsTheWholeLineFormDoes) {
  // Lines of up to 14 runs: runs without characters, lone characters,
  // spacings of either sign, alike neighbours and tabs, all in plenty.
  std::mt19937 random(20261214);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  int changed = 0;
  for (int line = 0; line < 20000; ++line) {
    std::vector<SpacedRun> runs(static_cast<std::size_t>(pick(1, 14)));
    const bool tightened = pick(0, 3) != 0;
    for (SpacedRun& run : runs) {
      run.characters = pick(0, 9) == 0 ? 0 : pick(1, pick(0, 1) == 0 ? 2 : 12);
      run.twips = tightened ? pick(-40, 8) : pick(0, 30);
      run.sameFormattingAsNext = pick(0, 2) != 0;
      run.endsSegment = pick(0, 7) == 0;
    }
    runs.back().endsSegment = pick(0, 1) == 0;
    const std::vector<int> expected = SpreadWholeLine(runs);
    std::vector<SpacedRun> written = runs;
    docx::SpreadStretchSpacing(written);
    std::vector<int> twips;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      twips.push_back(written[i].twips);
      changed += written[i].twips != runs[i].twips;
    }
    ASSERT_EQ(twips, expected) << "line " << line;
  }
  EXPECT_GT(changed, 20000);  // the lines exercise the spreading, not only its shortcut
}

TEST(StretchSpacingTest, TabSegmentsComeOutAsFittedInLibreOfficeAndNeverWider) {
  // A tightened line of words and blank gaps, touching words formatted
  // alike, a lone blank, a tab and a widened segment after it.
  const std::vector<RunCase> line = {
      {5, -14}, {2, -7},         {9, -11},  {1, -8},        {4, -15, true}, {4, -15},
      {1, -7},  {3, -13, true},  {2, -12},  {1, -9, false, true},           {6, 9},
      {1, 4},   {7, -3},         {2, -20},  {11, -13},
  };
  const std::vector<SpacedRun> fitted = Runs(line);
  std::vector<SpacedRun> written = fitted;
  docx::SpreadStretchSpacing(written);
  for (const SegmentWidths& segment : Widths(fitted, written)) {
    EXPECT_LE(segment.libreOffice, segment.fitted);
    EXPECT_LT(segment.fitted - segment.libreOffice, 11);  // under the longest stretch
    EXPECT_LE(segment.word, segment.fitted);
  }
  // Before spreading, LibreOffice would lay the first segment out wider.
  EXPECT_GT(Widths(fitted, fitted).front().libreOffice, Widths(fitted, fitted).front().fitted);
}

TEST(StretchSpacingTest, WordsAndTheirGapsAsTheWritersHandThemOver) {
  // "hello" -10 with two blanks of -6, a tab after "to", "end" -4 with
  // nothing after it.
  std::vector<docx::SpacedWord> words(3);
  words[0] = {5, -10, 2, -6, false, false, false};
  words[1] = {2, -10, 0, 0, true, false, false};
  words[2] = {3, -4, 0, 0, false, false, false};
  const std::vector<docx::WordSpacingTwips> spacings = docx::SpreadLineSpacing(words);
  ASSERT_EQ(spacings.size(), 3u);
  // hello: -50 over 4 = -13 (2 left); blanks: -12 + 2 = -10 over 1; "to"
  // ends its segment at the tab: -20 over 1; "end": -12 over 2.
  EXPECT_EQ(spacings[0].characters, -13);
  EXPECT_EQ(spacings[0].blanks, -10);
  EXPECT_EQ(spacings[1].characters, -20);
  EXPECT_EQ(spacings[1].blanks, 0);
  EXPECT_EQ(spacings[2].characters, -6);
  // Formatted alike but fitted apart, the word and its gap come out apart
  // (-13 and -10) and stay two stretches.
  words[0].gapFormattedLikeWord = true;
  const std::vector<docx::WordSpacingTwips> apart = docx::SpreadLineSpacing(words);
  EXPECT_EQ(apart[0].characters, -13);
  EXPECT_EQ(apart[0].blanks, -10);
  // Fitted alike too, they are one stretch of 7: -70 over 6 is -12 (-72);
  // the 2 left over widen "to" (-18).
  words[0].blankTwips = -10;
  const std::vector<docx::WordSpacingTwips> joined = docx::SpreadLineSpacing(words);
  EXPECT_EQ(joined[0].characters, -12);
  EXPECT_EQ(joined[0].blanks, -12);
  EXPECT_EQ(joined[1].characters, -18);
  // Formatted apart, the same spacings are two stretches: "hello" -13 (2
  // left), the blanks -20 + 2 over 1, "to" -20.
  words[0].gapFormattedLikeWord = false;
  const std::vector<docx::WordSpacingTwips> separate = docx::SpreadLineSpacing(words);
  EXPECT_EQ(separate[0].characters, -13);
  EXPECT_EQ(separate[0].blanks, -18);
  EXPECT_EQ(separate[1].characters, -20);
}

TEST(StretchSpacingTest, LineOfOneWord) {
  struct Case {
    const char* name;
    docx::SpacedWord word;
    docx::WordSpacingTwips written;
  };
  const Case cases[] = {
      // -50 over the 4 characters that take it: -12.5, rounded down.
      {"tightened", {5, -10, 0, 0, false, false, false}, {-13, 0}},
      {"tightened before a tab", {5, -10, 0, 0, true, false, false}, {-13, 0}},
      {"a lone character takes nothing negative", {1, -10, 0, 0, false, false, false}, {0, 0}},
      {"widened", {4, 6, 0, 0, false, false, false}, {6, 0}},
      {"no characters", {0, -10, 0, 0, false, false, false}, {0, 0}},
      // With its blank the line is two runs, and the lone blank ending it
      // leaves its -6 to the word: -56 over 4.
      {"with a blank after it", {5, -10, 1, -6, false, false, false}, {-14, 0}},
  };
  for (const Case& c : cases) {
    const std::vector<docx::WordSpacingTwips> spacings = docx::SpreadLineSpacing({c.word});
    ASSERT_EQ(spacings.size(), 1u) << c.name;
    EXPECT_EQ(spacings[0].characters, c.written.characters) << c.name;
    EXPECT_EQ(spacings[0].blanks, c.written.blanks) << c.name;
  }
}

}  // namespace
