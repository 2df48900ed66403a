/*
 * Turns the state a CXlsxBorderExport gathers for its current worksheet into SpreadsheetML. Row
 * and cell elements are appended as UTF-8 while rows are built. The head and tail around the rows,
 * and the relationships part, are made from the writer's counts, widths, merged cells and
 * hyperlinks once the sheet is complete. Hyperlinks take rId1 to rIdN in list order and the
 * printer settings rIdN+1, both in the tail and in the relationships part, so both must be built
 * from the same hyperlink list.
 */
#include "export/spreadsheet/export_a/sheet.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "export/spreadsheet/table_rebuild/cell_values.h"
#include "export/spreadsheet/workbook/markup.h"
#include "export/spreadsheet/workbook/xlsx_parts.h"
#include "model/text_routines.h"

namespace {

// Row heights a workbook accepts, and the sheet's default row height.
constexpr float kMaxRowHeight = 409.5f;
// Kept equal to the defaultRowHeight text SheetHeadA writes, so a height that is not a number
// falls back to the height the sheet declares.
constexpr float kDefaultRowHeight = 13.5f;
// Points per character of a column width, and the widths a workbook
// accepts in characters (a column is never made invisible).
constexpr float kPointsPerWidthUnit = kPointsPerWidthUnitA;
constexpr float kMinColumnWidth = 1.0f;
constexpr float kMaxColumnWidth = 255.0f;

// NaN is the only value unequal to itself, and std::clamp would pass it through, so it is caught
// first. Otherwise 500 gives 409.5 and -3 gives 0.
float RowHeight(float height) {
  if (height != height) return kDefaultRowHeight;
  return std::clamp(height, 0.0f, kMaxRowHeight);
}

// At 5.5 points per character, 55 points give 10 and 2000 give 363.6, cut to 255. 3 points give
// 0.55, raised to 1. The negated comparison also sends NaN to the minimum.
float ColumnWidth(float points) {
  const float width = points / kPointsPerWidthUnit;
  if (!(width >= kMinColumnWidth)) return kMinColumnWidth;
  return std::min(width, kMaxColumnWidth);
}

std::u16string RelationshipId(size_t number) {
  return u"rId" + IntToText(static_cast<int>(number));
}

// The sheet's column widths: the tables' widths, then the widths of rows of
// lines side by side in the columns no table reaches.
std::vector<float> SheetColumnWidths(const CXlsxBorderExport& writer) {
  // A line column's width is used only past the last table column. With 3 table widths and 5 line
  // widths, the result is the 3 table widths, then the fourth and fifth line widths.
  std::vector<float> widths = writer.columnWidths;
  for (size_t c = widths.size(); c < writer.lineColumnWidths.size(); ++c)
    widths.push_back(writer.lineColumnWidths[c]);
  return widths;
}

// The used range: the rows written and the columns sized, reaching also
// the unsized last column of rows of lines side by side, so that a reader
// that trusts the range finds every cell. A sheet without sized columns
// holds lines of text, one cell each in column A, down to its last row.
std::u16string Dimension(const CXlsxBorderExport& writer) {
  const std::vector<float> widths = SheetColumnWidths(writer);
  // With no sized columns, rowCount 0 and lineColumnCount 3 give A1:C1, and an empty sheet gives
  // A1.
  if (widths.empty()) {
    const int32_t lastColumn = std::max(writer.lineColumnCount, 1);
    if (writer.rowCount <= 1 && lastColumn == 1) return u"A1";
    return u"A1:" + CellReference(std::max(writer.rowCount, 1), lastColumn);
  }
  // Sized columns make the range at least two by two. One width and one row give A1:B2. Three
  // widths, lineColumnCount 4 and 10 rows give A1:D10.
  const int32_t lastRow = std::max(writer.rowCount, 2);
  const int32_t lastColumn =
      std::max({static_cast<int32_t>(widths.size()), writer.lineColumnCount, 2});
  return u"A1:" + CellReference(lastRow, lastColumn);
}

std::u16string SheetViews(const CXlsxBorderExport& writer, int32_t sheet) {
  std::u16string attributes;
  if (sheet == 1) attributes += MakeAttribute(u"tabSelected", u"1");
  attributes += MakeAttribute(u"workbookViewId", u"0");
  std::u16string view = MakeElementWithAttributes(false, u"sheetView", attributes);
  // The selection child is added only when the sheet has rows, so an empty sheet gets an empty
  // sheetView.
  if (writer.rowCount > 0) {
    view = WithContent(
        std::move(view),
        MakeElementWithTwoAttributes(true, u"selection", u"activeCell", u"A1", u"sqref", u"A1"));
  }
  return MakeElementWithContent(u"sheetViews", view);
}

std::u16string Columns(const CXlsxBorderExport& writer) {
  std::u16string columns;
  const std::vector<float> widths = SheetColumnWidths(writer);
  for (size_t i = 0; i < widths.size(); ++i) {
    // Each col covers one 1-based column (min equals max), so the i-th width sizes column i+1.
    const std::u16string position = IntToText(static_cast<int>(i + 1));
    columns += MakeElementWithAttributes(
        true, u"col",
        MakeAttributes({{u"min", position},
                        {u"max", position},
                        {u"width", FloatToText(ColumnWidth(widths[i]))},
                        {u"customWidth", u"1"}}));
  }
  return MakeElementWithContent(u"cols", columns);
}

std::u16string Hyperlinks(const CXlsxBorderExport& writer) {
  std::u16string links;
  // The k-th hyperlink gets rId k+1, the id SheetRelsA gives its relationship. Reordering either
  // loop would point a cell at another address.
  for (size_t k = 0; k < writer.hyperlinks.size(); ++k) {
    links +=
        MakeElementWithTwoAttributes(true, u"hyperlink", u"ref", writer.hyperlinks[k].cellReference,
                                     u"r:id", RelationshipId(k + 1));
  }
  return MakeElementWithContent(u"hyperlinks", links);
}

}  // namespace

