/*
 * Merges runs of consecutive blocks, in top order, whose column gaps line up into one block with
 * one paragraph per column. GroupBlocksByColumns builds every block's gaps, sorts the blocks by
 * top and hands the whole list to ColumnGrouper. The grouper keeps one open group: its member
 * indices, the gaps its members still share, and the union of their word order ranges. Each later
 * block either joins, which narrows the shared gaps to the matched intersections, or closes the
 * group. A closed group of one is written after JoinSingleLinePieces; a larger group goes through
 * MergeGroupIntoColumns and MergePiecesIntoColumn.
 */
#include "analysis/layout/column_grouping.h"

#include <algorithm>
#include <cstdint>

#include "analysis/layout/column_gaps.h"
#include "analysis/layout/line_merge.h"
#include "model/geometry.h"

using analysis::AsLine;
using analysis::ChildLine;
using analysis::FirstChildLine;
using analysis::IsTableLine;
using analysis::IsUnsetBox;
using analysis::OrderRange;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;

namespace {

// The gap's horizontal midpoint, for example 110 for a gap at x = 100 with width 20.
float Middle(const FloatRect& gap) { return gap.x + 0.5f * gap.width; }

// Whether the paragraph lies in the column between the middles of the gaps
// before and after it, with `slack` allowed at the right.
bool LiesInColumn(const CTextLine& paragraph, const FloatRect& before, const FloatRect& after,
                  float slack) {
  // Both tests are strict, so a paragraph whose left edge sits exactly on the left middle is
  // outside the column.
  return paragraph.box.x > Middle(before) &&
         paragraph.box.x + paragraph.box.width < Middle(after) + slack;
}

// The column (0-based, between gaps i and i + 1) whose span holds the x.
std::size_t ColumnHoldingX(float x, const nsPDFData::ColumnGapList& gaps, std::size_t columns) {
  // Returns the first column whose right boundary, the middle of gap column + 1, is at or right of
  // x; x beyond every boundary falls into the last column. The gaps must number at least
  // `columns`.
  for (std::size_t column = 0; column + 1 < columns; ++column) {
    if (x <= Middle(gaps[column + 1])) return column;
  }
  return columns - 1;
}

// Objects that are not lines, and blocks with a table line in any paragraph, never join a group.
bool IsGroupable(const CTextBase& object) {
  const CTextLine* block = AsLine(&object);
  return block != nullptr && !BlockHoldsTable(*block);
}

// The pairs of overlapping gaps (width 0 or more), enumerated with the
// longer list outside (the group's when both are as long), each as (group
// index, next block index).
GapPairs OverlappingGapPairs(const nsPDFData::ColumnGapList& groupGaps,
                             const nsPDFData::ColumnGapList& nextGaps) {
  GapPairs pairs;
  const bool groupOutside = groupGaps.size() >= nextGaps.size();
  const auto& outer = groupOutside ? groupGaps : nextGaps;
  const auto& inner = groupOutside ? nextGaps : groupGaps;
  for (std::size_t o = 0; o < outer.size(); ++o) {
    for (std::size_t i = 0; i < inner.size(); ++i) {
      // Gaps that merely touch give a width of 0 and still count as a pair; one gap may pair with
      // several gaps of the other list.
      if (IntersectRects(outer[o], inner[i]).width < 0) continue;
      pairs.emplace_back(groupOutside ? o : i, groupOutside ? i : o);
    }
  }
  return pairs;
}

// The walk of GroupBlocksByColumns: consecutive blocks gathered into groups
// and written, group by group, into a new list of text objects.
class ColumnGrouper {
 public:
  explicit ColumnGrouper(nsPDFData::ObjectList blocks)
      : blocks_(std::move(blocks)) {}

