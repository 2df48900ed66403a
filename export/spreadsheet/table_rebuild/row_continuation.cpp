#include "export/spreadsheet/table_rebuild/row_continuation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "export/spreadsheet/table_rebuild/cell_values.h"
#include "export/spreadsheet/table_rebuild/rebuilt_tables.h"
#include "export/spreadsheet/table_rebuild/span_overlaps.h"
#include "export/spreadsheet/table_rebuild/table_builder.h"

using nsPDFData::CSortCell;
using nsPDFData::CTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;

bool CarriesNumber(const CTextLine& line) {
  bool digit = false;
  for (const nsPDFData::CTextWord* word : line.words) {
    for (char16_t c : word->text) {
      if (c >= u'0' && c <= u'9') {
        digit = true;
      } else if (c != u' ' && !IsFigureMark(c)) {
        return false;
      }
    }
  }
  return digit;
}

namespace {

constexpr size_t kNone = kNoTargetPiece;

// Two lines of one cell may overlap by at most this share of the line
// height (tight leading, tall accents).
constexpr float kMostOverlapInLineHeights = 0.3f;
// The taller of two lines of one cell is at most this much taller.
constexpr float kMostContinuationHeightRatio = 1.25f;
// Gaps this much apart (points) tell the nearer neighbour.
constexpr float kNearerByPoints = 1.0f;

enum class Join { None, Up, Down };

bool IsDash(char16_t c) {
  return c == u'-' || c == u'\u2010' || c == u'\u2013' || c == u'\u2014' || c == u'\u2212';
}

bool SameLetters(std::u16string_view text, std::u16string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t k = 0; k < text.size(); ++k) {
    const char16_t c = text[k] >= u'A' && text[k] <= u'Z' ? text[k] - u'A' + u'a' : text[k];
    if (c != lower[k]) return false;
  }
  return true;
}

// True when the line stops where its text cannot end: after a comma, a
// dash, an ampersand, a slash, an opening parenthesis or an equals sign
// ("2=" over "(3 to 6)+14" in a row of column numbers), or on a word that
// joins what follows ("and", "or", "to", "of"). What comes on the next line
// of its cell finishes it: "Shahdara, Delhi –" over "110032", "2.12.2009 to"
// over "19.12.2009", "ABADIAN SHARIFABAD," over "MANOOCHEHR". A line of a
// lone dash (a cell that reads nil) leads nowhere.
bool EndsOpen(const CTextLine& line) {
  if (line.words.empty()) return false;
  const std::u16string& last = line.words.back()->text;
  if (last.empty()) return false;
  const char16_t end = last.back();
  if (IsDash(end)) return last.size() >= 2 || line.words.size() >= 2;
  if (end == u',' || end == u'&' || end == u'/' || end == u'(' || end == u'=') return true;
  for (std::u16string_view word : {u"and", u"or", u"to", u"of"}) {
    if (SameLetters(last, word)) return line.words.size() >= 2;
  }
  return false;
}

bool IsCapitalLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'\u00c0' && c <= u'\u00de' && c != u'\u00d7');
}

bool IsSmallLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'\u00df' && c <= u'\u00ff' && c != u'\u00f7');
}

// True when the lower line goes on with the text of the upper one, which
// starts with a capital letter and stops without a full stop or a colon,
// because it starts with a small letter: a row's label or a heading starts
// with a capital ("Murder and nonnegligent" over "manslaughter").
bool GoesOnInSmallLetters(const CTextLine& upper, const CTextLine& lower) {
  if (upper.words.empty() || lower.words.empty()) return false;
  const std::u16string& first = upper.words.front()->text;
  const std::u16string& last = upper.words.back()->text;
  const std::u16string& next = lower.words.front()->text;
  if (first.empty() || last.empty() || next.empty()) return false;
  const char16_t end = last.back();
  return IsCapitalLetter(first.front()) && IsSmallLetter(next.front()) && end != u'.' &&
         end != u':' && end != u';';
}

// The widest blank a line of one cell leaves before the next column: a
// smaller gap would have fused the two into one piece when lines were cut.
constexpr float kColumnGapInFontSizes = 0.8f;
// One blank, as a share of the font size.
constexpr float kBlankInFontSizes = 0.25f;
// The lines of a left-aligned cell start this close to each other, as a
// share of the font size.
constexpr float kLeftAlignedInFontSizes = 0.5f;
// Two sizes this close, as a share of the one, are one size.
constexpr float kSameSizeShare = 0.1f;
// A table whose records stand apart by more than the spacing of lines shows
// where a cell wraps: a line this much nearer (a share of the line height)
// to a line above or below than the records usually are to each other is
// that line's next or first line. Tables set as tight as their lines show
// nothing this way.
constexpr float kTighterThanRecordsInLineHeights = 0.3f;
// The records' usual spacing needs at least this many records to tell.
constexpr size_t kFewestRecordGaps = 3;
// Where records stand that far apart, lines of one cell may leave up to this
// share of the line height between them (fonts with generous line spacing).
constexpr float kMostGapBetweenRecordsInLineHeights = 0.6f;

