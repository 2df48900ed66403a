#include "analysis/layout/block_overlap.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "analysis/layout/keyed_sort.h"
#include "analysis/layout/layout_model.h"
#include "analysis/layout/line_merge.h"
#include "model/geometry.h"

using analysis::AsLine;
using analysis::FirstChildLine;
using analysis::FirstLineOfBlock;
using analysis::FirstWord;
using analysis::IsTableLine;
using analysis::NeighbourOutcome;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

// a / b, or 0 when b is not positive: a fragment without height is never
// counted as many times smaller than another.
float HeightRatio(float a, float b) { return b > 0 ? a / b : 0.0f; }

// Takes the first line of the block's first paragraph out of the flow into a
// floating block; the block itself is then deleted by the caller.
void FloatFirstLine(CTextPage& page, CTextLine& block) {
  CTextLine* paragraph = FirstChildLine(block);
  if (paragraph == nullptr) return;
  if (auto line = analysis::TakeChildLine(*paragraph, 0)) {
    analysis::AppendFloatingLine(page, std::move(line));
  }
}

// Appends (or puts in front) the words of lb to la; la's box becomes the
// union of both, and A's first paragraph and A take that box.
void JoinFirstLines(CTextLine& blockA, CTextLine& la, CTextLine& lb, bool inFront) {
  analysis::MoveWords(lb, la, inFront);
  la.box = UnionRects(la.box, lb.box);
  FirstChildLine(blockA)->box = la.box;
  blockA.box = la.box;
}

// The word order range of the last block the walk read it of, as B: when
// that pair kept both, the block is the next pair's A, unchanged. Any other
// outcome either drops B or leaves it as it was (only A's words move).
struct KnownOrderRange {
  const CTextLine* block = nullptr;
  analysis::OrderRange range;
};

// One pair (A, then B) of ResolveOverlappingBlocks: which of them is
// dropped, when one is.
NeighbourOutcome ResolvePair(CTextPage& page, CTextBase* first, CTextBase* second, KnownOrderRange& known) {
  CTextLine* a = AsLine(first);
  CTextLine* b = AsLine(second);
  const bool aKnown = a != nullptr && known.block == a;
  known.block = nullptr;
  if (a == nullptr || b == nullptr) return NeighbourOutcome::kKeepBoth;
  // Blocks that do not share most of their height are kept as they are:
  // asked first, from the blocks' own boxes (both answers keep both blocks
  // and change nothing).
  const FloatRect common = IntersectRects(a->box, b->box);
  const float lower = std::min(a->box.height, b->box.height);
  if (common.height <= 0.8f * lower) return NeighbourOutcome::kKeepBoth;
  // What the boxes say of the pair: overlapping; a drop capital (or a larger
  // line) on the left; a much taller fragment on the right; B just right of
  // A. A pair that is none of these is kept as it is, before the blocks'
  // first lines are looked up: in a row of table cells most neighbours lie
  // apart, and each first line is two more places in memory to reach.
  const float narrower = std::min(a->box.width, b->box.width);
  const bool overlapping = common.width > 0;
  const bool tallerOnTheLeft = HeightRatio(a->box.height, b->box.height) > 1.8f && b->box.x > a->box.x;
  const bool tallerOnTheRight = HeightRatio(b->box.height, a->box.height) > 1.8f && b->box.x > a->box.x;
  const bool besideA = common.width < 0.2f * narrower && common.width < 10 &&
                       b->box.x > a->box.x && b->box.x < a->box.x + a->box.width + 20;
  if (!overlapping && !tallerOnTheLeft && !tallerOnTheRight && !besideA) return NeighbourOutcome::kKeepBoth;
  CTextLine* la = FirstLineOfBlock(*a);
  CTextLine* lb = FirstLineOfBlock(*b);
  if (la == nullptr || lb == nullptr || IsTableLine(la) || IsTableLine(lb)) {
    return NeighbourOutcome::kKeepBoth;
  }
  if (overlapping) {
    if (MergeFirstLines(*a, *b, 0)) {
      RecomputeBox(*a);
      return NeighbourOutcome::kDropSecond;
    }
    switch (FirstLineTextContains(*a, *b)) {
      case TextContainment::kFirstHoldsSecond:
        return NeighbourOutcome::kDropSecond;
      case TextContainment::kSecondHoldsFirst:
        return NeighbourOutcome::kDropFirst;
      case TextContainment::kNeither:
        break;
    }
  }

  // A drop capital (or a larger line) on the left. The first lines' words
  // are looked up only for a fragment much taller than its neighbour, here
  // and below: most pairs pass by, and each word list is one more place in
  // memory to reach.
  if (tallerOnTheLeft) {
    const CTextWord* wa = FirstWord(la);
    const CTextWord* wb = FirstWord(lb);
    if (wa == nullptr || wa->attributes.size < 18 || common.width > 0.7f * narrower) {
      return NeighbourOutcome::kKeepBoth;
    }
    const bool largerLine =
        la->words.size() > 1 || (wa->text.size() > 3 && wb != nullptr && wb->text.size() >= 4);
    if (largerLine) {
      JoinFirstLines(*a, *la, *lb, false);
      return NeighbourOutcome::kDropSecond;
    }
    FloatFirstLine(page, *a);
    return NeighbourOutcome::kDropFirst;
  }

  // A much taller fragment on the right.
  if (tallerOnTheRight) {
    const CTextWord* wb = FirstWord(lb);
    const bool singleLetter = lb->words.size() == 1 && lb->words.front()->text.size() <= 1;
    if ((wb != nullptr && wb->attributes.size >= 18) || singleLetter) {
      FloatFirstLine(page, *b);
      return NeighbourOutcome::kDropSecond;
    }
    return NeighbourOutcome::kKeepBoth;
  }

  // B continues A's text just to its right: it lies there, and its words
  // follow A's in capture order. The word orders (a walk over every word of
  // both blocks) are read only for blocks that lie so.
  if (!besideA) return NeighbourOutcome::kKeepBoth;
  const int64_t largestOfA = (aKnown ? known.range : BlockWordOrderRange(*a)).largest;
  known.range = BlockWordOrderRange(*b);
  known.block = b;
  if (largestOfA + 1 != known.range.smallest) return NeighbourOutcome::kKeepBoth;
  const float ha = la->box.height;
  const float hb = lb->box.height;
  if (hb < ha && HeightRatio(ha, hb) > 2.5f) {
    FloatFirstLine(page, *a);
    return NeighbourOutcome::kDropFirst;
  }
  if (hb >= ha && HeightRatio(hb, ha) > 2.5f) {
    FloatFirstLine(page, *b);
    return NeighbourOutcome::kDropSecond;
  }
  JoinFirstLines(*a, *la, *lb, la->box.x > lb->box.x);
  return NeighbourOutcome::kDropSecond;
}

