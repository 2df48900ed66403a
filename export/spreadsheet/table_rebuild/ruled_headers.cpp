#include "export/spreadsheet/table_rebuild/ruled_headers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "export/spreadsheet/table_rebuild/box_geometry.h"
#include "export/spreadsheet/table_rebuild/spanning_headings.h"

using nsPDFData::CSortCell;
using nsPDFData::CTable;

namespace {

// A line still counts as over a piece when it runs this share of the
// piece's height into it.
constexpr float kRuleIntoPieceShare = 0.3f;
// A vertical rule parts a band when it reaches this close to both its
// rules (points).
constexpr float kPartingRuleReach = 1.5f;
// A row of several pieces follows a header band within this many rows.
constexpr uint32_t kRowsAfterHeader = 3;
// A header band is at most this many line heights of its pieces tall.
constexpr float kMostBandInLineHeights = 6.0f;
// Two lines of one cell leave at most this many line heights between them
// (a tall cell may set its lines apart), overlap by at most the second share, and the taller is at most the
// ratio taller.
constexpr float kMostCellLineGapInLineHeights = 2.0f;
constexpr float kMostCellLineOverlapInLineHeights = 0.3f;
constexpr float kMostCellHeightRatio = 1.25f;
// A group heading's rule lies at most this many of its line heights under
// it.
constexpr float kSpannerGapInLineHeights = 1.0f;
// The columns under a group heading's rule are read from this many rows,
// or up to the first row of figures.
constexpr uint32_t kRowsUnderSpanner = 4;

// The two rules a header cell lies between.
struct RuleBand {
  const RuleSegment* over = nullptr;
  const RuleSegment* under = nullptr;
  bool operator<(const RuleBand& other) const {
    return std::pair(over, under) < std::pair(other.over, other.under);
  }
  bool operator==(const RuleBand& other) const {
    return over == other.over && under == other.under;
  }
  bool Known() const { return over != nullptr; }
};

// The parentheses a line opens and does not close (negative when it closes
// more than it opens).
int OpenParentheses(const nsPDFData::CTextLine& line) {
  int open = 0;
  for (const nsPDFData::CTextWord* word : line.words) {
    for (char16_t c : word->text) {
      if (c == u'(') ++open;
      if (c == u')') --open;
    }
  }
  return open;
}

// True when the piece closes a parenthesis that the line right above it
// opened ("(No. of mothers:" over "2011-12)"): the end of a heading, not a
// figure of its own.
bool ClosesTheLineAbove(const std::vector<CSortCell>& candidates, const CSortCell& piece) {
  if (OpenParentheses(*piece.item) >= 0) return false;
  const FloatRect& box = piece.item->box;
  const CSortCell* above = nullptr;
  for (const CSortCell& other : candidates) {
    const FloatRect& line = other.item->box;
    if (other.row >= piece.row || !OverlapHorizontally(line, box)) continue;
    if (line.Bottom() > box.y + kRuleIntoPieceShare * box.height || box.y - line.Bottom() > box.height) {
      continue;
    }
    if (!above || line.Bottom() > above->item->box.Bottom()) above = &other;
  }
  return above != nullptr && OpenParentheses(*above->item) > 0;
}

// The candidates of each row (index 0 unused), which of them are
// quantities, and whether a row holds one.
struct RowIndex {
  std::vector<std::vector<size_t>> members;
  std::vector<bool> quantity;
  std::vector<bool> holdsNumber;

  RowIndex(const std::vector<CSortCell>& candidates, uint32_t rowCount)
      : members(rowCount + 1), quantity(candidates.size(), false),
        holdsNumber(rowCount + 1, false) {
    for (size_t i = 0; i < candidates.size(); ++i) {
      const uint32_t row = candidates[i].row;
      if (row < 1 || row > rowCount) continue;
      members[row].push_back(i);
      quantity[i] = CarriesNumber(*candidates[i].item) &&
                    !ClosesTheLineAbove(candidates, candidates[i]);
      if (quantity[i]) holdsNumber[row] = true;
    }
  }
};

class RuledHeaderJoiner {
 public:
  RuledHeaderJoiner(std::vector<CSortCell>& candidates, GridSize size, const PageRules& rules)
      : candidates_(candidates), size_(size), rules_(rules), rows_(candidates, size.rows),
        bands_(candidates.size()), target_(candidates.size(), kNoTargetPiece) {}

