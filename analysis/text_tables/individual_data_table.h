#pragma once
// Tables from individual data: every text row of the area becomes a table
// row, and every column gap all rows share becomes a full-height column.
#include <memory>
#include <vector>

#include "analysis/grid/text_copies.h"
#include "analysis/text_tables/separators.h"
#include "model/page_model.h"
#include "model/table_region.h"

// TrimDanglingLines; with text, the rows of `copies` cut at every line gap
// (word order does not hold lines together), then the grid of
// BuildIndividualDataGrid with its cells. Null when the region has no grid
// line one way.
std::unique_ptr<nsPDFData::CLogicTable> BuildIndividualDataTable(TextCopies& copies,
                                                                 TableRegion& region,
                                                                 const nsPDFData::CTextPage& page);

// The column gaps of each row, the gaps all rows share and a row pair for
// every two neighbouring rows.
void CollectIndividualDataGaps(const TextCopies& rows, const FloatRect& area,
                               std::vector<RowPair>& rowPairs, std::vector<GapList>& rowGaps,
                               GapList& sharedGaps);

// A full-width separator between every row pair (at an existing boundary
// between them when there is one) and a full-height one in every shared gap
// (at an existing boundary inside it when there is one); the table of the
// resulting boundaries, without cells. Null when there are none one way.
std::unique_ptr<nsPDFData::CLogicTable> BuildIndividualDataGrid(TextCopies& rows,
                                                                TableRegion& region,
                                                                const std::vector<RowPair>& rowPairs,
                                                                const GapList& sharedGaps);
