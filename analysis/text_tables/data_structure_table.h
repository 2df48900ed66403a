#pragma once
// analysis/text_tables/ holds the tables found from the structure of the
// text: rows, pieces and row cuts (rows.h), the separators between columns
// (separators.h), and the data-structure (this file) and individual-data
// (individual_data_table.h) methods built on them. It sees analysis/layout/
// and analysis/grid/.
//
// Tables from the structure of the text in an area with few or no ruling
// lines: text that wraps inside a cell keeps its rows together, the
// columns are the gaps the rows share, and the vertical separators are
// built band by band so that they never cut through text.
#include <memory>
#include <vector>

#include "analysis/grid/text_copies.h"
#include "analysis/text_tables/separators.h"
#include "model/page_model.h"
#include "model/table_region.h"

// TrimDanglingLines; with text, the rows and pieces of `copies`, their row
// cuts, and the separators of AddDataStructureSeparators; then the table
// from the region's grid lines with its cells. Null when the region has no
// grid line one way.
std::unique_ptr<nsPDFData::CLogicTable> BuildDataStructureTable(TextCopies& copies,
                                                                TableRegion& region,
                                                                const nsPDFData::CTextPage& page);

// Adds the row and column separators of the rows (sorted by top on return)
// to the region; returns the row pairs that got a separator and the final
// column gaps.
void AddDataStructureSeparators(TextCopies& rows, TableRegion& region,
                                std::vector<RowPair>& rowPairs, GapList& columnGaps);

// The pieces of the row lying between two gaps (their x + 0.5 past the
// first gap's right side, their right - 0.5 before the second gap).
void CollectBlockBetweenGaps(const FloatRect& gap, const FloatRect& nextGap,
                             const nsPDFData::CTextLine& row,
                             std::vector<const nsPDFData::CTextLine*>& block);

// Whether the lower block's words continue the upper block's: the largest
// word order of the upper pieces + 1 is the smallest of the lower ones.
// False when either block is empty.
bool BlocksFollowOn(const std::vector<const nsPDFData::CTextLine*>& upper,
                    const std::vector<const nsPDFData::CTextLine*>& lower);

// Whether two consecutive lines of the piece overlap by less than half the
// smaller height while the second continues the first's words (text
// wrapping inside a cell).
bool PieceHasWrappedText(const nsPDFData::CTextLine& piece);