  // Finds the bands, the lines to join and the cells to bring down; true
  // when anything changes.
  bool Decide() {
    FindBands();
    LinkLinesOfOneCell();
    const bool linked = std::any_of(target_.begin(), target_.end(),
                                    [](size_t t) { return t != kNoTargetPiece; });
    const bool moved = BringCellsIntoTheBandsLastRow();
    return linked || moved;
  }

  GridSize Apply(CTable& table) {
    PlaceJoinedCellsInTheirWidestLinesColumn();
    // The cells that gather lines: the ruled cell spreads a heading's lines
    // apart (set to its bottom, centred or evenly spaced in its height), so
    // they are written one under the other, not with the gaps between them.
    const size_t n = candidates_.size();
    std::vector<bool> gathers(n, false);
    for (size_t i = 0; i < n; ++i) {
      size_t r = i;
      for (size_t steps = 0; target_[r] != kNoTargetPiece && steps < n; ++steps) r = target_[r];
      if (r != i) gathers[r] = true;
    }
    std::vector<bool> kept;
    for (size_t i = 0; i < n; ++i) {
      if (target_[i] == kNoTargetPiece) kept.push_back(gathers[i]);
    }
    const GridSize gathered = GatherPiecesIntoCells(candidates_, target_, table, size_);
    for (size_t k = 0; k < candidates_.size() && k < kept.size(); ++k) {
      if (kept[k]) candidates_[k].stackedLines = true;
    }
    return gathered;
  }

 private:
  const FloatRect& Box(size_t i) const { return candidates_[i].item->box; }

  // True when the nearest rules over and under the box are the band's own.
  bool SharesTheBand(const FloatRect& box, const RuleBand& band) const {
    return NearestHorizontalRule(rules_.horizontal, box, true) == band.over &&
           NearestHorizontalRule(rules_.horizontal, box, false) == band.under;
  }

  // True when the pieces between the two rules (under the lower rule's
  // length) hold no quantity, a row of several pieces follows the lower
  // rule within a few rows (a section label may come first), and the band
  // is no block of rows: where every row of the band holds the same two or
  // more pieces side by side, the lines are cells of one row each unless
  // vertical rules part the band's columns (a grid's cells). So a ruled
  // row of data or an unruled body between a header's rule and a table's
  // bottom rule stay rows.
  bool IsRuledCellBand(const RuleBand& band) const {
    const auto known = cellBands_.find(band);
    if (known != cellBands_.end()) return known->second;
    // From the top of the band's first line to the bottom of its last.
    float top = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::lowest();
    for (size_t i = 0; i < candidates_.size(); ++i) {
      if (!(bands_[i] == band)) continue;
      top = std::min(top, Box(i).y);
      bottom = std::max(bottom, Box(i).Bottom());
    }
    bool cells = true;
    uint32_t nextRow = 0;
    std::map<uint32_t, size_t> piecesPerRow;
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    for (size_t i = 0; i < candidates_.size() && cells; ++i) {
      const FloatRect& box = Box(i);
      const float x = CentreX(box);
      if (x < band.under->start || x > band.under->end) continue;
      const float y = CentreY(box);
      if (y > band.over->at && y < band.under->at) {
        // A quantity among the band's lines, or one under them that no
        // rule of its own parts from them ("Group" over "2024 | 2023"); one
        // beside or under them all under a rule of its own belongs to cells
        // of their own rules (a row of years under a spanner rule, beside a
        // tall heading).
        if (rows_.quantity[i] && ((y > top && y < bottom) || SharesTheBand(box, band))) {
          cells = false;
        }
        ++piecesPerRow[candidates_[i].row];
        left = std::min(left, box.x);
        right = std::max(right, box.Right());
      }
      if (y > band.under->at && (nextRow == 0 || candidates_[i].row < nextRow)) {
        nextRow = candidates_[i].row;
      }
    }
    bool tableFollows = false;
    for (uint32_t r = nextRow; r != 0 && r < nextRow + kRowsAfterHeader && r <= size_.rows; ++r) {
      if (rows_.members[r].size() >= 2) tableFollows = true;
    }
    const bool blockOfRows =
        piecesPerRow.size() >= 2 && piecesPerRow.begin()->second >= 2 &&
        std::all_of(piecesPerRow.begin(), piecesPerRow.end(), [&](const auto& entry) {
          return entry.second == piecesPerRow.begin()->second;
        });
    const bool partedByVerticalRules =
        std::any_of(rules_.vertical.begin(), rules_.vertical.end(), [&](const RuleSegment& rule) {
          return rule.start <= band.over->at + kPartingRuleReach &&
                 rule.end >= band.under->at - kPartingRuleReach && rule.at > left && rule.at < right;
        });
    cells = cells && tableFollows && (!blockOfRows || partedByVerticalRules);
    cellBands_.emplace(band, cells);
    return cells;
  }