struct RowFacts {
  std::vector<size_t> members;  // candidate positions
  bool carriesNumber = false;   // some piece reads as a quantity
  bool partnersUp = false;      // every piece has a partner above
  bool partnersDown = false;    // every piece has a partner below
  bool canUp = false;           // ... and the text of one of them had to wrap
  bool canDown = false;
  bool leadsOn = false;  // every piece ends open and joins down
  float upGap = 0;    // the widest gap to a partner above
  float downGap = 0;  // the widest gap to a partner below
  Join join = Join::None;
};

class ContinuationJoiner {
 public:
  ContinuationJoiner(std::vector<CSortCell>& candidates, uint32_t rowCount, const PageRules* rules)
      : candidates_(candidates), rules_(rules), rows_(rowCount), up_(candidates.size(), kNone),
        down_(candidates.size(), kNone) {
    uint32_t columnCount = 0;
    for (const CSortCell& candidate : candidates_) columnCount = std::max(columnCount, candidate.column);
    columns_.resize(columnCount);
    for (size_t i = 0; i < candidates_.size(); ++i) {
      rows_[candidates_[i].row - 1].members.push_back(i);
      columns_[candidates_[i].column - 1].push_back(i);
    }
    for (RowFacts& row : rows_) {
      row.carriesNumber = std::any_of(row.members.begin(), row.members.end(),
                                      [&](size_t i) { return CarriesNumber(Line(i)); });
    }
    for (const CSortCell& candidate : candidates_) {
      firstColumnRight_ = std::min(firstColumnRight_, candidate.item->box.Right());
    }
    recordGap_ = RecordGap();
  }

  // Decides which rows join and where; true when any does.
  bool Decide() {
    FindPartners();
    MarkEligibleRows();
    ChooseDirections();
    ResolveChains();
    return std::any_of(rows_.begin(), rows_.end(),
                       [](const RowFacts& row) { return row.join != Join::None; });
  }

  // Joins the decided rows, drops the rows and columns left empty and
  // renumbers; returns the new size.
  GridSize Apply(CTable& table, GridSize size);

 private:
  const CTextLine& Line(size_t i) const { return *candidates_[i].item; }
  uint32_t RowOf(size_t i) const { return candidates_[i].row; }
  // A piece that holds paragraphs of its own (a floating block) is never
  // joined: it is a cell of several lines already.
  bool Joinable(size_t i) const { return Line(i).children.empty(); }

  // True when the lower line's first word would not have fitted at the end
  // of the upper line, so that the text had to wrap there.
  bool Wraps(size_t upper, size_t lower) const;
  // True when a vertical rule of the page runs down across both rows
  // (from the upper one's top to the lower one's bottom) between their
  // pieces: the rows are lines of a grid's cells.
  bool PartedByVerticalRule(uint32_t upperRow, uint32_t lowerRow) const;
  // True when the lower line's first word would plainly have fitted there,
  // within the reach of its column's widest line: the text did not have to
  // wrap.
  bool Fits(size_t upper, size_t lower) const;
  // True when the two pieces of different rows can be lines of one cell:
  // each overlaps no other piece of the other's row (a heading spanning
  // several columns is not the first line of one of them), the partner is
  // no quantity (a heading right over its number stays apart) and neither
  // is a cell of several lines already.
  bool OnlyOverlaps(size_t piece, size_t partner) const;
  // True when the nearest piece of the next row under the piece starts
  // where it does (within 0.15 of its size): the first of a list of items.
  bool StartsAList(size_t piece) const;
  // The top of the row's highest piece and the bottom of its lowest.
  float RowTop(uint32_t row) const;
  float RowBottom(uint32_t row) const;
  // True when the two neighbouring rows stand plainly closer to each other
  // than the pair stands to the row above it and to the row below it (past
  // rows of a few pieces set as close, the further lines of its cells), both
  // rows of the table (of two pieces or more, not a caption): in a table
  // whose records stand apart, the two are lines of one record, though a
  // cell of it was broken by hand ("Text encodings" over "(OML, OMS)"). A
  // pair alone between a picture and the table's caption tells nothing.
  // `gap` is the widest gap between the pair's pieces and their partners
  // (row tops and bottoms would count accents set above a line).
  bool StandTogether(uint32_t upperRow, uint32_t lowerRow, float gap) const;
  // The median gap above the rows that start a record (a first-column label
  // among several pieces), or a negative value when too few tell.
  float RecordGap() const;
  // True when the two lines of neighbouring rows stand plainly closer than
  // the table's records do.
  bool CloserThanRecords(size_t upper, size_t lower, float gap) const;
  // True when the two lines may be lines of one cell (LinesOfOneCell), with
  // their gap; in a table whose records stand apart, lines closer than the
  // records may leave a wider gap than lines usually do.
  bool OneCell(size_t upper, size_t lower, float& gap) const;
  void FindPartners();
  void MarkEligibleRows();
  void ChooseDirections();
  void ResolveChains();

