#include "analysis/ruled_tables/stacked_line_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "analysis/grid/row_cells.h"
#include "analysis/grid/table_grid.h"
#include "analysis/grid/text_copies.h"
#include "analysis/layout/layout_model.h"
#include "analysis/layout/line_merge.h"
#include "analysis/ruled_tables/table_column_cuts.h"
#include "model/inline_list.h"

using analysis::AsLine;
using analysis::WordMiddle;
using analysis::ZeroBased;
using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;
using nsPDFData::CTextWord;

namespace {

// A vertical divider stops at a row edge when its end lies this close to it.
constexpr float kEdgeTolerance = 4;
// A word crosses a column edge when it reaches this far past it on both sides.
constexpr float kCrossing = 1;
// A stretch no word of a piece covers parts two columns when it is this many
// line heights wide; the blanks between words are a quarter or a third.
constexpr float kGutterOfLineHeight = 0.8f;
// A line lies plainly closer to a record than the records to each other
// when its gap is smaller by this many of its heights.
constexpr float kCloserOfLineHeight = 0.3f;

// One line of a cell of the row being cut.
struct CellLine {
  CTextLine* line;
  std::size_t cell;  // index into the row's cells
};

// The lines of one cell of the row, in the order the cell holds them.
using LinesOfCell = std::span<const CellLine>;

// A cell's share of the row after its cut: the words whose middle lies
// from `left` to `right`.
struct Piece {
  float left = 0;
  float right = 0;
};

// The pieces of one cell of the row, left to right. A cell mostly keeps
// one or two: they stay in the list itself, with no block of their own
// for each cell of every row read.
using CellPieces = InlineList<Piece, 4>;
using RowPieces = std::vector<CellPieces>;  // of each cell of the row

// A piece of the row: its cell of the row and its place in that cell.
struct PieceKey {
  std::size_t cell = 0;
  std::size_t piece = 0;
  bool operator==(const PieceKey&) const = default;
};

// The pieces a band's words stand in. A band's words mostly stand in a few
// pieces: the keys stay in the list itself, with no block of their own.
using PieceKeys = InlineList<PieceKey, 6>;

// The pieces that a band's words stand in, each once, in the order the
// band's words first reach them: of all its words, and of those that read
// as numbers.
struct BandPieces {
  PieceKeys used;
  PieceKeys numbers;
};

// The reach of a band as its lines are grouped: a line joins the band when
// it shares at least half of the smaller height with it.
struct BandReach {
  float top;
  float bottom;
  float firstHeight;

  explicit BandReach(const FloatRect& first)
      : top(first.y), bottom(first.Bottom()), firstHeight(first.height) {}

  // Takes the line in and true when it joins the band.
  bool Join(const FloatRect& box) {
    const float overlap = std::min(bottom, box.Bottom()) - std::max(top, box.y);
    if (!(overlap >= 0.5f * std::min(firstHeight, box.height))) return false;
    top = std::min(top, box.y);
    bottom = std::max(bottom, box.Bottom());
    return true;
  }
};

// Lines of the row that share a height: one row of the stacked table.
class RowBand {
 public:
  // A band mostly holds a line of each of a few cells: they stay in the
  // band itself, with no block of their own for each band of every row.
  using Lines = InlineList<CellLine, 8>;

  // The lines from `first` to `last` that `reach` took in.
  RowBand(const CellLine* first, const CellLine* last, const BandReach& reach)
      : top(reach.top), bottom(reach.bottom), firstHeight(reach.firstHeight) {
    lines_.assign(first, static_cast<std::size_t>(last - first));
  }

  const Lines& lines() const { return lines_; }

  // Puts the lines from `first` to `last` (another band's) into the band
  // before `at`.
  void Insert(const CellLine* at, const CellLine* first, const CellLine* last) {
    Lines joined;
    joined.reserve(lines_.size() + static_cast<std::size_t>(last - first));
    for (const CellLine* line = lines_.begin(); line != at; ++line) joined.push_back(*line);
    for (const CellLine* line = first; line != last; ++line) joined.push_back(*line);
    for (const CellLine* line = at; line != lines_.end(); ++line) joined.push_back(*line);
    lines_ = std::move(joined);
    pieces_.reset();
  }

  // The pieces the band's words stand in (see BandPieces), given the pieces
  // of the cells of the row the band was read from. The weighing of a row
  // asks about each band many times, always with the same pieces of the
  // cells: they are worked out when first asked for and kept until lines
  // join the band.
  const BandPieces& PiecesIn(const RowPieces& cellPieces) const;

  float top;
  float bottom;
  float firstHeight;

