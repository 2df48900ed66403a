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

// The spreading of one tab segment, runs [first, end), with its buffers
// kept from segment to segment and line to line: no stretch joins across
// a segment's end and no spacing passes over it, so each segment is spread
// on its own, and only its stretches are counted again after a join.
class SegmentSpreader {
 public:
  void Spread(std::vector<SpacedRun>& runs, std::size_t first, std::size_t end) {
    first_ = first;
    end_ = end;
    joined_.assign(end - first, 0);
    for (std::size_t i = first; i < end; ++i) {
      joined_[i - first] = MayJoinNext(runs, i) && runs[i].twips == runs[i + 1].twips;
    }
    // Two alike neighbours that come out with one spacing are one stretch
    // for the renderer: count them as one and spread again, the first such
    // pair first. Every round joins one more pair, so this ends.
    StretchSpacings(runs);
    for (bool joinedMore = true; joinedMore;) {
      joinedMore = false;
      for (std::size_t i = first; i < end && !joinedMore; ++i) {
        if (joined_[i - first] || !MayJoinNext(runs, i) || Written(i) != Written(i + 1)) continue;
        joined_[i - first] = 1;
        joinedMore = true;
      }
      if (joinedMore) StretchSpacings(runs);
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

  // The spacing of each run of the segment for its stretches.
  void StretchSpacings(const std::vector<SpacedRun>& runs) {
    CollectStretches(runs);
    // A lone character that ends a segment has nobody after it to pass a
    // negative spacing on to: the stretch before it takes it.
    for (std::size_t k = 1; k < stretches_.size(); ++k) {
      Stretch& lone = stretches_[k];
      Stretch& before = stretches_[k - 1];
      if (lone.endsSegment && lone.characters == 1 && lone.fittedWidth < 0 && !before.endsSegment) {
        before.fittedWidth += lone.fittedWidth;
        lone.fittedWidth = 0;
      }
    }
    written_.assign(end_ - first_, 0);
    long long carry = 0;
    for (const Stretch& stretch : stretches_) {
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
        written_[i - first_] = static_cast<int>(spacing);
      }
    }
  }

  std::size_t first_ = 0;
  std::size_t end_ = 0;
  // Bytes rather than bits: every round reads and writes them one by one.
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

}  // namespace

void SpreadStretchSpacing(std::vector<SpacedRun>& runs) {
  thread_local SegmentSpreader spreader;
  for (std::size_t first = 0; first < runs.size();) {
    std::size_t end = first + 1;
    while (end < runs.size() && !runs[end - 1].endsSegment) ++end;
    if (!KeepsItsSpacings(runs, first, end)) spreader.Spread(runs, first, end);
    first = end;
  }
}

std::vector<WordSpacingTwips> SpreadLineSpacing(const std::vector<SpacedWord>& words) {
  // Every line of a document comes here: the lists are kept from line to
  // line.
  thread_local std::vector<SpacedRun> runs;
  thread_local std::vector<std::size_t> wordRun;
  runs.clear();
  wordRun.assign(words.size(), 0);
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
