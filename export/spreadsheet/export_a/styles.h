#pragma once
// The style tables of export A (tables from ruling lines): fonts, fills,
// borders and cell styles, each a list of distinct entries numbered from 0
// in order of first use, kept with the SpreadsheetML text of every entry so
// that a number handed out is the position of its element in the finished
// style sheet. Every cell of export A's worksheets names its style by such a
// number.
//
// Number formats: 0, the General format, unless a numeric cell asks for one
// that shows its number as the page wrote it (AddNumberFormatA).
//
// Predefined entries: font 0 Verdana 10; fill 0 "none" and fill 1
// "gray125"; border 0 without lines and border 1 thin black lines on all
// sides; cell style 0 (font 0, fill 0, border 0, centred vertically, left
// aligned).
#include <string>
#include <string_view>
#include <vector>

#include "export/spreadsheet/workbook/number_formats.h"
#include "model/cell_borders.h"

// The line style of one side of a cell border from the stroke's dash class
// and width in points. A solid or dash-dot stroke takes the style whose
// drawn width in a spreadsheet program (thin 0.75 pt, medium 1.5 pt, thick
// 2.25 pt) lies nearest: thin below kMediumBorderWidth, medium below
// kThickBorderWidth, thick from there; dashes and dots keep their own
// styles. A width that is not a number counts as thin.
inline constexpr float kMediumBorderWidth = 1.125f;
inline constexpr float kThickBorderWidth = 1.875f;
std::u16string BorderStyleNameA(int dashClass, float width);

class XlsxStylesA {
 public:
  // The record with the predefined entries.
  XlsxStylesA();

  // The font of that name (compared exactly, case included), whole size
  // and weight and slant; a new entry when there is none. The name is kept
  // as given and written as RunFontName writes it, the size within the
  // sizes a workbook accepts.
  int AddFontA(std::u16string_view fontName, int size, bool bold = false, bool italic = false);

  // The fill of a colour (channels 0 to 255): fill 0 for alpha 0, else the
  // solid fill of the colour's red, green and blue, a new entry when that
  // colour has none yet.
  int AddFillA(double red, double green, double blue, double alpha);

  // The border of a cell: an entry from number 1 on whose colours differ by
  // less than 1e-10 and whose dash classes and widths are equal; else
  // border 0 when no side has a colour (alpha 0 on all four); else a new
  // entry.
  int AddBorderA(const CellBorders& borders);

  // The number format that shows a number text (IsNumberText's form) as it
  // is written (NumberFormatList::IdForNumberText).
  int AddNumberFormatA(std::u16string_view numberText);

  // The cell style of these numbers, alignments ("" when not given), wrap
  // flag and number format; a new entry when there is none.
  int AddCellStyleA(int font, int fill, int border, std::u16string_view vertical,
                    std::u16string_view horizontal, bool wrap, int numberFormat = 0);

  // The body of the style sheet: the number formats (when there are any of
  // its own), fonts, fills, borders, the fixed cell style formats and the
  // cell styles, without white space (see StylesXml).
  std::u16string StylesBodyA() const;

  size_t fontCount() const { return fonts_.size(); }
  size_t fillCount() const { return fills_.size(); }
  size_t borderCount() const { return borders_.size(); }
  size_t cellStyleCount() const { return cellStyles_.size(); }

 private:
  // Fonts and cell styles are asked for once per cell and line: an entry
  // is compared with what is asked field by field, and made only when new.
  // Neighbouring cells mostly ask for the same ones: the entry found or
  // made last is compared first (entries are all different, so it is the
  // one the search would find).
  struct FontEntry {
    std::u16string name;
    int size = 0;  // within the sizes a workbook accepts
    bool bold = false;
    bool italic = false;
  };
  struct CellStyleEntry {
    int font;
    int fill;
    int border;
    std::u16string vertical;
    std::u16string horizontal;
    bool wrap;
    int numberFormat;
  };

  NumberFormatList numberFormats_;
  std::vector<FontEntry> fonts_;
  std::vector<std::u16string> fontXml_;
  std::vector<std::u16string> fills_;  // "none", "gray125" or "RRGGBB"
  std::vector<std::u16string> fillXml_;
  std::vector<CellBorders> borders_;
  std::vector<std::u16string> borderXml_;
  std::vector<CellStyleEntry> cellStyles_;
  std::vector<std::u16string> cellStyleXml_;
  size_t lastFont_ = 0;
  size_t lastCellStyle_ = 0;
};
