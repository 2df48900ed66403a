#pragma once
// The package side of export B (tables rebuilt from text positions): the
// workbook-wide parts written once the sheets are, with export B's sheet
// list and style tables.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "export/spreadsheet/export_b/styles.h"
#include "export/spreadsheet/workbook/number_formats.h"
#include "export/spreadsheet/workbook/row_spool.h"
#include "export/spreadsheet/workbook/xlsx_package.h"

// One worksheet written: the 1-based ordinal of the converted page it
// holds (in one-sheet mode, of the page whose rows begin it), and its
// number among the sheets of that page (one sheet per page) or of the
// document (one-sheet mode): 1, then 2, 3, ... for the sheets that hold
// what passed the limits of the sheet before (a page's tables are merged
// into one).
struct SheetEntryB {
  int pageOrdinal = 0;
  int tableNumber = 1;
};

// One sheet per page: "Page" + the page ordinal of each entry, with " (2)",
// " (3)", ... for a page's further sheets. One sheet: "Sheet1", then
// "Sheet2", ... for the sheets it continues on ("Sheet1" alone when the
// list is empty).
std::vector<std::u16string> SheetNamesB(bool oneSheet, const std::vector<SheetEntryB>& sheets);

// Writes content types, application properties, workbook relationships,
// workbook, styles (the number formats and the distinct cell styles, see
// styles.h) and the shared strings (the spool's UTF-8 entries, which the
// packing takes) into the package (see WriteXlsxPackageParts), indented
// with line feeds and tabs. A workbook left without a sheet gets one empty
// "Sheet1". False when a part cannot be written.
bool WriteXlsxPackageB(XlsxPackageFolder& package, bool oneSheet,
                       const std::vector<SheetEntryB>& sheets,
                       const std::vector<CellStyleB>& cellStyles,
                       const NumberFormatList& numberFormats, TextSpool& sharedStrings,
                       int sharedStringCount);