  void FindBands() {
    for (size_t i = 0; i < candidates_.size(); ++i) {
      const CSortCell& piece = candidates_[i];
      const nsPDFData::CTextLine& line = *piece.item;
      // A cell of several lines already (a floating block, a joined
      // record) stays as it is.
      if (rows_.holdsNumber[piece.row] || !line.children.empty() || line.words.empty()) continue;
      RuleBand band{NearestHorizontalRule(rules_.horizontal, line.box, true),
                NearestHorizontalRule(rules_.horizontal, line.box, false)};
      if (!band.over || !band.under || band.under->at <= band.over->at) continue;
      if (band.under->at - band.over->at > kMostBandInLineHeights * line.box.height) continue;
      bands_[i] = band;
    }
    for (RuleBand& band : bands_) {
      if (band.Known() && !IsRuledCellBand(band)) band = RuleBand{};
    }
  }

  // The pieces of `row` that overlap the box horizontally.
  std::vector<size_t> Overlapping(uint32_t row, const FloatRect& box) const {
    std::vector<size_t> found;
    for (size_t j : rows_.members[row]) {
      if (OverlapHorizontally(Box(j), box)) found.push_back(j);
    }
    return found;
  }

  // Each line of a band goes on in the line right under it, in the nearest
  // lower row of the band holding a piece under it, when that piece is the
  // only one of its row under it and the line the only one of its row over
  // that piece (a heading over several pieces heads them, it is not their
  // first line), and the two are set as lines of one cell.
  void LinkLinesOfOneCell() {
    for (size_t i = 0; i < candidates_.size(); ++i) {
      if (!bands_[i].Known()) continue;
      const uint32_t row = candidates_[i].row;
      uint32_t nearestRow = std::numeric_limits<uint32_t>::max();
      for (size_t j = 0; j < candidates_.size(); ++j) {
        if (bands_[j] == bands_[i] && candidates_[j].row > row &&
            candidates_[j].row < nearestRow && OverlapHorizontally(Box(i), Box(j))) {
          nearestRow = candidates_[j].row;
        }
      }
      if (nearestRow == std::numeric_limits<uint32_t>::max()) continue;
      const std::vector<size_t> under = Overlapping(nearestRow, Box(i));
      if (under.size() != 1 || !(bands_[under[0]] == bands_[i])) continue;
      const size_t lower = under[0];
      if (Overlapping(row, Box(lower)).size() != 1) continue;
      const float smaller = std::min(Box(i).height, Box(lower).height);
      const float larger = std::max(Box(i).height, Box(lower).height);
      const float gap = Box(lower).y - Box(i).Bottom();
      if (!(smaller > 0) || larger > kMostCellHeightRatio * smaller) continue;
      if (gap > kMostCellLineGapInLineHeights * smaller ||
          gap < -kMostCellLineOverlapInLineHeights * smaller) {
        continue;
      }
      target_[i] = lower;
    }
  }

