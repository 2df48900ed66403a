#include "export/wordprocessing/stretch_spacing.h"

#include <algorithm>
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

// What a stretch of `characters` characters (those of its runs that have
// any) takes of the `width` it should add: its spacing, rounded down so
// that the stretch never comes out wider, and the width that spacing adds.
// A negative spacing is left off the stretch's last character.
struct StretchShare {
  long long spacing = 0;
  long long applied = 0;
};

StretchShare ShareOf(long long width, long long characters) {
  StretchShare share;
  if (characters > 0 && width >= 0) {
    share.spacing = width / characters;
    share.applied = share.spacing * characters;
  } else if (characters > 1) {
    share.spacing = FloorDivide(width, characters - 1);
    share.applied = share.spacing * (characters - 1);
  }
  return share;
}

// A lone character that ends a segment has nobody after it to pass a
// negative spacing on to: the stretch before it takes it. Only the
// segment's last stretch can end it; `stretches` counts the segment's.
bool LastHandsBack(std::size_t stretches, bool endsSegment, long long characters,
                   long long fittedWidth) {
  return stretches > 1 && endsSegment && characters == 1 && fittedWidth < 0;
}

// Neighbouring runs laid out in one piece.
struct Stretch {
  std::size_t first = 0;
  std::size_t last = 0;
  long long characters = 0;
  long long fittedWidth = 0;  // the sum of the fitted spacings, in twips
  long long carryIn = 0;      // what the stretches before pass on to it
  bool endsSegment = false;
};

// The spreading of one tab segment, runs [first, end), with its buffers
// kept from segment to segment and line to line: no stretch joins across
// a segment's end and no spacing passes over it, so each segment is spread
// on its own.
//
// A join changes nothing before the stretch ahead of the joined one (what
// passes on only flows forward, and a lone last character only hands its
// spacing to the stretch just before it), and after the joined stretch
// nothing changes from the first stretch that receives what it received
// before. So each join respreads only that window and looks for the next
// pair from there, instead of starting over at the segment's start.
class SegmentSpreader {
 public:
  void Spread(std::vector<SpacedRun>& runs, std::size_t first, std::size_t end) {
    first_ = first;
    end_ = end;
    joined_.assign(end - first, 0);
    for (std::size_t i = first; i < end; ++i) {
      joined_[i - first] = MayJoinNext(runs, i) && runs[i].twips == runs[i + 1].twips;
    }
    CollectStretches(runs);
    written_.assign(end_ - first_, 0);
    SpacingsFrom(0, stretches_.size());
    // Two alike neighbours that come out with one spacing are one stretch
    // for the renderer: count them as one and spread again, the first such
    // pair first. Every round joins one more pair, so this ends.
    for (std::size_t i = first; i < end;) {
      if (joined_[i - first] || !MayJoinNext(runs, i) || Written(i) != Written(i + 1)) {
        ++i;
        continue;
      }
      joined_[i - first] = 1;
      const std::size_t stretch = StretchEndingAt(i);
      JoinWithNext(stretch);
      const std::size_t respread = stretch > 0 ? stretch - 1 : 0;
      SpacingsFrom(respread, stretch + 1);
      // The pair across the respread stretch's start may match now.
      i = respread > 0 ? stretches_[respread - 1].last : first;
    }
    for (std::size_t i = first; i < end; ++i) runs[i].twips = Written(i);
  }

 private:
  int Written(std::size_t i) const { return written_[i - first_]; }

  // The segment's stretches when the ones `joined_` marks are joined
  // (joined_[i]: run first + i and the next lie in one stretch).
  void CollectStretches(const std::vector<SpacedRun>& runs) {
    stretches_.clear();
    for (std::size_t first = first_; first < end_;) {
      Stretch stretch;
      stretch.first = first;
      stretch.last = first;
      while (joined_[stretch.last - first_]) ++stretch.last;
      for (std::size_t i = first; i <= stretch.last; ++i) {
        if (runs[i].characters <= 0) continue;
        stretch.characters += runs[i].characters;
        stretch.fittedWidth += static_cast<long long>(runs[i].characters) * runs[i].twips;
      }
      stretch.endsSegment = runs[stretch.last].endsSegment;
      stretches_.push_back(stretch);
      first = stretch.last + 1;
    }
  }

  std::size_t StretchEndingAt(std::size_t run) const {
    const auto found = std::partition_point(stretches_.begin(), stretches_.end(),
                                            [run](const Stretch& s) { return s.last < run; });
    return static_cast<std::size_t>(found - stretches_.begin());
  }

  void JoinWithNext(std::size_t k) {
    Stretch& stretch = stretches_[k];
    const Stretch& next = stretches_[k + 1];
    stretch.last = next.last;
    stretch.characters += next.characters;
    stretch.fittedWidth += next.fittedWidth;
    stretch.endsSegment = next.endsSegment;
    stretches_.erase(stretches_.begin() + static_cast<std::ptrdiff_t>(k + 1));
  }

