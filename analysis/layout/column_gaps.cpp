#include "analysis/layout/column_gaps.h"

#include <algorithm>
#include <vector>

#include "analysis/layout/layout_model.h"
#include "analysis/layout/line_merge.h"
#include "model/geometry.h"

using analysis::AsLine;
using analysis::ChildLine;
using analysis::FirstChildLine;
using analysis::IsTableLine;
using analysis::NeighbourOutcome;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;

namespace {

// Whether L's words may join the receiving line: never from or into a table.
bool CanJoinWords(const CTextLine& line, const CTextLine& receiver) {
  return !IsTableLine(&line) && !IsTableLine(&receiver);
}

void JoinWords(CTextLine& line, CTextLine& receiver) {
  analysis::MoveWords(line, receiver, false);
  receiver.box = UnionRects(receiver.box, line.box);
}

// Moves `line`, a child of `source`, into `target` in front of position
// `position`.
void MoveLine(CTextLine& source, CTextLine& line, CTextLine& target, std::size_t position) {
  for (std::size_t i = 0; i < source.children.size(); ++i) {
    if (source.children[i].get() != &line) continue;
    auto owned = std::move(source.children[i]);
    source.children.erase(source.children.begin() + static_cast<std::ptrdiff_t>(i));
    position = std::min(position, target.children.size());
    target.children.insert(target.children.begin() + static_cast<std::ptrdiff_t>(position),
                           std::move(owned));
    return;
  }
}

// Places one line of the source among the target's lines.
void PlaceLine(CTextLine& source, CTextLine& line, CTextLine& target) {
  const float lineReach = line.box.y + 0.4f * line.box.height;
  std::size_t index = 0;
  while (index + 1 < target.children.size()) {
    CTextLine* upper = ChildLine(target, index);
    CTextLine* lower = ChildLine(target, index + 1);
    if (upper == nullptr || lower == nullptr) {
      ++index;
      continue;
    }
    const float a = IntersectRects(line.box, upper->box).height;
    const float b = IntersectRects(line.box, lower->box).height;
    const float smallerUpper = std::min(line.box.height, upper->box.height);
    const float smallerLower = std::min(line.box.height, lower->box.height);
    if (a > 0.3f * smallerUpper) {
      CTextLine& receiver = b > a ? *lower : *upper;
      if (CanJoinWords(line, receiver)) {
        JoinWords(line, receiver);
        return;
      }
    } else if (b > 0.3f * smallerLower) {
      if (b <= 0.6f * smallerLower) {
        ++index;
        continue;
      }
      if (CanJoinWords(line, *lower)) {
        JoinWords(line, *lower);
        return;
      }
    }
    if (upper->box.Bottom() > lineReach) {
      MoveLine(source, line, target, index);
      return;
    }
    if (lower->box.Bottom() > lineReach) {
      MoveLine(source, line, target, index + 1);
      return;
    }
    ++index;
  }

  CTextLine* last = target.children.empty() ? nullptr : AsLine(target.children.back().get());
  if (last == nullptr) {
    MoveLine(source, line, target, target.children.size());
    return;
  }
  const float common = IntersectRects(line.box, last->box).height;
  const float smaller = std::min(line.box.height, last->box.height);
  if (common > 0.6f * smaller && CanJoinWords(line, *last)) {
    JoinWords(line, *last);
  } else if (last->box.y > line.box.Bottom()) {
    MoveLine(source, line, target, target.children.size() - 1);
  } else {
    MoveLine(source, line, target, target.children.size());
  }
}

// Merges the touching paragraph `piece` into `into`. An empty paragraph
// takes the other's lines whole, so that nothing is lost with the deleted
// piece.
void AbsorbTouchingPiece(CTextLine& piece, CTextLine& into) {
  if (into.children.empty()) {
    analysis::MoveChildren(piece, into);
    into.box = piece.box;
    return;
  }
  MergePieceInto(piece, into);
}

bool GapsOverlap(const FloatRect& a, const FloatRect& b) { return IntersectRects(a, b).width > 0; }

// Every gap of `more` overlaps exactly one gap of `fewer`.
bool GapsMatch(const nsPDFData::ColumnGapList& more, const nsPDFData::ColumnGapList& fewer) {
  for (const FloatRect& gap : more) {
    const auto overlaps = std::count_if(fewer.begin(), fewer.end(),
                                        [&](const FloatRect& other) { return GapsOverlap(gap, other); });
    if (overlaps != 1) return false;
  }
  return true;
}

// Moves the lines of each paragraph of `dissolved` to the end of the first
// paragraph of `kept` that it overlaps horizontally; a paragraph that
// overlaps none moves over whole, after the others.
void DissolveBlockInto(CTextLine& dissolved, CTextLine& kept) {
  nsPDFData::ObjectList unplaced;
  for (auto& object : dissolved.children) {
    CTextLine* paragraph = AsLine(object.get());
    if (paragraph == nullptr) continue;
    CTextLine* target = nullptr;
    for (auto& keptObject : kept.children) {
      CTextLine* candidate = AsLine(keptObject.get());
      if (candidate != nullptr && IntersectRects(paragraph->box, candidate->box).width > 0) {
        target = candidate;
        break;
      }
    }
    if (target != nullptr) {
      analysis::MoveChildren(*paragraph, *target);
    } else {
      unplaced.push_back(std::move(object));
    }
  }
  for (auto& paragraph : unplaced) kept.children.push_back(std::move(paragraph));
}

// How many lines each child of a block holds (0 for a child that is not a
// line), into `counts`.
void CountLines(const CTextLine& block, std::vector<std::size_t>& counts) {
  counts.clear();
  for (const auto& object : block.children) {
    const CTextLine* paragraph = AsLine(object.get());
    counts.push_back(paragraph == nullptr ? 0 : paragraph->children.size());
  }
}

// RecomputeBox(kept) after DissolveBlockInto, for a kept block that was
// settled before (`linesBefore` its children's line counts then): the kept
// paragraphs only walk the lines that came in, the paragraphs that came whole
// are recomputed unless the dissolved block was settled too, and the block
// takes the boxes of all its paragraphs. The same boxes and word orders as
// the full walk: what it would recompute again is settled, and every box is
// built in the same order from the same boxes. Returns whether the block is
// settled afterwards.
bool RecomputeMergedBox(CTextLine& kept, const std::vector<std::size_t>& linesBefore,
                        bool dissolvedSettled) {
  bool settled = true;
  for (std::size_t i = 0; i < kept.children.size(); ++i) {
    CTextLine* paragraph = AsLine(kept.children[i].get());
    if (paragraph == nullptr) continue;
    if (i >= linesBefore.size()) {
      if (!dissolvedSettled) settled = RecomputeBoxSettled(*paragraph) && settled;
    } else if (linesBefore[i] < paragraph->children.size()) {
      settled = ExtendBoxOverChildren(*paragraph, linesBefore[i], !dissolvedSettled) && settled;
    }
  }
  return ExtendBoxOverChildren(kept, 0, false) && settled;
}

}  // namespace

