#pragma once
// The package side of export B (tables rebuilt from text positions): the
// workbook-wide parts written once the sheets are, with export B's sheet
// list and style tables.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "export/spreadsheet/cell_format.h"

// One worksheet written in sheet-per-page mode: the 1-based ordinal of the
// converted page it holds, and the number of the table on that page (always
// 1: a page's tables are merged into one).
struct SheetEntryB {
  int pageOrdinal = 0;
  int tableNumber = 1;
};

// "Sheet1" for the whole document in one sheet, else "Page" + the page
// ordinal of each entry, in list order.
std::vector<std::u16string> SheetNamesB(bool oneSheet, const std::vector<SheetEntryB>& sheets);

// Writes content types, application properties, workbook relationships,
// workbook, styles (from the distinct cell formats, see styles_b.h) and the
// shared strings into the package folder, indented with line feeds and
// tabs. A workbook left without a sheet gets one empty "Sheet1". False when
// a part cannot be written.
bool WriteXlsxPackageB(const std::filesystem::path& packageFolder, bool oneSheet,
                       const std::vector<SheetEntryB>& sheets,
                       const std::vector<nsPDFData::CCellFmt>& cellFormats,
                       std::u16string_view sharedStrings, int sharedStringCount);