  std::vector<CSortCell>& candidates_;
  const PageRules* rules_;  // the page's rules, when known
  std::vector<RowFacts> rows_;
  std::vector<std::vector<size_t>> columns_;  // each column's candidate positions, in order
  std::vector<size_t> up_;    // the piece right above in the same column, if one cell with it
  std::vector<size_t> down_;  // the piece right below, likewise
  std::vector<float> upGap_;
  std::vector<float> downGap_;
  std::vector<bool> upWraps_;    // the text had to wrap between it and its partner above
  std::vector<bool> downWraps_;  // likewise with its partner below
  std::vector<bool> upFits_;     // its first word would plainly have fitted on its partner above
  std::vector<bool> downFits_;   // the first word of its partner below would have fitted on it
  std::vector<bool> upCloser_;    // nearer its partner above than records are to each other
  std::vector<bool> downCloser_;  // likewise with its partner below
  float firstColumnRight_ = std::numeric_limits<float>::max();
  float recordGap_ = -1;
};

bool ContinuationJoiner::Wraps(size_t upper, size_t lower) const {
  const CTextLine& upperLine = Line(upper);
  const CTextLine& lowerLine = Line(lower);
  if (lowerLine.words.empty() || upperLine.words.empty()) return false;
  const nsPDFData::CTextWord& word = *lowerLine.words.front();
  const float size = word.attributes.size;
  // The room ends before the nearest piece to the right in either line's
  // row.
  float roomRight = std::numeric_limits<float>::max();
  for (uint32_t row : {RowOf(upper), RowOf(lower)}) {
    for (size_t j : rows_[row - 1].members) {
      const float left = Line(j).box.x;
      if (left >= upperLine.box.Right()) {
        roomRight = std::min(roomRight, left - kColumnGapInFontSizes * size);
      }
    }
  }
  // A line of a left-aligned cell in a row of the table (not a line of
  // prose, a centred title or a footer alone in its row) also has its room
  // end where the next column starts in the table's other rows of several
  // cells, set in its size: the cells right of it may be empty in both
  // rows.
  const float lowerLeftShift = std::fabs(lowerLine.box.x - upperLine.box.x);
  if (rows_[RowOf(upper) - 1].members.size() >= 2 &&
      lowerLeftShift <= kLeftAlignedInFontSizes * size) {
    // The first column right of the upper line's with such a cell.
    for (size_t column = candidates_[upper].column; column < columns_.size(); ++column) {
      bool found = false;
      float nextLeft = 0;
      for (size_t j : columns_[column]) {
        const CTextLine& line = Line(j);
        if (line.box.x < upperLine.box.Right() || rows_[RowOf(j) - 1].members.size() < 2 ||
            line.words.empty() ||
            std::fabs(line.words.front()->attributes.size - size) > kSameSizeShare * size) {
          continue;
        }
        nextLeft = found ? std::min(nextLeft, line.box.x) : line.box.x;
        found = true;
      }
      if (found) {
        roomRight = std::min(roomRight, nextLeft - kColumnGapInFontSizes * size);
        break;
      }
    }
  }
  // In the last column the room is not known: no evidence of a wrap.
  if (roomRight == std::numeric_limits<float>::max()) return false;
  return upperLine.box.Right() + kBlankInFontSizes * size + word.box.width > roomRight;
}

bool ContinuationJoiner::Fits(size_t upper, size_t lower) const {
  const CTextLine& upperLine = Line(upper);
  const CTextLine& lowerLine = Line(lower);
  if (lowerLine.words.empty() || upperLine.words.empty()) return false;
  const nsPDFData::CTextWord& word = *lowerLine.words.front();
  const float size = word.attributes.size;
  // Only lines of a left-aligned cell tell: a centred line ends short of
  // its room whether or not the next word would have fitted.
  auto startsWithUpper = [&](const CTextLine& line) {
    return !line.words.empty() &&
           std::fabs(line.box.x - upperLine.box.x) <= kLeftAlignedInFontSizes * size &&
           std::fabs(line.words.front()->attributes.size - size) <= kSameSizeShare * size;
  };
  if (!startsWithUpper(lowerLine)) return false;
  // The column's cells reach as far as its widest line starting where this
  // one does: a word that fits there with a blank to spare had no need to
  // wrap.
  float widestRight = upperLine.box.Right();
  for (size_t j : columns_[candidates_[upper].column - 1]) {
    if (startsWithUpper(Line(j))) widestRight = std::max(widestRight, Line(j).box.Right());
  }
  return upperLine.box.Right() + 2 * kBlankInFontSizes * size + word.box.width <= widestRight;
}