 private:
  Lines lines_;
  mutable std::optional<BandPieces> pieces_;
};

// The lines of a cell's content whose middle lies below `top`; false when
// it holds a nested table.
bool CollectCellLines(const LogicTableCell& cell, std::size_t index, float top,
                      std::vector<CellLine>& lines) {
  if (!cell.content) return true;
  for (auto& child : cell.content->children) {
    CTextLine* line = AsLine(child.get());
    if (line == nullptr) continue;
    if (analysis::IsTableLine(line) || !line->children.empty()) return false;
    if (!line->words.empty() && line->box.y + line->box.height * 0.5f > top)
      lines.push_back(CellLine{line, index});
  }
  return true;
}

// Room that the reading of one row after another reuses, so that a row's
// lines, heights and word spans take no new memory at every row.
struct RowScratch {
  std::vector<CellLine> lines;  // the row's lines, cell after cell
  std::vector<CellLine> byTop;  // the same sorted by top
  std::vector<float> heights;
  XSpans spans;
  XSpans body;
  std::vector<Piece> atDividers;  // a cell's pieces before the gutters cut them
};

// A cell that reached down into a row that was cut keeps the rows above it:
// the lines it gave away go, and so does its bottom border, which now lies
// where no rule is.
void EndCellAbove(LogicTableCell& cell, int row) {
  cell.rowEnd = row - 1;
  ClearBorderSide(cell.borders.bottomColour, cell.borders.bottomDash, cell.borders.bottomWidth);
  if (!cell.content) return;
  DropEmptyLines(*cell.content);
  if (cell.content->children.empty()) {
    cell.content.reset();
  } else {
    RecomputeBox(*cell.content);
  }
}

// Rows of up to this many lines are sorted by insertion.
constexpr std::size_t kInsertionSortedLines = 32;

// Sorts the lines stably by top. A row's few lines are sorted by insertion
// in place, which leaves lines of equal tops in their order, as the stable
// sort does, without its buffer; many lines, or a top that is not a number
// (which has no place in that order), go to the stable sort.
void SortLinesByTop(std::vector<CellLine>& lines) {
  const auto above = [](const CellLine& a, const CellLine& b) { return a.line->box.y < b.line->box.y; };
  const bool numbers = std::all_of(lines.begin(), lines.end(), [](const CellLine& entry) {
    return entry.line->box.y == entry.line->box.y;
  });
  if (!numbers || lines.size() > kInsertionSortedLines) {
    std::stable_sort(lines.begin(), lines.end(), above);
    return;
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const CellLine entry = lines[i];
    std::size_t at = i;
    for (; at > 0 && above(entry, lines[at - 1]); --at) lines[at] = lines[at - 1];
    lines[at] = entry;
  }
}

// Takes into the band that `reach` began at line `start` of the lines
// sorted by top the lines after it that join it; returns the band's end.
std::size_t BandEnd(const std::vector<CellLine>& byTop, std::size_t start, BandReach& reach) {
  std::size_t end = start + 1;
  while (end < byTop.size() && reach.Join(byTop[end].line->box)) ++end;
  return end;
}

// Sorts the lines by top into `byTop` and counts the bands they form.
std::size_t SortAndCountBands(const std::vector<CellLine>& lines, std::vector<CellLine>& byTop) {
  byTop.assign(lines.begin(), lines.end());
  SortLinesByTop(byTop);
  std::size_t count = 0;
  for (std::size_t start = 0; start < byTop.size(); ++count) {
    BandReach reach(byTop[start].line->box);
    start = BandEnd(byTop, start, reach);
  }
  return count;
}

// Whether every line joins the band of the topmost one (the first of
// equal tops) as that line alone reaches: sorted by top, the lines then
// make one band, since a band only grows as lines join it, and no line
// that joins the topmost one's reach misses the grown band. False for a
// top that is not a number (the sort alone says where it goes).
bool AllJoinTheTopmost(const std::vector<CellLine>& lines) {
  if (lines.empty()) return true;
  const CTextLine* topmost = lines.front().line;
  for (const CellLine& entry : lines) {
    const float top = entry.line->box.y;
    if (top != top) return false;
    if (top < topmost->box.y) topmost = entry.line;
  }
  const BandReach topmostReach(topmost->box);
  for (const CellLine& entry : lines) {
    BandReach reach = topmostReach;
    if (entry.line != topmost && !reach.Join(entry.line->box)) return false;
  }
  return true;
}

// The lines sorted by top (`byTop`, see SortAndCountBands) in their
// `count` bands, each band's lines taken in at once.
std::vector<RowBand> GroupIntoBands(const std::vector<CellLine>& byTop, std::size_t count) {
  std::vector<RowBand> bands;
  bands.reserve(count);
  for (std::size_t start = 0; start < byTop.size();) {
    BandReach reach(byTop[start].line->box);
    const std::size_t end = BandEnd(byTop, start, reach);
    bands.emplace_back(byTop.data() + start, byTop.data() + end, reach);
    start = end;
  }
  return bands;
}

// Whether a vertical divider of the region at x ends at the top or the
// bottom of the row (so that it parts the columns just above or below it).
bool DividerStopsAtRow(const TableRegion& region, float x, float rowTop, float rowBottom) {
  return std::any_of(region.verticalGridLines.begin(), region.verticalGridLines.end(),
                     [&](const auto& line) {
                       const FloatRect& r = line->rect;
                       return r.height > 6 && std::fabs(r.x - x) <= kEdgeTolerance &&
                              (std::fabs(r.Bottom() - rowTop) <= kEdgeTolerance ||
                               std::fabs(r.y - rowBottom) <= kEdgeTolerance);
                     });
}

bool AnyWordCrosses(LinesOfCell lines, float x) {
  return std::any_of(lines.begin(), lines.end(), [&](const CellLine& entry) {
    return std::any_of(entry.line->words.begin(), entry.line->words.end(),
                       [&](const CTextWord* word) {
                         return word->box.x < x - kCrossing && word->box.Right() > x + kCrossing;
                       });
  });
}

// The pieces of a cell into `pieces`: cut at each inner column edge whose
// divider stops at the row and that none of the cell's words crosses.
void CutCellAtDividers(const CLogicTable& table, const LogicTableCell& cell, LinesOfCell lines,
                       const TableRegion& region, float rowTop, float rowBottom, std::vector<Piece>& pieces) {
  const std::vector<float>& columns = table.columnBoundaries;
  pieces.clear();
  float left = columns[ZeroBased(cell.colStart)];
  for (int column = cell.colStart; column < cell.colEnd; ++column) {
    const float x = columns[static_cast<std::size_t>(column)];
    if (!DividerStopsAtRow(region, x, rowTop, rowBottom) || AnyWordCrosses(lines, x))
      continue;
    pieces.push_back(Piece{left, x});
    left = x;
  }
  pieces.push_back(Piece{left, columns[static_cast<std::size_t>(cell.colEnd)]});
}

// Where a gutter from `from` to `to` cuts: at a column edge of the table
// that lies in it, so that other rows gain no sliver of a column, else at
// its middle.
float GutterCut(const std::vector<float>& columns, float from, float to) {
  for (const float x : columns) {
    if (x > from && x < to) return x;
  }
  return (from + to) * 0.5f;
}

// The cell's heading: its first line when it holds no number and two lines
// or more follow it in the cell; else null.
const CTextLine* HeadingLine(LinesOfCell lines) {
  const CTextLine* first = nullptr;
  std::size_t count = 0;
  for (const CellLine& entry : lines) {
    ++count;
    if (first == nullptr || entry.line->box.y < first->box.y) first = entry.line;
  }
  if (count < 3) return nullptr;
  const bool numbers = std::any_of(first->words.begin(), first->words.end(),
                                   [](const CTextWord* word) { return LooksLikeNumber(word->text); });
  return numbers ? nullptr : first;
}

// The free stretches of one piece: those at least `minimumGap` wide that no
// word of the cell's lines covers, and those that the heading's first or
// last word (of the cell's HeadingLine, when it has one) alone narrows (a heading wider than the figures under it,
// over a column of labels that has no heading of its own): there the part
// the heading leaves free, on the side where the heading line ends.
XSpans PieceStretches(const Piece& piece, LinesOfCell lines, const CTextLine* heading,
                      float minimumGap, RowScratch& scratch) {
  XSpans& spans = scratch.spans;
  XSpans& body = scratch.body;
  float headingLeft = piece.right;
  float headingRight = piece.left;
  // The words' spans go in as runs of each line (LineRunSpans); a side
  // that is not a number sends them in one by one.
  const auto gather = [&](bool joinRuns) {
    spans.clear();
    body.clear();
    LineRunSpans all(spans, minimumGap, joinRuns);
    LineRunSpans bodyRuns(body, minimumGap, joinRuns);
    for (const CellLine& entry : lines) {
      all.StartLine();
      bodyRuns.StartLine();
      for (const CTextWord* word : entry.line->words) {
        if (WordMiddle(*word) <= piece.left || WordMiddle(*word) > piece.right) continue;
        all.Add(word->box.x, word->box.Right());
        if (heading == nullptr) continue;
        if (entry.line != heading) {
          bodyRuns.Add(word->box.x, word->box.Right());
        } else {
          headingLeft = std::min(headingLeft, word->box.x);
          headingRight = std::max(headingRight, word->box.Right());
        }
      }
    }
    return all.AllFinite() && bodyRuns.AllFinite();
  };
  if (!gather(true)) gather(false);
  XSpans stretches = FreeStretchesInPlace(spans, minimumGap);
  if (heading == nullptr || headingLeft >= headingRight) return stretches;
  for (const auto& [from, to] : FreeStretchesInPlace(body, minimumGap)) {
    // A lambda names the bindings through captures of its own (C++17
    // compilers refuse structured bindings captured by reference).
    const bool known = std::any_of(stretches.begin(), stretches.end(),
                                   [from = from, to = to](const auto& stretch) {
                                     return stretch.first < to && stretch.second > from;
                                   });
    if (known) continue;
    if (headingLeft > from - kCrossing && headingLeft < to) {
      stretches.emplace_back(from, std::max(from, headingLeft));
    } else if (headingRight > from && headingRight < to + kCrossing) {
      stretches.emplace_back(std::min(to, headingRight), to);
    }
  }
  std::sort(stretches.begin(), stretches.end());
  return stretches;
}

// Cuts each piece at every free stretch (PieceStretches, GutterCut): the
// gutters between the columns of the stacked table that no rule marks.
CellPieces CutPiecesAtGutters(const std::vector<Piece>& pieces, LinesOfCell lines, float minimumGap,
                              const std::vector<float>& columns, RowScratch& scratch) {
  const CTextLine* heading = HeadingLine(lines);
  CellPieces cut;
  for (const Piece& piece : pieces) {
    float left = piece.left;
    for (const auto& [from, to] : PieceStretches(piece, lines, heading, minimumGap, scratch)) {
      const float x = GutterCut(columns, from, to);
      cut.push_back(Piece{left, x});
      left = x;
    }
    cut.push_back(Piece{left, piece.right});
  }
  return cut;
}

std::size_t PieceOfWord(const CellPieces& pieces, const CTextWord& word) {
  for (std::size_t p = 0; p + 1 < pieces.size(); ++p) {
    if (WordMiddle(word) <= pieces[p].right) return p;
  }
  return pieces.size() - 1;
}

bool LooksLikeNumberWord(const CTextWord* word) { return LooksLikeNumber(word->text); }

bool Holds(const PieceKeys& keys, const PieceKey& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Whether the key is missing from the keys. Neighbouring words mostly
// stand in one piece, so the last key answers first.
bool Lacks(const PieceKeys& keys, const PieceKey& key) {
  return (keys.empty() || keys.back() != key) && !Holds(keys, key);
}

// The pieces that the band's words (only those that read as numbers when
// `numbersOnly`) stand in. `pieces` are those of the row the band was read
// from, the same at every call for the band.
const BandPieces& RowBand::PiecesIn(const RowPieces& cellPieces) const {
  if (pieces_) return *pieces_;
  BandPieces& found = pieces_.emplace();
  for (const CellLine& entry : lines_) {
    for (const CTextWord* word : entry.line->words) {
      const PieceKey key{entry.cell, PieceOfWord(cellPieces[entry.cell], *word)};
      if (Lacks(found.used, key)) found.used.push_back(key);
      // A piece already known to hold a number needs no other word read.
      if (Lacks(found.numbers, key) && LooksLikeNumberWord(word)) found.numbers.push_back(key);
    }
  }
  return found;
}

const PieceKeys& PiecesOfBand(const RowBand& band, const RowPieces& pieces, bool numbersOnly) {
  const BandPieces& found = band.PiecesIn(pieces);
  return numbersOnly ? found.numbers : found.used;
}

// A band reads as a row of a table when numbers stand in two or more pieces.
bool BandHoldsNumbersApart(const RowBand& band, const RowPieces& pieces) {
  return PiecesOfBand(band, pieces, true).size() >= 2;
}

// Most bands of the row (two in three, at least three) carry numbers in
// two or more pieces, or with `anyWords`, words of any kind (in a body that
// no rule parts into columns: a table ruled only above and below its body
// lists names as often as numbers).
bool BandsFormATable(const std::vector<RowBand>& bands, const RowPieces& pieces,
                     bool anyWords) {
  if (bands.size() < 3) return false;
  const auto rows = static_cast<std::size_t>(
      std::count_if(bands.begin(), bands.end(), [&](const RowBand& band) {
        return anyWords ? PiecesOfBand(band, pieces, false).size() >= 2
                        : BandHoldsNumbersApart(band, pieces);
      }));
  return rows >= 3 && rows * 3 >= bands.size() * 2;
}

// Whether the row is a body of two records that no rule parts: the table's
// last row, under its header rule, with no rule across it, of two bands that
// each hold words in every piece and numbers in two pieces or more. A cell
// wrapped onto a second line leaves the other cells of that line empty.
bool TwoRecordsFillTheBody(const CLogicTable& table, int row, const std::vector<RowBand>& bands,
                           const RowPieces& pieces, bool unruledColumns) {
  if (!unruledColumns || bands.size() != 2 || ZeroBased(row) + 2 != table.rowBoundaries.size()) return false;
  std::size_t count = 0;
  for (const auto& cellPieces : pieces) count += cellPieces.size();
  return count >= 2 && std::all_of(bands.begin(), bands.end(), [&](const RowBand& band) {
           return PiecesOfBand(band, pieces, false).size() == count && BandHoldsNumbersApart(band, pieces);
         });
}

// Whether the band goes on with the cells of the band above instead of
// starting a row: nothing stands in the row's first piece (where a row
// starts with its label), no number stands under a number of the band
// above (values stacked in a column are rows of their own), and either
// one piece only goes on or a piece the band above fills has ended (the
// wrapped lines of some cells beside the ended lines of others).
bool ContinuesBandAbove(const RowBand& above, const RowBand& band,
                        const RowPieces& pieces) {
  const PieceKey first{0, 0};
  const PieceKeys& used = PiecesOfBand(band, pieces, false);
  if (Holds(used, first)) return false;
  const PieceKeys& numbersAbove = PiecesOfBand(above, pieces, true);
  for (const PieceKey& key : PiecesOfBand(band, pieces, true)) {
    if (Holds(numbersAbove, key)) return false;
  }
  if (used.size() == 1) return true;
  const PieceKeys& usedAbove = PiecesOfBand(above, pieces, false);
  return std::any_of(usedAbove.begin(), usedAbove.end(),
                     [&](const PieceKey& key) { return key != first && !Holds(used, key); });
}

// Whether the band is a label left open for the row below: words in the
// row's first piece only, the last of them ending in a comma or a hyphen
// ("heat flux density," over "irradiance" and the row's other cells).
bool LeadsBandBelow(const RowBand& band, const RowBand& below, const RowPieces& pieces) {
  const PieceKeys& used = PiecesOfBand(band, pieces, false);
  if (used.size() != 1 || used.front() != PieceKey{0, 0}) return false;
  const nsPDFData::WordList& words = band.lines().back().line->words;
  if (words.empty() || words.back()->text.empty()) return false;
  const char16_t last = words.back()->text.back();
  const PieceKeys& usedBelow = PiecesOfBand(below, pieces, false);
  return (last == u',' || last == u'-') && usedBelow.size() >= 2 &&
         std::find(usedBelow.begin(), usedBelow.end(), PieceKey{0, 0}) != usedBelow.end();
}

// Joins each band that goes on with the cells of the band above into it,
// and each label left open into the band below: a cell wrapping over
// several lines stays one cell.
void JoinWrappedCells(std::vector<RowBand>& bands, const RowPieces& pieces) {
  for (std::size_t b = 1; b < bands.size();) {
    if (!ContinuesBandAbove(bands[b - 1], bands[b], pieces)) {
      ++b;
      continue;
    }
    RowBand& above = bands[b - 1];
    above.bottom = std::max(above.bottom, bands[b].bottom);
    above.Insert(above.lines().end(), bands[b].lines().begin(), bands[b].lines().end());
    bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(b));
  }
  for (std::size_t b = 0; b + 1 < bands.size();) {
    if (!LeadsBandBelow(bands[b], bands[b + 1], pieces)) {
      ++b;
      continue;
    }
    RowBand& below = bands[b + 1];
    below.top = std::min(below.top, bands[b].top);
    below.Insert(below.lines().begin(), bands[b].lines().begin(), bands[b].lines().end());
    bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(b));
  }
}

