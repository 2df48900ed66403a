#include "export/spreadsheet/table_rebuild/line_cuts.h"

#include "export/spreadsheet/table_rebuild/cell_lines.h"

#include <algorithm>
#include <cmath>
#include <string_view>

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

// A gap wider than this share of the next word's size always cuts.
constexpr float kWideGapInSizes = 0.8f;
// A narrower gap cuts on a gutter only when it is wider than the page's
// usual word space by this factor: a gap of one blank is a word space, and
// values set in fixed widths ("(405) 680-3701", "1440 Goodrich Ave") line
// their word spaces up down a column.
constexpr float kLeastGutterGapInBlanks = 1.12f;
// The page's word space is the gap a quarter of its narrow gaps lie below:
// the gaps between columns set close together and the wider spaces of
// justified lines lie above it.
constexpr float kBlankShare = 0.25f;
// The usual word space, in sizes, when the page has too few gaps to tell.
constexpr float kUsualBlankInSizes = 0.28f;
constexpr size_t kLeastGapsForBlank = 5;
// A gutter shows in at least this many other rows, and in at least half of
// the other rows with ink beside the gap.
constexpr size_t kLeastBlankRows = 3;
// A row shows the same column edge when one of its words starts where the
// word after the gap starts, or ends where the word before it ends, within
// this share of the size.
constexpr float kEdgeToleranceInSizes = 0.1f;
// Its band is at least this wide (points), or the whole gap when narrower.
constexpr float kLeastBandWidth = 0.5f;
// A piece between wide gaps with at least this many gaps reads as prose
// when the gap is not wider than its middle gap by this share of the size.
constexpr size_t kProseGaps = 4;
constexpr float kWiderThanProseInSizes = 0.05f;

bool VerticallyTogether(float topA, float bottomA, float topB, float bottomB) {
  const float overlap = std::min(bottomA, bottomB) - std::max(topA, topB);
  return overlap > 0 && overlap >= 0.5f * std::min(bottomA - topA, bottomB - topB);
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// True when `right` continues the number `left` ends as its next group of
// three digits ("12 345", "1 234.50"). A group set off by a blank holds one
// to three digits and no separator: a number that groups its thousands
// with commas or holds a point ("1,144", "0.5") is whole, and a figure
// after it is the next column's ("1,144  200.3").
bool ContinuesDigitGroups(const CTextWord& left, const CTextWord& right) {
  if (left.text.empty() || !IsDigit(left.text.back())) return false;
  size_t digits = 0;
  for (char16_t c : left.text) {
    if (c == u',' || c == u'.') return false;
    if (IsDigit(c)) ++digits;
  }
  if (digits > 3) return false;
  const std::u16string& text = right.text;
  if (text.size() < 3 || !IsDigit(text[0]) || !IsDigit(text[1]) || !IsDigit(text[2])) return false;
  return text.size() == 3 || !IsDigit(text[3]);
}

// True when the word is made of dots only: a dot leader runs from a label
// to its figures and belongs to the label.
bool IsLeaderDots(const CTextWord& word) {
  return !word.text.empty() && std::all_of(word.text.begin(), word.text.end(), [](char16_t c) {
    return c == u'.' || c == u'\u2026';
  });
}

// True for a figure: a word of digits with at most signs, separators,
// brackets, a percent or currency sign and an exponent mark ("23646",
// "0.371", "(1,234)", "12%", "1.2e-06"), ending in a digit, a percent sign
// or the bracket it opens with; not the label of a list item ("1.", "2)")
// nor an item of a list of numbers ("236,").
bool IsFigure(const std::u16string& text) {
  static constexpr std::u16string_view kMarks = u".,-+()%/:$'eE\u2212\u20ac\u00a3\u00a5";
  if (text.empty()) return false;
  const char16_t last = text.back();
  if (!IsDigit(last) && last != u'%' && !(last == u')' && text.front() == u'(')) return false;
  bool digit = false;
  for (char16_t c : text) {
    if (IsDigit(c)) {
      digit = true;
    } else if (kMarks.find(c) == std::u16string_view::npos) {
      return false;
    }
  }
  return digit;
}

bool HoldsLetterOrDigit(const std::u16string& text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) {
    return IsDigit(c) || ((c | 0x20) >= u'a' && (c | 0x20) <= u'z') || (c >= 0xc0 && c < 0x2000) ||
           (c >= 0x3040 && c < 0xe000) || c >= 0xf900;
  });
}