void ComputeBlockGaps(CTextLine& block, float pageWidth) {
  if (block.children.empty()) return;
  nsPDFData::ColumnGapList& gaps = block.MutableColumnGaps();
  gaps.clear();
  // A gap before each piece and one after the last.
  gaps.reserve(block.children.size() + 1);
  analysis::SortChildrenByLeft(block);
  const CTextLine* first = ChildLine(block, 0);
  const float firstLeft = first == nullptr ? 0.0f : first->box.x;
  gaps.push_back(FloatRect{-10, 0, firstLeft + 10, 0});

  std::size_t index = 0;
  while (index + 1 < block.children.size()) {
    CTextLine* current = ChildLine(block, index);
    CTextLine* next = ChildLine(block, index + 1);
    if (current == nullptr || next == nullptr) {
      ++index;
      continue;
    }
    const float right = current->box.x + current->box.width;
    const float distance = next->box.x - right;
    if (distance <= 1 && !IsTableLine(FirstChildLine(*current)) &&
        !IsTableLine(FirstChildLine(*next))) {
      AbsorbTouchingPiece(*next, *current);
      block.children.erase(block.children.begin() + static_cast<std::ptrdiff_t>(index) + 1);
      continue;
    }
    gaps.push_back(FloatRect{right, 0, std::max(distance, 0.0f), 0});
    ++index;
  }
  const CTextLine* last = AsLine(block.children.back().get());
  const float lastRight = last == nullptr ? 0.0f : last->box.x + last->box.width;
  gaps.push_back(FloatRect{lastRight, 0, std::max(pageWidth - lastRight + 100, 0.0f), 0});
}