// Whether a vertical rule of the page runs through the row between the
// table's outer sides (a frame's sides are no dividers): its columns are
// then parted by rules, not by gutters alone.
bool RuleCrossesRow(const CLogicTable& table, const TableRegion& region, float top, float bottom) {
  const float left = table.columnBoundaries.front() + kEdgeTolerance;
  const float right = table.columnBoundaries.back() - kEdgeTolerance;
  return std::any_of(region.pageVerticalLines.begin(), region.pageVerticalLines.end(),
                     [&](const GraphicElement* line) {
                       const FloatRect& r = line->rect;
                       return r.x > left && r.x < right && r.y < bottom - kEdgeTolerance &&
                              r.Bottom() > top + kEdgeTolerance;
                     });
}

// Whether the row lies under the table's header: at or below the second
// rule running the table's whole width (the first is its top). Wrapped
// headings stand side by side on lines of their own, so only the body's
// lines are taken for rows by their words alone. The rules are read once
// for a table's rows, and again only if its width changes (a cut adds
// columns inside it, which leaves the width as it is).
class HeaderRule {
 public:
  explicit HeaderRule(const TableRegion& region) : region_(region) {}

  bool RowBelow(const CLogicTable& table, float rowTop) {
    const float width = table.columnBoundaries.back() - table.columnBoundaries.front();
    if (!read_ || !(width == width_)) Read(width);
    return found_ && rowTop >= secondRule_ - kEdgeTolerance;
  }

