#pragma once
// Column gaps: the empty horizontal stretches between the side-by-side
// paragraphs of a block. The spreadsheet layout merges consecutive bands
// whose gaps line up one to one, so that the text rows of a borderless
// table become one block whose paragraphs are its columns.
#include "analysis/layout/line_merge.h"
#include "model/page_model.h"

// Rebuilds the block's column gaps (y 0, height 0, left to right): from x =
// -10 to the first paragraph, between neighbouring paragraphs (width 0 when
// they overlap), and from the last paragraph to 100 points beyond the page's
// right edge. Neighbouring paragraphs 1 point apart or less are merged first
// (MergePieceInto) unless either starts with a table. A block without
// paragraphs keeps its gaps.
void ComputeBlockGaps(nsPDFData::CTextLine& block, float pageWidth);

// Moves the source paragraph's lines, or their words, into the target
// paragraph line by line, placing each by its vertical overlap with the
// target's lines; recomputes the target's box. A table line always moves as
// a whole line and never takes or gives words. Lines whose words moved stay
// empty in the source, which the caller deletes.
void MergePieceInto(nsPDFData::CTextLine& source, nsPDFData::CTextLine& target);

// Merges neighbouring blocks (by top) whose gaps match: every gap of the
// block with more gaps overlaps exactly one gap of the other. The other
// block's paragraphs move their lines into the first paragraph they overlap
// horizontally; a paragraph that overlaps none stays whole as a paragraph
// of its own in the remaining block. `settled` names blocks whose boxes are
// settled as the pass begins (ResolveOverlappingLines tells them): their
// first merge walks only what comes in.
void MergeBlocksWithMatchingGaps(nsPDFData::CTextPage& page, SettledBlocks settled = {});
