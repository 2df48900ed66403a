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
#include "model/inline_list.h"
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

 private:
  // Where a block is listed: the column range (or the wide list when
  // `wide`), the bottom it is listed at, and the lists it is in, those of a
  // block of up to four columns kept in the listing itself. The lists of the
  // columns are made and deleted by the dozen per page: their blocks are
  // reused through the thread's lists of small blocks rather than the
  // general heap.
  struct Listing {
    InlineList<BottomList*, 4> lists;
    float bottom = 0;
    bool wide = false;
    int64_t firstColumn = 0;
    int64_t lastColumn = 0;
  };

  // The thread's listing storage kept between pages: the most listings it
  // has room for (a few hundred kilobytes).
  using SpareListings = SpareList<Listing, 4096>;
  // How many blocks the thread's last finder made.
  static size_t& LastPageBlocks();

  // The list of the column, null when no block was listed there.
  const BottomList* ColumnList(int64_t column) const;
  // The list of the column, made when there is none.
  BottomList& ColumnListToAdd(int64_t column);
  size_t Find(const CapturedTextPage& page, const CapturedTextLine& line, float size) const;
  void Relist(size_t index, const fz_rect& box);
  // Moves the block's entries to its new bottom.
  void MoveEntries(size_t index, float bottom);
  void Unlist(size_t index);

  // Blocks listed by column of the stretch where a continuing line starts.
  std::unordered_map<int64_t, BottomList, std::hash<int64_t>, std::equal_to<int64_t>,
                     ModelAllocator<std::pair<const int64_t, BottomList>>>
      columns_;
  // The lists of the first columns of the page, where nearly every block
  // is listed, found without a hash lookup (null for a column without
  // one); the map's entries stay where they are.
  static constexpr int64_t kNearColumns = 16;
  std::array<BottomList*, kNearColumns> nearColumns_{};
  // Blocks whose stretch covers too many columns, or is not finite.
  BottomList wide_;
  std::vector<Listing> listings_;  // one per block of the page
};

}  // namespace capture