 private:
  void Read(float width) {
    std::vector<float> rules;
    for (const auto& line : region_.horizontalGridLines) {
      if (line->rect.width >= width - 2 * kEdgeTolerance) rules.push_back(line->rect.y);
    }
    std::sort(rules.begin(), rules.end());
    read_ = true;
    width_ = width;
    found_ = rules.size() >= 2;
    secondRule_ = found_ ? rules[1] : 0;
  }

  const TableRegion& region_;
  bool read_ = false;
  float width_ = 0;
  bool found_ = false;
  float secondRule_ = 0;
};

bool BandHoldsANumber(const RowBand& band) {
  return std::any_of(band.lines().begin(), band.lines().end(), [](const CellLine& entry) {
    return std::any_of(entry.line->words.begin(), entry.line->words.end(), LooksLikeNumberWord);
  });
}

// The band's one line when it has exactly one, else null.
const CellLine* OnlyLine(const RowBand& band) {
  return band.lines().size() == 1 ? &band.lines().front() : nullptr;
}

// The line of `band` in cell `cell`, or null.
const CellLine* LineInCell(const RowBand& band, std::size_t cell) {
  const auto found = std::find_if(band.lines().begin(), band.lines().end(),
                                  [&](const CellLine& entry) { return entry.cell == cell; });
  return found == band.lines().end() ? nullptr : &*found;
}

