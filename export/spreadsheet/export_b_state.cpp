/*
 * Hands out the shared text measure and export B's state as function-local statics made on first
 * call. A writer record's work folder is its package's private folder when that is set, else its
 * work folder, else an empty path.
 */
#include "export/spreadsheet/export_b_state.h"

#include "export/spreadsheet/export_b_csv.h"
#include "export/spreadsheet/export_b_sheet_stream.h"

SharedTextMeasure& GetSharedTextMeasure() {
  static SharedTextMeasure measure;
  return measure;
}

CExcelExportState& GetExcelExportState() {
  static CExcelExportState state;
  return state;
}

CStructureTableExport::CStructureTableExport() = default;
CStructureTableExport::~CStructureTableExport() = default;

std::filesystem::path CStructureTableExport::WorkFolder() const {
  if (package.privateFolder) return package.privateFolder->path();
  return workFolder ? workFolder->path() : std::filesystem::path();
}
