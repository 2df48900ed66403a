#pragma once
// Word spacing fit, the last step of the word-processing flow layout: text
// set in the output's fonts should fill each line as wide as the line is on
// the page. For every line this gives each word a character spacing, a
// blank spacing (both in whole twentieths of a point) and a horizontal
// scale (the same value in both percentages, 1 to 600), from the blanks and
// tab stops the flow layout counted.
#include <string>
#include <vector>

#include "model/page_model.h"
#include "platform/text_measure.h"

// The fonts of lines that needed scaling during one flow layout run.
struct FontRecord {
  std::u16string family;
  float size = 0;
};
using FontList = std::vector<FontRecord>;

// Adds the word's family and size unless that exact record is listed.
void RecordFont(const nsPDFData::CTextWord& word, FontList& fonts);
// Whether a record has the word's family and a size within 0.1 of its own.
bool FontRecorded(const FontList& fonts, const nsPDFData::CTextWord& word);

// A value truncated to whole twentieths of a point (toward zero).
float Twentieths(float value);

// Fits a line of a flow paragraph or table cell ending at `rightEdge`; its
// last word gets no blank on the paragraph's last line (`last`), one
// otherwise. Tab stops become relative to `leftEdge` and each stretch
// between them is fitted by itself (FitSegment). A table line is left alone.
void FitLineSpacing(float rightEdge, nsPDFData::CTextLine& line, bool last, const FontList& fonts,
                    float leftEdge, TextMeasureCallback measure);

// Fits the lines of one flow paragraph in order, each ending at its own
// right edge, the last as the paragraph's last. Where a line meets the next
// between two characters of a script written without blanks (Chinese,
// Japanese), the break is no word boundary: the line keeps the fit it got
// with its line-end blank counted, but its last word writes no blank.
void FitParagraphLines(const std::vector<nsPDFData::CTextLine*>& lines, float leftEdge,
                       const FontList& fonts, TextMeasureCallback measure);

// Fits the words of one stretch between tab stops (the tab word last) with
// the line's scale; the last stretch of a line (`last`) leaves a slack of
// 0.55, the others none.
void FitSegment(const nsPDFData::WordList& words, int scale, bool last,
                TextMeasureCallback measure);

// Fits the line of a floating block along its direction (90 and 270 are
// vertical), counting its blanks itself; a vertical line never gets a tab
// stop.
void FitRotatedLine(int angle, nsPDFData::CTextLine& line, TextMeasureCallback measure);
