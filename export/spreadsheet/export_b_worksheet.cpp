#include "export/spreadsheet/export_b_worksheet.h"

#include <algorithm>
#include <string>

#include "export/spreadsheet/cell_values.h"
#include "export/spreadsheet/export_b_shared_strings.h"
#include "export/spreadsheet/markup.h"
#include "export/spreadsheet/styles_b.h"
#include "export/spreadsheet/xlsx_parts.h"
#include "model/text_routines.h"

using nsPDFData::CExcelCell;
using nsPDFData::CShowCell;
using nsPDFData::CTable;

namespace {

// Column widths in character units: the widest content in points / 7, at
// least 8.38, inner columns at most 25.14, the last one 1.2 times wider (and
// never beyond what a workbook accepts).
constexpr float kPointsPerWidthUnit = 7.0f;
constexpr float kMinColumnWidth = 8.38f;
constexpr float kMaxInnerColumnWidth = 25.14f;
constexpr float kLastColumnFactor = 1.2f;
constexpr float kMaxColumnWidth = 255.0f;
// Row heights in points: the tallest content, from 13.5 to 27.
constexpr float kMinRowHeight = 13.5f;
constexpr float kMaxRowHeight = 27.0f;

// Styles of the positions without a cell of their own.
constexpr std::u16string_view kEmptyPositionStyle = u"1";
constexpr std::u16string_view kFillerPositionStyle = u"0";

std::u16string Break(int depth) { return LineBreak(PartLayout::Indented, depth); }

std::u16string EmptyElement(std::u16string_view tag, const std::u16string& attributes) {
  return MakeElementWithAttributes(true, tag, attributes);
}

size_t ColumnCount(const CTable& table) {
  return table.columnBoundaries.size() < 2 ? 1 : table.columnBoundaries.size() - 1;
}

std::u16string ColumnsXml(const CTable& table, size_t columnCount) {
  std::vector<float> widest(columnCount, 0.0f);
  for (const auto& row : table.grid) {
    for (size_t j = 0; j < row.size() && j < columnCount; ++j) {
      const CShowCell* cell = nsPDFData::CellAt(table, row[j]);
      if (cell && cell->content) widest[j] = std::max(widest[j], cell->content->box.width);
    }
  }
  std::u16string columns;
  for (size_t j = 0; j < columnCount; ++j) {
    float width = widest[j] / kPointsPerWidthUnit;
    if (!(width >= kMinColumnWidth)) width = kMinColumnWidth;
    if (j + 1 == columnCount) {
      width = std::min(width * kLastColumnFactor, kMaxColumnWidth);
    } else if (width > kMaxInnerColumnWidth) {
      width = kMaxInnerColumnWidth;
    }
    const std::u16string number = IntToText(static_cast<int>(j) + 1);
    columns += Break(2) + EmptyElement(u"col", MakeAttributes({{u"min", number},
                                                               {u"max", number},
                                                               {u"width", FloatToText(width)},
                                                               {u"customWidth", u"1"}}));
  }
  return Break(1) + WithContent(MakeElement(u"cols"), columns + Break(1));
}

float RowHeight(const CTable& table, const std::vector<CExcelCell*>& row) {
  float height = 0;
  for (const CExcelCell* entry : row) {
    const CShowCell* cell = nsPDFData::CellAt(table, entry);
    if (cell && cell->content) height = std::max(height, cell->content->box.height);
  }
  if (!(height >= kMinRowHeight)) return kMinRowHeight;
  return std::min(height, kMaxRowHeight);
}

// The cell element of an own cell: a number cell when its content is one
// word that passes the number test, else a shared-string cell.
std::u16string OwnCellXml(const std::u16string& reference, const CShowCell& cell,
                          CStructureTableExport& record) {
  const int style = StyleIndexForFormatB(cell.format, record.cellFormats);
  nsPDFData::CTextWord* onlyWord =
      cell.content && cell.content->words.size() == 1 ? cell.content->words.front() : nullptr;
  const bool isNumber = onlyWord && IsNumberText(onlyWord->text);
  const float left = cell.content ? cell.content->box.x : 0;
  const float top = cell.content ? cell.content->box.y : 0;
  std::u16string value =
      SharedStringCellValueB(cell, record.sharedStrings, record.sharedStringCount, left, top);
  if (isNumber) value = EscapeXmlText(onlyWord->text);

  std::u16string attributes = MakeAttributes({{u"r", reference}, {u"s", IntToText(style)}});
  if (!isNumber) attributes += MakeAttribute(u"t", u"s");
  return WithContent(MakeElementWithAttributes(false, u"c", attributes),
                     Break(4) + MakeElementWithContent(u"v", value) + Break(3));
}

std::u16string RowsXml(CTable& table, size_t columnCount, CStructureTableExport& record) {
  std::u16string rows;
  const std::u16string spans = u"1:" + IntToText(static_cast<int>(columnCount));
  for (size_t r = 0; r < table.grid.size(); ++r) {
    const auto& row = table.grid[r];
    const std::u16string rowNumber = IntToText(static_cast<int>(r) + 1);
    rows += Break(2);
    rows += u"<row" +
            MakeAttributes({{u"r", rowNumber},
                            {u"spans", spans},
                            {u"ht", FloatToText(RowHeight(table, row))},
                            {u"customHeight", u"1"}}) +
            u">";
    for (size_t j = 0; j < row.size() && j < columnCount; ++j) {
      const std::u16string reference = ColumnName(static_cast<uint32_t>(j)) + rowNumber;
      rows += Break(3);
      if (const CShowCell* cell = nsPDFData::CellAt(table, row[j])) {
        rows += OwnCellXml(reference, *cell, record);
      } else {
        const bool filler = row[j] && row[j]->cellNumber == nsPDFData::kFillerPosition;
        rows += EmptyElement(
            u"c", MakeAttributes({{u"r", reference},
                                  {u"s", std::u16string(filler ? kFillerPositionStyle
                                                               : kEmptyPositionStyle)}}));
      }
    }
    rows += Break(2) + u"</row>";
  }
  return Break(1) + WithContent(MakeElement(u"sheetData"), rows + Break(1));
}

// The parts every sheet ends with: phonetic properties (the workbook's only
// font), margins and the page setup that names the printer settings.
std::u16string SheetTail() {
  return Break(1) +
         EmptyElement(u"phoneticPr",
                      MakeAttributes({{u"fontId", u"0"}, {u"type", u"noConversion"}})) +
         Break(1) +
         EmptyElement(u"pageMargins", MakeAttributes({{u"left", u"0.7"},
                                                      {u"right", u"0.7"},
                                                      {u"top", u"0.75"},
                                                      {u"bottom", u"0.75"},
                                                      {u"header", u"0.3"},
                                                      {u"footer", u"0.3"}})) +
         Break(1) +
         EmptyElement(u"pageSetup", MakeAttributes({{u"paperSize", u"9"},
                                                    {u"orientation", u"portrait"},
                                                    {u"horizontalDpi", u"200"},
                                                    {u"verticalDpi", u"200"},
                                                    {u"r:id", u"rId1"}}));
}

std::u16string SheetFormat() {
  return Break(1) +
         EmptyElement(u"sheetFormatPr", MakeAttributes({{u"defaultRowHeight", u"13.5"}}));
}

std::u16string SheetViews(std::u16string view) {
  return Break(1) + WithContent(MakeElement(u"sheetViews"), Break(2) + view + Break(1));
}

std::u16string WorksheetText(const std::u16string& body) {
  const std::u16string root = MakeElementWithTwoAttributes(
      false, u"worksheet", u"xmlns", kSpreadsheetMlNamespace, u"xmlns:r", kRelationshipIdNamespace);
  return XmlDeclaration() + Break(0) + WithContent(root, body + Break(0));
}

std::u16string SheetWithCells(int sheet, CTable& table, CStructureTableExport& record) {
  const size_t columnCount = ColumnCount(table);
  const size_t rowCount = std::max<size_t>(table.grid.size(), 1);
  const std::u16string dimension = u"A1:" + ColumnName(static_cast<uint32_t>(columnCount - 1)) +
                                   IntToText(static_cast<int>(rowCount));
  std::u16string viewAttributes;
  if (sheet == 1) viewAttributes += MakeAttribute(u"tabSelected", u"1");
  viewAttributes += MakeAttribute(u"workbookViewId", u"0");
  const std::u16string view = WithContent(
      MakeElementWithAttributes(false, u"sheetView", viewAttributes),
      Break(3) +
          EmptyElement(u"selection", MakeAttributes({{u"activeCell", u"A1"}, {u"sqref", u"A1"}})) +
          Break(2));
  return WorksheetText(Break(1) +
                       EmptyElement(u"dimension", MakeAttributes({{u"ref", dimension}})) +
                       SheetViews(view) + SheetFormat() + ColumnsXml(table, columnCount) +
                       RowsXml(table, columnCount, record) + SheetTail());
}

std::u16string SheetWithoutCells() {
  return WorksheetText(
      Break(1) + EmptyElement(u"dimension", MakeAttributes({{u"ref", u"A1"}})) +
      SheetViews(EmptyElement(u"sheetView", MakeAttributes({{u"workbookViewId", u"0"}}))) +
      SheetFormat() + MakeEmptyElement(u"sheetData") + SheetTail());
}

std::u16string SheetRelationshipsText() {
  const std::u16string root = MakeElementWithAttribute(false, u"Relationships", u"xmlns",
                                                       kPackageRelationshipsNamespace);
  const std::u16string printer = EmptyElement(
      u"Relationship", MakeAttributes({{u"Id", u"rId1"},
                                       {u"Type", std::u16string(kPrinterSettingsRelationship)},
                                       {u"Target", std::u16string(kPrinterSettingsTarget)}}));
  return XmlDeclaration() + Break(0) + WithContent(root, Break(1) + printer + Break(0));
}

}  // namespace

bool WriteSheetXmlB(int sheet, CTable& table, CStructureTableExport& record) {
  // Without a package folder (it could not be prepared) the part names would
  // be relative to wherever the program runs.
  if (record.package.packageFolder.empty()) return false;
  const std::u16string text =
      table.cells.empty() ? SheetWithoutCells() : SheetWithCells(sheet, table, record);
  const std::filesystem::path& package = record.package.packageFolder;
  return WriteUtf8TextFile(WorksheetPartPath(package, sheet), text) &&
         WriteUtf8TextFile(WorksheetRelsPartPath(package, sheet), SheetRelationshipsText());
}
