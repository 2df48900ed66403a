#include "analysis/ruled_tables/cell_text.h"

#include <xmmintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <span>
#include <typeinfo>

#include "analysis/layout/keyed_sort.h"
#include "analysis/layout/layout_model.h"
#include "analysis/layout/line_merge.h"
#include "model/geometry.h"

using analysis::AsLine;
using analysis::WordMiddle;
using analysis::ChildLine;
using analysis::FirstChildLine;
using analysis::FirstLineOfBlock;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;
using nsPDFData::CTextWord;

namespace {

// Sorts a cell's items stably by `key` (a number for each item), as
// std::stable_sort by it would: most lists are in order already, and the
// rest are sorted through keys read once per item (keyed_sort.h) rather
// than at every comparison (a block's reading order is read down through
// its paragraph and first line to a word).
template <typename Key>
void SortItemsStably(std::span<std::unique_ptr<CTextLineCopy>> items, Key key) {
  if (items.size() < 2) return;
  analysis::SortStablyByKey(items, [&](const std::unique_ptr<CTextLineCopy>& item) { return key(*item); });
}

// The one paragraph of an item, or null for an item of none or several.
const CTextLine* OnlyParagraph(const CTextLine& item) {
  if (item.children.size() != 1) return nullptr;
  return AsLine(item.children.front().get());
}

template <typename Visit>
void ForEachItemWord(CTextLine& item, Visit visit) {
  for (auto& paragraphObject : item.children) {
    CTextLine* paragraph = AsLine(paragraphObject.get());
    if (paragraph == nullptr) continue;
    for (auto& lineObject : paragraph->children) {
      CTextLine* line = AsLine(lineObject.get());
      if (line == nullptr) continue;
      for (CTextWord* word : line->words) visit(*word);
    }
  }
}

float Smaller(float a, float b) { return std::min(a, b); }

// Whether two items share a band, as the cleaning of a cell's items asks of
// neighbours in reading order: their common height is more than 0.8 of
// the smaller one.
bool ShareABand(const FloatRect& a, const FloatRect& b, const FloatRect& common) {
  return common.height > 0.8f * Smaller(a.height, b.height);
}

// Whether two items lie on one visual line of a cell: they overlap by 0.4
// of the smaller height or more.
bool OnOneVisualLine(const FloatRect& a, const FloatRect& b) {
  return IntersectRects(a, b).height >= 0.4f * Smaller(a.height, b.height);
}

// The first line of the item's first paragraph, as the cleaning compares
// items by it.
CTextLine* FirstLine(CTextLine& item) { return FirstLineOfBlock(item); }

// The object as a copy line, or null. The children of a cell's items are
// copy lines themselves, which comparing the type tells before the general
// cast is needed.
CTextLineCopy* AsCopyLine(CTextBase* object) {
  if (object == nullptr) return nullptr;
  if (typeid(*object) == typeid(CTextLineCopy)) return static_cast<CTextLineCopy*>(object);
  return dynamic_cast<CTextLineCopy*>(object);
}

// Takes the child at `index` out of its parent as a copy line; null when it
// is no copy line (it stays).
std::unique_ptr<CTextLineCopy> TakeCopyChild(CTextLine& parent, std::size_t index) {
  CTextLineCopy* copy = AsCopyLine(parent.children[index].get());
  if (copy == nullptr) return nullptr;
  parent.children[index].release();
  parent.children.erase(parent.children.begin() + static_cast<std::ptrdiff_t>(index));
  return std::unique_ptr<CTextLineCopy>(copy);
}

// Joins f's first line into h's when the two are side-by-side fragments of
// one line: they share the band, f starts right of h with a gap (or
// overlap) below a fifth of the narrower width and below 10, and f's words
// continue h's in order.
bool JoinFragments(CTextLine& h, CTextLine& f, const analysis::OrderRange& hRange,
                   const analysis::OrderRange& fRange, float horizontalOverlap) {
  const float narrower = Smaller(h.box.width, f.box.width);
  if (!(horizontalOverlap < 0.2f * narrower && horizontalOverlap < 10 && f.box.x > h.box.x &&
        hRange.largest + 1 == fRange.smallest))
    return false;
  CTextLine* hLine = FirstLine(h);
  CTextLine* fLine = FirstLine(f);
  if (hLine == nullptr || fLine == nullptr || analysis::IsTableLine(hLine) ||
      analysis::IsTableLine(fLine))
    return false;
  const FloatRect joined = UnionRects(hLine->box, fLine->box);
  analysis::MoveWords(*fLine, *hLine, hLine->box.x > fLine->box.x);
  hLine->box = joined;
  FirstChildLine(h)->box = joined;
  h.box = joined;
  return true;
}

}  // namespace

