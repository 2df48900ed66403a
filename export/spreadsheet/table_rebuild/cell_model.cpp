/*
 * Releases a table with the cells and grid entries it holds, and maps a grid entry to the cell its
 * 1-based number names.
 */
#include "export/spreadsheet/table_rebuild/cell_model.h"

namespace nsPDFData {

void TableReleaser::operator()(CTable* table) const {
  if (!table) return;
  for (CShowCell* cell : table->cells) delete cell;
  for (auto& row : table->grid) {
    for (CExcelCell* entry : row) delete entry;
  }
  delete table;
}

OwnedTable MakeOwnedTable() { return OwnedTable(new CTable()); }

const CShowCell* CellAt(const CTable& table, const CExcelCell* entry) {
  if (!entry || entry->cellNumber < 1) return nullptr;
  // Numbers 0 and below (empty and filler positions) return null before this shift to a 0-based
  // index; number 3 reads cells[2].
  const size_t index = static_cast<size_t>(entry->cellNumber) - 1;
  return index < table.cells.size() ? table.cells[index] : nullptr;
}

}  // namespace nsPDFData
