#pragma once
// What the shared strings and the CSV files of export B both read from a
// cell's content line: the lines of a cell of several lines, the blanks a
// gap between two words stands for, and the line feeds a gap between two
// lines stands for.
#include <vector>

#include "export/spreadsheet/cell_lines.h"
#include "export/spreadsheet/gap_units.h"
#include "model/page_model.h"

// The width that counts as one blank before `word`: 0.8 x the width of " "
// in the word's font, measured with the shared text measure, or 0.2 x the
// font size when the blank cannot be measured or measures practically 0.
float BlankUnit(const nsPDFData::CTextWord& word);

// One word of a line as a reader meets it, with the gap in points between
// it and what the reader met before: the previous word, or for the first
// word the cell's left edge `firstReference`; 0 when they overlap.
// `followsText`: a word of the cell comes right before it in the cell's
// text, with no line feed between them.
struct SpacedWord {
  const nsPDFData::CTextWord* word;
  float gap;
  bool followsText;
};

// The words of a line in reading order: as the line holds them (left to
// right), or from right to left for a line of Arabic or Hebrew, whose first
// word then has no gap before it (the cell's right edge is not known).
// `afterText`: the line continues the cell's text without a line feed (a
// later line of the cell joined to the one above).
std::vector<SpacedWord> WordsInReadingOrder(const std::vector<nsPDFData::CTextWord*>& words,
                                            float firstReference, bool afterText = false);

// The blanks written before a word: the whole blank units (BlankUnit) in
// its gap, and at least one wherever it follows another word, so that two
// words of the page never run together in a cell or a field, whatever the
// gap between them (a tight justified line; text turned on its side, whose
// gaps run across the line; two lines of a cell joined without a break).
int BlanksBefore(const SpacedWord& spaced);

// Points per line feed between the lines of a cell.
inline constexpr float kLineFeedPoints = 10.0f;