ItemWordSides WordSidesOfItem(const CTextLine& item, const FloatRect& cell) {
  ItemWordSides sides;
  const CTextLine* paragraph = OnlyParagraph(item);
  if (paragraph == nullptr) return sides;
  const float edge = cell.Right();
  // One walk answers both: it ends as soon as a word on each side is found.
  for (const auto& object : paragraph->children) {
    const CTextLine* line = AsLine(object.get());
    if (line == nullptr) continue;
    for (const CTextWord* word : line->words) {
      const float middle = WordMiddle(*word);
      sides.before = sides.before || middle <= edge;
      sides.past = sides.past || middle > edge;
      if (sides.before && sides.past) return sides;
    }
  }
  return sides;
}

std::unique_ptr<CTextLineCopy> SplitItemAtCellEdge(const FloatRect& cell, CTextLineCopy& item) {
  auto block = std::make_unique<CTextLineCopy>(nsPDFData::kKindBlock);
  block->firstOrder = item.firstOrder;
  CTextLine* source = FirstChildLine(item);
  if (source == nullptr) return block;
  auto paragraph = std::make_unique<CTextLineCopy>(nsPDFData::kKindParagraph);
  paragraph->firstOrder = source->firstOrder;
  std::size_t index = 0;
  while (index < source->children.size()) {
    CTextLine* line = ChildLine(*source, index);
    if (line == nullptr || analysis::IsTableLine(line)) {
      ++index;
      continue;
    }
    auto taken = std::make_unique<CTextLineCopy>(nsPDFData::kKindLine);
    taken->firstOrder = line->firstOrder;
    auto split = std::find_if(line->words.begin(), line->words.end(),
                              [&](const CTextWord* word) { return WordMiddle(*word) > cell.Right(); });
    taken->words.assign(line->words.begin(), split);
    line->words.erase(line->words.begin(), split);
    if (!taken->words.empty()) {
      RecomputeBox(*taken);
      paragraph->children.push_back(std::move(taken));
    }
    if (line->words.empty()) {
      source->children.erase(source->children.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
      RecomputeBox(*line);
      ++index;
    }
  }
  if (source->children.empty()) item.children.clear();
  block->children.push_back(std::move(paragraph));
  RecomputeBox(*block);
  return block;
}

namespace {

// The entry of either list moved out of it; the list keeps a gone entry.
std::unique_ptr<CTextLineCopy> TakeEntry(std::unique_ptr<CTextLineCopy>& entry) { return std::move(entry); }

AreaBlock TakeEntry(AreaBlock& entry) {
  AreaBlock taken{entry.text, std::move(entry.copy), entry.pageIndex, entry.top};
  entry.text = nullptr;
  return taken;
}

// An entry of the list's kind for a new copy.
void AddCopy(TextCopies& items, std::unique_ptr<CTextLineCopy> copy) { items.push_back(std::move(copy)); }

void AddCopy(AreaBlocks& items, std::unique_ptr<CTextLineCopy> copy) {
  AreaBlock& entry = items.emplace_back();
  entry.text = copy.get();
  entry.top = copy->box.y;
  entry.copy = std::move(copy);
}

// After the entry's copy got a new box: an area block keeps its top.
void NoteNewBox(std::unique_ptr<CTextLineCopy>&) {}

void NoteNewBox(AreaBlock& entry) { entry.top = entry.text->box.y; }

void Drop(std::unique_ptr<CTextLineCopy>& entry) { entry.reset(); }

void Drop(AreaBlock& entry) {
  entry.copy.reset();
  entry.text = nullptr;
}

// TakeCellText's test of the copy at `index` (in the cell's rows): moves it,
// or its left part, into `items` when it lies in the cell; true when it was
// split and kept its right part with a new box.
template <typename List>
bool TakeCopyIfInCell(const FloatRect& cell, List& copies, std::size_t index, List& items) {
  const CTextLine* text = TextOf(copies[index]);
  if (text == nullptr) return false;
  const FloatRect& box = text->box;
  if (box.Bottom() < cell.y) return false;
  const FloatRect common = IntersectRects(box, cell);
  if (!(common.height > 0.5f * box.height && common.width > 0.1f * box.width)) return false;
  ReadAsCopy(copies[index]);
  const ItemWordSides sides = WordSidesOfItem(*TextOf(copies[index]), cell);
  if (!sides.before) return false;
  if (!sides.past) {
    items.push_back(TakeEntry(copies[index]));
    return false;
  }
  CTextLineCopy& item = CopyOf(copies[index]);
  AddCopy(items, SplitItemAtCellEdge(cell, item));
  if (item.children.empty()) {
    Drop(copies[index]);
    return false;
  }
  RecomputeBox(item);
  NoteNewBox(copies[index]);
  return true;
}

// Moves `passed` on past the leading copies that are gone or end above the cell.
template <typename List>
void PassCopiesAbove(const FloatRect& cell, const List& copies, std::size_t& passed) {
  while (passed < copies.size() &&
         (TextOf(copies[passed]) == nullptr || TextOf(copies[passed])->box.Bottom() < cell.y))
    ++passed;
}

}  // namespace

void TakeCellText(const FloatRect& cell, TextCopies& copies, TextCopies& items, std::size_t& passed) {
  PassCopiesAbove(cell, copies, passed);
  for (std::size_t index = passed; index < copies.size(); ++index) {
    if (copies[index]) {
      const FloatRect& box = copies[index]->box;
      if (!(box.Bottom() < cell.y) && box.y > cell.Bottom()) break;
    }
    TakeCopyIfInCell(cell, copies, index, items);
  }
}

void CellTextTaker::Take(const FloatRect& cell, TextCopies& copies, TextCopies& items,
                         std::size_t& passed) {
  TakeFrom(cell, copies, items, passed);
}

void CellTextTaker::Take(const FloatRect& cell, AreaBlocks& blocks, AreaBlocks& items,
                         std::size_t& passed) {
  TakeFrom(cell, blocks, items, passed);
}

template <typename List>
void CellTextTaker::TakeFrom(const FloatRect& cell, List& copies, List& items, std::size_t& passed) {
  PassCopiesAbove(cell, copies, passed);
  if (!(gathered_ && cell.y == top_ && cell.Bottom() == bottom_)) Gather(cell, copies, passed);
  // A kept copy lies beside the cell unless its right side is at or left of
  // the cell's left or its left side at or right of the cell's right (a side
  // that is not a number rules nothing out): four copies are weighed at
  // once, without a branch for each (which of a row's copies meet the cell
  // is hard to foresee), and those beside it are tested in list order. The
  // kept sides do not change as copies are taken.
  const __m128 cellLeft = _mm_set1_ps(cell.x);
  const __m128 cellRight = _mm_set1_ps(cell.Right());
  bool split = false;
  for (std::size_t group = 0; group < kept_; group += 4) {
    const Candidate* four = band_.data() + group;
    const auto sides = [](const Candidate& a, const Candidate& b) {
      return _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&a.left)),
                          reinterpret_cast<const __m64*>(&b.left));
    };
    const __m128 first = sides(four[0], four[1]);   // left, right of copies 0 and 1
    const __m128 second = sides(four[2], four[3]);  // and of copies 2 and 3
    const __m128 lefts = _mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 rights = _mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 beside = _mm_and_ps(_mm_cmpnle_ps(rights, cellLeft), _mm_cmpnle_ps(cellRight, lefts));
    auto meets = static_cast<unsigned>(_mm_movemask_ps(beside));
    if (kept_ - group < 4) meets &= (1u << (kept_ - group)) - 1;
    for (; meets != 0; meets &= meets - 1) {
      const std::size_t at = group + static_cast<std::size_t>(std::countr_zero(meets));
      split |= TakeCopyIfInCell(cell, copies, band_[at].index, items);
    }
  }
  gathered_ = !split;
}

