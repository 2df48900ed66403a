#pragma once
// The styles of export B (tables rebuilt from text positions): the distinct
// cell formats met while writing the sheets become the fills, borders and
// cell style entries of the workbook's style sheet. Every cell uses the one
// font (Verdana, 10 points); the fonts of the text live in the shared
// strings' runs.
//
// Cell styles: 0 plain, 1 thin black lines on all sides, and then one per
// distinct cell format, in first-use order: format i is style i + 2.
#include <string>
#include <vector>

#include "export/spreadsheet/cell_format.h"
#include "export/spreadsheet/run_fonts.h"

inline constexpr int kFirstFormatStyleB = 2;

// Opaque ARGB text of a colour of fractions 0 to 1: "FF" and the red, green
// and blue channels in lower-case hexadecimal, each truncated and clamped to
// 0..255.
std::u16string ArgbText(const RgbaColour& colour);

// The style index of a cell format: its position in the list of distinct
// formats (CellFmtEquals) plus 2; a format not met before is appended.
int StyleIndexForFormatB(const nsPDFData::CCellFmt& format,
                         std::vector<nsPDFData::CCellFmt>& formats);

// One cell style entry: number format, fill and border by their index.
struct CellXfRefB {
  int numberFormat = 0;
  int fill = 0;
  int border = 0;
};

struct StyleTablesB {
  // Fill 0 no fill, fill 1 the "gray125" pattern, then every distinct fill.
  std::vector<nsPDFData::CCellFillAttr> fills;
  // Border 0 no line on any side, border 1 thin black lines, then every
  // distinct border.
  std::vector<nsPDFData::CCellBorderAttr> borders;
  std::vector<CellXfRefB> xfRefs;  // one per cell format, in format order
};

// The style tables of the cell formats: each format's fill and border is
// looked up among those already listed (CellFillEquals, CellBorderEquals),
// the first equal one taken, and appended when there is none. A default
// fill is therefore fill 0, a default border border 1.
StyleTablesB CollectStyleTablesB(const std::vector<nsPDFData::CCellFmt>& formats);

// The body of the style sheet (fonts, fills, borders, cellStyleXfs and
// cellXfs), indented, for StylesXml.
std::u16string StylesBodyB(const StyleTablesB& tables,
                           const std::vector<nsPDFData::CCellFmt>& formats);
