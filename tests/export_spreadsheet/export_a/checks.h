#pragma once
// Helpers of export A's tests: a writer whose sheet is built in memory and
// measured with the fake measure, and readers of the rows, cells and shared
// strings it made.
#include <memory>
#include <string>
#include <vector>

#include "export/spreadsheet/export_a/sheet.h"
#include "export/spreadsheet/export_a/styles.h"
#include "model/cell_borders.h"
#include "support/model/page_model_builder.h"

namespace sheetmill_test {

// A writer as export A's begin makes it, without a package folder: its
// sheet and shared strings stay in memory.
std::unique_ptr<CXlsxBorderExport> InMemoryXlsxWriter(bool keepFormatting, bool textRows = true);

// A cell of a row as the worksheet has it: reference, style, type ("s" for
// a shared string, "" otherwise) and value ("" for an empty cell).
struct CellSeen {
  std::string reference;
  int style = -1;
  std::string type;
  std::string value;
};

struct RowSeen {
  int number = 0;
  std::string spans;
  std::string height;
  std::vector<CellSeen> cells;
};

// The row elements of a worksheet's rows XML, in order.
std::vector<RowSeen> RowsOf(const std::string& rowsXml);

// The text of each "si" item (its runs' texts joined), in order.
std::vector<std::string> SharedStringTexts(const std::string& items);

// A word of size 10 in Arial at (x, y), 10 points high and 5 points wide
// per character (UTF-8 byte), as the fake measure measures it.
testsupport::WordSpec WordSpecAt(const std::string& text, float x, float y);
// Its short name in the tests' tables.
inline testsupport::WordSpec At(const std::string& text, float x, float y) {
  return WordSpecAt(text, x, y);
}

// Borders with every side drawn in one colour (0 to 255, opaque), dash
// class and width in points.
CellBorders AllSides(double red, double green, double blue, float width, int dash = 0);

}  // namespace sheetmill_test

namespace sheetmill_test {

// The "xf" element of cell style `style` in the style sheet's body, "" when
// there is none.
std::string CellStyleXml(const XlsxStylesA& styles, int style);

}  // namespace sheetmill_test
