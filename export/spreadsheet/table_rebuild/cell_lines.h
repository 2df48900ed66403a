#pragma once
// The lines of words of a cell's content and the words of a line in
// reading order, as every writer of cells reads them.
#include <cstdint>
#include <vector>

#include "model/page_model.h"

// The lines of words of a content that has children, top-down in list
// order: a child that holds lines itself (the paragraphs of a floating
// block) gives its own lines; a table inside a content gives none. Empty
// for a content without children.
std::vector<const nsPDFData::CTextLine*> CellTextLines(const nsPDFData::CTextLine& content);
// The same lines in `lines` (emptied first), for a caller that keeps its
// room from cell to cell.
void CellTextLines(const nsPDFData::CTextLine& content,
                   std::vector<const nsPDFData::CTextLine*>& lines);
// True when CellTextLines(content) holds two lines or more; the walk ends
// at the second and lists nothing.
bool HasSeveralTextLines(const nsPDFData::CTextLine& content);

// The object as a table; null when it is none.
const nsPDFData::CLogicTable* AsLogicTable(const nsPDFData::CTextBase* object);

// Whether a cell's range lies inside a grid of the given rows and columns,
// its first row and column before (or at) its last.
bool CellInsideGrid(const LogicTableCell& cell, int32_t rows, int32_t columns);

// Whether the words read from right to left as a whole (Arabic, Hebrew;
// ReadsRightToLeft of their joined text). A line keeps its words in page
// order, left to right: whoever writes such a line as one text reverses
// them.
bool WordsReadRightToLeft(const nsPDFData::WordList& words);

// One word of a line as a reader meets it, with the gap in points between
// it and what the reader met before: the previous word, or for the first
// word the cell's left edge `firstReference`; 0 when they overlap.
// `followsText`: a word of the cell comes right before it in the cell's
// text, with no line feed between them.
// `afterBullet`: the word before it is a bullet (IsBullet), which its text
// follows after one blank however far it is set in.
struct SpacedWord {
  const nsPDFData::CTextWord* word;
  float gap;
  bool followsText;
  bool afterBullet = false;
};

// True for a word that is a lone bullet mark ("•", "▪", "◦", "·", …).
bool IsBullet(const std::u16string& text);

// The words of a line in reading order: as the line holds them (left to
// right), or from right to left for a line of Arabic or Hebrew, whose first
// word then has no gap before it (the cell's right edge is not known).
// `afterText`: the line continues the cell's text without a line feed (a
// later line of the cell joined to the one above); its first word then
// follows that text after one blank, its indent left out.
std::vector<SpacedWord> WordsInReadingOrder(const nsPDFData::WordList& words,
                                            float firstReference, bool afterText = false);
// The same words in `spaced` (emptied first), for a caller that keeps its
// room from line to line.
void WordsInReadingOrder(const nsPDFData::WordList& words, float firstReference, bool afterText,
                         std::vector<SpacedWord>& spaced);
