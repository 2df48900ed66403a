/*
 * Turns the gap before a word into a count of blanks, using a blank unit sized from that word's
 * font; the CSV and shared-string writers both use it.
 */
#include "export/spreadsheet/export_b_cell_text.h"

#include <algorithm>
#include <cmath>

#include "export/spreadsheet/export_b_state.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

float BlankUnit(const CTextWord& word) {
  const TextAttributes& font = word.attributes;
  float width = 0;
  float height = 0;
  const TextMeasureCallback measure = GetSharedTextMeasure().measure;
  if (measure && measure(u" ", font.fontFamily, font.size, font.bold, font.italic, width, height) &&
      std::fabs(width) >= 1e-13f) {
    return 0.8f * width;
  }
  return 0.2f * font.size;
}

int BlanksBefore(const SpacedWord& spaced) {
  const float unit = BlankUnit(*spaced.word);
  const int units = WholeUnitsInGap(spaced.gap, unit);
  if (!spaced.followsText) return units;
  // A blank unit is 0.8 of a blank, so 2.5 units are two blanks' width.
  constexpr float kWordSpaceUnits = 2.5f;
  // Right after a word, a gap under 2.5 units always gives exactly one blank, so a tight gap reads
  // as one word space: with a 2-point unit, any gap under 5 points gives 1.
  if (spaced.gap < kWordSpaceUnits * unit) return 1;
  return std::max(units, 1);
}
