#pragma once
// Export A's XLSX writer record, which carries the state of the worksheet
// being built, and the SpreadsheetML of one worksheet: the rows, cells and
// merged ranges the row builder (rows.h) produces along the way,
// the worksheet body assembled from the state when a sheet is complete, and
// the worksheet's relationships (its hyperlinks and printer settings).
//
// Everything is written without white space. Heights and widths are
// written with FloatToText, within the ranges a workbook accepts.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/spreadsheet/export_a/package.h"
#include "export/spreadsheet/export_a/runs.h"
#include "export/spreadsheet/export_a/styles.h"
#include "export/spreadsheet/workbook/row_spool.h"
#include "export/spreadsheet/workbook/xlsx_package.h"
#include "platform/text_measure.h"

// One XLSX file of export A.
struct CXlsxBorderExport {
  XlsxRunSettings runSettings;  // the measure of the words
  RunStartA runStart;           // of the run written last
  XlsxPackageFolder packageFolder;
  XlsxStylesA styles;
  std::unique_ptr<XlsxPackageWriter> packageWriter;  // keeps the shared-string items
  TextMeasureCallback measure = nullptr;
  float textWidth = 0;  // width of the text of the table cell being built
  // The cell being built has no fill (or a pale one): a run colour that
  // cannot be read on white takes the automatic colour.
  bool runsOnWhiteCell = true;
  bool oneSheet = true;
  bool sheetPerPage = false;
  bool keepFormatting = false;
  bool textRows = true;  // lines outside tables become rows
  int32_t pageCount = 0;
  std::filesystem::path outputPath;
  float rowHeight = 0;            // height of the text row being built
  int32_t sharedStringCount = 0;  // in the whole file
  // The current sheet.
  int32_t rowCount = 0;
  int32_t mergedCellCount = 0;
  std::u16string mergedCellXml;
  // The rows (UTF-8); beyond a megabyte they wait in a file of the
  // package's private folder until the sheet is written.
  TextSpool rowsXml;
  // The row and column of the cell being built, for its hyperlink.
  int32_t currentRow = 0;
  int32_t currentColumn = 0;
  std::vector<float> columnWidths;      // points, the widest per column position
  // Points, the widest line per column of rows of lines side by side; a
  // column a table sized keeps the table's width.
  std::vector<float> lineColumnWidths;
  // Columns of the widest such row: its last column has no width of its
  // own (its text runs on to the right) but holds cells all the same.
  int32_t lineColumnCount = 0;
  std::vector<HyperlinkA> hyperlinks;
  // The shared-string item of the cell being built, kept here so that its
  // room is made once rather than for every cell.
  std::string cellItem;
  // Shared-string numbers whose cells are written as the numbers beside
  // them; emptied after each page block.
  std::vector<int32_t> numericCellNumbers;
  std::vector<std::u16string> numericCellTexts;

  // The sheets written so far (1-based numbers).
  std::vector<int32_t> writtenSheets;
  // Something could not be prepared or written; the finish step fails.
  bool failed = false;
};

// Column letters of a 0-based index (ColumnName) and the A1 reference of a
// 1-based row and column: C7 for row 7, column 3.
// Page points per character of a column width: a column's width is its
// width on the page divided by this.
inline constexpr float kPointsPerWidthUnitA = 5.5f;

std::u16string ColumnLetters(int32_t index);
std::u16string CellReference(int32_t row, int32_t column);

// The rows and cells below are UTF-8, made straight in the text the sheet
// part is written from.
//
// A row element without cells yet: "r", "spans" 1:span, "ht" and
// "customHeight". The height is clamped to 0..409.5 points (not a number
// gives the sheet's default 13.5).
std::string RowStartXmlA(int32_t span, int32_t row, float height);
// The same row element's start tag alone, appended to `out`; the cells
// follow it, and kRowEndXmlA closes the row.
void AppendRowOpenXmlA(std::string& out, int32_t span, int32_t row, float height);
inline constexpr std::string_view kRowEndXmlA = "</row>";

// A cell: without a string (-1) an empty styled element; with the numeric
// flag the number text as its value; otherwise
// the shared-string number.
std::string CellXmlA(int32_t stringNumber, int32_t row, int32_t column, int32_t style,
                     bool numeric, std::u16string_view numberText);
// The same cell element, appended to `out`.
void AppendCellXmlA(std::string& out, int32_t stringNumber, int32_t row, int32_t column,
                    int32_t style, bool numeric, std::u16string_view numberText);

std::u16string MergeCellXmlA(int32_t firstRow, int32_t lastRow, int32_t firstColumn,
                             int32_t lastColumn);

// The worksheet body of the writer's current sheet, which is sheet `sheet`
// of the workbook (only sheet 1 is shown selected), in three pieces: the
// head before the sheet data, the rows (rowsXml), and the tail after it.
std::u16string SheetHeadA(const CXlsxBorderExport& writer, int32_t sheet);
std::u16string SheetTailA(const CXlsxBorderExport& writer);

// The relationships element of the current sheet: one external hyperlink
// relationship per hyperlink (rId1, rId2, ...), then the printer settings.
std::u16string SheetRelsA(const CXlsxBorderExport& writer);

// Empties the current sheet: rows, merged cells, hyperlinks and column
// widths. Shared strings and styles run on.
void StartNewSheetA(CXlsxBorderExport& writer);
