#include "export/wordprocessing/stretch_spacing.h"

#include <cstddef>

namespace docx {

namespace {

// a / b rounded toward minus infinity, for b > 0.
long long FloorDivide(long long a, long long b) {
  const long long quotient = a / b;
  return quotient * b > a ? quotient - 1 : quotient;
}

bool MayJoinNext(const std::vector<SpacedRun>& runs, std::size_t i) {
  return i + 1 < runs.size() && runs[i].sameFormattingAsNext && !runs[i].endsSegment;
}

// Neighbouring runs laid out in one piece.
struct Stretch {
  std::size_t first = 0;
  std::size_t last = 0;
  long long characters = 0;
  long long fittedWidth = 0;  // the sum of the fitted spacings, in twips
  bool endsSegment = false;
};

// The stretches when the ones `joined` marks are joined (joined[i]: run i
// and run i + 1 lie in one stretch).
std::vector<Stretch> StretchesOf(const std::vector<SpacedRun>& runs,
                                 const std::vector<bool>& joined) {
  std::vector<Stretch> stretches;
  for (std::size_t first = 0; first < runs.size();) {
    Stretch stretch;
    stretch.first = first;
    stretch.last = first;
    while (joined[stretch.last]) ++stretch.last;
    for (std::size_t i = first; i <= stretch.last; ++i) {
      if (runs[i].characters <= 0) continue;
      stretch.characters += runs[i].characters;
      stretch.fittedWidth += static_cast<long long>(runs[i].characters) * runs[i].twips;
    }
    stretch.endsSegment = runs[stretch.last].endsSegment;
    stretches.push_back(stretch);
    first = stretch.last + 1;
  }
  return stretches;
}

// The spacing of each run for the given stretches.
std::vector<int> StretchSpacings(const std::vector<SpacedRun>& runs,
                                 const std::vector<bool>& joined) {
  std::vector<Stretch> stretches = StretchesOf(runs, joined);
  // A lone character that ends a segment has nobody after it to pass a
  // negative spacing on to: the stretch before it takes it.
  for (std::size_t k = 1; k < stretches.size(); ++k) {
    Stretch& lone = stretches[k];
    Stretch& before = stretches[k - 1];
    if (lone.endsSegment && lone.characters == 1 && lone.fittedWidth < 0 && !before.endsSegment) {
      before.fittedWidth += lone.fittedWidth;
      lone.fittedWidth = 0;
    }
  }
  std::vector<int> written(runs.size(), 0);
  long long carry = 0;
  for (const Stretch& stretch : stretches) {
    const long long width = stretch.fittedWidth + carry;
    // Rounded down, so that a stretch never comes out wider than fitted;
    // what is left passes on.
    long long spacing = 0;
    long long applied = 0;
    if (stretch.characters > 0 && width >= 0) {
      spacing = width / stretch.characters;
      applied = spacing * stretch.characters;
    } else if (stretch.characters > 1) {
      // The last character of the stretch takes no negative spacing.
      spacing = FloorDivide(width, stretch.characters - 1);
      applied = spacing * (stretch.characters - 1);
    }
    carry = stretch.endsSegment ? 0 : width - applied;
    for (std::size_t i = stretch.first; i <= stretch.last; ++i) {
      written[i] = static_cast<int>(spacing);
    }
  }
  return written;
}

}  // namespace

void SpreadStretchSpacing(std::vector<SpacedRun>& runs) {
  std::vector<bool> joined(runs.size(), false);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    joined[i] = MayJoinNext(runs, i) && runs[i].twips == runs[i + 1].twips;
  }
  // Two alike neighbours that come out with one spacing are one stretch for
  // the renderer: count them as one and spread again. Every round joins one
  // more pair, so this ends.
  std::vector<int> written = StretchSpacings(runs, joined);
  for (bool joinedMore = true; joinedMore;) {
    joinedMore = false;
    for (std::size_t i = 0; i < runs.size() && !joinedMore; ++i) {
      if (joined[i] || !MayJoinNext(runs, i) || written[i] != written[i + 1]) continue;
      joined[i] = true;
      joinedMore = true;
    }
    if (joinedMore) written = StretchSpacings(runs, joined);
  }
  for (std::size_t i = 0; i < runs.size(); ++i) runs[i].twips = written[i];
}

std::vector<WordSpacingTwips> SpreadLineSpacing(const std::vector<SpacedWord>& words) {
  std::vector<SpacedRun> runs;
  std::vector<std::size_t> wordRun(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    const SpacedWord& word = words[i];
    const bool last = i + 1 == words.size();
    const bool gap = word.blanks > 0;
    SpacedRun run;
    run.characters = word.characters;
    run.twips = word.characterTwips;
    run.endsSegment = word.tabAfter || (last && !gap);
    run.sameFormattingAsNext = gap ? word.gapFormattedLikeWord : word.lastRunFormattedLikeNext;
    wordRun[i] = runs.size();
    runs.push_back(run);
    if (gap) {
      SpacedRun blanks;
      blanks.characters = word.blanks;
      blanks.twips = word.blankTwips;
      blanks.endsSegment = last;
      blanks.sameFormattingAsNext = word.lastRunFormattedLikeNext;
      runs.push_back(blanks);
    }
  }
  SpreadStretchSpacing(runs);
  std::vector<WordSpacingTwips> spacings(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    spacings[i].characters = runs[wordRun[i]].twips;
    if (words[i].blanks > 0) spacings[i].blanks = runs[wordRun[i] + 1].twips;
  }
  return spacings;
}

}  // namespace docx
