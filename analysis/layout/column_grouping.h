#pragma once
// Column grouping for the flow outputs (plain text and word processing): a
// page set in columns arrives from the band passes as a stack of bands, each
// cutting across all columns. Runs of bands whose column gaps line up (and
// whose text was drawn column by column) become one block whose paragraphs
// are the columns, so that each column reads as a whole.
#include <vector>

#include "analysis/layout/layout_model.h"
#include "model/page_model.h"

// Regroups the page's blocks (see above); a band that groups with nothing
// and is made of single-line pieces becomes one line. Blocks holding a
// table are never grouped.
void GroupBlocksByColumns(nsPDFData::CTextPage& page);

// Whether some paragraph of the block holds a table line.
bool BlockHoldsTable(const nsPDFData::CTextLine& block);

// The gap pairs that overlap, as (index in first, index in second).
using GapPairs = std::vector<std::pair<std::size_t, std::size_t>>;

// The intersection of each matched pair of gaps, in pair order.
nsPDFData::ColumnGapList IntersectMatchedGaps(const nsPDFData::ColumnGapList& first,
                                              const nsPDFData::ColumnGapList& second,
                                              const GapPairs& pairs);

// Whether the next block's text follows on the members' text in every
// column that both have: in each column between neighbouring matched gaps,
// the smallest word order of the next block's paragraphs is the largest of
// the members' plus one. False when no column was compared.
bool ColumnsFollowOn(const nsPDFData::ColumnGapList& matchedGaps,
                     const std::vector<nsPDFData::CTextLine*>& members,
                     const nsPDFData::CTextLine& next);

// One new block with one paragraph per column between neighbouring gaps;
// each member's paragraphs go into the column they lie in (a paragraph that
// crosses a gap's middle goes to the column holding its left edge). The
// members are left empty for the caller to delete.
std::unique_ptr<nsPDFData::CTextLine> MergeGroupIntoColumns(
    const std::vector<nsPDFData::CTextLine*>& members, const nsPDFData::ColumnGapList& gaps);

// Moves the paragraphs' lines into the column paragraph: sorted by left,
// the first one's lines are appended, each further one is merged line by
// line (MergePieceInto) when the column has lines, else appended.
void MergePiecesIntoColumn(std::vector<nsPDFData::CTextLine*> paragraphs,
                           nsPDFData::CTextLine& column);

// Joins a block made only of single-line paragraphs into its first line:
// the words of every further paragraph's line are appended to it. Nothing
// happens with fewer than two paragraphs, or when a paragraph holds two
// lines or more or starts with a table.
void JoinSingleLinePieces(nsPDFData::CTextLine& block);

// The smallest and largest order of the words of the paragraph's lines.
analysis::OrderRange PieceWordOrderRange(const nsPDFData::CTextLine& paragraph);
