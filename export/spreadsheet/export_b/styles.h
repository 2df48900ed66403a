#pragma once
// The styles of export B (tables rebuilt from text positions): the distinct
// cell styles met while writing the sheets become the fonts, fills, borders
// and cell style entries of the workbook's style sheet. A cell style is a
// cell format and, for a cell whose shared string is plain text, the look
// of that text (its font). Font 0 is Verdana, 10 points, the workbook's
// default; the text of a cell whose words differ in look carries the looks
// in its rich-text runs.
//
// Cell styles: 0 plain, 1 thin black lines on all sides, and then one per
// distinct cell style, in first-use order: style i of the list is i + 2.
#include <optional>
#include <string>
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_format.h"
#include "export/spreadsheet/workbook/run_fonts.h"

inline constexpr int kFirstFormatStyleB = 2;

// Opaque ARGB text of a colour of fractions 0 to 1: "FF" and the red, green
// and blue channels in lower-case hexadecimal, each truncated and clamped to
// 0..255.
std::u16string ArgbText(const RgbaColour& colour);

// The look of text in a cell: the properties of a rich-text run, or the
// font of a cell style when the cell's text is plain. Without kept
// formatting the font family in 10 points; with it also bold, italic, the
// text's own size and colour.
struct RunLookB {
  std::u16string font;          // attribute text (RunFontName)
  bool withFormatting = false;  // bold, italic, size and colour are given
  bool bold = false;
  bool italic = false;
  int size = 10;          // whole points, within what a workbook accepts
  std::u16string colour;  // ARGB text; empty for the automatic colour
  bool operator==(const RunLookB&) const = default;
};

// The style sheet's "font" element of a look, holding what a run of that
// look names: with kept formatting bold, italic, size and colour, then the
// name; without, the size (the sheet's 10 points) and the name; its
// children at depth 3.
std::u16string FontXmlB(const RunLookB& look);

// One cell style: a cell format and the look of the cell's text when that
// text is plain (a shared string without runs).
struct CellStyleB {
  nsPDFData::CCellFmt format;
  std::optional<RunLookB> textLook;
};

// The style index of a cell style: its position in the list of distinct
// styles (CellFmtEquals and equal looks) plus 2; a style not met before is
// appended.
int StyleIndexForFormatB(const nsPDFData::CCellFmt& format, const std::optional<RunLookB>& textLook,
                         std::vector<CellStyleB>& styles);

// One cell style entry: number format, font, fill and border by their
// index.
struct CellXfRefB {
  int numberFormat = 0;
  int font = 0;
  int fill = 0;
  int border = 0;
};

struct StyleTablesB {
  // Fonts 1, 2, ...: every distinct look of the styles (font 0 is the
  // workbook's default font, which no look maps to).
  std::vector<RunLookB> fonts;
  // Fill 0 no fill, fill 1 the "gray125" pattern, then every distinct fill.
  std::vector<nsPDFData::CCellFillAttr> fills;
  // Border 0 no line on any side, border 1 thin black lines, then every
  // distinct border.
  std::vector<nsPDFData::CCellBorderAttr> borders;
  std::vector<CellXfRefB> xfRefs;  // one per cell format, in format order
};

// The style tables of the cell styles: each style's look, fill and border
// is looked up among those already listed (equal looks, CellFillEquals,
// CellBorderEquals), the first equal one taken, and appended when there is
// none. A style without a look uses font 0, a default fill is fill 0, a
// default border border 1.
StyleTablesB CollectStyleTablesB(const std::vector<CellStyleB>& styles);

// The body of the style sheet (the workbook's own number formats when there
// are any, fonts, fills, borders, cellStyleXfs and cellXfs), indented, for
// StylesXml.
std::u16string StylesBodyB(const StyleTablesB& tables, const std::vector<CellStyleB>& styles,
                           const std::vector<std::u16string>& numberFormatElements = {});
