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
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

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
  // The entries of a list and the lists of the columns are made and
  // deleted by the hundred per page: their blocks are reused through the
  // thread's lists of small blocks rather than the general heap.
  //
  // Many lines a block takes (four in ten on a dense page) leave it in its
  // place in a list: it stays the lowest of its column, or passes no other
  // bottom. Its entry then takes the new bottom where it is, rather than
  // being taken out and put back; the key is changed only where the list
  // stays in the order of its bottoms.
  struct Bottom {
    mutable float value;
  };
  struct BottomOrder {
    bool operator()(const Bottom& a, const Bottom& b) const { return a.value < b.value; }
  };
  using ByBottom = std::multimap<Bottom, size_t, BottomOrder,
                                 ModelAllocator<std::pair<const Bottom, size_t>>>;
  // One entry of a block: the list it is in and its place there.
  struct Entry {
    ByBottom* listed;
    ByBottom::iterator entry;
  };
  // Where a block is listed: the column range (or the wide list when
  // `wide`) and the entries made for it, the few of a block of up to four
  // columns kept in the listing itself.
  struct Listing {
    InlineList<Entry, 4> entries;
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
  const ByBottom* ColumnList(int64_t column) const;
  // The list of the column, made when there is none.
  ByBottom& ColumnListToAdd(int64_t column);
  size_t Find(const CapturedTextPage& page, const CapturedTextLine& line, float size) const;
  void Relist(size_t index, const fz_rect& box);
  static void MoveEntry(ByBottom& listed, ByBottom::iterator& entry, float bottom);
  void Unlist(size_t index);

  // Blocks listed by column of the stretch where a continuing line starts.
  std::unordered_map<int64_t, ByBottom, std::hash<int64_t>, std::equal_to<int64_t>,
                     ModelAllocator<std::pair<const int64_t, ByBottom>>>
      columns_;
  // The lists of the first columns of the page, where nearly every block
  // is listed, found without a hash lookup (null for a column without
  // one); the map's entries stay where they are.
  static constexpr int64_t kNearColumns = 16;
  std::array<ByBottom*, kNearColumns> nearColumns_{};
  // Blocks whose stretch covers too many columns, or is not finite.
  ByBottom wide_;
  std::vector<Listing> listings_;  // one per block of the page
};

}  // namespace capture