bool ContinuationJoiner::PartedByVerticalRule(uint32_t upperRow, uint32_t lowerRow) const {
  if (rules_ == nullptr) return false;
  float top = std::numeric_limits<float>::max();
  float bottom = std::numeric_limits<float>::lowest();
  float left = std::numeric_limits<float>::max();
  float right = std::numeric_limits<float>::lowest();
  for (uint32_t row : {upperRow, lowerRow}) {
    for (size_t i : rows_[row - 1].members) {
      const FloatRect& box = Line(i).box;
      top = std::min(top, box.y);
      bottom = std::max(bottom, box.Bottom());
      left = std::min(left, box.x);
      right = std::max(right, box.Right());
    }
  }
  return std::any_of(rules_->vertical.begin(), rules_->vertical.end(), [&](const RuleSegment& rule) {
    return rule.start <= top && rule.end >= bottom && rule.at > left && rule.at < right;
  });
}

float ContinuationJoiner::RowTop(uint32_t row) const {
  float top = std::numeric_limits<float>::max();
  for (size_t i : rows_[row - 1].members) top = std::min(top, Line(i).box.y);
  return top;
}

float ContinuationJoiner::RowBottom(uint32_t row) const {
  float bottom = std::numeric_limits<float>::lowest();
  for (size_t i : rows_[row - 1].members) bottom = std::max(bottom, Line(i).box.Bottom());
  return bottom;
}

bool ContinuationJoiner::StandTogether(uint32_t upperRow, uint32_t lowerRow, float gap) const {
  if (lowerRow != upperRow + 1) return false;
  const std::vector<size_t>& upper = rows_[upperRow - 1].members;
  const std::vector<size_t>& lower = rows_[lowerRow - 1].members;
  if (upper.empty() || lower.empty()) return false;
  float height = std::numeric_limits<float>::max();
  for (const std::vector<size_t>* members : {&upper, &lower}) {
    for (size_t i : *members) height = std::min(height, Line(i).box.height);
  }
  // Gaps at least this wide stand plainly apart from the pair's own.
  const float apart = gap + kTighterThanRecordsInLineHeights * height;
  uint32_t above = upperRow - 1;
  while (above >= 1 && rows_[above - 1].members.empty()) --above;
  if (above == 0 || rows_[above - 1].members.size() < 2 ||
      RowTop(upperRow) - RowBottom(above) < apart) {
    return false;
  }
  const size_t pieces = std::max(upper.size(), lower.size());
  uint32_t last = lowerRow;
  for (uint32_t next = lowerRow + 1; next <= rows_.size(); ++next) {
    const std::vector<size_t>& members = rows_[next - 1].members;
    if (members.empty()) continue;
    if (RowTop(next) - RowBottom(last) >= apart) return members.size() >= 2;
    // As close, only a line or two of the record's cells run on.
    if (2 * members.size() > pieces) return false;
    last = next;
  }
  return false;
}

float ContinuationJoiner::RecordGap() const {
  std::vector<float> gaps;
  for (size_t row = 1; row < rows_.size(); ++row) {
    const std::vector<size_t>& members = rows_[row].members;
    const std::vector<size_t>& above = rows_[row - 1].members;
    const bool startsRecord =
        members.size() >= 2 && std::any_of(members.begin(), members.end(), [&](size_t i) {
          return Line(i).box.x < firstColumnRight_;
        });
    if (!startsRecord || above.empty()) continue;
    float top = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::lowest();
    for (size_t i : members) top = std::min(top, Line(i).box.y);
    for (size_t i : above) bottom = std::max(bottom, Line(i).box.Bottom());
    gaps.push_back(top - bottom);
  }
  if (gaps.size() < kFewestRecordGaps) return -1;
  std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
  return gaps[gaps.size() / 2];
}

bool ContinuationJoiner::CloserThanRecords(size_t upper, size_t lower, float gap) const {
  if (recordGap_ < 0) return false;
  const float height = std::min(Line(upper).box.height, Line(lower).box.height);
  return gap + kTighterThanRecordsInLineHeights * height <= recordGap_;
}

bool ContinuationJoiner::OneCell(size_t upper, size_t lower, float& gap) const {
  if (LinesOfOneCell(Line(upper), Line(lower), kCellLineGapInLineHeights, gap)) return true;
  return recordGap_ >= 0 &&
         LinesOfOneCell(Line(upper), Line(lower), kMostGapBetweenRecordsInLineHeights, gap) &&
         CloserThanRecords(upper, lower, gap);
}

bool ContinuationJoiner::OnlyOverlaps(size_t piece, size_t partner) const {
  if (!Joinable(piece) || !Joinable(partner) || CarriesNumber(Line(partner))) return false;
  auto overlapsOther = [&](size_t one, size_t other) {
    const std::vector<size_t>& row = rows_[RowOf(other) - 1].members;
    return std::any_of(row.begin(), row.end(), [&](size_t j) {
      return j != other && SpansOverlap(Line(one).box, Line(j).box);
    });
  };
  return !overlapsOther(piece, partner) && !overlapsOther(partner, piece);
}