// Whether a row of numbers other than band `skip` has its line in `cell`
// start where `x` is, and follows a row of numbers itself (a row whose own
// label wrapped from the line above does not count): then lines starting at
// `x` are the table's ordinary labels.
bool OrdinaryLabelStartsAt(const std::vector<RowBand>& bands, const RowPieces& pieces,
                           std::size_t skip, std::size_t cell, float x) {
  for (std::size_t b = 1; b < bands.size(); ++b) {
    if (b == skip || !BandHoldsNumbersApart(bands[b], pieces) || !BandHoldsANumber(bands[b - 1]))
      continue;
    const CellLine* line = LineInCell(bands[b], cell);
    if (line != nullptr && std::fabs(line->line->box.x - x) <= 1) return true;
  }
  return false;
}

// Joins a label that wraps onto the next line into that line's band: a band
// of one line without numbers, followed by a band whose line in the same
// cell starts further right (the hanging indent of the label's second line)
// and also ends further right (its dot leader runs on to the numbers; a
// right-aligned label under a heading ends where the heading ends), and
// which holds the row's numbers. When the other rows' labels start where
// that line starts, the line above is a heading set out to the left of
// them (a group of rows under its name), not a label that wrapped.
void JoinWrappedLabels(std::vector<RowBand>& bands, const RowPieces& pieces) {
  for (std::size_t b = 0; b + 1 < bands.size();) {
    const CellLine* label = OnlyLine(bands[b]);
    const CellLine* continuation = label == nullptr ? nullptr : LineInCell(bands[b + 1], label->cell);
    const bool wraps = continuation != nullptr && !BandHoldsANumber(bands[b]) &&
                       BandHoldsNumbersApart(bands[b + 1], pieces) &&
                       continuation->line->box.x > label->line->box.x + 1 &&
                       continuation->line->box.Right() > label->line->box.Right() + 1 &&
                       !OrdinaryLabelStartsAt(bands, pieces, b + 1, label->cell,
                                              continuation->line->box.x);
    if (!wraps) {
      ++b;
      continue;
    }
    RowBand& joined = bands[b + 1];
    joined.top = bands[b].top;
    joined.Insert(joined.lines().begin(), bands[b].lines().begin(), bands[b].lines().begin() + 1);
    bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(b));
  }
}

// Whether the band holds words in the row's first piece (where a record
// starts with its label) and in at least one other piece.
bool StartsARecord(const RowBand& band, const RowPieces& pieces) {
  const PieceKeys& used = PiecesOfBand(band, pieces, false);
  return used.size() >= 2 && Holds(used, PieceKey{0, 0});
}

// The usual space between two records: the median gap between two
// neighbouring bands that each start a record; none under three such gaps.
std::optional<float> RecordGap(const std::vector<RowBand>& bands,
                               const RowPieces& pieces) {
  std::vector<float> gaps;
  for (std::size_t b = 1; b < bands.size(); ++b) {
    if (StartsARecord(bands[b - 1], pieces) && StartsARecord(bands[b], pieces))
      gaps.push_back(bands[b].top - bands[b - 1].bottom);
  }
  if (gaps.size() < 3) return std::nullopt;
  std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
  return gaps[gaps.size() / 2];
}

// Whether the words of the label band are all bold and those the record
// holds in the label's cell are not: a heading over a group of records set
// close above its first, not a label wrapped from or onto a record.
bool HeadingByWeight(const RowBand& label, const RowBand& record) {
  const auto allBold = [](const CTextLine& line) {
    return !line.words.empty() && std::all_of(line.words.begin(), line.words.end(), [](const auto* word) {
      return word->attributes.bold;
    });
  };
  if (label.lines().empty() ||
      !std::all_of(label.lines().begin(), label.lines().end(), [&](const CellLine& l) { return allBold(*l.line); }))
    return false;
  const CellLine* own = LineInCell(record, label.lines().front().cell);
  return own != nullptr && !allBold(*own->line);
}

