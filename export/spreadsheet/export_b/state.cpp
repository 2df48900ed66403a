/*
 * Holds the process-wide export state, created on first use, and works out the folder where spools
 * keep their overflow.
 */
#include "export/spreadsheet/export_b/state.h"

#include "export/spreadsheet/export_b/csv.h"
#include "export/spreadsheet/export_b/sheet_stream.h"

CExcelExportState& GetExcelExportState() {
  static CExcelExportState state;
  return state;
}

// The special members are defined here because the unique_ptr members need the complete
// SheetStreamB and CsvSheetStreamB types, which these includes provide.
CStructureTableExport::CStructureTableExport() = default;
CStructureTableExport::~CStructureTableExport() = default;

std::filesystem::path CStructureTableExport::WorkFolder() const {
  if (package.privateFolder) return package.privateFolder->path();
  return workFolder ? workFolder->path() : std::filesystem::path();
}
