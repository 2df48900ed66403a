#include "export/spreadsheet/table_rebuild/cell_text.h"

#include <algorithm>
#include <cmath>

#include "model/line_joins.h"
#include "platform/shared_text_measure.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

bool BlankMeasure::Measure(TextMeasureCallback measure, const std::u16string& family, float size,
                           bool bold, bool italic, float& width) {
  if (measure_ == nullptr || measure != measure_ || size != size_ || bold != bold_ ||
      italic != italic_ || family != family_) {
    float height = 0;
    width_ = 0;
    measured_ = measure(u" ", family, size, bold, italic, width_, height);
    measure_ = measure;
    family_ = family;
    size_ = size;
    bold_ = bold;
    italic_ = italic;
  }
  width = width_;
  return measured_;
}

float BlankUnit(const CTextWord& word) {
  const TextAttributes& font = word.attributes;
  float width = 0;
  const TextMeasureCallback measure = GetSharedTextMeasure().measure;
  thread_local BlankMeasure blank;
  if (measure && blank.Measure(measure, font.fontFamily, font.size, font.bold, font.italic, width) &&
      std::fabs(width) >= 1e-13f) {
    return 0.8f * width;
  }
  return 0.2f * font.size;
}

namespace {

bool IsHyphen(char16_t c) {
  return c == u'-' || c == u'\u00ad' || c == u'\u2010' || c == u'\u2011';
}

// A letter or a digit of any script, as far as one UTF-16 unit tells: not a
// control, blank, ASCII sign or punctuation, and not one of the general
// punctuation, symbols and arrows from U+2000 to U+2BFF.
bool IsWordCharacter(char16_t c) {
  if (c < 0x80) return (c >= u'0' && c <= u'9') || ((c | 0x20) >= u'a' && (c | 0x20) <= u'z');
  if (c < 0xc0 || c == u'\u00d7' || c == u'\u00f7') return false;
  return !(c >= 0x2000 && c <= 0x2bff) && !(c >= 0x3000 && c <= 0x303f);
}

// Whether the last word of `upper` and the first of `lower` meet in a script
// written without blanks between words.
bool LinesJoinWithoutBlank(const CTextLine& upper, const CTextLine& lower) {
  if (upper.words.empty() || lower.words.empty()) return false;
  return JoinsWithoutBlank(upper.words.back()->text, lower.words.front()->text);
}

bool StartsWithBullet(const CTextLine& line) {
  return !line.words.empty() && IsBullet(line.words.front()->text);
}

}  // namespace

bool ContinuesHyphenatedWord(const CTextLine& upper, const CTextLine& lower) {
  if (upper.words.empty() || lower.words.empty()) return false;
  if (WordsReadRightToLeft(upper.words) || WordsReadRightToLeft(lower.words)) return false;
  const std::u16string& end = upper.words.back()->text;
  const std::u16string& start = lower.words.front()->text;
  return end.size() >= 2 && IsHyphen(end.back()) && IsWordCharacter(end[end.size() - 2]) &&
         !start.empty() && IsWordCharacter(start.front());
}

int BlanksBefore(const SpacedWord& spaced) {
  const float unit = BlankUnit(*spaced.word);
  const int units = WholeUnitsInGap(spaced.gap, unit);
  if (spaced.afterBullet) return 1;
  if (!spaced.followsText) return units;
  // A blank unit is 0.8 of a blank, so 2.5 units are two blanks' width.
  constexpr float kWordSpaceUnits = 2.5f;
  if (spaced.gap < kWordSpaceUnits * unit) return 1;
  return std::max(units, 1);
}

std::vector<WrittenWordB> MultiLineWordsB(const CTextLine& content, float left, float top,
                                          bool stacked) {
  std::vector<WrittenWordB> written;
  bool wroteWords = false;  // since the last line break
  const std::vector<const CTextLine*> lines = CellTextLines(content);
  for (size_t i = 0; i < lines.size(); ++i) {
    const CTextLine& line = *lines[i];
    const float upper = i == 0 ? top : lines[i - 1]->box.Bottom();
    const int feeds = WholeUnitsInGap(line.box.y - upper, kLineFeedPoints);
    int lineFeeds = 0;
    if (feeds >= 1) {
      lineFeeds = i == 0 ? feeds : stacked ? 1 : feeds + 1;
      wroteWords = false;
    } else if (wroteWords && StartsWithBullet(line)) {
      // Each item of a bulleted list starts a line of its own.
      lineFeeds = 1;
      wroteWords = false;
    }
    // The cell's text starts with its first word: a first line set in
    // from the cell's edge (centred or indented under a wider line) gets no
    // blanks before it. Later lines keep their indent after a line feed.
    // A word broken over two lines with a hyphen reads whole: its second
    // half follows without a blank.
    // So does text in a script written without blanks between words
    // (Chinese, Japanese): its line break parts no words.
    const bool wordGoesOn = wroteWords && (ContinuesHyphenatedWord(*lines[i - 1], line) ||
                                           LinesJoinWithoutBlank(*lines[i - 1], line));
    const std::vector<SpacedWord> spaced = WordsInReadingOrder(
        line.words, i == 0 || wordGoesOn || (stacked && lineFeeds >= 1) ? line.box.x : left,
        wroteWords && !wordGoesOn);
    if (spaced.empty() && lineFeeds >= 1) written.push_back({&line, nullptr, lineFeeds, 0});
    for (const SpacedWord& word : spaced) {
      written.push_back({&line, word.word, lineFeeds, BlanksBefore(word)});
      lineFeeds = 0;
    }
    wroteWords = wroteWords || !line.words.empty();
  }
  return written;
}