template <typename List>
void CellTextTaker::Gather(const FloatRect& cell, const List& copies, std::size_t passed) {
  band_.clear();
  for (std::size_t index = passed; index < copies.size(); ++index) {
    const CTextLine* text = TextOf(copies[index]);
    if (text == nullptr) continue;
    const FloatRect& box = text->box;
    if (box.Bottom() < cell.y) continue;
    if (box.y > cell.Bottom()) break;
    const float right = box.Right();
    const bool plain = std::isfinite(box.x) && std::isfinite(box.width) && box.width >= 0 &&
                       std::isfinite(right);
    constexpr float kNeverBeside = std::numeric_limits<float>::quiet_NaN();
    band_.push_back(plain ? Candidate{box.x, right, index} : Candidate{kNeverBeside, kNeverBeside, index});
  }
  // The last group of four is filled up: the places past the copies are
  // weighed with them, and their answers dropped.
  kept_ = band_.size();
  band_.resize((kept_ + 3) / 4 * 4);
  top_ = cell.y;
  bottom_ = cell.Bottom();
  gathered_ = true;
  FetchKeptWords(copies);
}

// The row's cells weigh each kept copy by the words of its one paragraph
// (WordSidesOfItem), reached down a chain of objects each read only once
// the one before arrived: the copy's list of children, its paragraph, the
// paragraph's list, its lines, their lists of words, the words. A row's
// words were last read long before. Walked copy after copy, the row waits
// on each link of every chain in turn; fetched here one level at a time
// for all the kept copies, the fetches of a level are under way together.
// Only what the weighing reads is asked for, and only the first few lines
// of a paragraph and words of a line. (Fetching a whole table's blocks at
// once lost most of them from the cache before their cells came.)
template <typename List>
void CellTextTaker::FetchKeptWords(const List& copies) {
  constexpr std::size_t kLinesFetched = 8;
  constexpr std::size_t kWordsFetched = 8;
  const auto asLine = [](const CTextBase* object) -> const CTextLine* {
    return object != nullptr && nsPDFData::HasLineKind(*object) ? static_cast<const CTextLine*>(object)
                                                                : nullptr;
  };
  paragraphs_.clear();
  for (std::size_t k = 0; k < kept_; ++k) {
    const CTextLine* text = TextOf(copies[band_[k].index]);
    if (text->children.size() != 1) continue;
    __builtin_prefetch(text->children.data());
    paragraphs_.push_back(text);
  }
  for (const CTextBase*& object : paragraphs_) {
    object = static_cast<const CTextLine*>(object)->children.front().get();
    if (object != nullptr) __builtin_prefetch(object);
  }
  for (const CTextBase* object : paragraphs_) {
    const CTextLine* paragraph = asLine(object);
    if (paragraph != nullptr && !paragraph->children.empty()) __builtin_prefetch(paragraph->children.data());
  }
  lines_.clear();
  for (const CTextBase* object : paragraphs_) {
    const CTextLine* paragraph = asLine(object);
    if (paragraph == nullptr) continue;
    const std::size_t count = std::min(paragraph->children.size(), kLinesFetched);
    for (std::size_t i = 0; i < count; ++i) {
      const CTextBase* line = paragraph->children[i].get();
      if (line != nullptr) __builtin_prefetch(line);
      lines_.push_back(line);
    }
  }
  for (const CTextBase* object : lines_) {
    const CTextLine* line = asLine(object);
    if (line != nullptr && !line->words.empty()) __builtin_prefetch(line->words.data());
  }
  for (const CTextBase* object : lines_) {
    const CTextLine* line = asLine(object);
    if (line == nullptr) continue;
    const std::size_t count = std::min(line->words.size(), kWordsFetched);
    for (std::size_t i = 0; i < count; ++i) __builtin_prefetch(line->words[i]);
  }
}