bool ContinuationJoiner::StartsAList(size_t piece) const {
  constexpr float kSameStartInFontSizes = 0.15f;
  const CTextLine& line = Line(piece);
  if (RowOf(piece) >= rows_.size() || line.words.empty()) return false;
  const float size = line.words.front()->attributes.size;
  for (size_t j : rows_[RowOf(piece)].members) {
    if (SpansOverlap(line.box, Line(j).box) &&
        std::fabs(Line(j).box.x - line.box.x) <= kSameStartInFontSizes * size) {
      return true;
    }
  }
  return false;
}

void ContinuationJoiner::FindPartners() {
  const size_t n = candidates_.size();
  upGap_.assign(n, 0);
  downGap_.assign(n, 0);
  upWraps_.assign(n, false);
  downWraps_.assign(n, false);
  upFits_.assign(n, false);
  downFits_.assign(n, false);
  upCloser_.assign(n, false);
  downCloser_.assign(n, false);
  const SpanOverlaps overlaps(candidates_);
  for (size_t i = 0; i < n; ++i) {
    // The nearest piece above (greatest bottom) and below (least top) whose
    // span overlaps this one's, in another row; the first in page order of
    // equals.
    size_t above = kNone;
    size_t below = kNone;
    for (size_t j : overlaps.Of(i)) {
      if (RowOf(j) == RowOf(i)) continue;
      if (RowOf(j) < RowOf(i)) {
        if (above == kNone || Line(j).box.Bottom() > Line(above).box.Bottom()) above = j;
      } else if (below == kNone || Line(j).box.y < Line(below).box.y) {
        below = j;
      }
    }
    // In a table, a line that ends open (EndsOpen) wrapped too: beside
    // numbers (in a record, or over a number that finishes it), or where
    // its row fills more cells than the row below (a record's last cell
    // running on under it). Lines of prose, which end open as often as not,
    // keep to the room they left.
    auto wrapsOpen = [&](size_t upper, size_t lower) {
      const RowFacts& upperRow = rows_[RowOf(upper) - 1];
      const RowFacts& lowerRow = rows_[RowOf(lower) - 1];
      return EndsOpen(Line(upper)) &&
             (CarriesNumber(Line(lower)) || upperRow.carriesNumber || lowerRow.carriesNumber ||
              upperRow.members.size() > lowerRow.members.size());
    };
    float gap = 0;
    // A line plainly closer to its partner in a row of several cells than
    // the records are to each other is a line of one of that row's cells,
    // where its own row leaves some of them empty (rows of a heading block,
    // each as full as the next, keep their own rules).
    auto closeToCells = [&](size_t upper, size_t lower, size_t partner) {
      const size_t partnerCells = rows_[RowOf(partner) - 1].members.size();
      return partnerCells >= 2 && rows_[RowOf(i) - 1].members.size() < partnerCells &&
             CloserThanRecords(upper, lower, gap);
    };
    if (above != kNone && OnlyOverlaps(i, above) && OneCell(above, i, gap)) {
      up_[i] = above;
      upGap_[i] = gap;
      upCloser_[i] = closeToCells(above, i, above);
      upWraps_[i] = Wraps(above, i) || wrapsOpen(above, i) || upCloser_[i];
      upFits_[i] = !upWraps_[i] && Fits(above, i);
    }
    // A label that goes on in small letters on the label of a record below
    // (a row of numbers) wrapped as plainly, unless the next row's label
    // starts where that one does: then it is one of a list of items (a
    // heading's items may start in small letters), not the rest of a label
    // set under a hanging indent.
    auto wrapsIntoRecord = [&](size_t upper, size_t lower) {
      return rows_[RowOf(lower) - 1].carriesNumber &&
             GoesOnInSmallLetters(Line(upper), Line(lower)) && !StartsAList(lower);
    };
    if (below != kNone && OnlyOverlaps(i, below) && OneCell(i, below, gap)) {
      down_[i] = below;
      downGap_[i] = gap;
      downCloser_[i] = closeToCells(i, below, below);
      downWraps_[i] = Wraps(i, below) || wrapsOpen(i, below) || wrapsIntoRecord(i, below) ||
                      downCloser_[i];
      downFits_[i] = !downWraps_[i] && Fits(i, below);
    }
  }
}

