/*
 * Names the worksheets and writes export B's workbook-wide parts once every sheet is written.
 */
#include "export/spreadsheet/export_b/package.h"

#include "export/spreadsheet/workbook/xlsx_package.h"
#include "model/text_routines.h"

std::vector<std::u16string> SheetNamesB(bool oneSheet, const std::vector<SheetEntryB>& sheets) {
  // Per-page mode with an empty list returns no names.
  if (oneSheet && sheets.empty()) return {std::u16string(kOneSheetName)};
  std::vector<std::u16string> names;
  for (const SheetEntryB& entry : sheets) {
    if (oneSheet) {
      // One-sheet names use only the sheet number: page 4's entry 2 gives "Sheet2".
      names.push_back(u"Sheet" + IntToText(entry.tableNumber));
    } else if (entry.tableNumber <= 1) {
      names.push_back(PageSheetName(entry.pageOrdinal));
    } else {
      names.push_back(PageSheetName(entry.pageOrdinal) + u" (" + IntToText(entry.tableNumber) +
                      u")");
    }
  }
  return names;
}

bool WriteXlsxPackageB(XlsxPackageFolder& package, bool oneSheet,
                       const std::vector<SheetEntryB>& sheets,
                       const std::vector<CellStyleB>& cellStyles,
                       const NumberFormatList& numberFormats, TextSpool& sharedStrings,
                       int sharedStringCount) {
  const std::u16string stylesBody = StylesBodyB(CollectStyleTablesB(cellStyles), cellStyles,
                                                numberFormats.CustomFormatElements());
  XlsxPackageParts parts{SheetNamesB(oneSheet, sheets), stylesBody, {}, sharedStringCount};
  // Only the spool's address is handed over, so the spool must stay alive until the write returns.
  parts.sharedStringSpool = &sharedStrings;
  return WriteXlsxPackageParts(package, PartLayout::Indented, std::move(parts));
}