void DropTakenCopies(TextCopies& copies) {
  std::erase_if(copies, [](const auto& copy) { return !copy; });
}

void AssignCellText(const FloatRect& cell, TextCopies& copies, TextCopies& items) {
  std::size_t passed = 0;
  TakeCellText(cell, copies, items, passed);
  DropTakenCopies(copies);
}

void CleanCellItems(TextCopies& items) {
  // Most cells hold one item: nothing to order or join (a sort would still
  // take its buffer).
  if (items.size() < 2) return;
  SortItemsStably(items, [](const CTextLineCopy& item) { return BlockReadingOrder(item); });
  std::size_t h = 0;
  // The word order range of items[h], found when a join first asks for it:
  // most items meet no neighbour of their band.
  analysis::OrderRange hRange;
  bool hRangeFound = false;
  auto takeNext = [&]() {
    auto next = std::move(items[h + 1]);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(h) + 1);
    return next;
  };
  while (h + 1 < items.size()) {
    CTextLineCopy& current = *items[h];
    CTextLineCopy& next = *items[h + 1];
    const FloatRect common = IntersectRects(current.box, next.box);
    const bool sameBand = ShareABand(current.box, next.box, common);
    if (sameBand && common.width > 0) {
      if (MergeFirstLines(current, next, kWordDroppedFromCell)) {
        DiscardCellItem(takeNext());
        RecomputeBox(current);
        hRangeFound = false;
        continue;
      }
      const TextContainment containment = FirstLineTextContains(current, next);
      if (containment == TextContainment::kFirstHoldsSecond) {
        DiscardCellItem(takeNext());
        continue;
      }
      if (containment == TextContainment::kSecondHoldsFirst) {
        auto contained = std::move(items[h]);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(h));
        DiscardCellItem(std::move(contained));
        hRangeFound = false;
        continue;
      }
    }
    if (sameBand) {
      if (!hRangeFound) {
        hRange = BlockWordOrderRange(current);
        hRangeFound = true;
      }
      const analysis::OrderRange nextRange = BlockWordOrderRange(next);
      if (JoinFragments(current, next, hRange, nextRange, common.width)) {
        DiscardCellItem(takeNext());
        hRange.largest = nextRange.largest;
        continue;
      }
    }
    ++h;
    hRangeFound = false;
  }
}