std::u16string ColumnLetters(int32_t index) {
  return ColumnName(static_cast<uint32_t>(std::max(index, 0)));
}

std::u16string CellReference(int32_t row, int32_t column) {
  // Rows and columns are 1-based here, while ColumnLetters takes a 0-based index. Row 7, column 3
  // gives C7.
  return ColumnLetters(column - 1) + IntToText(row);
}

namespace {

char* Put(char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); }

char* PutDecimal(char* at, int32_t value) {
  constexpr size_t kMaxDigits = 11;  // "-2147483648"
  // to_chars writes no terminator and returns the end of the digits, so calls chain. The 11 bytes
  // hold any int32_t.
  return std::to_chars(at, at + kMaxDigits, value).ptr;
}

}  // namespace

std::string RowStartXmlA(int32_t span, int32_t row, float height) {
  std::string element;
  AppendRowOpenXmlA(element, span, row, height);
  element += kRowEndXmlA;
  return element;
}

void AppendRowOpenXmlA(std::string& out, int32_t span, int32_t row, float height) {
  out += "<row r=\"";
  AppendDecimal(out, row);
  out += "\" spans=\"1:";
  AppendDecimal(out, span);
  out += "\" ht=\"";
  AppendUtf8Text(out, FloatToText(RowHeight(height)));
  out += "\" customHeight=\"1\">";
}


std::string CellXmlA(int32_t stringNumber, int32_t row, int32_t column, int32_t style,
                     bool numeric, std::u16string_view numberText) {
  std::string cell;
  AppendCellXmlA(cell, stringNumber, row, column, style, numeric, numberText);
  return cell;
}

void AppendCellXmlA(std::string& out, int32_t stringNumber, int32_t row, int32_t column,
                    int32_t style, bool numeric, std::u16string_view numberText) {
  // The element, but for a number's text, is made in a buffer of its own
  // and appended at once (at most 70 bytes: three numbers of 11 and the
  // column's letters).
  char buffer[96];
  char* at = Put(buffer, "<c r=\"");
  // A column below 1 is written as column A. Row 7, column 3, style 2 and string 5 give <c r="C7"
  // s="2" t="s"><v>5</v></c>.
  at = WriteColumnName(at, static_cast<uint32_t>(std::max(column - 1, 0)));
  at = PutDecimal(at, row);
  at = Put(at, "\" s=\"");
  at = PutDecimal(at, style);
  // The -1 test comes first, so a cell without a string stays empty even when the numeric flag is
  // set.
  if (stringNumber == -1) {
    at = Put(at, "\"/>");
  } else if (numeric) {
    at = Put(at, "\"><v>");
    // A number's text has no bounded length, so the buffer is flushed first and the text is
    // appended to out directly, never into the buffer.
    out.append(buffer, at);
    AppendUtf8Text(out, numberText);
    out += "</v></c>";
    return;
  } else {
    at = Put(at, "\" t=\"s\"><v>");
    at = PutDecimal(at, stringNumber);
    at = Put(at, "</v></c>");
  }
  out.append(buffer, at);
}

