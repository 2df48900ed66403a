#pragma once
// What the shared strings and the CSV files of export B both read from a
// cell's content line: the lines of a cell of several lines, the blanks a
// gap between two words stands for, and the line feeds a gap between two
// lines stands for.
#include <string>
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_lines.h"
#include "export/spreadsheet/table_rebuild/gap_units.h"
#include "model/page_model.h"
#include "platform/text_measure.h"

// The width of " " as a text measure gives it, with the last answer kept:
// the words of a page mostly share a few fonts, and measuring the same
// blank again for every word cost as much as measuring the words. A text
// measure gives the same width for the same font, size and style, so the
// kept answer is the one it would give again.
class BlankMeasure {
 public:
  // The blank's width in `family` at `size` points; false (width left
  // unspecified) when `measure` cannot measure it.
  bool Measure(TextMeasureCallback measure, const std::u16string& family, float size, bool bold,
               bool italic, float& width);

 private:
  TextMeasureCallback measure_ = nullptr;
  std::u16string family_;
  float size_ = 0;
  bool bold_ = false;
  bool italic_ = false;
  bool measured_ = false;
  float width_ = 0;
};

// The width that counts as one blank before `word`: 0.8 x the width of " "
// in the word's font, measured with the shared text measure, or 0.2 x the
// font size when the blank cannot be measured or measures practically 0.
float BlankUnit(const nsPDFData::CTextWord& word);

// The blanks written before a word: the whole blank units (BlankUnit) in
// its gap, and at least one wherever it follows another word, so that two
// words of the page never run together in a cell or a field, whatever the
// gap between them (a tight justified line; text turned on its side, whose
// gaps run across the line; two lines of a cell joined without a break).
// Between two words, a gap narrower than two blanks is one word space (the
// stretched spaces of a justified or letter-spaced line read as one); a
// wider gap keeps its count. A word after a bullet gets one blank.
int BlanksBefore(const SpacedWord& spaced);

// Whether `lower`, joined to the line `upper` above it without a line feed,
// goes on with a word that `upper` broke at its end with a hyphen ("Preva-"
// over "lence", "non-" over "hazardous"): the last word of `upper` ends in a
// hyphen right after a letter or digit, and `lower` starts with a letter or
// digit. The two halves are written as one word, without a blank between
// them, and the hyphen stays: a line end does not tell a hyphen the
// typesetter added from one the word has of its own, and dropping a real
// one would change the text.
bool ContinuesHyphenatedWord(const nsPDFData::CTextLine& upper, const nsPDFData::CTextLine& lower);

// Points per line feed between the lines of a cell.
inline constexpr float kLineFeedPoints = 10.0f;

// One word of a cell of several lines as the workbook writes it, after the
// line feeds and blanks written before it. A line that holds no word but
// starts after line feeds gives an entry without a word.
struct WrittenWordB {
  const nsPDFData::CTextLine* line;  // the line of the word
  const nsPDFData::CTextWord* word;  // null for a line without words
  int lineFeeds;                     // before the word (a line's first word only)
  int blanks;                        // after the line feeds, before the word
};

// The words of the lines of a cell (top-down, each line in reading order) as
// the workbook writes them. A line that starts 10 points or more below `top`
// (the first line) or below the line before it is set apart by line feeds:
// one per 10 points, plus one after the first line; it keeps its indent from
// `left`. Otherwise it continues the text after one blank, or none where it
// finishes a word broken with a hyphen (ContinuesHyphenatedWord) or meets
// the line above in a script written without blanks (JoinsWithoutBlank). The
// cell's first word has no blanks before it. A line that starts with a
// bullet starts on a line of its own, and the bullet's text follows it
// after one blank. With `stacked` (a heading whose
// lines a ruled cell spreads apart), a line set apart gets one line feed and
// no indent.
std::vector<WrittenWordB> MultiLineWordsB(const nsPDFData::CTextLine& content, float left,
                                          float top, bool stacked = false);