void MarkWordsTaken(CTextLine& line) {
  for (CTextWord* word : line.words) word->order = kWordTakenIntoCell;
}

namespace {

// Whether a line of the given kind holds children that a copy of it holds
// too (no line of words, no table).
bool CopyKeepsChildren(int kind) { return kind != nsPDFData::kKindLine && kind != nsPDFData::kKindTable; }

// The one paragraph of a block, when the block holds nothing else and the
// paragraph holds only lines of words: a block that reads as its copy
// would, whether or not it was asked to (ReadAsCopy).
CTextLine* ParagraphOfLinesOfWords(CTextLine& block) {
  if (!CopyKeepsChildren(block.kind) || !block.words.empty() || block.children.size() != 1) return nullptr;
  CTextLine* paragraph = AsLine(block.children.front().get());
  if (paragraph == nullptr || !CopyKeepsChildren(paragraph->kind) || !paragraph->words.empty() ||
      paragraph->children.empty())
    return nullptr;
  for (const auto& child : paragraph->children) {
    const CTextLine* line = AsLine(child.get());
    if (line == nullptr || line->kind != nsPDFData::kKindLine || typeid(*line) != typeid(CTextLine) ||
        !line->children.empty() || line->words.empty())
      return nullptr;
  }
  return paragraph;
}

// A page block of a cell's items that the cell takes whole, and its one
// paragraph of lines of words.
struct WholeBlock {
  AreaBlock* item;
  CTextLine* paragraph;
};

// Cells of more items take copies of them.
constexpr std::size_t kWholeBlocksAtMost = 16;

// Whether the cell's text would come out of the copies as it stands: in
// reading order no two neighbours share a band (the cleaning leaves them
// all), and by top (then reading order) no two neighbours lie on one
// visual line, so that each makes a line of the content of its own. The
// blocks are left in that order.
bool EachBlockOnItsOwnLine(std::span<WholeBlock> blocks) {
  const auto box = [](const WholeBlock& block) -> const FloatRect& { return block.item->text->box; };
  analysis::SortStablyByKey(blocks, [](const WholeBlock& block) { return BlockReadingOrder(*block.item->text); });
  for (std::size_t i = 1; i < blocks.size(); ++i) {
    const FloatRect& current = box(blocks[i - 1]);
    const FloatRect& next = box(blocks[i]);
    if (ShareABand(current, next, IntersectRects(current, next))) return false;
  }
  analysis::SortStablyByKey(blocks, [&](const WholeBlock& block) { return box(block).y; });
  for (std::size_t i = 1; i < blocks.size(); ++i) {
    if (OnOneVisualLine(box(blocks[i - 1]), box(blocks[i]))) return false;
  }
  return true;
}

// Adds to the content a copy of each line of the paragraph holding the
// line's words (taken, order -1). Each line is deleted as soon as its copy
// holds its words, so that the next copy is made in the block the line
// gave back (recycled_blocks.h), still in the cache; the first paragraph's
// list of lines becomes the content's, where each line gives way to its
// copy, and no other list is made for it.
void MoveLinesIntoContent(CTextLine& paragraph, CTextLineCopy& content) {
  const auto copyOf = [](CTextLine& line) {
    std::unique_ptr<CTextLineCopy> copy = EmptyCopyOf(line);
    copy->words = std::move(line.words);
    line.words.clear();
    MarkWordsTaken(*copy);
    return copy;
  };
  if (content.children.empty()) {
    content.children = std::move(paragraph.children);
    for (auto& child : content.children) child = copyOf(static_cast<CTextLine&>(*child));
    return;
  }
  for (auto& child : paragraph.children) {
    std::unique_ptr<CTextLineCopy> copy = copyOf(static_cast<CTextLine&>(*child));
    child.reset();
    content.children.push_back(std::move(copy));
  }
  paragraph.children.clear();
}

}  // namespace