  // Callers pass at least two blocks. A block that cannot be grouped ends the open group, is
  // written unchanged, and the walk restarts at the block after it.
  nsPDFData::ObjectList Run() {
    const std::size_t count = blocks_.size();
    Start(0);
    std::size_t candidate = 1;
    while (candidate < count) {
      if (!IsGroupable(*blocks_[members_.front()])) {
        EmitMembersUnchanged();
        Start(candidate);
        ++candidate;
      } else if (!IsGroupable(*blocks_[candidate])) {
        Close();
        Emit(candidate);
        // The non-groupable block was the last one, so nothing is left to close.
        if (candidate + 1 >= count) return std::move(result_);
        Start(candidate + 1);
        candidate += 2;
      } else if (Joins(candidate)) {
        ++candidate;
      } else {
        Close();
        Start(candidate);
        ++candidate;
      }
    }
    Close();
    return std::move(result_);
  }

 private:
  // Only called for indices that IsGroupable accepted, so the object is a line.
  CTextLine& Block(std::size_t index) { return *AsLine(blocks_[index].get()); }

  void Start(std::size_t index) {
    members_.assign(1, index);
    open_ = true;
    if (const CTextLine* block = AsLine(blocks_[index].get())) {
      gaps_ = block->columnGaps();
      range_ = BlockWordOrderRange(*block);
    } else {
      gaps_.clear();
      range_ = OrderRange{};
    }
  }

  // Compares the candidate with the group; on a join it becomes a member.
  bool Joins(std::size_t index) {
    // Two shapes join. The first needs as many overlapping pairs as the longer gap list has gaps,
    // and more than two of them, plus either interleaving word orders or columns that follow on.
    // The second needs both blocks to have exactly two gaps, one paragraph each, with two pairs,
    // and joins unconditionally.
    CTextLine& next = Block(index);
    const GapPairs pairs = OverlappingGapPairs(gaps_, next.columnGaps());
    const std::size_t matched = pairs.size();
    const std::size_t longer = std::max(gaps_.size(), next.columnGaps().size());
    const OrderRange nextRange = BlockWordOrderRange(next);
    nsPDFData::ColumnGapList matchedGaps;
    bool joins = false;
    if (matched == longer && matched > 2) {
      matchedGaps = IntersectMatchedGaps(gaps_, next.columnGaps(), pairs);
      // For example, a group with word orders 10 to 20 and a candidate with 15 to 30 interleave,
      // because 15 < 20 and 30 > 10.
      const bool interleave = nextRange.smallest < range_.largest && nextRange.largest > range_.smallest;
      joins = interleave || ColumnsFollowOn(matchedGaps, MemberBlocks(), next);
    } else if (matched == 2 && gaps_.size() == 2 && next.columnGaps().size() == 2) {
      matchedGaps = IntersectMatchedGaps(gaps_, next.columnGaps(), pairs);
      joins = true;
    }
    if (!joins) return false;
    members_.push_back(index);
    // Later candidates are matched against these narrowed intersections, so the group's gaps can
    // only shrink.
    gaps_ = std::move(matchedGaps);
    range_.Include(nextRange);
    return true;
  }

  std::vector<CTextLine*> MemberBlocks() {
    std::vector<CTextLine*> members;
    for (std::size_t index : members_) members.push_back(&Block(index));
    return members;
  }

  // Moves ownership into the result; the slot left in blocks_ is null.
  void Emit(std::size_t index) { result_.push_back(std::move(blocks_[index])); }

  void EmitMembersUnchanged() {
    for (std::size_t index : members_) Emit(index);
    open_ = false;
  }

  void Close() {
    // The guard keeps a group that was already written, or never started, from being written
    // again.
    if (!open_) return;
    open_ = false;
    if (members_.size() == 1) {
      if (CTextLine* block = AsLine(blocks_[members_.front()].get())) JoinSingleLinePieces(*block);
      Emit(members_.front());
      return;
    }
    // The members are left empty and are deleted with the old list.
    result_.push_back(MergeGroupIntoColumns(MemberBlocks(), gaps_));
  }