  // The spacing of each run of stretches k on, given what passes on into
  // stretch k; stops at the first stretch from `settled` on that receives
  // what it received before, as every stretch after it then comes out as
  // before too.
  void SpacingsFrom(std::size_t k, std::size_t settled) {
    const std::size_t count = stretches_.size();
    const Stretch& lone = stretches_.back();
    const bool handsBack =
        LastHandsBack(count, lone.endsSegment, lone.characters, lone.fittedWidth);
    long long carry = stretches_[k].carryIn;
    for (; k < count; ++k) {
      Stretch& stretch = stretches_[k];
      if (k >= settled && carry == stretch.carryIn) return;
      stretch.carryIn = carry;
      long long width = stretch.fittedWidth + carry;
      if (handsBack && k + 1 == count) width -= stretch.fittedWidth;
      if (handsBack && k + 2 == count) width += stretches_[k + 1].fittedWidth;
      // What is left passes on.
      const StretchShare share = ShareOf(width, stretch.characters);
      carry = stretch.endsSegment ? 0 : width - share.applied;
      for (std::size_t i = stretch.first; i <= stretch.last; ++i) {
        written_[i - first_] = static_cast<int>(share.spacing);
      }
    }
  }

  std::size_t first_ = 0;
  std::size_t end_ = 0;
  // Bytes rather than bits: read and written one by one.
  std::vector<unsigned char> joined_;
  std::vector<Stretch> stretches_;
  std::vector<int> written_;
};

// A segment whose runs all have characters and no negative spacing keeps
// its spacings: runs joined at the start have equal spacings, so every
// stretch is even, its width divides exactly, nothing passes on and each
// run gets its own spacing back; two neighbours that may join and come out
// equal were equal from the start and are joined already.
bool KeepsItsSpacings(const std::vector<SpacedRun>& runs, std::size_t first, std::size_t end) {
  for (std::size_t i = first; i < end; ++i) {
    if (runs[i].characters <= 0 || runs[i].twips < 0) return false;
  }
  return true;
}

bool NoRunsMayJoin(const std::vector<SpacedRun>& runs, std::size_t first, std::size_t end) {
  for (std::size_t i = first; i + 1 < end; ++i) {
    if (MayJoinNext(runs, i)) return false;
  }
  return true;
}

// The characters of a run that take spacing and the width its fitted
// spacing adds.
long long SpacedCharacters(const SpacedRun& run) { return run.characters > 0 ? run.characters : 0; }
long long FittedWidth(const SpacedRun& run) { return SpacedCharacters(run) * run.twips; }

// A segment in which no neighbours may join (nearly every one: a table
// cell's lone word, words set apart by gaps formatted otherwise) is a
// stretch per run, and no join can follow: one pass spreads it as
// SegmentSpreader would.
void SpreadRunsApart(std::vector<SpacedRun>& runs, std::size_t first, std::size_t end) {
  const SpacedRun& lone = runs[end - 1];
  const bool handsBack =
      LastHandsBack(end - first, lone.endsSegment, SpacedCharacters(lone), FittedWidth(lone));
  long long carry = 0;
  for (std::size_t i = first; i < end; ++i) {
    long long width = FittedWidth(runs[i]) + carry;
    if (handsBack && i + 1 == end) width -= FittedWidth(runs[i]);
    if (handsBack && i + 2 == end) width += FittedWidth(runs[i + 1]);
    const StretchShare share = ShareOf(width, SpacedCharacters(runs[i]));
    carry = width - share.applied;  // only the last run can end the segment
    runs[i].twips = static_cast<int>(share.spacing);
  }
}

// The spacing of a segment of one run, as SpreadRunsApart gives it: the run
// is a stretch of its own with nothing passed on into it.
int LoneRunSpacing(const SpacedRun& run) {
  return static_cast<int>(ShareOf(FittedWidth(run), SpacedCharacters(run)).spacing);
}

}  // namespace

void SpreadStretchSpacing(std::vector<SpacedRun>& runs) {
  thread_local SegmentSpreader spreader;
  for (std::size_t first = 0; first < runs.size();) {
    std::size_t end = first + 1;
    while (end < runs.size() && !runs[end - 1].endsSegment) ++end;
    if (!KeepsItsSpacings(runs, first, end)) {
      if (NoRunsMayJoin(runs, first, end)) {
        SpreadRunsApart(runs, first, end);
      } else {
        spreader.Spread(runs, first, end);
      }
    }
    first = end;
  }
}

std::vector<WordSpacingTwips> SpreadLineSpacing(const std::vector<SpacedWord>& words) {
  std::vector<WordSpacingTwips> spacings;
  SpreadLineSpacing(words, spacings);
  return spacings;
}

void SpreadLineSpacing(const std::vector<SpacedWord>& words,
                       std::vector<WordSpacingTwips>& spacings) {
  // A line of one word without blanks after it (a table cell's figure) is
  // one run, spread on its own.
  if (words.size() == 1 && words.front().blanks <= 0) {
    SpacedRun run;
    run.characters = words.front().characters;
    run.twips = words.front().characterTwips;
    spacings.assign(1, WordSpacingTwips{LoneRunSpacing(run), 0});
    return;
  }
  // Every line of a document comes here: the lists are kept from line to
  // line.
  thread_local std::vector<SpacedRun> runs;
  runs.clear();
  for (std::size_t i = 0; i < words.size(); ++i) {
    const SpacedWord& word = words[i];
    const bool last = i + 1 == words.size();
    const bool gap = word.blanks > 0;
    SpacedRun run;
    run.characters = word.characters;
    run.twips = word.characterTwips;
    run.endsSegment = word.tabAfter || (last && !gap);
    run.sameFormattingAsNext = gap ? word.gapFormattedLikeWord : word.lastRunFormattedLikeNext;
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
  // The runs are each word's, then its gap's when it has blanks.
  spacings.assign(words.size(), WordSpacingTwips{});
  std::size_t run = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    spacings[i].characters = runs[run++].twips;
    if (words[i].blanks > 0) spacings[i].blanks = runs[run++].twips;
  }
}

}  // namespace docx
