#pragma once
// Puts each finished line of the text capture into the first block of the
// page it continues: a block whose bottom lies between 1.5 sizes below and
// half a size above the line's top, that overlaps the line horizontally and
// whose left edge lies within half its width of the line's; otherwise into
// a new block.
//
// Blocks are indexed by bottom edge and, in columns of the page, by the
// stretch where a continuing line can start (within half the block's width
// of its left edge), so that a page of many lines or of many blocks side by
// side is not compared line against block.
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "capture/devices/bottom_list.h"
#include "capture/devices/captured_text.h"
#include "capture/devices/spare_list.h"
#include "model/model_allocator.h"

namespace capture {

class TextBlockFinder {
 public:
  // The listing storage of the thread's last page is taken over, and given
  // back when the finder ends: growing it afresh for every page of a
  // document cost the text capture more than its listing.
  TextBlockFinder();
  ~TextBlockFinder();
  TextBlockFinder(const TextBlockFinder&) = delete;
  TextBlockFinder& operator=(const TextBlockFinder&) = delete;

  // Appends the line (not empty) to its block of the page. Throws
  // std::bad_alloc.
  void Append(CapturedTextPage& page, CapturedTextLine&& line);

  // Empties a page's block list and keeps its storage for the thread's
  // next page, whose first line takes it over: a block list made afresh
  // for every page was one of the largest blocks the capture asked of the
  // heap each page, and grew again whenever a page had more blocks than
  // the one before.
  static void GiveBackBlocks(std::vector<CapturedTextBlock>& blocks) noexcept;

 private:
  // Where a block is listed, and the edges the search compares a line with
  // (copies of the block's box, read here rather than from the page's
  // blocks, whose lines lie between them): the column range (or the wide
  // list), the bottom the block is listed at. A new block, or one no line
  // can continue, is listed nowhere.
  enum class Where : uint8_t { kNowhere, kColumns, kWide };
  struct Listing {
    float x0 = 0;
    float x1 = 0;
    float bottom = 0;
    int32_t firstColumn = 0;
    int32_t lastColumn = 0;
    Where where = Where::kNowhere;
  };

  // The thread's listing storage kept between pages: the most listings it
  // has room for (about a hundred kilobytes).
  using SpareListings = SpareList<Listing, 4096>;
  // The same for the pages' block lists.
  using SpareBlocks = SpareList<CapturedTextBlock, 4096>;
  // How many blocks the thread's last finder made.
  static size_t& LastPageBlocks();

  // The list of the column; null for a column past the first ones where no
  // block was listed.
  const BottomList* ColumnList(int32_t column) const;
  // The list of the column, made when there is none.
  BottomList& ColumnListToAdd(int32_t column);
  size_t Find(const CapturedTextPage& page, const CapturedTextLine& line, float size) const;
  void Relist(BottomList::Index index, const fz_rect& box);
  // Moves the block's entries to its new bottom.
  void MoveEntries(BottomList::Index index, float bottom);
  void Unlist(BottomList::Index index);
  // Calls visit(list) for each list the block is listed in.
  template <typename Visit>
  void ForEachListOf(const Listing& listing, Visit&& visit);

  // The lists of the first columns of the page, where nearly every block
  // is listed, side by side in the finder itself: a line reads its
  // column's list without a hash lookup or a pointer to a block of its
  // own.
  static constexpr int32_t kNearColumns = 16;
  std::array<BottomList, kNearColumns> nearColumns_;
  // The lists of the other columns, each made at its first block.
  std::unordered_map<int32_t, BottomList, std::hash<int32_t>, std::equal_to<int32_t>,
                     ModelAllocator<std::pair<const int32_t, BottomList>>>
      farColumns_;
  // Blocks whose stretch covers too many columns, or is not finite.
  BottomList wide_;
  std::vector<Listing> listings_;  // one per block of the page
};

}  // namespace capture
