/*
 * Turns export B's sheet list and cell formats into the inputs of the shared workbook-part writer:
 * sheet names from the page ordinals, and a styles body built from the style tables collected over
 * the cell formats.
 */
#include "export/spreadsheet/xlsx_package_b.h"

#include "export/spreadsheet/styles_b.h"
#include "export/spreadsheet/xlsx_package.h"

std::vector<std::u16string> SheetNamesB(bool oneSheet, const std::vector<SheetEntryB>& sheets) {
  // In one-sheet mode the entries are ignored, so a list of any length yields the single name
  // "Sheet1".
  if (oneSheet) return {std::u16string(kOneSheetName)};
  std::vector<std::u16string> names;
  for (const SheetEntryB& entry : sheets) names.push_back(PageSheetName(entry.pageOrdinal));
  return names;
}

bool WriteXlsxPackageB(const std::filesystem::path& packageFolder, bool oneSheet,
                       const std::vector<SheetEntryB>& sheets,
                       const std::vector<nsPDFData::CCellFmt>& cellFormats,
                       std::u16string_view sharedStrings, int sharedStringCount) {
  const std::u16string stylesBody = StylesBodyB(CollectStyleTablesB(cellFormats), cellFormats);
  return WriteXlsxPackageParts(packageFolder, PartLayout::Indented,
                               {SheetNamesB(oneSheet, sheets), stylesBody, sharedStrings,
                                sharedStringCount});
}