// True when the word ends in a dot leader ("........", "Services.......").
bool EndsInLeader(const std::u16string& text) {
  return text.ends_with(u"...") || text.ends_with(u"\u2026");
}

// True for a word that goes on with the next one: one ending in a comma
// or an operator ("1014,", "34.23±"), or a sign without a letter or digit
// ("±", "=", "$", "✓").
bool LeadsOn(const std::u16string& text) {
  static constexpr std::u16string_view kLeadingEnds = u",=+-&\u00b1\u00d7\u2212";
  if (text.empty() || kLeadingEnds.find(text.back()) != std::u16string_view::npos) return true;
  const bool sign = std::none_of(text.begin(), text.end(), [](char16_t c) {
    return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  });
  // A longer word beyond Latin-1 may be a word of another script.
  return sign && (text.size() == 1 || std::all_of(text.begin(), text.end(),
                                                  [](char16_t c) { return c <= 0xff; }));
}

// Narrows the band (low, high) to the widest stretch of it that `words`
// leave white. False, leaving the band as it was, when that stretch is
// narrower than `leastWidth`.
bool NarrowToWidestWhite(const std::vector<const CTextWord*>& words, float leastWidth, float& low,
                         float& high) {
  std::vector<std::pair<float, float>> ink;
  for (const CTextWord* word : words) {
    if (word->box.x < high && word->box.Right() > low) ink.emplace_back(word->box.x, word->box.Right());
  }
  std::sort(ink.begin(), ink.end());
  float widestLow = low;
  float widestHigh = low;
  float from = low;
  for (const auto& [x, right] : ink) {
    if (x - from > widestHigh - widestLow) {
      widestLow = from;
      widestHigh = x;
    }
    from = std::max(from, right);
  }
  if (high - from > widestHigh - widestLow) {
    widestLow = from;
    widestHigh = high;
  }
  if (widestHigh - widestLow < leastWidth) return false;
  low = widestLow;
  high = widestHigh;
  return true;
}

// The gaps between the line's neighbouring words (negative when they
// overlap).
std::vector<float> WordGaps(const CTextLine& line) {
  std::vector<float> gaps;
  for (size_t k = 1; k < line.words.size(); ++k) {
    gaps.push_back(line.words[k]->box.x - line.words[k - 1]->box.Right());
  }
  return gaps;
}

// The value a share of the values lie below (0.5 the middle one).
float ValueAtShare(std::vector<float> values, float share) {
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(static_cast<float>(values.size()) * share);
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

}  // namespace

ColumnGutters::ColumnGutters(const std::vector<const CTextLine*>& lines)
    : blankInSizes_(kUsualBlankInSizes) {
  std::vector<const CTextLine*> sorted;
  for (const CTextLine* line : lines) {
    if (line && !line->words.empty()) sorted.push_back(line);
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const CTextLine* a, const CTextLine* b) { return a->box.y < b->box.y; });
  std::vector<float> blanks;
  for (const CTextLine* line : sorted) {
    for (size_t k = 1; k < line->words.size(); ++k) {
      const float size = line->words[k]->attributes.size;
      const float gap = line->words[k]->box.x - line->words[k - 1]->box.Right();
      // A gap between two figures is no word space: on a page of figures
      // set close together it is the gutter itself, and counting it would
      // make the gutters read as blanks.
      if (IsFigure(line->words[k - 1]->text) && IsFigure(line->words[k]->text)) continue;
      if (size > 0 && gap > 0 && gap <= kWideGapInSizes * size) blanks.push_back(gap / size);
    }
  }
  if (blanks.size() >= kLeastGapsForBlank) blankInSizes_ = ValueAtShare(std::move(blanks), kBlankShare);
  for (const CTextLine* line : sorted) {
    const FloatRect& box = line->box;
    auto row = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) {
      return VerticallyTogether(r.top, r.bottom, box.y, box.Bottom());
    });
    if (row == rows_.end()) {
      rows_.push_back({box.y, box.Bottom(), {}});
      row = rows_.end() - 1;
    }
    for (const CTextWord* word : line->words) {
      row->words.push_back(word);
    }
  }
}

