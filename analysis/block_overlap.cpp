#include "analysis/block_overlap.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "analysis/layout_model.h"
#include "analysis/line_merge.h"
#include "model/geometry.h"

using analysis::AsLine;
using analysis::FirstChildLine;
using analysis::FirstLineOfBlock;
using analysis::FirstWord;
using analysis::IsTableLine;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

// a / b, or 0 when b is not positive: a fragment without height is never
// counted as many times smaller than another.
float HeightRatio(float a, float b) { return b > 0 ? a / b : 0.0f; }

void EraseObject(CTextPage& page, std::size_t index) {
  page.textObjects.erase(page.textObjects.begin() + static_cast<std::ptrdiff_t>(index));
}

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

enum class Step { kAdvance, kStay };

// One pair (A at `index`, B after it) of ResolveOverlappingBlocks. kStay
// when A or B was deleted, so that the same index holds the next pair.
Step ResolvePair(CTextPage& page, std::size_t index) {
  CTextLine* a = AsLine(page.textObjects[index].get());
  CTextLine* b = AsLine(page.textObjects[index + 1].get());
  if (a == nullptr || b == nullptr) return Step::kAdvance;
  CTextLine* la = FirstLineOfBlock(*a);
  CTextLine* lb = FirstLineOfBlock(*b);
  if (la == nullptr || lb == nullptr || IsTableLine(la) || IsTableLine(lb)) return Step::kAdvance;
  const CTextWord* wa = FirstWord(la);
  const CTextWord* wb = FirstWord(lb);

  const FloatRect common = IntersectRects(a->box, b->box);
  const float lower = std::min(a->box.height, b->box.height);
  if (common.height <= 0.8f * lower) return Step::kAdvance;

  if (common.width > 0) {
    if (MergeFirstLines(*a, *b, 0)) {
      EraseObject(page, index + 1);
      RecomputeBox(*a);
      return Step::kStay;
    }
    switch (FirstLineTextContains(*a, *b)) {
      case TextContainment::kFirstHoldsSecond:
        EraseObject(page, index + 1);
        return Step::kStay;
      case TextContainment::kSecondHoldsFirst:
        EraseObject(page, index);
        return Step::kStay;
      case TextContainment::kNeither:
        break;
    }
  }

  const float narrower = std::min(a->box.width, b->box.width);
  // A drop capital (or a larger line) on the left.
  if (HeightRatio(a->box.height, b->box.height) > 1.8f && b->box.x > a->box.x) {
    if (wa == nullptr || wa->attributes.size < 18 || common.width > 0.7f * narrower) {
      return Step::kAdvance;
    }
    const bool largerLine =
        la->words.size() > 1 || (wa->text.size() > 3 && wb != nullptr && wb->text.size() >= 4);
    if (largerLine) {
      JoinFirstLines(*a, *la, *lb, false);
      EraseObject(page, index + 1);
    } else {
      FloatFirstLine(page, *a);
      EraseObject(page, index);
    }
    return Step::kStay;
  }

  // A much taller fragment on the right.
  if (HeightRatio(b->box.height, a->box.height) > 1.8f && b->box.x > a->box.x) {
    const bool singleLetter = lb->words.size() == 1 && lb->words.front()->text.size() <= 1;
    if ((wb != nullptr && wb->attributes.size >= 18) || singleLetter) {
      FloatFirstLine(page, *b);
      EraseObject(page, index + 1);
      return Step::kStay;
    }
    return Step::kAdvance;
  }

  // B continues A's text just to its right.
  const int64_t largestOfA = BlockWordOrderRange(*a).largest;
  const int64_t smallestOfB = BlockWordOrderRange(*b).smallest;
  const bool continues = common.width < 0.2f * narrower && common.width < 10 &&
                         b->box.x > a->box.x && largestOfA + 1 == smallestOfB &&
                         b->box.x < a->box.x + a->box.width + 20;
  if (!continues) return Step::kAdvance;
  const float ha = la->box.height;
  const float hb = lb->box.height;
  if (hb < ha && HeightRatio(ha, hb) > 2.5f) {
    FloatFirstLine(page, *a);
    EraseObject(page, index);
  } else if (hb >= ha && HeightRatio(hb, ha) > 2.5f) {
    FloatFirstLine(page, *b);
    EraseObject(page, index + 1);
  } else {
    JoinFirstLines(*a, *la, *lb, la->box.x > lb->box.x);
    EraseObject(page, index + 1);
  }
  return Step::kStay;
}

int ReadingOrderOf(const CTextBase& object) {
  const CTextLine* block = AsLine(&object);
  return block == nullptr ? INT_MAX : BlockReadingOrder(*block);
}

}  // namespace

void ResolveOverlappingBlocks(CTextPage& page) {
  // Each object's reading order is looked up once, not at every comparison.
  std::vector<std::pair<int, std::unique_ptr<CTextBase>>> ordered;
  ordered.reserve(page.textObjects.size());
  for (auto& object : page.textObjects) {
    const int order = ReadingOrderOf(*object);
    ordered.emplace_back(order, std::move(object));
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  for (std::size_t i = 0; i < ordered.size(); ++i)
    page.textObjects[i] = std::move(ordered[i].second);
  std::size_t index = 0;
  while (index + 1 < page.textObjects.size()) {
    if (ResolvePair(page, index) == Step::kAdvance) ++index;
  }
}

void MergeVerticallyOverlappingBlocks(CTextPage& page) {
  analysis::SortTextObjectsByTop(page);
  std::size_t index = 0;
  while (index + 1 < page.textObjects.size()) {
    CTextLine* a = AsLine(page.textObjects[index].get());
    CTextLine* b = AsLine(page.textObjects[index + 1].get());
    if (a == nullptr || b == nullptr || IntersectRects(a->box, b->box).height <= 1) {
      ++index;
      continue;
    }
    if (IsTableLine(FirstLineOfBlock(*a))) {
      analysis::MoveChildren(*a, *b);
      b->box = UnionRects(a->box, b->box);
      EraseObject(page, index);
    } else {
      analysis::MoveChildren(*b, *a);
      a->box = UnionRects(a->box, b->box);
      EraseObject(page, index + 1);
    }
  }
}

void MergeHorizontallyOverlappingLines(CTextLine& block) {
  analysis::SortChildrenByLeft(block);
  std::size_t index = 0;
  while (index + 1 < block.children.size()) {
    CTextLine* first = AsLine(block.children[index].get());
    CTextLine* second = AsLine(block.children[index + 1].get());
    if (first == nullptr || second == nullptr ||
        IntersectRects(first->box, second->box).width <= 0) {
      ++index;
      continue;
    }
    analysis::MoveChildren(*second, *first);
    first->box = UnionRects(first->box, second->box);
    block.children.erase(block.children.begin() + static_cast<std::ptrdiff_t>(index) + 1);
  }
}
