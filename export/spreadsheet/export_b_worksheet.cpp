#include "export/spreadsheet/export_b_worksheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "export/spreadsheet/cell_lines.h"
#include "export/spreadsheet/cell_values.h"
#include "export/spreadsheet/export_b_cell_text.h"
#include "export/spreadsheet/export_b_shared_strings.h"
#include "export/spreadsheet/markup.h"
#include "export/spreadsheet/run_fonts.h"
#include "export/spreadsheet/styles_b.h"
#include "export/spreadsheet/xlsx_parts.h"
#include "model/text_routines.h"

using nsPDFData::CExcelCell;
using nsPDFData::CShowCell;
using nsPDFData::CTable;

namespace {

constexpr float kPointsPerWidthUnit = 7.0f;
constexpr float kMinColumnWidth = 8.38f;
constexpr float kMaxInnerColumnWidth = 25.14f;
constexpr float kLastColumnFactor = 1.2f;
constexpr float kMaxColumnWidth = 255.0f;
constexpr float kMaxRowHeight = 27.0f;
// The tallest row a workbook holds.
constexpr float kMaxWrappedRowHeight = 409.0f;
// What a wrapped cell's text needs, set in the reader's own fonts: a column
// shows about 6 points per width unit, less some padding; a line of text
// takes 1.2 times its size; the reader's fonts may run a tenth wider than
// the page's.
constexpr float kShownPointsPerWidthUnit = 6.0f;
constexpr float kCellPaddingPoints = 4.0f;
constexpr float kLineHeightInSizes = 1.2f;
constexpr float kReaderWidthMargin = 1.1f;
// Text written without its formatting takes the reader's default size,
// 10 or 11 points.
constexpr float kPlainTextSize = 11.0f;

std::u16string Break(int depth) { return LineBreak(PartLayout::Indented, depth); }

std::u16string EmptyElement(std::u16string_view tag, const std::u16string& attributes) {
  return MakeElementWithAttributes(true, tag, attributes);
}

void AppendNumber(std::string& out, int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

std::u16string ColumnsXml(size_t columnCount, std::span<const float> widest) {
  std::u16string columns;
  for (size_t j = 0; j < columnCount; ++j) {
    const float width = ColumnWidthB(j < widest.size() ? widest[j] : 0, j + 1 == columnCount);
    const std::u16string number = IntToText(static_cast<int>(j) + 1);
    columns += Break(2) + EmptyElement(u"col", MakeAttributes({{u"min", number},
                                                               {u"max", number},
                                                               {u"width", FloatToText(width)},
                                                               {u"customWidth", u"1"}}));
  }
  return Break(1) + WithContent(MakeElement(u"cols"), columns + Break(1));
}

// The parts every sheet ends with: phonetic properties (the workbook's only
// font), margins and the page setup that names the printer settings.
std::u16string SheetSettings() {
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

// The declaration and the start tag of the worksheet.
std::u16string WorksheetStart() {
  return XmlDeclaration() + Break(0) + u"<worksheet" +
         MakeAttribute(u"xmlns", kSpreadsheetMlNamespace) +
         MakeAttribute(u"xmlns:r", kRelationshipIdNamespace) + u">";
}

constexpr std::u16string_view kWorksheetEnd = u"\n</worksheet>";

// A cell of several lines (joined lines of a wrapped cell, a block of
// text): its text wraps within its column, as it did on the page.
bool WrapsInItsColumn(const CShowCell& cell) {
  return cell.content && CellTextLines(*cell.content).size() >= 2;
}

// The height a wrapped cell's text takes in its column. Its column is at
// least as wide as the cell's widest line (within the inner columns' cap),
// so the text fits in as many lines as its width takes of that; lines set
// apart by line feeds (a gap of kLineFeedPoints or more) start anew and
// add the empty lines between them.
float WrappedHeight(const nsPDFData::CTextLine& content) {
  const float columnPoints =
      ColumnWidthB(content.box.width, false) * kShownPointsPerWidthUnit - kCellPaddingPoints;
  float lineCount = 0;
  float runWidth = 0;  // of the lines joined since the last line feed
  float size = 0;
  const nsPDFData::CTextLine* upper = nullptr;
  auto endRun = [&] {
    if (runWidth > 0) lineCount += std::ceil(kReaderWidthMargin * runWidth / columnPoints);
    runWidth = 0;
  };
  for (const nsPDFData::CTextLine* line : CellTextLines(content)) {
    float pageSize = 0;
    for (const nsPDFData::CTextWord* word : line->words)
      pageSize = std::max(pageSize, word->attributes.size);
    if (!(pageSize > 0)) continue;
    const float shownSize = GetExcelExportState().keepFormatting == 1
                                ? static_cast<float>(RunFontSize(pageSize))
                                : kPlainTextSize;
    const int feeds = upper ? WholeUnitsInGap(line->box.y - upper->box.Bottom(), kLineFeedPoints)
                            : 0;
    if (feeds >= 1) {
      endRun();
      lineCount += static_cast<float>(feeds);
    }
    // The line's width in the reader's size, and a blank joining it on.
    runWidth += (line->box.width + 0.3f * pageSize) * shownSize / pageSize;
    size = std::max(size, shownSize);
    upper = line;
  }
  endRun();
  return lineCount * size * kLineHeightInSizes + kCellPaddingPoints;
}

}  // namespace

float RowHeightB(const CTable& table, const std::vector<CExcelCell*>& row) {
  float height = 0;
  float wrapped = 0;
  for (const CExcelCell* entry : row) {
    const CShowCell* cell = nsPDFData::CellAt(table, entry);
    if (!cell || !cell->content) continue;
    if (WrapsInItsColumn(*cell)) {
      wrapped = std::max(wrapped, WrappedHeight(*cell->content));
    } else {
      height = std::max(height, cell->content->box.height);
    }
  }
  height = std::max(std::min(height, kMaxRowHeight), wrapped);
  if (!(height >= kMinRowHeightB)) return kMinRowHeightB;
  return std::min(height, kMaxWrappedRowHeight);
}

float ColumnWidthB(float widestPoints, bool lastColumn) {
  float width = widestPoints / kPointsPerWidthUnit;
  if (!(width >= kMinColumnWidth)) width = kMinColumnWidth;
  if (lastColumn) return std::min(width * kLastColumnFactor, kMaxColumnWidth);
  return std::min(width, kMaxInnerColumnWidth);
}

std::string SheetHeadB(int sheet, size_t columnCount, size_t rowCount,
                       std::span<const float> widest) {
  columnCount = std::max<size_t>(columnCount, 1);
  const std::u16string dimension = u"A1:" + ColumnName(static_cast<uint32_t>(columnCount - 1)) +
                                   IntToText(static_cast<int>(std::max<size_t>(rowCount, 1)));
  std::u16string viewAttributes;
  if (sheet == 1) viewAttributes += MakeAttribute(u"tabSelected", u"1");
  viewAttributes += MakeAttribute(u"workbookViewId", u"0");
  const std::u16string view = WithContent(
      MakeElementWithAttributes(false, u"sheetView", viewAttributes),
      Break(3) +
          EmptyElement(u"selection", MakeAttributes({{u"activeCell", u"A1"}, {u"sqref", u"A1"}})) +
          Break(2));
  return WideToUtf8(WorksheetStart() + Break(1) +
                    EmptyElement(u"dimension", MakeAttributes({{u"ref", dimension}})) +
                    SheetViews(view) + SheetFormat() + ColumnsXml(columnCount, widest) + Break(1) +
                    u"<sheetData>");
}

void AppendRowStartB(std::string& out, size_t row, size_t columnCount, float height) {
  out += "\n\t\t<row r=\"";
  AppendNumber(out, static_cast<int64_t>(row));
  out += "\" spans=\"1:";
  AppendNumber(out, static_cast<int64_t>(columnCount));
  out += "\" ht=\"";
  out += WideToUtf8(FloatToText(height));
  out += "\" customHeight=\"1\">";
}

void AppendRowEndB(std::string& out) { out += "\n\t\t</row>"; }

void AppendFillerB(std::string& out, std::string_view reference) {
  out += "\n\t\t\t<c r=\"";
  out += reference;
  out += "\" s=\"0\"/>";
}

void AppendPositionB(std::string& out, const CTable& table, const CExcelCell* entry,
                     std::string_view reference, CStructureTableExport& record,
                     float& contentWidth) {
  const CShowCell* cell = nsPDFData::CellAt(table, entry);
  if (cell == nullptr) {
    if (entry && entry->cellNumber == nsPDFData::kFillerPosition) {
      AppendFillerB(out, reference);
    } else {
      out += "\n\t\t\t<c r=\"";
      out += reference;
      out += "\" s=\"1\"/>";
    }
    return;
  }
  if (cell->content) contentWidth = cell->content->box.width;
  nsPDFData::CTextWord* onlyWord =
      cell->content && cell->content->words.size() == 1 ? cell->content->words.front() : nullptr;
  const bool isNumber = onlyWord && IsNumberText(onlyWord->text);
  const float left = cell->content ? cell->content->box.x : 0;
  const float top = cell->content ? cell->content->box.y : 0;
  const CellSharedStringB shared =
      SharedStringCellValueB(*cell, record.sharedStrings, record.sharedStringCount, left, top);
  // A number is shown in the workbook's default font, with the digits the
  // page wrote; the look of a plain text goes with its cell's style.
  // Only a number's format is copied (to carry its number format): a format
  // holds the font's names, and every cell passes here.
  int style = 0;
  if (isNumber) {
    nsPDFData::CCellFmt numberFormat = cell->format;
    numberFormat.numberFormat = record.numberFormats.IdForNumberText(onlyWord->text);
    style = StyleIndexForFormatB(numberFormat, std::nullopt, record.cellStyles);
  } else if (WrapsInItsColumn(*cell)) {
    nsPDFData::CCellFmt wrappedFormat = cell->format;
    wrappedFormat.alignment.wrapText = true;
    style = StyleIndexForFormatB(wrappedFormat, shared.plainLook, record.cellStyles);
  } else {
    style = StyleIndexForFormatB(cell->format, shared.plainLook, record.cellStyles);
  }

  out += "\n\t\t\t<c r=\"";
  out += reference;
  out += "\" s=\"";
  AppendNumber(out, style);
  out += isNumber ? "\">" : "\" t=\"s\">";
  out += "\n\t\t\t\t<v>";
  if (isNumber) {
    out += WideToUtf8(EscapeXmlText(onlyWord->text));
  } else {
    AppendNumber(out, shared.index);
  }
  out += "</v>\n\t\t\t</c>";
}

std::string SheetTailB() {
  return WideToUtf8(Break(1) + u"</sheetData>" + SheetSettings() + std::u16string(kWorksheetEnd));
}

std::string SheetWithoutCellsB() {
  return WideToUtf8(
      WorksheetStart() + Break(1) + EmptyElement(u"dimension", MakeAttributes({{u"ref", u"A1"}})) +
      SheetViews(EmptyElement(u"sheetView", MakeAttributes({{u"workbookViewId", u"0"}}))) +
      SheetFormat() + MakeEmptyElement(u"sheetData") + SheetSettings() +
      std::u16string(kWorksheetEnd));
}

std::string SheetRelationshipsB() {
  const std::u16string root = MakeElementWithAttribute(false, u"Relationships", u"xmlns",
                                                       kPackageRelationshipsNamespace);
  const std::u16string printer = EmptyElement(
      u"Relationship", MakeAttributes({{u"Id", u"rId1"},
                                       {u"Type", std::u16string(kPrinterSettingsRelationship)},
                                       {u"Target", std::u16string(kPrinterSettingsTarget)}}));
  return WideToUtf8(XmlDeclaration() + Break(0) + WithContent(root, Break(1) + printer + Break(0)));
}