void ContinuationJoiner::MarkEligibleRows() {
  size_t fullest = 0;
  for (const RowFacts& row : rows_) fullest = std::max(fullest, row.members.size());
  auto upEndsOpen = [&](size_t i) { return up_[i] != kNone && EndsOpen(Line(up_[i])); };
  for (RowFacts& row : rows_) {
    // A row that fills every column, holds a number or labels the first
    // column is a row of the table in its own right. A piece in the first
    // column continues a label only where the label plainly had to wrap,
    // and only one way; up only into a label whose row holds no numbers (a
    // label beside its numbers is whole, the next line starts the next
    // label). A line that ends open is the plain exception: what comes
    // right below it finishes it, a number too (the rest of an address or
    // of a range of dates), and the row it leads stays with it. So is a
    // number right under a line of text of its cell, in a row whose text
    // plainly wrapped from the row above: the last line of a record's
    // cells ("Mob.no." over the phone number, "Hyderabad-500" over "070",
    // beside a name and an address that wrapped).
    if (row.members.empty() || row.members.size() >= fullest) continue;
    const bool textWrapsUp = std::any_of(row.members.begin(), row.members.end(), [&](size_t i) {
      return !CarriesNumber(Line(i)) && upWraps_[i];
    });
    const bool numbersFinishText =
        std::all_of(row.members.begin(), row.members.end(), [&](size_t i) {
          return !CarriesNumber(Line(i)) || upEndsOpen(i) || (textWrapsUp && up_[i] != kNone);
        });
    if (row.carriesNumber && !numbersFinishText) continue;
    auto continuesLabel = [&](size_t i) {
      // A line set as close to one neighbour as lines of a cell are, and
      // apart from the other as records are, belongs to that neighbour.
      if (upCloser_[i] != downCloser_[i]) return true;
      const bool intoRecord = up_[i] != kNone && rows_[RowOf(up_[i]) - 1].carriesNumber;
      if (upWraps_[i] != downWraps_[i]) return downWraps_[i] || !intoRecord || upEndsOpen(i);
      // Either way: a line that ends open under a record's whole label
      // leads the next record.
      return upWraps_[i] && intoRecord && !upEndsOpen(i) && EndsOpen(Line(i));
    };
    const bool labelsFirstColumn =
        std::any_of(row.members.begin(), row.members.end(), [&](size_t i) {
          return Line(i).box.x < firstColumnRight_ && !continuesLabel(i);
        });
    if (labelsFirstColumn) continue;
    // Every piece has its partner, and at least one of them had to wrap:
    // rows of short entries set close together stay rows.
    row.canUp = row.canDown = true;
    bool upWraps = false;
    bool downWraps = false;
    for (size_t i : row.members) {
      upWraps = upWraps || upWraps_[i];
      downWraps = downWraps || downWraps_[i];
      row.canUp = row.canUp && up_[i] != kNone;
      row.canDown = row.canDown && down_[i] != kNone;
      if (up_[i] != kNone) row.upGap = std::max(row.upGap, upGap_[i]);
      if (down_[i] != kNone) row.downGap = std::max(row.downGap, downGap_[i]);
    }
    // A row of several cells goes on with its neighbour only where each of
    // its cells may: when one of its lines would plainly have fitted at the
    // end of its partner's line (or the partner's first word at the end of
    // it), that cell did not wrap there, and the row is a record of its own
    // ("rvar | token(s) | row-variable" over "rstep | real num. | step size"
    // in a table set as tight as its lines). In a grid, whose cells may
    // break their lines by hand, the vertical rules keep the rows' cells
    // apart from the cells beside them, and the old rules hold; so does
    // the spacing of a table whose records stand apart, where two rows set
    // closer than the records around them are lines of one record.
    if (row.members.size() >= 2) {
      // The further lines of a record fill fewer cells than the line they
      // go on with.
      auto brokenByHand = [&](uint32_t upperRow, uint32_t lowerRow, uint32_t partnerRow,
                              float gap) {
        return PartedByVerticalRule(upperRow, lowerRow) ||
               (rows_[partnerRow - 1].members.size() > row.members.size() &&
                StandTogether(upperRow, lowerRow, gap));
      };
      for (size_t i : row.members) {
        if (upFits_[i] && !brokenByHand(RowOf(up_[i]), RowOf(i), RowOf(up_[i]), row.upGap)) {
          row.canUp = false;
        }
        if (downFits_[i] &&
            !brokenByHand(RowOf(i), RowOf(down_[i]), RowOf(down_[i]), row.downGap)) {
          row.canDown = false;
        }
      }
    }
    row.partnersUp = row.canUp;
    row.partnersDown = row.canDown;
    row.canUp = row.canUp && upWraps;
    // Lines lead a cell only in a record of data (a cell aligned to the
    // bottom of its row); a heading over the line below it in a heading
    // block (a group heading over its first sub-heading) stays apart.
    row.canDown = row.canDown && downWraps && !row.carriesNumber &&
                  std::all_of(row.members.begin(), row.members.end(),
                              [&](size_t i) { return rows_[RowOf(down_[i]) - 1].carriesNumber; });
    // A row whose every line ends open, under lines that do not, or goes
    // on in small letters below, leads the row below.
    row.leadsOn = row.canDown && std::all_of(row.members.begin(), row.members.end(), [&](size_t i) {
                    return (EndsOpen(Line(i)) || GoesOnInSmallLetters(Line(i), Line(down_[i]))) &&
                           !upEndsOpen(i);
                  });
  }
}