  nsPDFData::ObjectList blocks_;
  nsPDFData::ObjectList result_;
  std::vector<std::size_t> members_;
  nsPDFData::ColumnGapList gaps_;
  OrderRange range_;
  bool open_ = false;
};

}  // namespace

bool BlockHoldsTable(const CTextLine& block) {
  for (const auto& paragraphObject : block.children) {
    const CTextLine* paragraph = AsLine(paragraphObject.get());
    if (paragraph == nullptr) continue;
    for (const auto& line : paragraph->children) {
      if (IsTableLine(line.get())) return true;
    }
  }
  return false;
}

OrderRange PieceWordOrderRange(const CTextLine& paragraph) {
  OrderRange range;
  for (const auto& object : paragraph.children) {
    if (const CTextLine* line = AsLine(object.get())) range.Include(WordOrderRange(*line));
  }
  return range;
}

nsPDFData::ColumnGapList IntersectMatchedGaps(const nsPDFData::ColumnGapList& first,
                                              const nsPDFData::ColumnGapList& second,
                                              const GapPairs& pairs) {
  nsPDFData::ColumnGapList gaps;
  gaps.reserve(pairs.size());
  for (const auto& [a, b] : pairs) gaps.push_back(IntersectRects(first[a], second[b]));
  return gaps;
}

// For each column between neighbouring matched gaps where both the members and the candidate have
// paragraphs lying wholly inside it, the candidate's smallest word order must be exactly one more
// than the members' largest. For example, members at 40 to 52 and a candidate from 53 on pass. The
// function returns false when no column holds paragraphs from both sides.
bool ColumnsFollowOn(const nsPDFData::ColumnGapList& matchedGaps,
                     const std::vector<CTextLine*>& members, const CTextLine& next) {
  if (matchedGaps.size() <= 1) return false;
  bool compared = false;
  for (std::size_t column = 1; column < matchedGaps.size(); ++column) {
    const FloatRect& before = matchedGaps[column - 1];
    const FloatRect& after = matchedGaps[column];
    bool membersHave = false;
    OrderRange membersRange;
    for (const CTextLine* member : members) {
      for (const auto& object : member->children) {
        const CTextLine* paragraph = AsLine(object.get());
        if (paragraph == nullptr || !LiesInColumn(*paragraph, before, after, 0)) continue;
        membersHave = true;
        membersRange.Include(PieceWordOrderRange(*paragraph));
      }
    }
    bool nextHas = false;
    OrderRange nextRange;
    for (const auto& object : next.children) {
      const CTextLine* paragraph = AsLine(object.get());
      if (paragraph == nullptr || !LiesInColumn(*paragraph, before, after, 0)) continue;
      nextHas = true;
      nextRange.Include(PieceWordOrderRange(*paragraph));
    }
    if (!membersHave || !nextHas) continue;
    compared = true;
    if (static_cast<int64_t>(nextRange.smallest) != static_cast<int64_t>(membersRange.largest) + 1) {
      return false;
    }
  }
  return compared;
}

