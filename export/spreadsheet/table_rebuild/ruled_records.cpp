#include "export/spreadsheet/table_rebuild/ruled_records.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "export/spreadsheet/table_rebuild/box_geometry.h"

using nsPDFData::CSortCell;
using nsPDFData::CTable;
using nsPDFData::CTextLine;

namespace {

// Two lines of one cell leave at most this share of the line height
// between them and overlap by at most the second share.
constexpr float kMostLineGapInLineHeights = 0.5f;
constexpr float kMostLineOverlapInLineHeights = 0.3f;
// The taller of two lines of one cell is at most this much taller.
constexpr float kMostHeightRatio = 1.25f;
// A record's rules run past its row's ends, short by at most this share of
// a line height at either end.
constexpr float kRuleShortOfRowInLineHeights = 1.0f;
// A piece is centred on a cell's lines when the two middles lie this share
// of a line height apart at most.
constexpr float kCentredInLineHeights = 0.5f;

// The height of one line of a piece: its first line's for a cell of
// several lines.
float LineHeight(const CTextLine& piece) {
  for (const auto& child : piece.children) {
    if (const auto* line = dynamic_cast<const CTextLine*>(child.get())) return line->box.height;
  }
  return piece.box.height;
}

// True for a line, or a paragraph of lines (a cell the joins of wrapped
// text made); a floating block stays a cell of its own.
bool LineOrParagraph(const CTextLine& piece) {
  return piece.children.empty() || piece.kind == nsPDFData::kKindParagraph;
}

// The two rules a record's row lies between.
struct RecordRules {
  const RuleSegment* over = nullptr;
  const RuleSegment* under = nullptr;
};

class RuledRecordJoiner {
 public:
  RuledRecordJoiner(std::vector<CSortCell>& candidates, GridSize size, const PageRules& rules)
      : candidates_(candidates), rules_(rules), members_(size.rows + 1),
        target_(candidates.size(), kNoTargetPiece) {
    for (size_t i = 0; i < candidates.size(); ++i) {
      const uint32_t row = candidates[i].row;
      if (row >= 1 && row <= size.rows) members_[row].push_back(i);
    }
  }

  // Decides which lone lines join which cells; true when any does.
  bool Decide() {
    bool joined = false;
    for (uint32_t row = 1; row < members_.size(); ++row) {
      if (members_[row].size() < 2) continue;
      const std::optional<RecordRules> record = RulesAround(row);
      if (record && JoinLinesOfRecord(row, *record)) joined = true;
    }
    return joined;
  }

  GridSize Apply(CTable& table, GridSize size) {
    return GatherPiecesIntoCells(candidates_, target_, table, size);
  }

 private:
  const FloatRect& Box(size_t i) const { return candidates_[i].item->box; }

  // The rules right over and under every piece of the row, when they are
  // the same two for all and run across the whole row.
  std::optional<RecordRules> RulesAround(uint32_t row) const {
    RecordRules found;
    float left = Box(members_[row].front()).x;
    float right = Box(members_[row].front()).Right();
    float height = 0;
    for (size_t i : members_[row]) {
      const RuleSegment* over = NearestHorizontalRule(rules_.horizontal, Box(i), true);
      const RuleSegment* under = NearestHorizontalRule(rules_.horizontal, Box(i), false);
      if (!over || !under) return std::nullopt;
      if (found.over && (over != found.over || under != found.under)) return std::nullopt;
      found = {over, under};
      left = std::min(left, Box(i).x);
      right = std::max(right, Box(i).Right());
      height = std::max(height, LineHeight(*candidates_[i].item));
    }
    const float shortBy = kRuleShortOfRowInLineHeights * height;
    for (const RuleSegment* rule : {found.over, found.under}) {
      if (rule->start > left + shortBy || rule->end < right - shortBy) return std::nullopt;
    }
    return found;
  }

  // True when every piece of the row lies between the record's rules.
  bool RowBetween(uint32_t row, const RecordRules& record) const {
    return std::all_of(members_[row].begin(), members_[row].end(), [&](size_t i) {
      const float middle = CentreY(Box(i));
      return middle > record.over->at && middle < record.under->at;
    });
  }

  // The piece of `row` that the lone piece overlaps, when it overlaps one
  // only.
  std::optional<size_t> OnlyPieceOver(uint32_t row, size_t lone) const {
    std::optional<size_t> found;
    for (size_t i : members_[row]) {
      if (!OverlapHorizontally(Box(i), Box(lone))) continue;
      if (found) return std::nullopt;
      found = i;
    }
    return found;
  }