  // Every cell of a band stands in the band's last row (the lowest row with
  // a piece between its rules), unless a piece of the band lies under it or
  // its place there is taken.
  bool BringCellsIntoTheBandsLastRow() {
    std::set<std::pair<uint32_t, uint32_t>> taken;  // (row, column) of the cells that stay
    for (size_t i = 0; i < candidates_.size(); ++i) {
      if (target_[i] == kNoTargetPiece) taken.emplace(candidates_[i].row, candidates_[i].column);
    }
    bool moved = false;
    for (size_t i = 0; i < candidates_.size(); ++i) {
      if (!bands_[i].Known() || target_[i] != kNoTargetPiece) continue;
      const RuleBand& band = bands_[i];
      uint32_t lastRow = 0;
      bool pieceUnder = false;
      for (size_t j = 0; j < candidates_.size(); ++j) {
        const FloatRect& box = Box(j);
        const float x = CentreX(box);
        const float y = CentreY(box);
        if (x < band.under->start || x > band.under->end) continue;
        if (y <= band.over->at || y >= band.under->at) continue;
        lastRow = std::max(lastRow, candidates_[j].row);
        if (candidates_[j].row > candidates_[i].row && OverlapHorizontally(box, Box(i))) {
          pieceUnder = true;
        }
      }
      CSortCell& cell = candidates_[i];
      if (pieceUnder || lastRow <= cell.row) continue;
      if (!taken.emplace(lastRow, cell.column).second) continue;
      taken.erase({cell.row, cell.column});
      cell.row = lastRow;
      moved = true;
    }
    return moved;
  }

  // A cell of several lines stands in the column of the line that starts
  // leftmost (the widest line of a centred or right-aligned heading, the
  // first of a title), where its row leaves that column free; the lowest
  // line, which gathers the others, may have fallen in the next column.
  void PlaceJoinedCellsInTheirWidestLinesColumn() {
    const size_t n = candidates_.size();
    auto root = [&](size_t i) {
      for (size_t steps = 0; target_[i] != kNoTargetPiece && steps < n; ++steps) i = target_[i];
      return i;
    };
    std::vector<size_t> leftmost(n, kNoTargetPiece);
    for (size_t i = 0; i < n; ++i) {
      if (target_[i] == kNoTargetPiece) continue;
      const size_t r = root(i);
      size_t& best = leftmost[r];
      if (best == kNoTargetPiece) best = r;
      if (Box(i).x < Box(best).x) best = i;
    }
    std::set<std::pair<uint32_t, uint32_t>> taken;
    for (size_t i = 0; i < n; ++i) {
      if (target_[i] == kNoTargetPiece) taken.emplace(candidates_[i].row, candidates_[i].column);
    }
    for (size_t r = 0; r < n; ++r) {
      if (leftmost[r] == kNoTargetPiece) continue;
      CSortCell& cell = candidates_[r];
      const uint32_t column = candidates_[leftmost[r]].column;
      if (column == cell.column || !taken.emplace(cell.row, column).second) continue;
      taken.erase({cell.row, cell.column});
      cell.column = column;
    }
  }

  std::vector<CSortCell>& candidates_;
  GridSize size_;
  const PageRules& rules_;
  RowIndex rows_;
  std::vector<RuleBand> bands_;
  std::vector<size_t> target_;
  mutable std::map<RuleBand, bool> cellBands_;
};

// The left and right ends of the cell a heading over `rule` closes: the
// rule's ends, or the nearest vertical rules across the heading's middle
// within them.
std::pair<float, float> SpannerCell(const RuleSegment& rule, const FloatRect& heading,
                                    const std::vector<RuleSegment>& verticals) {
  float left = rule.start;
  float right = rule.end;
  const float middleX = CentreX(heading);
  const float middleY = CentreY(heading);
  for (const RuleSegment& vertical : verticals) {
    if (vertical.start > middleY || vertical.end < middleY) continue;
    if (vertical.at <= middleX && vertical.at > left) left = vertical.at;
    if (vertical.at >= middleX && vertical.at < right) right = vertical.at;
  }
  return {left, right};
}

}  // namespace

