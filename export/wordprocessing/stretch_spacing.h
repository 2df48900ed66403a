#pragma once
// Letter spacing that keeps a fitted line as wide in LibreOffice as it was
// fitted.
//
// The flow layout fits every line by giving its words and gaps a letter
// spacing counted after every character, as Word lays it out. LibreOffice
// lays out each stretch of identically formatted text (neighbouring runs
// that differ in nothing, spacing included, form one stretch) in one piece
// and leaves a negative letter spacing off the stretch's last character; a
// positive spacing it adds after every character too. A tightened line of
// many runs would come out wider there by one spacing per run and re-wrap.
//
// The writers therefore hand the spacings of a line's runs, in order, to
// SpreadStretchSpacing, which gives each stretch the spacing that makes it
// as wide in LibreOffice as the fitted spacings made it: a negative total
// is spread over all characters but the last, rounded down to whole
// twentieths of a point, and what is left passes on to the next stretch of
// the same tab segment (a lone character ending a segment leaves its
// spacing to the stretch before it). A segment thus comes out at most a
// few twentieths narrower, never wider. Word, which counts every
// character, shows a tightened line narrower by the amounts moved onto
// the other characters, never wider, so its lines do not spill either.
#include <vector>

namespace docx {

// One run of a fitted line as the writers write it.
struct SpacedRun {
  // The characters the letter spacing follows (UTF-16 units).
  int characters = 0;
  // In: the fitted letter spacing, in twentieths of a point; out: the
  // spacing to write.
  int twips = 0;
  // Formatted exactly like the next run apart from the letter spacing, so
  // that a renderer lays both out as one stretch when their spacings match.
  bool sameFormattingAsNext = false;
  // A tab or the end of the line follows: positions start afresh after it.
  bool endsSegment = false;
};

// Rewrites the runs' spacings as described above. Runs whose spacings
// match and that are formatted alike get one spacing; the result never
// makes two such neighbours match by accident without counting them as one
// stretch. A line without negative spacing keeps its spacings.
void SpreadStretchSpacing(std::vector<SpacedRun>& runs);

// A word of a fitted line as the writers write it: the word's run, then a
// tab or the run of its gap blanks.
struct SpacedWord {
  int characters = 0;
  int characterTwips = 0;  // the fitted spacing of its characters
  int blanks = 0;          // blanks after it; 0 without a gap run
  int blankTwips = 0;      // the fitted spacing of those blanks
  bool tabAfter = false;   // a tab follows its text
  // The gap run is formatted like the word's run but for the spacing.
  bool gapFormattedLikeWord = false;
  // Its last run (the gap run, or the word's without one) is formatted like
  // the next word's run but for the spacing.
  bool lastRunFormattedLikeNext = false;
};

// The spacings to write in each word's run and gap run, spread over the
// line's runs by SpreadStretchSpacing.
struct WordSpacingTwips {
  int characters = 0;
  int blanks = 0;
};
std::vector<WordSpacingTwips> SpreadLineSpacing(const std::vector<SpacedWord>& words);
// The same into `spacings`, for a caller that keeps its list from line to
// line.
void SpreadLineSpacing(const std::vector<SpacedWord>& words,
                       std::vector<WordSpacingTwips>& spacings);

}  // namespace docx
