#pragma once
// The shared strings of export B: one "si" entry per own cell of a
// worksheet, built from the cell's content line as rich-text runs, one run
// per word. A gap between words becomes blanks, a gap between the lines of a
// cell of several lines becomes line feeds, and with keep formatting each
// run carries its word's bold, italic, size and colour. Every run names its
// font.
//
// Entries are indented: a line feed and one tab per depth before each
// element (si at depth 1, r at 2, rPr and t at 3, the run properties at 4).
#include <cstdint>
#include <string>
#include <vector>

#include "export/spreadsheet/export_b_cell_model.h"
#include "model/page_model.h"

// The entry of a content: MultiLineEntryB when it has child lines, else
// SingleLineEntryB. Raises `count` by one.
std::u16string SharedStringEntryB(const nsPDFData::CTextLine& content, int32_t& count, float left,
                                  float top);

// The runs of the content's own words, measured from the content's left.
std::u16string SingleLineEntryB(const nsPDFData::CTextLine& content, int32_t& count);

// The runs of each line of the content, each line's first word measured
// from `left`, and before a line that starts 10 points or more below `top`
// (the first line) or below the previous line, a run of line feeds: one per
// 10 points, plus one after the first line.
std::u16string MultiLineEntryB(const nsPDFData::CTextLine& content, int32_t& count, float left,
                               float top);

// The runs of the words, each after its blanks (BlanksBefore); the first
// word's gap is measured from `firstReference`, and with `afterText` (the
// line continues the cell's text without a break) it gets at least one.
std::u16string LineRunsB(const std::vector<nsPDFData::CTextWord*>& words, float firstReference,
                         bool afterText = false);

// One run: `blanks` blanks, then the word's text.
std::u16string WordRunB(const nsPDFData::CTextWord& word, int blanks);

// A run of `count` line feeds in size 10, black, in the font of the line's
// first word.
std::u16string LineBreakRunB(const nsPDFData::CTextLine& line, int count);

// Appends the entry of the cell's content to `sharedStrings`, raises
// `counter`, and returns the entry's index as decimal text. Every call adds
// an entry, even for a text seen before.
std::u16string SharedStringCellValueB(const nsPDFData::CShowCell& cell,
                                      std::u16string& sharedStrings, int32_t& counter, float left,
                                      float top);
