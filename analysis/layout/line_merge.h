#pragma once
// The word-level routines the block and line passes share, also used by the
// cell cleaning of the table passes: recomputing boxes, the word order
// ranges of lines and blocks, the merge of two overlapping lines and the
// comparison of two blocks' first-line texts.
#include <vector>

#include "analysis/layout/layout_model.h"
#include "model/page_model.h"

// Recomputes the line's box from what it holds and returns it:
//  - a table line keeps its box;
//  - a line with words: its words are sorted by left and its box becomes
//    the union of their boxes;
//  - a container: the union of the boxes its children contribute (a child
//    with words or children its recomputed box, a table line its box);
//  - anything else keeps its box and kUnsetBox is returned.
// A container to which nothing contributes gets kUnsetBox. A child whose
// recomputed box is unset contributes nothing, so that an empty line never
// pulls a box to the page origin.
FloatRect RecomputeBox(nsPDFData::CTextLine& line);

// RecomputeBox, telling whether what it left is settled: true when every
// word list it reached was in order already, so that RecomputeBox would
// leave the line and everything under it as they are until one of them
// changes.
bool RecomputeBoxSettled(nsPDFData::CTextLine& line);

// Which blocks of a page have settled boxes: each was last left by a
// recompute that found it settled (RecomputeBoxSettled true), and nothing
// under it changed since, so that a whole RecomputeBox of it would change
// nothing. Either no block is settled but the listed ones (as made), or,
// once every block of the page has been recomputed, every block but the
// listed ones: the list holds the exceptions, mostly none.
class SettledBlocks {
 public:
  // Every block of the page settled, until marked otherwise.
  static SettledBlocks EveryBlock();

  bool Contains(const nsPDFData::CTextLine* block) const;
  // Marks the block settled or not.
  void Set(const nsPDFData::CTextLine* block, bool settled);

 private:
  bool listedAreSettled_ = true;
  // Sorted by address.
  std::vector<const nsPDFData::CTextLine*> listed_;
};

// The container's box as RecomputeBox would make it, walking only the
// children from `first` on: the container's present box stands for the
// walk over the children before `first`. Sound only while those children
// are settled and the box is what RecomputeBox last made of them (lines
// since appended are the only change). The children from `first` on are
// recomputed with `recomputeChildren`, else their boxes are taken as they
// are (they must be settled). Returns whether what it recomputed is
// settled. A table line keeps its box.
bool ExtendBoxOverChildren(nsPDFData::CTextLine& container, std::size_t first, bool recomputeChildren);

// The smallest and largest order of the line's own words.
analysis::OrderRange WordOrderRange(const nsPDFData::CTextLine& line);
// The smallest and largest order of every word of every line of every
// paragraph of the block.
analysis::OrderRange BlockWordOrderRange(const nsPDFData::CTextLine& block);

// Merges two overlapping lines: on true, p holds the words of both, sorted
// by left, and q holds none. Words that overlap by more than a tenth of the
// narrower one are duplicates when one text contains the other: the
// contained one leaves both lines. Neighbours that overlap by more than one
// point and repeat a character at the junction lose that character (one
// whole character with its box). False, with both word lists unchanged, for
// a table line, lines that do not overlap horizontally, or overlapping words
// whose texts differ.
//
// With a negative mark, a word that leaves gets the mark as its order once
// the merge succeeds, and stays alive: its owner elsewhere removes it. With
// a mark of 0 or more, a word that leaves is deleted when both lines own
// their words.
bool MergeOverlappingLines(nsPDFData::CTextLine& p, nsPDFData::CTextLine& q, int mark);

// MergeOverlappingLines on the first lines of the first paragraphs of a and
// b; on true each block and its first paragraph take the box of its first
// line.
bool MergeFirstLines(nsPDFData::CTextLine& a, nsPDFData::CTextLine& b, int mark);

enum class TextContainment { kNeither, kFirstHoldsSecond, kSecondHoldsFirst };

// Compares the texts of the first lines of the first paragraphs of a and b
// (each the concatenation of its word texts): whether a's text contains b's
// (tested first; an empty text is contained in any text) or b's contains
// a's. kNeither when either line is a table line or missing.
TextContainment FirstLineTextContains(nsPDFData::CTextLine& a, nsPDFData::CTextLine& b);

// Removes the word's last character: one UTF-16 unit, or both units of a
// character beyond U+FFFF, together with its character box.
void TrimLastCharacter(nsPDFData::CTextWord& word);