// Rows whose text wrapped only one way go that way; a row that could go
// either way goes to the nearer neighbour, or, as near to both, the way the
// table's one-way rows mostly go (up when they are even). In a table whose
// cells mostly continue upwards, a row that wrapped only downwards but also
// lines up with a cell above it stays a row: it is more likely the tail of
// that cell, standing alone in its row so that nothing shows it wrapped, than
// the first line of the record below. Going top-down, a row whose every
// piece continues a line that is itself a continuation (the third and later
// lines of a cell) goes up too, though its own lines might have fitted: once
// a cell has wrapped, its next lines are its own. The same holds downwards,
// bottom-up, for rows that lead a cell.
void ContinuationJoiner::ChooseDirections() {
  int upOnly = 0;
  int downOnly = 0;
  for (const RowFacts& row : rows_) {
    if (row.canUp && !row.canDown) ++upOnly;
    if (row.canDown && !row.canUp) ++downOnly;
  }
  const Join usual = downOnly > upOnly ? Join::Down : Join::Up;
  auto continuesRun = [&](const RowFacts& row, Join way) {
    const bool up = way == Join::Up;
    if (!(up ? row.partnersUp : row.partnersDown)) return false;
    return std::all_of(row.members.begin(), row.members.end(), [&](size_t i) {
      return rows_[RowOf(up ? up_[i] : down_[i]) - 1].join == way;
    });
  };
  for (RowFacts& row : rows_) {
    const bool up = row.canUp || continuesRun(row, Join::Up);
    if (row.leadsOn) {
      row.join = Join::Down;
    } else if (up && row.canDown) {
      if (row.upGap + kNearerByPoints < row.downGap) {
        row.join = Join::Up;
      } else if (row.downGap + kNearerByPoints < row.upGap) {
        row.join = Join::Down;
      } else {
        row.join = usual;
      }
    } else if (up) {
      row.join = Join::Up;
    } else if (row.canDown && (usual == Join::Down || !row.partnersUp)) {
      row.join = Join::Down;
    }
  }
  for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
    if (row->join == Join::None && continuesRun(*row, Join::Down)) row->join = Join::Down;
  }
}

// Two rows that would join into each other (one up, the other down) keep
// the upward join; a row that joins down into a row that itself goes up, or
// up into one that goes down, joins up or stays.
void ContinuationJoiner::ResolveChains() {
  bool changed = true;
  while (changed) {
    changed = false;
    for (RowFacts& row : rows_) {
      if (row.join == Join::None) continue;
      const bool down = row.join == Join::Down;
      const Join opposite = down ? Join::Up : Join::Down;
      const bool meetsOpposite = std::any_of(row.members.begin(), row.members.end(), [&](size_t i) {
        const size_t partner = down ? down_[i] : up_[i];
        return rows_[RowOf(partner) - 1].join == opposite;
      });
      if (!meetsOpposite) continue;
      row.join = down && row.canUp ? Join::Up : Join::None;
      changed = true;
    }
  }
}

// Keeps the entries of `boundaries` (first edge, then one closing edge per
// row or column) whose row or column is kept; a dropped one passes its
// closing edge to the kept one before it.
std::vector<float> KeptBoundaries(const std::vector<float>& boundaries,
                                  const std::vector<bool>& kept) {
  if (boundaries.size() != kept.size() + 1) return boundaries;
  std::vector<float> result{boundaries.front()};
  for (size_t k = 0; k < kept.size(); ++k) {
    if (kept[k]) {
      result.push_back(boundaries[k + 1]);
    } else if (result.size() >= 2) {
      result.back() = std::max(result.back(), boundaries[k + 1]);
    }
  }
  return result;
}

// A paragraph of the lines (top-down), spanning all of them, kept in the
// rebuilt tables.
CTextLine* MakeCellParagraph(const std::vector<const CTextLine*>& lines) {
  auto paragraph = std::make_unique<CTextLineCopy>(nsPDFData::kKindParagraph);
  FloatRect box = lines.front()->box;
  for (const CTextLine* line : lines) {
    const float right = std::max(box.Right(), line->box.Right());
    const float bottom = std::max(box.Bottom(), line->box.Bottom());
    box.x = std::min(box.x, line->box.x);
    box.y = std::min(box.y, line->box.y);
    box.width = right - box.x;
    box.height = bottom - box.y;
    paragraph->children.push_back(std::make_unique<CTextLineCopy>(*line));
  }
  paragraph->box = box;
  paragraph->firstOrder = lines.front()->firstOrder;
  CTextLine* made = paragraph.get();
  GetRebuiltTables().madeLines.push_back(std::move(paragraph));
  return made;
}