bool ColumnGutters::OnGutter(const CTextLine& line, const CTextWord& before,
                             const CTextWord& after, float edgeTolerance) const {
  const float left = before.box.Right();
  const float right = after.box.x;
  if (!(right > left)) return false;
  // The other rows with ink beside the gap, under the two words or between
  // them.
  std::vector<const Row*> near;
  std::vector<float> edges{left, right};
  for (const Row& row : rows_) {
    if (VerticallyTogether(row.top, row.bottom, line.box.y, line.box.Bottom())) continue;
    bool inked = false;
    for (const CTextWord* word : row.words) {
      const FloatRect& box = word->box;
      if (box.x < after.box.Right() && box.Right() > before.box.x) inked = true;
      if (box.x > left && box.x < right) edges.push_back(box.x);
      if (box.Right() > left && box.Right() < right) edges.push_back(box.Right());
    }
    if (inked) near.push_back(&row);
  }
  if (near.size() >= kLeastBlankRows) {
    std::sort(edges.begin(), edges.end());
    const float leastBand = std::min(kLeastBandWidth, 0.5f * (right - left));
    for (size_t e = 1; e < edges.size(); ++e) {
      const float low = edges[e - 1];
      const float high = edges[e];
      if (high - low < leastBand) continue;
      size_t edged = 0;
      for (const Row* row : near) {
        if (ShowsColumnEdge(*row, low, high, before, after, edgeTolerance)) ++edged;
      }
      if (edged >= kLeastBlankRows && 2 * edged >= near.size()) return true;
    }
  }
  return OnGutterOfItsRun(line, before, after, edgeTolerance);
}

bool ColumnGutters::OnGutterOfItsRun(const CTextLine& line, const CTextWord& before,
                                     const CTextWord& after, float edgeTolerance) const {
  // Only a gap before a figure, the value of a table row. A dot leader runs
  // from a label to its page number, and a word that ends an item of a list
  // with a comma, or a sign ("±", "=", "$"), goes on with the word after it:
  // no column stands between them.
  if (!IsFigure(after.text) || EndsInLeader(before.text) || LeadsOn(before.text)) return false;
  // Words of running text leave slivers of white down a few lines here and
  // there; the white between two columns is at least a word space wide.
  const float leastWidth = blankInSizes_ * after.attributes.size;
  float low = before.box.Right();
  float high = after.box.x;
  if (!(high - low >= leastWidth)) return false;
  // The rows the line lies in, as a range of indices (rows_ runs down the
  // page).
  size_t first = rows_.size();
  size_t last = 0;
  for (size_t r = 0; r < rows_.size(); ++r) {
    if (!VerticallyTogether(rows_[r].top, rows_[r].bottom, line.box.y, line.box.Bottom())) continue;
    first = std::min(first, r);
    last = r;
  }
  if (first == rows_.size()) return false;
  std::vector<const Row*> run;
  const auto take = [&](const Row& row) {
    if (!NarrowToWidestWhite(row.words, leastWidth, low, high)) return false;
    run.push_back(&row);
    return true;
  };
  for (size_t r = first; r-- > 0 && take(rows_[r]);) {
  }
  for (size_t r = last + 1; r < rows_.size() && take(rows_[r]); ++r) {
  }
  size_t inked = 0;
  size_t edged = 0;
  size_t figuresAfter = 0;
  bool otherBefore = false;
  bool otherAfter = false;
  for (const Row* row : run) {
    if (std::any_of(row->words.begin(), row->words.end(), [&](const CTextWord* word) {
          return word->box.x < after.box.Right() && word->box.Right() > before.box.x;
        })) {
      ++inked;
    }
    EdgeWords words;
    if (!ShowsColumnEdge(*row, low, high, before, after, edgeTolerance, &words)) continue;
    ++edged;
    otherBefore = otherBefore || words.before->text != before.text;
    otherAfter = otherAfter || words.after->text != after.text;
    if (IsFigure(words.after->text)) ++figuresAfter;
  }
  // Lines of code aligned on one token ("xi <- …", "xn <- …") repeat the
  // word on one side of the gap on every row; two columns of a table vary
  // on both sides. Text set in a fixed-width font lines up its words by
  // chance wherever it has the same shape, and numbered lines ("1 Suppose
  // …") line up their text; figures after the gap in most of those rows,
  // the values of a table under their heading, tell the columns apart.
  return edged >= kLeastBlankRows && 2 * edged >= inked && otherBefore && otherAfter &&
         figuresAfter >= kLeastBlankRows && 2 * figuresAfter > edged;
}