void MergePieceInto(CTextLine& source, CTextLine& target) {
  if (source.children.empty() || target.children.empty()) return;
  analysis::SortChildrenByTop(target);
  analysis::SortChildrenByTop(source);
  std::vector<CTextLine*> lines;
  for (auto& object : source.children) {
    if (CTextLine* line = AsLine(object.get())) lines.push_back(line);
  }
  for (CTextLine* line : lines) PlaceLine(source, *line, target);
  RecomputeBox(target);
}

void MergeBlocksWithMatchingGaps(CTextPage& page, SettledBlocks settled) {
  const float pageWidth = page.box.width;
  analysis::SortTextObjectsByTop(page);
  // Each block's gaps are made when the walk first reaches it (the sort by
  // top reads the blocks' own boxes, which making gaps leaves as they are),
  // in the gap list a dissolved block left when it has one: most blocks
  // then take no list of their own from the heap. Joining touching pieces
  // recomputes boxes of its own: such a block is walked whole at its first
  // merge.
  nsPDFData::ColumnGapList spareGaps;
  const auto makeGaps = [&](nsPDFData::CTextBase* object) {
    CTextLine* block = AsLine(object);
    if (block == nullptr) return;
    const std::size_t paragraphs = block->children.size();
    if (paragraphs > 0 && block->columnGaps().capacity() == 0) block->MutableColumnGaps().swap(spareGaps);
    ComputeBlockGaps(*block, pageWidth);
    if (block->children.size() != paragraphs) settled.Set(block, false);
  };
  if (!page.textObjects.empty()) makeGaps(page.textObjects.front().get());
  // The blocks whose boxes are settled: a run of bands merging into one
  // block walks each band's lines once, not at every merge. A block is only
  // ever settled by a full recompute of it first.
  std::vector<std::size_t> linesBefore;
  analysis::ResolveNeighbours(page.textObjects, [&](auto& first, auto& second) {
    makeGaps(second.get());
    CTextLine* upper = AsLine(first.get());
    CTextLine* lower = AsLine(second.get());
    if (upper == nullptr || lower == nullptr) return NeighbourOutcome::kKeepBoth;
    const bool lowerHasMore = lower->columnGaps().size() > upper->columnGaps().size();
    CTextLine& kept = lowerHasMore ? *lower : *upper;
    CTextLine& dissolved = lowerHasMore ? *upper : *lower;
    if (!GapsMatch(kept.columnGaps(), dissolved.columnGaps())) return NeighbourOutcome::kKeepBoth;
    const bool keptSettled = settled.Contains(&kept);
    if (keptSettled) CountLines(kept, linesBefore);
    DissolveBlockInto(dissolved, kept);
    const bool nowSettled = keptSettled ? RecomputeMergedBox(kept, linesBefore, settled.Contains(&dissolved))
                                        : RecomputeBoxSettled(kept);
    const std::size_t paragraphs = kept.children.size();
    ComputeBlockGaps(kept, pageWidth);
    const bool keptStaysSettled = nowSettled && kept.children.size() == paragraphs;
    if (keptStaysSettled != keptSettled) settled.Set(&kept, keptStaysSettled);
    if (spareGaps.capacity() == 0) spareGaps.swap(dissolved.MutableColumnGaps());
    return lowerHasMore ? NeighbourOutcome::kDropFirst : NeighbourOutcome::kDropSecond;
  });
}