  // True when the lone piece may be a line of the cell whose lines so far
  // span from `top` to `bottom`, set in lines `height` tall: as tall within
  // the ratio, and right above or right under them.
  static bool NextLineOfCell(const CTextLine& lone, float top, float bottom, float height) {
    const float larger = std::max(LineHeight(lone), height);
    const float smaller = std::min(LineHeight(lone), height);
    if (!(smaller > 0) || larger > kMostHeightRatio * smaller) return false;
    const FloatRect& box = lone.box;
    const float gap = box.y < top ? top - box.Bottom() : box.y - bottom;
    return gap <= kMostLineGapInLineHeights * smaller &&
           gap >= -kMostLineOverlapInLineHeights * smaller;
  }

  // True when vertical rules close the cell's lines off on both sides,
  // between them and the record's pieces beside them, from the record's
  // rule over them to the one under it, and none runs across them: with
  // the record's rules, the four sides of one cell of a grid, whatever the
  // alignment of the cells beside it.
  bool RuledOffAsOneCell(uint32_t row, size_t cell, const std::vector<size_t>& lines,
                         const RecordRules& record, float height) const {
    float left = Box(cell).x;
    float right = Box(cell).Right();
    for (size_t lone : lines) {
      left = std::min(left, Box(lone).x);
      right = std::max(right, Box(lone).Right());
    }
    // Where the pieces beside the cell end and start.
    float leftNeighbour = std::numeric_limits<float>::lowest();
    float rightNeighbour = std::numeric_limits<float>::max();
    for (size_t other : members_[row]) {
      if (other == cell) continue;
      if (Box(other).Right() <= left) leftNeighbour = std::max(leftNeighbour, Box(other).Right());
      if (Box(other).x >= right) rightNeighbour = std::min(rightNeighbour, Box(other).x);
    }
    const float slack = kRuleShortOfRowInLineHeights * height;
    bool closedLeft = false;
    bool closedRight = false;
    for (const RuleSegment& rule : rules_.vertical) {
      if (rule.start > record.over->at + slack || rule.end < record.under->at - slack) continue;
      if (rule.at > left && rule.at < right) return false;
      if (rule.at <= left && rule.at >= leftNeighbour) closedLeft = true;
      if (rule.at >= right && rule.at <= rightNeighbour) closedRight = true;
    }
    return closedLeft && closedRight;
  }

  // Gathers the lone lines above and under the record's row into the cell
  // each continues, where another piece of the row is centred on that
  // cell's lines; true when any line joins.
  bool JoinLinesOfRecord(uint32_t row, const RecordRules& record) {
    // The rows of the record: all between its rules and of one piece each.
    uint32_t first = row;
    while (first > 1 && RowBetween(first - 1, record)) --first;
    uint32_t last = row;
    while (last + 1 < members_.size() && RowBetween(last + 1, record)) ++last;
    if (first == row && last == row) return false;
    for (uint32_t r = first; r <= last; ++r) {
      if (r != row && members_[r].size() != 1) return false;
    }
    bool joined = false;
    for (size_t cell : members_[row]) {
      const CTextLine& piece = *candidates_[cell].item;
      const float height = LineHeight(piece);
      float top = piece.box.y;
      float bottom = piece.box.Bottom();
      std::vector<size_t> lines;
      // Outwards from the record's row, up then down, while each lone line
      // goes on with the cell.
      for (const int step : {-1, 1}) {
        for (uint32_t r = row + step; r >= first && r <= last; r += step) {
          const size_t lone = members_[r].front();
          const CTextLine& line = *candidates_[lone].item;
          if (!LineOrParagraph(line) || CarriesNumber(line) || OnlyPieceOver(row, lone) != cell ||
              !NextLineOfCell(line, top, bottom, height)) {
            break;
          }
          top = std::min(top, line.box.y);
          bottom = std::max(bottom, line.box.Bottom());
          lines.push_back(lone);
        }
      }
      if (lines.empty()) continue;
      // Another piece of the row, centred on the cell's lines, which reach
      // above and below it.
      const float middle = (top + bottom) / 2;
      const bool centredBeside = std::any_of(
          members_[row].begin(), members_[row].end(), [&](size_t other) {
            const FloatRect& box = Box(other);
            return other != cell && top < box.y && bottom > box.Bottom() &&
                   std::fabs(CentreY(box) - middle) <= kCentredInLineHeights * height;
          });
      if (!centredBeside && !RuledOffAsOneCell(row, cell, lines, record, height)) continue;
      for (size_t lone : lines) target_[lone] = cell;
      joined = true;
    }
    return joined;
  }

  std::vector<CSortCell>& candidates_;
  const PageRules& rules_;
  std::vector<std::vector<size_t>> members_;  // the candidates of each row (index 0 unused)
  std::vector<size_t> target_;
};

}  // namespace

GridSize JoinLinesOfRuledRecords(std::vector<CSortCell>& candidates, GridSize size,
                                 const PageRules& rules, CTable& table) {
  if (rules.horizontal.size() < 2 || size.rows < 2) return size;
  RuledRecordJoiner joiner(candidates, size, rules);
  if (!joiner.Decide()) return size;
  return joiner.Apply(table, size);
}