bool TakeWholeBlocks(LogicTableCell& cell, AreaBlocks& items, nsPDFData::CTextPage& page,
                     std::vector<std::size_t>& takenPlaces) {
  if (items.empty() || items.size() > kWholeBlocksAtMost || cell.content) return false;
  std::array<WholeBlock, kWholeBlocksAtMost> found;
  for (std::size_t i = 0; i < items.size(); ++i) {
    AreaBlock& item = items[i];
    if (item.copy || item.text == nullptr) return false;
    CTextLine* paragraph = ParagraphOfLinesOfWords(*item.text);
    if (paragraph == nullptr || typeid(*paragraph) != typeid(CTextLine)) return false;
    found[i] = WholeBlock{&item, paragraph};
  }
  const std::span<WholeBlock> blocks(found.data(), items.size());
  if (blocks.size() > 1 && !EachBlockOnItsOwnLine(blocks)) return false;
  std::unique_ptr<CTextLineCopy> content = EmptyCopyOf(*blocks.front().paragraph);
  for (const WholeBlock& block : blocks) MoveLinesIntoContent(*block.paragraph, *content);
  RecomputeBox(*content);
  content->SetOwnsWords(true);
  cell.content = std::move(content);
  for (const WholeBlock& block : blocks) {
    takenPlaces.push_back(block.item->pageIndex);
    page.textObjects[block.item->pageIndex].reset();
    block.item->text = nullptr;
  }
  return true;
}

