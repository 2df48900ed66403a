#pragma once
// The block passes that run first in every layout: duplicated blocks are
// deleted, fragments that continue each other are joined, drop capitals and
// much taller fragments are taken out of the flow, and blocks that share a
// band of the page become one block of side-by-side paragraphs.
#include "model/page_model.h"

// Pairwise pass over the page's blocks in content order (sorted by the
// order of their first words). Expects the blocks as the page builders make
// them, each one paragraph holding one line; a pair with a missing or a
// table first line is passed over.
void ResolveOverlappingBlocks(nsPDFData::CTextPage& page);

// Sorts the text objects by top; neighbouring blocks that share a band of
// more than one point become one block (a block that starts with a table
// goes after the other's paragraphs).
void MergeVerticallyOverlappingBlocks(nsPDFData::CTextPage& page);

// Sorts the block's paragraphs by left; neighbouring paragraphs that
// overlap horizontally become one paragraph.
void MergeHorizontallyOverlappingLines(nsPDFData::CTextLine& block);