// Joins each band holding words in the first piece alone (a label's line
// beside no other cell) into the neighbouring record it lies plainly
// closer to (kCloserOfLineHeight of its height) than the records lie to
// each other, and no farther from than from the other neighbour: where
// records are set apart by more space than the lines of one cell, a label
// wrapped onto a second line (or set over the line of its figures) goes
// with its record. Records set as close as their lines tell nothing, and a
// bold label over a record set in regular type is a group's heading.
void JoinLabelsCloseToTheirRecord(std::vector<RowBand>& bands, const RowPieces& pieces) {
  const std::optional<float> recordGap = RecordGap(bands, pieces);
  if (!recordGap) return;
  const auto gap = [&](std::size_t upper) {
    return upper + 1 < bands.size() ? bands[upper + 1].top - bands[upper].bottom
                                    : std::numeric_limits<float>::max();
  };
  for (std::size_t b = 0; b < bands.size();) {
    const PieceKeys& used = PiecesOfBand(bands[b], pieces, false);
    const float closer = *recordGap - kCloserOfLineHeight * (bands[b].bottom - bands[b].top);
    if (used.size() != 1 || used.front() != PieceKey{0, 0}) {
      ++b;
      continue;
    }
    const float above = b > 0 ? gap(b - 1) : std::numeric_limits<float>::max();
    const float below = gap(b);
    if (b > 0 && above < closer && above <= below && StartsARecord(bands[b - 1], pieces) &&
        !HeadingByWeight(bands[b], bands[b - 1])) {
      RowBand& record = bands[b - 1];
      record.bottom = std::max(record.bottom, bands[b].bottom);
      record.Insert(record.lines().end(), bands[b].lines().begin(), bands[b].lines().end());
    } else if (b + 1 < bands.size() && below < closer && below < above &&
               StartsARecord(bands[b + 1], pieces) && !HeadingByWeight(bands[b], bands[b + 1])) {
      RowBand& record = bands[b + 1];
      record.top = std::min(record.top, bands[b].top);
      record.Insert(record.lines().begin(), bands[b].lines().begin(), bands[b].lines().end());
    } else {
      ++b;
      continue;
    }
    bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(b));
  }
}

// The row edges between the bands, strictly rising inside (top, bottom);
// empty when the bands do not allow that.
std::vector<float> EdgesBetweenBands(const std::vector<RowBand>& bands, float top, float bottom) {
  std::vector<float> edges;
  float previous = top;
  for (std::size_t b = 0; b + 1 < bands.size(); ++b) {
    const float edge = (bands[b].bottom + bands[b + 1].top) * 0.5f;
    if (!(edge > previous && edge < bottom)) return {};
    edges.push_back(edge);
    previous = edge;
  }
  return edges;
}

// Drops the cuts of a cell's pieces that lie on no column edge yet and
// would merge at least as many cells with text in the table's other rows as
// the row gives new rows: a gutter of a small box beside a long list is the
// box's own affair, not a column of the list.
void KeepGutterCutsThatPay(const CLogicTable& table, int row, std::size_t bands, CellPieces& pieces) {
  const std::vector<float>& columns = table.columnBoundaries;
  for (std::size_t p = pieces.size() - 1; p-- > 0;) {
    const float x = pieces[p].right;
    if (IsColumnBoundary(columns, x)) continue;
    const auto merged = static_cast<std::size_t>(
        std::count_if(table.cells.begin(), table.cells.end(), [&](const auto& cell) {
          return cell->rowStart != row && cell->content &&
                 columns[ZeroBased(cell->colStart)] < x && columns[static_cast<std::size_t>(cell->colEnd)] > x;
        }));
    if (merged < bands) continue;
    pieces[p].right = pieces[p + 1].right;
    std::copy(pieces.begin() + p + 2, pieces.end(), pieces.begin() + p + 1);
    pieces.pop_back();
  }
}

// The middle of the row's line heights: the scale of its gutters.
float MedianLineHeight(const std::vector<CellLine>& lines, std::vector<float>& heights) {
  heights.clear();
  for (const CellLine& entry : lines) heights.push_back(entry.line->box.height);
  if (heights.empty()) return 0;
  std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2),
                   heights.end());
  return heights[heights.size() / 2];
}

// The columns a piece of a cell spans: from the one right of the column
// edge nearest its left side to the edge nearest its right side.
struct PieceColumns {
  int start = 0;
  int end = 0;
};

// The columns of each of the pieces, in `spans`: the same for every band a
// row is cut into.
void ColumnsOfPieces(const CellPieces& pieces, const std::vector<float>& columns,
                     std::vector<PieceColumns>& spans) {
  spans.clear();
  for (const Piece& piece : pieces)
    spans.push_back({ColumnAt(columns, piece.left) + 1, ColumnAt(columns, piece.right)});
}

// The new cell of one band and one piece of `source` spanning `place`: the
// source's fill, its borders on the sides that lie on its own edges, and
// the piece's words of the band's lines, which leave those lines.
std::unique_ptr<LogicTableCell> MakeBandCell(LogicTableCell& source, const RowBand& band,
                                             std::size_t cellIndex,
                                             const CellPieces& pieces, std::size_t piece,
                                             const PieceColumns& place, int row,
                                             bool firstBand, bool lastBand) {
  auto cell = std::make_unique<LogicTableCell>();
  CopyLogicTableCell(source, *cell);
  cell->rowStart = cell->rowEnd = row;
  cell->colStart = place.start;
  cell->colEnd = place.end;
  CellBorders& borders = cell->borders;
  if (!firstBand) ClearBorderSide(borders.topColour, borders.topDash, borders.topWidth);
  if (!lastBand) ClearBorderSide(borders.bottomColour, borders.bottomDash, borders.bottomWidth);
  if (piece > 0) ClearBorderSide(borders.leftColour, borders.leftDash, borders.leftWidth);
  if (piece + 1 < pieces.size())
    ClearBorderSide(borders.rightColour, borders.rightDash, borders.rightWidth);
  // Whether every new line found its words in order: their boxes are then
  // what a second reckoning would make, and the content's box is united
  // from them without reckoning them again.
  bool settled = true;
  for (const CellLine& entry : band.lines()) {
    if (entry.cell != cellIndex) continue;
    nsPDFData::WordList& words = entry.line->words;
    const auto inPiece = [&](const CTextWord* word) { return PieceOfWord(pieces, *word) == piece; };
    const auto first = std::find_if(words.begin(), words.end(), inPiece);
    if (first == words.end()) continue;
    if (!cell->content) {
      cell->content = EmptyCopyOf(*source.content);
      cell->content->SetOwnsWords(true);
    }
    std::unique_ptr<CTextLineCopy> line = EmptyCopyOf(*entry.line);
    // The piece's words leave the line in their order and the others close
    // up in theirs, as a stable partition leaves them, with no buffer.
    auto stays = first;
    line->words.reserve(static_cast<std::size_t>(words.end() - first));
    for (auto it = first; it != words.end(); ++it) {
      if (inPiece(*it)) {
        line->words.push_back(*it);
      } else {
        *stays++ = *it;
      }
    }
    words.erase(stays, words.end());
    settled = RecomputeBoxSettled(*line) && settled;
    cell->content->children.push_back(std::move(line));
  }
  if (!cell->content) return cell;
  if (settled && !analysis::IsTableLine(cell->content.get())) {
    ExtendBoxOverChildren(*cell->content, 0, false);
  } else {
    RecomputeBox(*cell->content);
  }
  return cell;
}