// Builds a new block with an empty paragraph per column, three for four gaps and one when there
// are fewer than two gaps. Each member's paragraphs go to the first column they lie in, with 2
// points of slack at the right. The members' paragraphs are emptied, columns that get no text stay
// as empty paragraphs, and the block's box is built only at the end from unset boxes.
std::unique_ptr<CTextLine> MergeGroupIntoColumns(const std::vector<CTextLine*>& members,
                                                 const nsPDFData::ColumnGapList& gaps) {
  auto block = analysis::NewContainer(nsPDFData::kKindBlock, analysis::kUnsetBox);
  const std::size_t columns = gaps.size() >= 2 ? gaps.size() - 1 : 1;
  for (std::size_t column = 0; column < columns; ++column) {
    block->children.push_back(analysis::NewContainer(nsPDFData::kKindParagraph, analysis::kUnsetBox));
  }
  for (CTextLine* member : members) {
    std::vector<std::vector<CTextLine*>> pieces(columns);
    for (auto& object : member->children) {
      CTextLine* paragraph = AsLine(object.get());
      if (paragraph == nullptr) continue;
      std::size_t target = columns;
      for (std::size_t column = 0; column < columns && gaps.size() >= 2; ++column) {
        if (LiesInColumn(*paragraph, gaps[column], gaps[column + 1], 2)) {
          target = column;
          break;
        }
      }
      // A paragraph that crosses the middle of a gap keeps its text in the
      // column holding its left edge.
      if (target == columns) target = gaps.size() >= 2 ? ColumnHoldingX(paragraph->box.x, gaps, columns) : 0;
      pieces[target].push_back(paragraph);
    }
    // Pieces are merged member by member in top order, so an earlier member's lines are already in
    // the column when the next member's pieces arrive.
    for (std::size_t column = 0; column < columns; ++column) {
      if (!pieces[column].empty()) MergePiecesIntoColumn(pieces[column], *ChildLine(*block, column));
    }
  }
  RecomputeBox(*block);
  return block;
}

// A stable sort keeps the caller's order for paragraphs with equal left edges. The leftmost
// paragraph's lines are appended whole, while later paragraphs are interleaved by vertical overlap
// through MergePieceInto.
void MergePiecesIntoColumn(std::vector<CTextLine*> paragraphs, CTextLine& column) {
  std::stable_sort(paragraphs.begin(), paragraphs.end(),
                   [](const CTextLine* a, const CTextLine* b) { return CompareByLeft(*a, *b); });
  for (std::size_t index = 0; index < paragraphs.size(); ++index) {
    CTextLine& paragraph = *paragraphs[index];
    if (index > 0 && !column.children.empty()) {
      MergePieceInto(paragraph, column);
    } else {
      analysis::MoveChildren(paragraph, column);
    }
  }
}

// Acts only when every child is a paragraph of at most one line that does not start with a table.
// The other paragraphs' words then move into the first paragraph's line, and boxes are united
// while unset boxes are skipped. For example, three side-by-side cells such as "Name", "Age" and
// "City" become one paragraph holding one line.
void JoinSingleLinePieces(CTextLine& block) {
  if (block.children.size() < 2) return;
  for (const auto& object : block.children) {
    CTextLine* paragraph = AsLine(object.get());
    if (paragraph == nullptr || paragraph->children.size() >= 2) return;
    if (IsTableLine(FirstChildLine(*paragraph))) return;
  }
  CTextLine& first = *ChildLine(block, 0);
  CTextLine* firstLine = FirstChildLine(first);
  if (firstLine == nullptr) return;
  for (std::size_t index = 1; index < block.children.size(); ++index) {
    CTextLine& paragraph = *ChildLine(block, index);
    if (CTextLine* line = FirstChildLine(paragraph)) {
      analysis::MoveWords(*line, *firstLine, false);
      if (!IsUnsetBox(line->box)) firstLine->box = UnionRects(line->box, firstLine->box);
    }
    if (!IsUnsetBox(paragraph.box)) first.box = UnionRects(paragraph.box, first.box);
  }
  block.children.erase(block.children.begin() + 1, block.children.end());
}

void GroupBlocksByColumns(CTextPage& page) {
  const float pageWidth = page.box.width;
  // Gaps are built before the sort because building them can merge touching pieces within a block.
  for (auto& object : page.textObjects) {
    if (CTextLine* block = AsLine(object.get())) ComputeBlockGaps(*block, pageWidth);
  }
  analysis::SortTextObjectsByTop(page);
  if (page.textObjects.empty()) return;
  if (page.textObjects.size() == 1) {
    if (CTextLine* block = AsLine(page.textObjects.front().get())) JoinSingleLinePieces(*block);
    return;
  }
  ColumnGrouper grouper(std::move(page.textObjects));
  page.textObjects = grouper.Run();
}
