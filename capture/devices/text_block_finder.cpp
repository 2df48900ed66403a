#include "capture/devices/text_block_finder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "capture/devices/glyph_placement.h"

namespace capture {
namespace {

// Columns are only an index: every block a line can continue is listed in
// the line's column whatever their width. Wide columns give a block few
// entries to move for each line it takes (a table row spans the page), and
// since few blocks stand side by side at one height, a search compares few
// more blocks.
constexpr double kColumnWidth = 128;      // points
constexpr int32_t kMaxColumnsPerBlock = 64;  // wider blocks go to the wide list
// Beyond it, columns are not computed (their numbers then fit 32 bits).
constexpr double kMaxListedX = 1e11;

float LineSize(const CapturedTextLine& line) {
  if (line.spans.empty()) return 1;
  const CapturedSpan& first = line.spans.front();
  if (first.chars().empty() || !first.style()) return 1;
  return first.style()->size;
}

// Whether the line continues a block of these left, right and bottom edges.
bool Continues(float left, float right, float bottom, const CapturedTextLine& line, float size) {
  const float dy = line.box.y0 - bottom;
  return dy > -1.5 * size && dy < 0.5 * size && right >= line.box.x0 && left <= line.box.x1 &&
         std::fabs(line.box.x0 - left) < (right - left) / 2;
}

// The most blocks a page's block list takes room for before its first line.
constexpr size_t kMaxReservedBlocks = 4096;

bool Listable(double x) { return std::isfinite(x) && std::fabs(x) < kMaxListedX; }

// The column of a listable x: its quotient rounded down, without a call to
// the library's floor (the quotient of a listable x lies well inside the
// range of int32_t, where the conversion truncates exactly).
int32_t ColumnOf(double x) {
  const double quotient = x / kColumnWidth;
  const auto column = static_cast<int32_t>(quotient);
  return quotient < static_cast<double>(column) ? column - 1 : column;
}

}  // namespace

TextBlockFinder::TextBlockFinder() { SpareListings::TakeInto(listings_); }

TextBlockFinder::~TextBlockFinder() {
  LastPageBlocks() = listings_.size();
  SpareListings::GiveBack(listings_);
}

void TextBlockFinder::GiveBackBlocks(std::vector<CapturedTextBlock>& blocks) noexcept {
  SpareBlocks::GiveBack(blocks);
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
  if (page.blocks.capacity() == 0) {
    SpareBlocks::TakeInto(page.blocks);
    page.blocks.reserve(std::min(LastPageBlocks(), kMaxReservedBlocks));
  }
  const size_t found = Find(page, line, LineSize(line));
  // The lists count blocks in 32 bits (a page's blocks would fill hundreds
  // of gigabytes first).
  if (found > std::numeric_limits<BottomList::Index>::max()) throw std::bad_alloc();
  const auto index = static_cast<BottomList::Index>(found);
  if (index == page.blocks.size()) {
    listings_.emplace_back();  // first, so that every block has its listing
    page.blocks.emplace_back();
  }
  CapturedTextBlock& block = page.blocks[index];
  const fz_rect box = UnionOfBoxes(block.box, line.box);  // the engine's union, inline
  block.box = box;
  block.lines.push_back(std::move(line));
  // A block keeping its left and right edges keeps its lists (they follow
  // from the edges alone): its entries only move to the new bottom.
  Listing& listing = listings_[index];
  const bool keepsLists = listing.where != Where::kNowhere && box.x0 == listing.x0 &&
                          box.x1 == listing.x1 && std::isfinite(box.y1);
  listing.x0 = box.x0;
  listing.x1 = box.x1;
  if (keepsLists) {
    MoveEntries(index, box.y1);
    return;
  }
  Relist(index, box);
}

size_t TextBlockFinder::Find(const CapturedTextPage& page, const CapturedTextLine& line,
                             float size) const {
  const size_t none = page.blocks.size();
  if (!std::isfinite(line.box.y0) || !std::isfinite(size)) {
    for (size_t i = 0; i < none; ++i) {
      const fz_rect& box = page.blocks[i].box;
      if (Continues(box.x0, box.x1, box.y1, line, size)) return i;
    }
    return none;
  }
  // Bottoms that can match, with room for rounding; Continues decides.
  const double slack = 1 + 1e-4 * (std::fabs(line.box.y0) + size);
  const float low = static_cast<float>(line.box.y0 - 0.5 * size - slack);
  const float high = static_cast<float>(line.box.y0 + 1.5 * size + slack);
  size_t best = none;
  const auto search = [&](const BottomList& listed) {
    listed.ForEachBetween(low, high, [&](BottomList::Index index) {
      if (index >= best) return;
      const Listing& listing = listings_[index];
      if (Continues(listing.x0, listing.x1, listing.bottom, line, size)) best = index;
    });
  };
  if (!wide_.empty()) search(wide_);
  // A block listed in columns can only be continued by a line starting in
  // one of them.
  if (Listable(line.box.x0)) {
    if (const BottomList* listed = ColumnList(ColumnOf(line.box.x0))) search(*listed);
  }
  return best;
}

const BottomList* TextBlockFinder::ColumnList(int32_t column) const {
  if (column >= 0 && column < kNearColumns) return &nearColumns_[column];
  const auto found = farColumns_.find(column);
  return found == farColumns_.end() ? nullptr : &found->second;
}

BottomList& TextBlockFinder::ColumnListToAdd(int32_t column) {
  if (column >= 0 && column < kNearColumns) return nearColumns_[column];
  return farColumns_[column];
}

template <typename Visit>
void TextBlockFinder::ForEachListOf(const Listing& listing, Visit&& visit) {
  if (listing.where == Where::kWide) {
    visit(wide_);
    return;
  }
  if (listing.where == Where::kColumns) {
    for (int32_t column = listing.firstColumn; column <= listing.lastColumn; ++column)
      visit(ColumnListToAdd(column));
  }
}

void TextBlockFinder::Relist(BottomList::Index index, const fz_rect& box) {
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
  const Where where = wide ? Where::kWide : Where::kColumns;
  const int32_t first = wide ? 0 : ColumnOf(from);
  const int32_t last = wide ? 0 : ColumnOf(to);
  if (listing.where == where && listing.firstColumn == first && listing.lastColumn == last) {
    MoveEntries(index, bottom);
    return;
  }
  Unlist(index);
  listing.bottom = bottom;
  if (wide) {
    wide_.Insert(bottom, index);
    listing.where = Where::kWide;
    listing.firstColumn = listing.lastColumn = 0;
    return;
  }
  // The listing counts each column once the block is in its list, so that
  // it names the lists the block is in where a list cannot grow.
  listing.where = Where::kColumns;
  listing.firstColumn = first;
  for (int32_t column = first; column <= last; ++column) {
    listing.lastColumn = column - 1;
    ColumnListToAdd(column).Insert(bottom, index);
  }
  listing.lastColumn = last;
}

void TextBlockFinder::MoveEntries(BottomList::Index index, float bottom) {
  Listing& listing = listings_[index];
  const float from = listing.bottom;
  ForEachListOf(listing, [&](BottomList& listed) { listed.Move(from, bottom, index); });
  listing.bottom = bottom;
}

void TextBlockFinder::Unlist(BottomList::Index index) {
  Listing& listing = listings_[index];
  ForEachListOf(listing, [&](BottomList& listed) { listed.Erase(listing.bottom, index); });
  listing.where = Where::kNowhere;
}

}  // namespace capture
