#include "capture/devices/text_block_finder.h"

#include <algorithm>
#include <cmath>

#include "capture/devices/glyph_placement.h"

namespace capture {
namespace {

// Columns are only an index: every block a line can continue is listed in
// the line's column whatever their width. Wide columns give a block few
// entries to move for each line it takes (a table row spans the page), and
// since few blocks stand side by side at one height, a search compares few
// more blocks.
constexpr double kColumnWidth = 128;      // points
constexpr int64_t kMaxColumnsPerBlock = 64;  // wider blocks go to the wide list
constexpr double kMaxListedX = 1e12;      // beyond it, columns are not computed

float LineSize(const CapturedTextLine& line) {
  if (line.spans.empty()) return 1;
  const CapturedSpan& first = line.spans.front();
  if (first.chars().empty() || !first.style()) return 1;
  return first.style()->size;
}

bool Continues(const CapturedTextBlock& block, const CapturedTextLine& line, float size) {
  const float dy = line.box.y0 - block.box.y1;
  return dy > -1.5 * size && dy < 0.5 * size && block.box.x1 >= line.box.x0 &&
         block.box.x0 <= line.box.x1 &&
         std::fabs(line.box.x0 - block.box.x0) < (block.box.x1 - block.box.x0) / 2;
}

// The most blocks a page's block list takes room for before its first line.
constexpr size_t kMaxReservedBlocks = 4096;

bool Listable(double x) { return std::isfinite(x) && std::fabs(x) < kMaxListedX; }

// The column of a listable x: its quotient rounded down, without a call to
// the library's floor (the quotient of a listable x lies well inside the
// range of int64_t, where the conversion truncates exactly).
int64_t ColumnOf(double x) {
  const double quotient = x / kColumnWidth;
  const auto column = static_cast<int64_t>(quotient);
  return quotient < static_cast<double>(column) ? column - 1 : column;
}

}  // namespace

TextBlockFinder::TextBlockFinder() { SpareListings::TakeInto(listings_); }

TextBlockFinder::~TextBlockFinder() {
  LastPageBlocks() = listings_.size();
  SpareListings::GiveBack(listings_);
}

size_t& TextBlockFinder::LastPageBlocks() {
  thread_local size_t count = 0;
  return count;
}

void TextBlockFinder::Append(CapturedTextPage& page, CapturedTextLine&& line) {
  // The pages of a document have about as many blocks each: the page's
  // block list takes room for as many as the thread's last page had (up to
  // a bound, so that one page of countless blocks does not make every page
  // after it take that room) at once, rather than growing from empty block
  // by block.
  if (page.blocks.capacity() == 0)
    page.blocks.reserve(std::min(LastPageBlocks(), kMaxReservedBlocks));
  const size_t index = Find(page, line, LineSize(line));
  if (index == page.blocks.size()) {
    listings_.emplace_back();  // first, so that every block has its listing
    page.blocks.emplace_back();
  }
  CapturedTextBlock& block = page.blocks[index];
  const fz_rect before = block.box;
  block.box = UnionOfBoxes(block.box, line.box);  // the engine's union, inline
  block.lines.push_back(std::move(line));
  // A block keeping its left and right edges keeps its lists (they follow
  // from the edges alone): its entries only move to the new bottom.
  if (!listings_[index].lists.empty() && block.box.x0 == before.x0 &&
      block.box.x1 == before.x1 && std::isfinite(block.box.y1)) {
    MoveEntries(index, block.box.y1);
    return;
  }
  Relist(index, block.box);
}

size_t TextBlockFinder::Find(const CapturedTextPage& page, const CapturedTextLine& line,
                             float size) const {
  const size_t none = page.blocks.size();
  if (!std::isfinite(line.box.y0) || !std::isfinite(size)) {
    for (size_t i = 0; i < none; ++i)
      if (Continues(page.blocks[i], line, size)) return i;
    return none;
  }
  // Bottoms that can match, with room for rounding; Continues decides.
  const double slack = 1 + 1e-4 * (std::fabs(line.box.y0) + size);
  const float low = static_cast<float>(line.box.y0 - 0.5 * size - slack);
  const float high = static_cast<float>(line.box.y0 + 1.5 * size + slack);
  size_t best = none;
  const auto search = [&](const BottomList& listed) {
    listed.ForEachBetween(low, high, [&](size_t index) {
      if (index < best && Continues(page.blocks[index], line, size)) best = index;
    });
  };
  search(wide_);
  // A block listed in columns can only be continued by a line starting in
  // one of them.
  if (Listable(line.box.x0)) {
    if (const BottomList* listed = ColumnList(ColumnOf(line.box.x0))) search(*listed);
  }
  return best;
}

const BottomList* TextBlockFinder::ColumnList(int64_t column) const {
  if (column >= 0 && column < kNearColumns) return nearColumns_[column];
  const auto found = columns_.find(column);
  return found == columns_.end() ? nullptr : &found->second;
}

BottomList& TextBlockFinder::ColumnListToAdd(int64_t column) {
  const bool near = column >= 0 && column < kNearColumns;
  if (near && nearColumns_[column] != nullptr) return *nearColumns_[column];
  BottomList& listed = columns_[column];
  if (near) nearColumns_[column] = &listed;
  return listed;
}

void TextBlockFinder::Relist(size_t index, const fz_rect& box) {
  const float bottom = box.y1;
  if (!std::isfinite(bottom)) {  // no line can continue it
    Unlist(index);
    return;
  }
  Listing& listing = listings_[index];
  // A continuing line starts within half the block's width of its left edge.
  const double halfWidth = (static_cast<double>(box.x1) - box.x0) / 2;
  const double from = box.x0 - halfWidth - 1;
  const double to = box.x0 + halfWidth + 1;
  // A box without width (an empty line box, edges not in order) goes to
  // the wide list, which takes any block.
  const bool wide = !(from <= to && Listable(from) && Listable(to) &&
                      ColumnOf(to) - ColumnOf(from) < kMaxColumnsPerBlock);
  const int64_t first = wide ? 0 : ColumnOf(from);
  const int64_t last = wide ? 0 : ColumnOf(to);
  if (!listing.lists.empty() && listing.wide == wide && listing.firstColumn == first &&
      listing.lastColumn == last) {
    MoveEntries(index, bottom);
    return;
  }
  Unlist(index);
  listing.wide = wide;
  listing.firstColumn = first;
  listing.lastColumn = last;
  listing.bottom = bottom;
  InlineList<BottomList*, 4>& lists = listing.lists;
  if (!wide) {
    lists.reserve(static_cast<size_t>(last - first + 1));
    for (int64_t column = first; column <= last; ++column) {
      BottomList& listed = ColumnListToAdd(column);
      listed.Insert(bottom, index);
      lists.push_back(&listed);
    }
    return;
  }
  wide_.Insert(bottom, index);
  lists.push_back(&wide_);
}

void TextBlockFinder::MoveEntries(size_t index, float bottom) {
  Listing& listing = listings_[index];
  for (BottomList* listed : listing.lists) listed->Move(listing.bottom, bottom, index);
  listing.bottom = bottom;
}

void TextBlockFinder::Unlist(size_t index) {
  Listing& listing = listings_[index];
  for (BottomList* listed : listing.lists) listed->Erase(listing.bottom, index);
  listing.lists.clear();
}

}  // namespace capture