GridSize JoinRuledHeaderCells(std::vector<CSortCell>& candidates, GridSize size,
                              const PageRules& rules, CTable& table) {
  if (rules.horizontal.size() < 2 || size.rows < 2) return size;
  RuledHeaderJoiner joiner(candidates, size, rules);
  if (!joiner.Decide()) return size;
  return joiner.Apply(table);
}

uint32_t SpreadHeadingsOverTheirRules(std::vector<CSortCell>& candidates, GridSize size,
                                      const PageRules& rules) {
  if (rules.horizontal.empty() || size.columns < 2) return 0;
  const RowIndex rows(candidates, size.rows);
  // Lower headings first, so that a group's span over sub-groups takes in
  // the columns the sub-groups spread over.
  std::vector<size_t> order(candidates.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return candidates[a].row > candidates[b].row; });
  uint32_t spread = 0;
  for (size_t g : order) {
    CSortCell& heading = candidates[g];
    const FloatRect& box = heading.item->box;
    if (rows.holdsNumber[heading.row] || heading.lastColumn > heading.column) continue;
    const RuleSegment* rule = NearestHorizontalRule(rules.horizontal, box, false);
    if (!rule || rule->at - box.Bottom() > kSpannerGapInLineHeights * box.height) continue;
    // A group heading lies inside the table's header, right under a rule
    // (the table's top rule, or the rule of a group above): a title or a
    // unit note over the table's top rule heads no columns.
    const RuleSegment* over = NearestHorizontalRule(rules.horizontal, box, true);
    if (!over || box.y - over->at > kSpannerGapInLineHeights * box.height) continue;
    const auto [left, right] = SpannerCell(*rule, box, rules.vertical);
    // The last line of a note over a table's top rule is no heading.
    if (ContinuesThePieceAbove(candidates, rows.members, heading)) continue;
    // A rule that runs under other pieces of the heading's row is the
    // row's rule, not the heading's own.
    const std::vector<size_t>& row = rows.members[heading.row];
    if (std::any_of(row.begin(), row.end(), [&, left = left, right = right](size_t other) {
          const float x = CentreX(candidates[other].item->box);
          return other != g && x >= left && x <= right;
        })) {
      continue;
    }
    // The columns of the pieces right under the rule, in the rows right
    // under it.
    uint32_t first = std::numeric_limits<uint32_t>::max();
    uint32_t last = 0;
    uint32_t rowsRead = 0;
    for (uint32_t r = heading.row + 1; r <= size.rows && rowsRead < kRowsUnderSpanner; ++r) {
      bool under = false;
      for (size_t j : rows.members[r]) {
        const FloatRect& piece = candidates[j].item->box;
        const float x = CentreX(piece);
        // Under the rule itself, not under a rule further down (the
        // sub-headings of a group; a ruled row heads nothing below the
        // next rule).
        if (x < left || x > right || NearestHorizontalRule(rules.horizontal, piece, true) != rule) continue;
        first = std::min(first, candidates[j].column);
        last = std::max(last, std::max(candidates[j].column, candidates[j].lastColumn));
        under = true;
      }
      if (!under) continue;
      ++rowsRead;
      if (rows.holdsNumber[r]) break;
    }
    if (last <= first) continue;
    // The heading takes the columns only where its row leaves them free.
    if (std::any_of(row.begin(), row.end(), [&](size_t other) {
          return other != g && candidates[other].column <= last &&
                 std::max(candidates[other].column, candidates[other].lastColumn) >= first;
        })) {
      continue;
    }
    heading.column = first;
    heading.lastColumn = last;
    ++spread;
  }
  return spread;
}
