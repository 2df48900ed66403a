#include "analysis/layout/line_merge.h"

#include <algorithm>
#include <functional>

#include "model/geometry.h"

using analysis::AsLine;
using analysis::IsTableLine;
using analysis::IsUnsetBox;
using analysis::kUnsetBox;
using analysis::OrderRange;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The length in units of the text's last character (0 for an empty text).
std::size_t LastCharacterLength(const std::u16string& text) {
  const std::size_t size = text.size();
  if (size >= 2 && IsLowSurrogate(text[size - 1]) && IsHighSurrogate(text[size - 2])) return 2;
  return size == 0 ? 0 : 1;
}

std::size_t FirstCharacterLength(const std::u16string& text) {
  if (text.size() >= 2 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1])) return 2;
  return text.empty() ? 0 : 1;
}

std::u16string_view LastCharacter(const std::u16string& text) {
  const std::size_t length = LastCharacterLength(text);
  return std::u16string_view(text).substr(text.size() - length);
}

std::u16string_view FirstCharacter(const std::u16string& text) {
  return std::u16string_view(text).substr(0, FirstCharacterLength(text));
}

bool SameJunctionCharacter(const std::u16string& endOf, const std::u16string& startOf) {
  return !endOf.empty() && !startOf.empty() && LastCharacter(endOf) == FirstCharacter(startOf);
}

bool Contains(const std::u16string& text, const std::u16string& part) {
  return text.find(part) != std::u16string::npos;
}

std::u16string LineText(const CTextLine& line) {
  std::u16string text;
  for (const CTextWord* word : line.words) text += word->text;
  return text;
}

void SortWordListByLeft(nsPDFData::WordList& words) {
  std::stable_sort(words.begin(), words.end(),
                   [](const CTextWord* a, const CTextWord* b) { return CompareByLeft(*a, *b); });
}

