#include "export/spreadsheet/export_b_state.h"

SharedTextMeasure& GetSharedTextMeasure() {
  static SharedTextMeasure measure;
  return measure;
}

CExcelExportState& GetExcelExportState() {
  static CExcelExportState state;
  return state;
}