// The lines of the pieces: a piece that is a cell of several lines already
// (a paragraph of lines) gives its lines, any other piece itself.
std::vector<const CTextLine*> LinesOfPieces(const std::vector<const CTextLine*>& pieces) {
  std::vector<const CTextLine*> lines;
  for (const CTextLine* piece : pieces) {
    if (piece->kind != nsPDFData::kKindParagraph || piece->children.empty()) {
      lines.push_back(piece);
      continue;
    }
    for (const auto& child : piece->children) {
      if (const auto* line = dynamic_cast<const CTextLine*>(child.get())) lines.push_back(line);
    }
  }
  return lines;
}

GridSize ContinuationJoiner::Apply(CTable& table, GridSize size) {
  // Each joined piece hands its line to its partner; chains of rows gather
  // into the piece that stays.
  std::vector<size_t> target(candidates_.size(), kNoTargetPiece);
  for (const RowFacts& row : rows_) {
    if (row.join == Join::None) continue;
    for (size_t i : row.members) target[i] = row.join == Join::Up ? up_[i] : down_[i];
  }
  return GatherPiecesIntoCells(candidates_, target, table, size);
}

}  // namespace

bool LinesOfOneCell(const CTextLine& upper, const CTextLine& lower, float mostGap, float& gap) {
  if (upper.words.empty() || lower.words.empty()) return false;
  const TextAttributes& end = upper.words.back()->attributes;
  const TextAttributes& start = lower.words.front()->attributes;
  if (end.bold != start.bold || end.italic != start.italic) return false;
  const float upperHeight = upper.box.height;
  const float lowerHeight = lower.box.height;
  const float smaller = std::min(upperHeight, lowerHeight);
  if (!(smaller > 0) || std::max(upperHeight, lowerHeight) > kMostContinuationHeightRatio * smaller) {
    return false;
  }
  gap = lower.box.y - upper.box.Bottom();
  return gap <= mostGap * smaller && gap >= -kMostOverlapInLineHeights * smaller;
}

GridSize GatherPiecesIntoCells(std::vector<CSortCell>& candidates, const std::vector<size_t>& target,
                               CTable& table, GridSize size) {
  const size_t n = candidates.size();
  // The callers' targets form chains that end; the bound only guards that.
  auto root = [&](size_t i) {
    for (size_t steps = 0; target[i] != kNoTargetPiece && steps < n; ++steps) i = target[i];
    return i;
  };
  std::vector<std::vector<const CTextLine*>> lines(n);
  for (size_t i = 0; i < n; ++i) lines[root(i)].push_back(candidates[i].item);

  // Rows and columns that keep a piece, renumbered in order.
  std::vector<bool> rowKept(size.rows, false);
  std::vector<bool> columnKept(size.columns, false);
  for (size_t i = 0; i < n; ++i) {
    if (target[i] != kNoTargetPiece) continue;
    rowKept[candidates[i].row - 1] = true;
    columnKept[candidates[i].column - 1] = true;
  }
  auto renumber = [](const std::vector<bool>& kept) {
    std::vector<uint32_t> number(kept.size(), 0);
    uint32_t next = 0;
    for (size_t k = 0; k < kept.size(); ++k) {
      if (kept[k]) number[k] = ++next;
    }
    return number;
  };
  const std::vector<uint32_t> newRow = renumber(rowKept);
  const std::vector<uint32_t> newColumn = renumber(columnKept);

  std::vector<CSortCell> remaining;
  remaining.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    if (target[i] != kNoTargetPiece) continue;
    CSortCell cell = candidates[i];
    cell.row = newRow[cell.row - 1];
    cell.column = newColumn[cell.column - 1];
    if (lines[i].size() >= 2) {
      std::vector<const CTextLine*> cellLines = LinesOfPieces(lines[i]);
      std::sort(cellLines.begin(), cellLines.end(), [](const CTextLine* a, const CTextLine* b) {
        return a->box.y < b->box.y;
      });
      cell.item = MakeCellParagraph(cellLines);
    }
    remaining.push_back(cell);
  }
  candidates = std::move(remaining);
  table.rowBoundaries = KeptBoundaries(table.rowBoundaries, rowKept);
  table.columnBoundaries = KeptBoundaries(table.columnBoundaries, columnKept);
  return {static_cast<uint32_t>(std::count(rowKept.begin(), rowKept.end(), true)),
          static_cast<uint32_t>(std::count(columnKept.begin(), columnKept.end(), true))};
}

GridSize JoinContinuationRows(std::vector<CSortCell>& candidates, GridSize size, CTable& table,
                              const PageRules* rules) {
  if (size.rows < 2) return size;
  ContinuationJoiner joiner(candidates, size.rows, rules);
  if (!joiner.Decide()) return size;
  return joiner.Apply(table, size);
}