// The walk over the overlapping words of a merge, sorted by left. Drops
// duplicates into `dropped`; false when two overlapping words differ.
bool DropDuplicateWords(nsPDFData::WordList& overlap, nsPDFData::WordList& dropped) {
  std::size_t i = 0;
  while (i + 1 < overlap.size()) {
    CTextWord* x = overlap[i];
    CTextWord* y = overlap[i + 1];
    const float common = IntersectRects(x->box, y->box).width;
    const float narrower = std::min(x->box.width, y->box.width);
    if (common > 0.1f * narrower) {
      if (Contains(x->text, y->text)) {
        dropped.push_back(y);
        overlap.erase(overlap.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      } else if (Contains(y->text, x->text)) {
        dropped.push_back(x);
        overlap.erase(overlap.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        return false;
      }
      continue;
    }
    if (common > 1) {
      if (y->box.x > x->box.x) {
        if (SameJunctionCharacter(x->text, y->text)) {
          TrimLastCharacter(*x);
          x->box.width = y->box.x - x->box.x;
        }
      } else if (SameJunctionCharacter(y->text, x->text)) {
        TrimLastCharacter(*y);
        y->box.width = x->box.x - y->box.x;
      }
    }
    ++i;
  }
  return true;
}

}  // namespace

void TrimLastCharacter(CTextWord& word) {
  const std::size_t length = LastCharacterLength(word.text);
  if (length == 0) return;
  word.text.resize(word.text.size() - length);
  if (!word.characterBoxes().empty()) word.RemoveLastCharacterBox();
}

namespace {

template <bool kTellSettled>
FloatRect RecomputeLineBox(CTextLine& line, bool& settled);

// The union of the line's word boxes, first to last (the line has words);
// `inOrder` turns false when a word's left is not at least its
// predecessor's.
FloatRect UniteWordBoxes(const CTextLine& line, bool& inOrder) {
  FloatRect box = line.words.front()->box;
  float previousLeft = box.x;
  for (std::size_t i = 1; i < line.words.size(); ++i) {
    const FloatRect& word = line.words[i]->box;
    inOrder = inOrder && word.x >= previousLeft;
    previousLeft = word.x;
    box = UnionRects(box, word);
  }
  return box;
}

// A line of words (no children, at least one word) takes the union of its
// words' boxes. The words are united in the order of their lefts. Most
// lines are in that order already: it is checked while the words are
// united, as the sort checks it (a NaN left counts as out of order), and
// only a line out of order is sorted and united again (`settled` then turns
// false with kTellSettled). Always inline: most of a page's lines are
// reached from their paragraph's walk, where a call per line cost more
// than uniting its one or two words.
template <bool kTellSettled>
[[gnu::always_inline]] inline void UniteLineWords(CTextLine& line, bool& settled) {
  bool inOrder = true;
  FloatRect box = UniteWordBoxes(line, inOrder);
  if (!inOrder) {
    analysis::SortWordsByLeft(line);
    box = UniteWordBoxes(line, inOrder);
    if constexpr (kTellSettled) settled = false;
  }
  line.box = box;
}

// One step of a container's walk: adds the child's box to the running box.
// A table keeps its box; another line with words or lines under it gets its
// box recomputed first when `recompute` is set. The box is read from the
// line, where the recompute left it, rather than taken as a call's result:
// the returned rectangle went through memory in two stores that its reload
// had to wait for. Always inline: the settled walk, left a call per child,
// cost a tenth more than the plain one.
template <bool kTellSettled>
[[gnu::always_inline]] inline void AddChildBox(FloatRect& running, CTextLine& child, bool recompute,
                                               bool& settled) {
  if (!IsTableLine(&child)) {
    if (child.children.empty()) {
      if (child.words.empty()) return;
      if (recompute) UniteLineWords<kTellSettled>(child, settled);
    } else if (recompute) {
      RecomputeLineBox<kTellSettled>(child, settled);
    }
  }
  const FloatRect& contribution = child.box;
  if (IsUnsetBox(contribution)) return;
  running = IsUnsetBox(running) ? contribution : UnionRects(running, contribution);
}

// RecomputeBox; with kTellSettled, `settled` turns false when a word list
// had to be sorted (without, the walk is the plain one).
template <bool kTellSettled>
FloatRect RecomputeLineBox(CTextLine& line, bool& settled) {
  if (line.children.empty()) {
    if (IsTableLine(&line)) return line.box;
    if (line.words.empty()) return kUnsetBox;
    UniteLineWords<kTellSettled>(line, settled);
    return line.box;
  }
  FloatRect running = kUnsetBox;
  for (const auto& object : line.children) {
    if (CTextLine* child = AsLine(object.get())) AddChildBox<kTellSettled>(running, *child, true, settled);
  }
  line.box = running;
  return running;
}

}  // namespace

FloatRect RecomputeBox(CTextLine& line) {
  bool unused = true;
  return RecomputeLineBox<false>(line, unused);
}

bool RecomputeBoxSettled(CTextLine& line) {
  bool settled = true;
  RecomputeLineBox<true>(line, settled);
  return settled;
}

SettledBlocks SettledBlocks::EveryBlock() {
  SettledBlocks every;
  every.listedAreSettled_ = false;
  return every;
}

bool SettledBlocks::Contains(const CTextLine* block) const {
  const bool listed = std::binary_search(listed_.begin(), listed_.end(), block, std::less<>());
  return listed == listedAreSettled_;
}

void SettledBlocks::Set(const CTextLine* block, bool settled) {
  const auto place = std::lower_bound(listed_.begin(), listed_.end(), block, std::less<>());
  const bool listed = place != listed_.end() && *place == block;
  const bool list = settled == listedAreSettled_;
  if (list && !listed) {
    listed_.insert(place, block);
  } else if (!list && listed) {
    listed_.erase(place);
  }
}

bool ExtendBoxOverChildren(CTextLine& container, std::size_t first, bool recomputeChildren) {
  if (IsTableLine(&container)) return true;
  if (container.children.empty()) return RecomputeBoxSettled(container);
  bool settled = true;
  FloatRect running = first == 0 ? kUnsetBox : container.box;
  for (std::size_t i = first; i < container.children.size(); ++i) {
    if (CTextLine* child = AsLine(container.children[i].get())) {
      AddChildBox<true>(running, *child, recomputeChildren, settled);
    }
  }
  container.box = running;
  return settled;
}

OrderRange WordOrderRange(const CTextLine& line) {
  OrderRange range;
  for (const CTextWord* word : line.words) range.Include(word->order);
  return range;
}

OrderRange BlockWordOrderRange(const CTextLine& block) {
  OrderRange range;
  for (const auto& paragraphObject : block.children) {
    const CTextLine* paragraph = AsLine(paragraphObject.get());
    if (paragraph == nullptr) continue;
    for (const auto& lineObject : paragraph->children) {
      if (const CTextLine* line = AsLine(lineObject.get())) range.Include(WordOrderRange(*line));
    }
  }
  return range;
}

bool MergeOverlappingLines(CTextLine& p, CTextLine& q, int mark) {
  if (IsTableLine(&p) || IsTableLine(&q)) return false;
  FloatRect zone = IntersectRects(p.box, q.box);
  if (zone.width <= 0) return false;

  nsPDFData::WordList overlap;
  nsPDFData::WordList rest;
  for (const nsPDFData::WordList* list : {&p.words, &q.words}) {
    for (CTextWord* word : *list) {
      if (IntersectRects(word->box, zone).width > 0) {
        overlap.push_back(word);
        zone = UnionRects(zone, word->box);
      } else {
        rest.push_back(word);
      }
    }
  }

  nsPDFData::WordList merged;
  nsPDFData::WordList dropped;
  if (overlap.size() == 1) {
    merged.push_back(overlap.front());
    merged.insert(merged.end(), rest.begin(), rest.end());
  } else {
    SortWordListByLeft(overlap);
    if (!DropDuplicateWords(overlap, dropped)) return false;
    merged = rest;
    merged.insert(merged.end(), overlap.begin(), overlap.end());
  }
  SortWordListByLeft(merged);

  const bool deleteDropped = mark >= 0 && analysis::OwnsItsWords(p) && analysis::OwnsItsWords(q);
  p.words = std::move(merged);
  q.words.clear();
  RecomputeBox(p);
  for (CTextWord* word : dropped) {
    if (mark < 0) {
      word->order = mark;
    } else if (deleteDropped) {
      delete word;
    }
  }
  return true;
}

bool MergeFirstLines(CTextLine& a, CTextLine& b, int mark) {
  CTextLine* paragraphA = analysis::FirstChildLine(a);
  CTextLine* paragraphB = analysis::FirstChildLine(b);
  CTextLine* lineA = paragraphA == nullptr ? nullptr : analysis::FirstChildLine(*paragraphA);
  CTextLine* lineB = paragraphB == nullptr ? nullptr : analysis::FirstChildLine(*paragraphB);
  if (lineA == nullptr || lineB == nullptr) return false;
  if (!MergeOverlappingLines(*lineA, *lineB, mark)) return false;
  a.box = paragraphA->box = lineA->box;
  b.box = paragraphB->box = lineB->box;
  return true;
}

TextContainment FirstLineTextContains(CTextLine& a, CTextLine& b) {
  const CTextLine* lineA = analysis::FirstLineOfBlock(a);
  const CTextLine* lineB = analysis::FirstLineOfBlock(b);
  if (lineA == nullptr || lineB == nullptr || IsTableLine(lineA) || IsTableLine(lineB)) {
    return TextContainment::kNeither;
  }
  const std::u16string textA = LineText(*lineA);
  const std::u16string textB = LineText(*lineB);
  if (Contains(textA, textB)) return TextContainment::kFirstHoldsSecond;
  if (Contains(textB, textA)) return TextContainment::kSecondHoldsFirst;
  return TextContainment::kNeither;
}