// Whether the row's bands are a few records of a group that a rule closes:
// two bands or more, each starting with its own label and holding numbers
// in two pieces or more. A value set centred beside two lines of sub-rows
// (a label and its figures beside "Men" and "Women") leaves the sub-rows
// without a label: those lines are one record spanning its sub-rows, which
// the rules around them already part, not records of their own.
bool RecordsOfAGroup(const std::vector<RowBand>& bands, const RowPieces& pieces) {
  return bands.size() >= 2 && std::all_of(bands.begin(), bands.end(), [&](const RowBand& band) {
           return StartsARecord(band, pieces) && BandHoldsNumbersApart(band, pieces);
         });
}

// What CutRow does with a row: cut it when it holds stacked table rows, or
// cut it also when it holds a group of two records or more (the rules of
// the table mark only groups of rows).
enum class RowCut { kStacked, kStackedOrGroup };

// A grid row read for a cut: its cells, its lines in bands and each cell's
// pieces. It holds only while the table does not change.
struct RowReading {
  std::span<LogicTableCell* const> cells;  // the cells ending in the row
  float top = 0;
  float bottom = 0;
  float minimumGutter = 0;
  std::vector<RowBand> bands;
  RowPieces pieces;  // of each of `cells`
};

// Whether the lines hold two words or more that read as numbers: a band
// whose numbers stand in two pieces or more holds at least that many.
bool LinesHoldTwoNumbers(std::span<const CellLine> lines) {
  std::size_t numbers = 0;
  for (const CellLine& entry : lines) {
    for (const CTextWord* word : entry.line->words) {
      if (LooksLikeNumberWord(word) && ++numbers == 2) return true;
    }
  }
  return false;
}

// Whether the row's `count` bands (two or more) of its lines sorted by top
// (`byTop`, see SortAndCountBands) may be cut, or counted as a group of
// records; false only where every weighing of the row says no, so that the
// bands and pieces of such a row need not be worked out. Each weighing
// asks for numbers (or, in a body no rule parts, words) in two pieces or
// more of every one of two bands (a body of two records, a group of
// records) or of three bands or more (stacked rows; joining wrapped cells
// only merges bands, which gives neither more bands nor more words): two
// bands must each hold two numbers, three bands or more six words between
// them.
bool BandsMayMakeRows(const std::vector<CellLine>& byTop, std::size_t count) {
  if (count == 2) {
    BandReach reach(byTop.front().line->box);
    const std::span<const CellLine> lines(byTop);
    const std::size_t end = BandEnd(byTop, 0, reach);
    return LinesHoldTwoNumbers(lines.first(end)) && LinesHoldTwoNumbers(lines.subspan(end));
  }
  std::size_t words = 0;
  for (const CellLine& entry : byTop) words += entry.line->words.size();
  return words >= 6;
}

// Reads grid row `row`; nothing when the row has no cut to weigh: a cell
// crosses it, it holds a nested table, its lines share one band, or its
// bands hold too few words to be cut (BandsMayMakeRows).
std::optional<RowReading> ReadRow(const CLogicTable& table, const TableRegion& region, int row,
                                  const RowCells& cellsOfRows, RowScratch& scratch) {
  // A cell reaching further down belongs to rows below as well; one
  // reaching down from above gives up its lines in this row.
  if (cellsOfRows.Crossed(row)) return std::nullopt;
  RowReading reading;
  reading.cells = cellsOfRows.EndingIn(row);
  const std::span<LogicTableCell* const> rowCells = reading.cells;
  reading.top = table.rowBoundaries[ZeroBased(row)];
  reading.bottom = table.rowBoundaries[ZeroBased(row) + 1];
  std::vector<CellLine>& lines = scratch.lines;
  lines.clear();
  for (std::size_t k = 0; k < rowCells.size(); ++k) {
    if (!CollectCellLines(*rowCells[k], k, reading.top, lines)) return std::nullopt;
  }
  // A row whose lines all share one band has nothing to cut, nor a group
  // of records: it is left before its pieces are worked out, as most rows
  // of a ruled grid are.
  if (AllJoinTheTopmost(lines)) return std::nullopt;
  const std::size_t bandCount = SortAndCountBands(lines, scratch.byTop);
  if (bandCount < 2 || !BandsMayMakeRows(scratch.byTop, bandCount)) return std::nullopt;
  reading.bands = GroupIntoBands(scratch.byTop, bandCount);
  reading.minimumGutter = kGutterOfLineHeight * MedianLineHeight(lines, scratch.heights);
  reading.pieces.reserve(rowCells.size());
  // The lines were collected cell after cell: each cell's are one stretch.
  auto cellLines = lines.cbegin();
  for (std::size_t k = 0; k < rowCells.size(); ++k) {
    const auto cellEnd = std::find_if(cellLines, lines.cend(),
                                      [&](const CellLine& entry) { return entry.cell != k; });
    const LinesOfCell own(cellLines, cellEnd);
    cellLines = cellEnd;
    CutCellAtDividers(table, *rowCells[k], own, region, reading.top, reading.bottom, scratch.atDividers);
    reading.pieces.push_back(
        CutPiecesAtGutters(scratch.atDividers, own, reading.minimumGutter, table.columnBoundaries, scratch));
  }
  return reading;
}