std::u16string MergeCellXmlA(int32_t firstRow, int32_t lastRow, int32_t firstColumn,
                             int32_t lastColumn) {
  // Rows 2..4 and columns 2..4 give ref B2:D4.
  return MakeElementWithAttribute(
      true, u"mergeCell", u"ref",
      CellReference(firstRow, firstColumn) + u":" + CellReference(lastRow, lastColumn));
}

std::u16string SheetHeadA(const CXlsxBorderExport& writer, int32_t sheet) {
  // The children follow the worksheet schema's order: dimension, sheetViews, sheetFormatPr, cols.
  // SheetTailA keeps that order after sheetData.
  std::u16string head = MakeElementWithAttribute(true, u"dimension", u"ref", Dimension(writer));
  head += SheetViews(writer, sheet);
  head += MakeElementWithAttribute(true, u"sheetFormatPr", u"defaultRowHeight", u"13.5");
  // cols is written only when some column has a width, so a sheet of plain lines has no cols
  // element.
  if (!writer.columnWidths.empty() || !writer.lineColumnWidths.empty()) head += Columns(writer);
  return head;
}

std::u16string SheetTailA(const CXlsxBorderExport& writer) {
  std::u16string body;
  // The count attribute is the writer's tally rather than a count of mergedCellXml, so both must
  // grow together.
  if (writer.mergedCellCount > 0) {
    body += WithContent(
        MakeElementWithAttribute(false, u"mergeCells", u"count", IntToText(writer.mergedCellCount)),
        writer.mergedCellXml);
  }
  // The phonetic font is font 0, the one font every style sheet has.
  body +=
      MakeElementWithTwoAttributes(true, u"phoneticPr", u"fontId", u"0", u"type", u"noConversion");
  if (!writer.hyperlinks.empty()) body += Hyperlinks(writer);
  body += MakeElementWithAttributes(true, u"pageMargins",
                                    MakeAttributes({{u"left", u"0.7"},
                                                    {u"right", u"0.7"},
                                                    {u"top", u"0.75"},
                                                    {u"bottom", u"0.75"},
                                                    {u"header", u"0.3"},
                                                    {u"footer", u"0.3"}}));
  // The r:id is one past the hyperlink count, matching the printer-settings relationship
  // SheetRelsA writes last.
  body += MakeElementWithAttributes(
      true, u"pageSetup",
      MakeAttributes({{u"paperSize", u"9"},
                      {u"orientation", u"portrait"},
                      {u"horizontalDpi", u"200"},
                      {u"verticalDpi", u"200"},
                      {u"r:id", RelationshipId(writer.hyperlinks.size() + 1)}}));
  return body;
}

std::u16string SheetRelsA(const CXlsxBorderExport& writer) {
  std::u16string relationships;
  for (size_t k = 0; k < writer.hyperlinks.size(); ++k) {
    relationships += MakeElementWithAttributes(
        true, u"Relationship",
        MakeAttributes({{u"Target", EscapeXmlText(writer.hyperlinks[k].target)},
                        {u"Type", kHyperlinkRelationship},
                        {u"Id", RelationshipId(k + 1)},
                        {u"TargetMode", u"External"}}));
  }
  relationships += MakeElementWithThreeAttributes(
      true, u"Relationship", u"Target", kPrinterSettingsTarget, u"Type",
      kPrinterSettingsRelationship, u"Id", RelationshipId(writer.hyperlinks.size() + 1));
  return WithContent(
      MakeElementWithAttribute(false, u"Relationships", u"xmlns", kPackageRelationshipsNamespace),
      relationships);
}

void StartNewSheetA(CXlsxBorderExport& writer) {
  // Only per-sheet state is reset. writtenSheets, pageCount, the numeric-cell lists and the
  // package writer are left as they are.
  writer.rowsXml.Clear();
  writer.mergedCellXml.clear();
  writer.hyperlinks.clear();
  writer.columnWidths.clear();
  writer.lineColumnWidths.clear();
  writer.lineColumnCount = 0;
  writer.rowCount = 0;
  writer.mergedCellCount = 0;
}