bool ColumnGutters::ShowsColumnEdge(const Row& row, float low, float high,
                                    const CTextWord& before, const CTextWord& after,
                                    float edgeTolerance, EdgeWords* edgeWords) {
  const CTextWord* wordBefore = nullptr;
  const CTextWord* wordAfter = nullptr;
  for (const CTextWord* word : row.words) {
    const FloatRect& box = word->box;
    if (box.x < high && box.Right() > low) return false;  // ink in the band
    if (box.Right() <= low && (!wordBefore || box.Right() > wordBefore->box.Right())) {
      wordBefore = word;
    }
    if (box.x >= high && (!wordAfter || box.x < wordAfter->box.x)) wordAfter = word;
  }
  if (!wordBefore || !wordAfter) return false;
  // The same two words again (a phrase repeated down a column) show no edge
  // of their own.
  if (wordBefore->text == before.text && wordAfter->text == after.text) return false;
  if (edgeWords) *edgeWords = {wordBefore, wordAfter};
  return std::fabs(wordAfter->box.x - after.box.x) <= edgeTolerance ||
         std::fabs(wordBefore->box.Right() - before.box.Right()) <= edgeTolerance;
}

std::vector<size_t> LineCutPoints(const CTextLine& line, const ColumnGutters* gutters) {
  std::vector<size_t> cuts;
  if (line.words.size() < 2) return cuts;
  const std::vector<float> gaps = WordGaps(line);
  std::vector<bool> wide(line.words.size(), false);
  for (size_t k = 1; k < line.words.size(); ++k) {
    wide[k] = kWideGapInSizes * line.words[k]->attributes.size < gaps[k - 1];
  }
  size_t pieceStart = 0;
  for (size_t k = 1; k < line.words.size(); ++k) {
    // A bullet that starts a piece belongs to the text it starts, however
    // far that text is indented from it; a row of marks ("•  •  •", a
    // matrix of dots) keeps its columns.
    if (k - 1 == pieceStart && IsBullet(line.words[k - 1]->text) && HoldsLetterOrDigit(line.words[k]->text))
      continue;
    if (wide[k]) {
      cuts.push_back(k);
      pieceStart = k;
      continue;
    }
    if (!gutters) continue;
    const CTextWord& previous = *line.words[k - 1];
    const CTextWord& word = *line.words[k];
    const float size = word.attributes.size;
    const float gap = gaps[k - 1];
    if (!(gap > kLeastGutterGapInBlanks * gutters->BlankInSizes() * size)) continue;
    if (ContinuesDigitGroups(previous, word) || IsLeaderDots(word)) continue;
    // The gaps of the piece the wide gaps leave around this one.
    size_t pieceEnd = k + 1;
    while (pieceEnd < line.words.size() && !wide[pieceEnd]) ++pieceEnd;
    if (pieceEnd - pieceStart - 1 >= kProseGaps) {
      const std::vector<float> pieceGaps(gaps.begin() + static_cast<std::ptrdiff_t>(pieceStart),
                                         gaps.begin() + static_cast<std::ptrdiff_t>(pieceEnd - 1));
      if (gap <= ValueAtShare(pieceGaps, 0.5f) + kWiderThanProseInSizes * size) continue;
    }
    if (gutters->OnGutter(line, previous, word, kEdgeToleranceInSizes * size)) cuts.push_back(k);
  }
  return cuts;
}
