/*
 * Joins bulleted lists that the table rebuild split over consecutive rows of one column. A
 * position grid maps each row and column to its single piece. A run starts at a bullet line and
 * grows while lines align with the bullets or the item text and pass the one-cell gap test.
 * Non-keeper pieces are redirected to a keeper and gathered into cells.
 */
#include "export/spreadsheet/table_rebuild/bulleted_lists.h"

#include <algorithm>
#include <cmath>

#include "export/spreadsheet/table_rebuild/cell_lines.h"

using nsPDFData::CSortCell;
using nsPDFData::CTable;
using nsPDFData::CTextLine;

namespace {

// Bullets, and the text of items, line up within this share of the size.
constexpr float kBulletEdgeInSizes = 0.5f;

bool StartsItem(const CTextLine& line) {
  // An item line is a bullet word followed by at least one more word; the second word's position
  // gives the item text edge.
  return line.words.size() >= 2 && IsBullet(line.words.front()->text);
}

// A run of list lines: its pieces, top-down, and where its bullets and
// their text stand.
struct ListRun {
  std::vector<size_t> pieces;
  float bulletX = 0;
  float textX = 0;
  float size = 0;
  size_t bullets = 0;

  bool Continues(const CTextLine& line) const {
    const float tolerance = kBulletEdgeInSizes * size;
    // The tolerance scales with the item text size: at 10 points, a line may stand up to 5 points
    // off the bullet or text edge.
    if (StartsItem(line)) return std::fabs(line.box.x - bulletX) <= tolerance;
    return !line.words.empty() && std::fabs(line.box.x - textX) <= tolerance;
  }
};

}  // namespace

GridSize JoinBulletedLists(std::vector<CSortCell>& candidates, GridSize size, CTable& table) {
  if (size.rows < 2) return size;
  // The piece at each row and column; several in one place are left alone.
  constexpr size_t kNone = kNoTargetPiece;
  constexpr size_t kMany = kNoTargetPiece - 1;
  std::vector<std::vector<size_t>> at(size.columns, std::vector<size_t>(size.rows, kNone));
  std::vector<size_t> piecesInRow(size.rows, 0);
  for (size_t i = 0; i < candidates.size(); ++i) {
    const CSortCell& cell = candidates[i];
    // Rows and columns are numbered from 1 here; pieces outside the grid or without a line are
    // skipped.
    if (cell.row == 0 || cell.row > size.rows || cell.column == 0 || cell.column > size.columns ||
        cell.item == nullptr)
      continue;
    size_t& place = at[cell.column - 1][cell.row - 1];
    // A second piece at one place marks it as many, which piece() treats as empty, so that place
    // ends any run through it.
    place = place == kNone ? i : kMany;
    ++piecesInRow[cell.row - 1];
  }
  auto piece = [&](size_t column, size_t row) {
    const size_t i = at[column][row];
    return i == kMany ? kNone : i;
  };

  std::vector<size_t> target(candidates.size(), kNoTargetPiece);
  bool joined = false;
  for (size_t column = 0; column < size.columns; ++column) {
    size_t row = 0;
    while (row < size.rows) {
      const size_t first = piece(column, row);
      if (first == kNone || !StartsItem(*candidates[first].item)) {
        ++row;
        continue;
      }
      const CTextLine& firstLine = *candidates[first].item;
      ListRun run;
      run.pieces.push_back(first);
      run.bulletX = firstLine.box.x;
      run.textX = firstLine.words[1]->box.x;
      run.size = firstLine.words[1]->attributes.size;
      run.bullets = 1;
      size_t next = row + 1;
      for (; next < size.rows; ++next) {
        const size_t lower = piece(column, next);
        if (lower == kNone) break;
        const CTextLine& upperLine = *candidates[run.pieces.back()].item;
        const CTextLine& lowerLine = *candidates[lower].item;
        float gap = 0;
        if (!run.Continues(lowerLine) ||
            !LinesOfOneCell(upperLine, lowerLine, kCellLineGapInLineHeights, gap))
          break;
        run.pieces.push_back(lower);
        if (StartsItem(lowerLine)) ++run.bullets;
      }
      row = next;
      // A single bullet is not a list; the run's rows are left as they are, and scanning resumes
      // below the run.
      if (run.bullets < 2) continue;
      // The rows of the run that hold pieces in other columns.
      std::vector<size_t> anchored;
      for (size_t k = 0; k < run.pieces.size(); ++k) {
        if (piecesInRow[candidates[run.pieces[k]].row - 1] >= 2) anchored.push_back(k);
      }
      std::vector<size_t> starts;  // the first piece of each list, as indexes into the run
      // With at most one anchored row, the run is one list. With several, the run is split only
      // when the top row is anchored and every anchored row starts an item; each anchored row then
      // begins its own list. Otherwise the run stays unjoined.
      if (anchored.size() <= 1) {
        starts.push_back(0);
      } else if (anchored.front() == 0 &&
                 std::all_of(anchored.begin(), anchored.end(), [&](size_t k) {
                   return StartsItem(*candidates[run.pieces[k]].item);
                 })) {
        starts = anchored;
      } else {
        continue;
      }
      for (size_t s = 0; s < starts.size(); ++s) {
        const size_t from = starts[s];
        const size_t to = s + 1 < starts.size() ? starts[s + 1] : run.pieces.size();
        // The list joins its anchored row, or its first row.
        size_t keeper = run.pieces[from];
        // For example, a one-list run whose third line is anchored gathers all its lines into that
        // third piece, keeping the row it shares with other columns.
        if (starts.size() == 1 && !anchored.empty()) keeper = run.pieces[anchored.front()];
        for (size_t k = from; k < to; ++k) {
          if (run.pieces[k] == keeper) continue;
          target[run.pieces[k]] = keeper;
          joined = true;
        }
      }
    }
  }
  if (!joined) return size;
  return GatherPiecesIntoCells(candidates, target, table, size);
}