int ReadingOrderOf(const CTextBase& object) {
  const CTextLine* block = AsLine(&object);
  return block == nullptr ? INT_MAX : BlockReadingOrder(*block);
}

}  // namespace

void ResolveOverlappingBlocks(CTextPage& page) {
  // Each object's reading order is looked up once, not at every comparison.
  // The objects mostly come in reading order: they are then left as they
  // are, which is what the stable sort would leave. Otherwise each order
  // goes with its place into one number, and an ordinary sort of those
  // gives the stable sort's order.
  std::vector<std::int32_t> orders;
  orders.reserve(page.textObjects.size());
  for (const auto& object : page.textObjects) orders.push_back(ReadingOrderOf(*object));
  if (!std::is_sorted(orders.begin(), orders.end())) {
    auto orderOf = [](std::int32_t order) { return order; };
    const std::vector<std::uint64_t> places = analysis::PlacesByOrderedKey(orders, orderOf);
    analysis::MoveIntoPlaces(page.textObjects,
                             [&](std::size_t i) { return static_cast<std::size_t>(places[i] & 0xFFFFFFFFu); });
  }
  KnownOrderRange known;
  analysis::ResolveNeighbours(page.textObjects, [&page, &known](auto& first, auto& second) {
    return ResolvePair(page, first.get(), second.get(), known);
  });
}

void MergeVerticallyOverlappingBlocks(CTextPage& page) {
  analysis::SortTextObjectsByTop(page);
  analysis::ResolveNeighbours(page.textObjects, [](auto& first, auto& second) {
    CTextLine* a = AsLine(first.get());
    CTextLine* b = AsLine(second.get());
    if (a == nullptr || b == nullptr || IntersectRects(a->box, b->box).height <= 1) {
      return NeighbourOutcome::kKeepBoth;
    }
    if (IsTableLine(FirstLineOfBlock(*a))) {
      analysis::MoveChildren(*a, *b);
      b->box = UnionRects(a->box, b->box);
      return NeighbourOutcome::kDropFirst;
    }
    analysis::MoveChildren(*b, *a);
    a->box = UnionRects(a->box, b->box);
    return NeighbourOutcome::kDropSecond;
  });
}

void MergeHorizontallyOverlappingLines(CTextLine& block) {
  analysis::SortChildrenByLeft(block);
  analysis::ResolveNeighbours(block.children, [](auto& left, auto& right) {
    CTextLine* first = AsLine(left.get());
    CTextLine* second = AsLine(right.get());
    if (first == nullptr || second == nullptr ||
        IntersectRects(first->box, second->box).width <= 0) {
      return NeighbourOutcome::kKeepBoth;
    }
    analysis::MoveChildren(*second, *first);
    first->box = UnionRects(first->box, second->box);
    return NeighbourOutcome::kDropSecond;
  });
}