void DiscardCellItem(std::unique_ptr<CTextLineCopy> item) {
  if (!item) return;
  ForEachItemWord(*item, [](CTextWord& word) { word.order = kWordDroppedFromCell; });
}

namespace {

// A run of a cell's items.
using CopySpan = std::span<std::unique_ptr<CTextLineCopy>>;

// Closes one visual line of the cell: its members, sorted by left, add
// their text to the content. The first member's first paragraph becomes
// the content (or its lines are appended to it); each further member's
// first line gives its words to the end of the content's last line. The
// members are deleted then.
void AddVisualLine(LogicTableCell& cell, CopySpan group) {
  SortItemsStably(group, [](const CTextLineCopy& item) { return item.box.x; });
  bool first = true;
  for (auto& member : group) {
    if (first) {
      first = false;
      if (member->children.empty()) continue;
      if (!cell.content) {
        cell.content = TakeCopyChild(*member, 0);
        if (cell.content) continue;
      }
      if (CTextLine* paragraph = FirstChildLine(*member); paragraph != nullptr && cell.content)
        analysis::MoveChildren(*paragraph, *cell.content);
      continue;
    }
    CTextLine* line = FirstLine(*member);
    if (line == nullptr || analysis::IsTableLine(line) || !cell.content) continue;
    CTextLine* last = nullptr;
    for (auto it = cell.content->children.rbegin(); it != cell.content->children.rend(); ++it) {
      last = AsLine(it->get());
      if (last != nullptr && !analysis::IsTableLine(last)) break;
      last = nullptr;
    }
    if (last != nullptr) analysis::MoveWords(*line, *last, false);
  }
  for (auto& member : group) member.reset();
}

bool OverlapsEveryMember(CopySpan group, const CTextLineCopy& item) {
  return std::all_of(group.begin(), group.end(),
                     [&](const auto& member) { return OnOneVisualLine(member->box, item.box); });
}

}  // namespace

void BuildCellContent(LogicTableCell& cell, TextCopies& items) {
  SortItemsStably(items, [](const CTextLineCopy& item) { return item.box.y; });
  // Each visual line is a run of the sorted items, laid out where it lies.
  const CopySpan all(items);
  std::size_t start = 0;
  for (std::size_t i = 1; i < all.size(); ++i) {
    const CopySpan group = all.subspan(start, i - start);
    if (OverlapsEveryMember(group, *all[i])) continue;
    AddVisualLine(cell, group);
    start = i;
  }
  if (start < all.size()) AddVisualLine(cell, all.subspan(start));
  items.clear();
  if (!cell.content) return;
  erase_if(cell.content->children, [](const std::unique_ptr<CTextBase>& child) {
    const CTextLine* line = AsLine(child.get());
    return line != nullptr && line->words.empty() && line->children.empty();
  });
  if (cell.content->children.empty()) {
    cell.content.reset();
    return;
  }
  for (auto& child : cell.content->children) {
    if (CTextLine* line = AsLine(child.get())) MarkWordsTaken(*line);
  }
  RecomputeBox(*cell.content);
  cell.content->SetOwnsWords(true);
}