// Cuts grid row `row`, read as `reading`, when it holds stacked table rows
// (see RowCut); true when it did.
bool CutRow(CLogicTable& table, const TableRegion& region, HeaderRule& headerRule, int row, RowCut mode,
            RowReading reading) {
  const std::span<LogicTableCell* const> rowCells = reading.cells;
  const float top = reading.top;
  const float bottom = reading.bottom;
  const float minimumGutter = reading.minimumGutter;
  std::vector<RowBand>& bands = reading.bands;
  RowPieces& pieces = reading.pieces;
  const bool unruledColumns =
      headerRule.RowBelow(table, top) && !RuleCrossesRow(table, region, top, bottom);
  if (!BandsFormATable(bands, pieces, false) &&
      !TwoRecordsFillTheBody(table, row, bands, pieces, unruledColumns) &&
      !(mode == RowCut::kStackedOrGroup && RecordsOfAGroup(bands, pieces))) {
    // Rows told apart by their words alone keep the wrapped lines of a
    // cell together (rows of numbers keep their own rule for labels); the
    // rows are counted before and once more after the wrapped lines have
    // joined them (many wrapped cells would outnumber the rows).
    if (!unruledColumns) return false;
    const bool rowsOfLines = BandsFormATable(bands, pieces, true);
    JoinWrappedCells(bands, pieces);
    if (!rowsOfLines && !BandsFormATable(bands, pieces, true)) return false;
  }
  JoinWrappedLabels(bands, pieces);
  JoinLabelsCloseToTheirRecord(bands, pieces);
  const std::vector<float> edges = EdgesBetweenBands(bands, top, bottom);
  if (edges.empty()) return false;

  std::vector<float> gutterColumns;
  for (CellPieces& cellPieces : pieces) {
    KeepGutterCutsThatPay(table, row, bands.size(), cellPieces);
    for (std::size_t p = 0; p + 1 < cellPieces.size(); ++p) {
      const float x = cellPieces[p].right;
      if (IsColumnBoundary(table.columnBoundaries, x)) continue;
      InsertColumnBoundary(table, x);
      gutterColumns.push_back(x);
    }
  }
  const int added = static_cast<int>(edges.size());
  std::vector<std::unique_ptr<LogicTableCell>> made;
  std::vector<PieceColumns> places;
  for (std::size_t k = 0; k < rowCells.size(); ++k) {
    LogicTableCell& source = *rowCells[k];
    const bool fromAbove = source.rowStart < row;
    ColumnsOfPieces(pieces[k], table.columnBoundaries, places);
    for (std::size_t b = 0; b < bands.size(); ++b) {
      for (std::size_t p = 0; p < pieces[k].size(); ++p)
        made.push_back(MakeBandCell(source, bands[b], k, pieces[k], p, places[p], row + static_cast<int>(b),
                                    b == 0 && !fromAbove, b + 1 == bands.size()));
    }
    if (fromAbove) EndCellAbove(source, row);
  }
  std::erase_if(table.cells, [&](const auto& cell) { return cell->rowStart == row; });
  for (auto& cell : table.cells) {
    if (cell->rowStart > row) {
      cell->rowStart += added;
      cell->rowEnd += added;
    }
  }
  for (auto& cell : made) table.cells.push_back(std::move(cell));
  SortCellsByPlace(table);
  table.rowBoundaries.insert(table.rowBoundaries.begin() + static_cast<std::ptrdiff_t>(row),
                             edges.begin(), edges.end());
  for (const float x : gutterColumns)
    CutOtherCellsAtGutter(table, row, row + added, x, minimumGutter);
  return true;
}

}  // namespace

bool LooksLikeNumber(const std::u16string& text) {
  bool digit = false;
  for (const char16_t c : text) {
    if (c >= u'0' && c <= u'9') {
      digit = true;
      continue;
    }
    // Besides separators and brackets, the signs and marks figures carry:
    // minus (hyphen or real minus), plus, plus-minus, and the comparisons
    // less, greater, at most, at least and about ("<12.34", ">1.2").
    switch (c) {
      case u'.': case u',': case u'-': case u'+': case u'%': case u'(': case u')':
      case u'\u2212': case u'\u00B1': case u'<': case u'>': case u'\u2264': case u'\u2265':
      case u'\u2248':
        continue;
      default:
        return false;
    }
  }
  return digit;
}

void SplitRowsOfStackedLines(CLogicTable& table, const TableRegion& region) {
  if (table.rowBoundaries.size() < 2 || table.columnBoundaries.size() < 2) return;
  // Rules drawn under every few rows only (a rule closing each group of
  // two or three records): when two grid rows or more each hold such a
  // group, every group is cut into its records.
  // Counting leaves the table as it is, so the rows it read serve the cuts
  // until the first cut. A cut changes the table's cells and rows (those of
  // the rows above included): from then on each row is read afresh, with
  // the rows' cells found again.
  RowScratch scratch;
  std::optional<RowCells> cellsOfRows(std::in_place, table);
  const int lastRow = static_cast<int>(table.rowBoundaries.size()) - 1;
  std::vector<std::optional<RowReading>> counted(static_cast<std::size_t>(std::max(lastRow, 0)) + 1);
  int firstCounted = lastRow + 1;
  int groups = 0;
  for (int row = lastRow; row >= 1 && groups < 2; --row) {
    std::optional<RowReading>& reading = counted[static_cast<std::size_t>(row)];
    reading = ReadRow(table, region, row, *cellsOfRows, scratch);
    firstCounted = row;
    groups += reading && RecordsOfAGroup(reading->bands, reading->pieces);
  }
  const RowCut mode = groups >= 2 ? RowCut::kStackedOrGroup : RowCut::kStacked;
  bool changed = false;
  HeaderRule headerRule(region);
  for (int row = lastRow; row >= 1; --row) {
    std::optional<RowReading> reading =
        !changed && row >= firstCounted ? std::move(counted[static_cast<std::size_t>(row)])
                                        : ReadRow(table, region, row, *cellsOfRows, scratch);
    if (!reading || !CutRow(table, region, headerRule, row, mode, std::move(*reading))) continue;
    changed = true;
    cellsOfRows.emplace(table);
  }
}
