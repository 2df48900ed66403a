#include "export/spreadsheet/export_b/worksheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "export/spreadsheet/export_b/shared_strings.h"
#include "export/spreadsheet/export_b/styles.h"
#include "export/spreadsheet/table_rebuild/cell_lines.h"
#include "export/spreadsheet/table_rebuild/cell_text.h"
#include "export/spreadsheet/table_rebuild/cell_values.h"
#include "export/spreadsheet/workbook/column_fit.h"
#include "export/spreadsheet/workbook/markup.h"
#include "export/spreadsheet/workbook/run_fonts.h"
#include "export/spreadsheet/workbook/xlsx_parts.h"
#include "model/text_routines.h"
#include "platform/shared_text_measure.h"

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
// What a wrapped cell's text needs, set in the reader's own fonts: see
// column_fit.h; the page's fonts may run a tenth narrower than the
// reader's.
constexpr float kPageWidthMargin = 1.1f;
// Text written without its formatting takes the workbook's default size
// (its default font is Verdana 10).
constexpr float kPlainTextSize = 10.0f;

// The size a reader shows text of the page's size in.
float ShownSize(float pageSize) {
  return GetExcelExportState().keepFormatting == 1 ? static_cast<float>(RunFontSize(pageSize))
                                                   : kPlainTextSize;
}

std::u16string SheetBreak(int depth) { return LineBreak(PartLayout::Indented, depth); }

std::u16string EmptyElement(std::u16string_view tag, const std::u16string& attributes) {
  return MakeElementWithAttributes(true, tag, attributes);
}

std::u16string ColumnsXml(size_t columnCount, std::span<const float> widest) {
  std::u16string columns;
  for (size_t j = 0; j < columnCount; ++j) {
    const float width = ColumnWidthB(j < widest.size() ? widest[j] : 0, j + 1 == columnCount);
    const std::u16string number = IntToText(static_cast<int>(j) + 1);
    columns += SheetBreak(2) + EmptyElement(u"col", MakeAttributes({{u"min", number},
                                                               {u"max", number},
                                                               {u"width", FloatToText(width)},
                                                               {u"customWidth", u"1"}}));
  }
  return SheetBreak(1) + WithContent(MakeElement(u"cols"), columns + SheetBreak(1));
}

// The parts every sheet ends with: phonetic properties (the workbook's only
// font), margins and the page setup that names the printer settings.
std::u16string SheetSettings() {
  return SheetBreak(1) +
         EmptyElement(u"phoneticPr",
                      MakeAttributes({{u"fontId", u"0"}, {u"type", u"noConversion"}})) +
         SheetBreak(1) +
         EmptyElement(u"pageMargins", MakeAttributes({{u"left", u"0.7"},
                                                      {u"right", u"0.7"},
                                                      {u"top", u"0.75"},
                                                      {u"bottom", u"0.75"},
                                                      {u"header", u"0.3"},
                                                      {u"footer", u"0.3"}})) +
         SheetBreak(1) +
         EmptyElement(u"pageSetup", MakeAttributes({{u"paperSize", u"9"},
                                                    {u"orientation", u"portrait"},
                                                    {u"horizontalDpi", u"200"},
                                                    {u"verticalDpi", u"200"},
                                                    {u"r:id", u"rId1"}}));
}

std::u16string SheetFormat() {
  return SheetBreak(1) +
         EmptyElement(u"sheetFormatPr", MakeAttributes({{u"defaultRowHeight", u"13.5"}}));
}

std::u16string SheetViews(std::u16string view) {
  return SheetBreak(1) + WithContent(MakeElement(u"sheetViews"), SheetBreak(2) + view + SheetBreak(1));
}

// The declaration and the start tag of the worksheet.
std::u16string WorksheetStart() {
  return XmlDeclaration() + SheetBreak(0) + u"<worksheet" +
         MakeAttribute(u"xmlns", kSpreadsheetMlNamespace) +
         MakeAttribute(u"xmlns:r", kRelationshipIdNamespace) + u">";
}

constexpr std::u16string_view kWorksheetEnd = u"\n</worksheet>";

// A cell of several lines (joined lines of a wrapped cell, a block of
// text): its text wraps within its column, as it did on the page.
bool WrapsInItsColumn(const CShowCell& cell) {
  return cell.content && HasSeveralTextLines(*cell.content);
}

// The word of a cell whose content is one word that passes IsNumberText:
// the cell is written as a number. Null for a text cell.
nsPDFData::CTextWord* NumberWordOf(const CShowCell& cell) {
  nsPDFData::CTextWord* onlyWord =
      cell.content && cell.content->words.size() == 1 ? cell.content->words.front() : nullptr;
  return onlyWord && IsNumberText(onlyWord->text) ? onlyWord : nullptr;
}

// A wrapped word as the reader shows it: the word and a blank measured in
// the word's font at the reader's size with the shared text measure (bold
// and italic as the cell shows them), with a margin for the reader's own
// spacing; without a measure, its page width at the reader's size, with a
// wider margin.
WrappedWordB ShownWord(const nsPDFData::CTextWord& word, float lineSize, int lineFeeds) {
  const TextAttributes& font = word.attributes;
  const float pageSize = font.size > 0 ? font.size : lineSize;
  const float shownSize = ShownSize(pageSize);
  const bool formatted = GetExcelExportState().keepFormatting == 1;
  const bool bold = formatted && font.bold;
  const bool italic = formatted && font.italic;
  const TextMeasureCallback measure = GetSharedTextMeasure().measure;
  thread_local BlankMeasure shownBlank;
  float width = 0;
  float blank = 0;
  float height = 0;
  if (measure && measure(word.text, font.fontFamily, shownSize, bold, italic, width, height) &&
      shownBlank.Measure(measure, font.fontFamily, shownSize, bold, italic, blank) && width > 0) {
    return {kMeasuredWidthMargin * blank, kMeasuredWidthMargin * width, lineFeeds};
  }
  return {kBlankInSizes * shownSize, kPageWidthMargin * word.box.width * shownSize / pageSize,
          lineFeeds};
}

// The width in points a column needs to show a cell of one line whole:
// its words and the blanks between them as the reader shows them
// (ShownWord), with the reader's cell padding, as ColumnWidthB takes it.
float ShownLineWidthB(const nsPDFData::CTextLine& content) {
  float lineSize = 0;
  for (const nsPDFData::CTextWord* word : content.words)
    lineSize = std::max(lineSize, word->attributes.size);
  if (!(lineSize > 0)) return 0;
  float width = 0;
  for (size_t i = 0; i < content.words.size(); ++i) {
    const WrappedWordB shown = ShownWord(*content.words[i], lineSize, 0);
    width += shown.width + (i > 0 ? shown.blank : 0);
  }
  return UnitsShowingWordWhole(width) * kPointsPerWidthUnit;
}

}  // namespace

float RowHeightB(const CTable& table, const std::vector<CExcelCell*>& row) {
  float height = 0;
  for (const CExcelCell* entry : row) {
    const CShowCell* cell = nsPDFData::CellAt(table, entry);
    if (cell && cell->content && !WrapsInItsColumn(*cell))
      height = std::max(height, cell->content->box.height);
  }
  height = std::min(height, kMaxRowHeight);
  return height >= kMinRowHeightB ? height : kMinRowHeightB;
}

// Lines set apart by a gap of kLineFeedPoints or more start anew, with the
// empty lines the gap stands for, as the cell's shared string writes them;
// other lines go on after a blank.
std::vector<WrappedTextB> WrappedTextsB(const CTable& table, const std::vector<CExcelCell*>& row) {
  std::vector<WrappedTextB> texts;
  for (size_t column = 0; column < row.size(); ++column) {
    const CShowCell* cell = nsPDFData::CellAt(table, row[column]);
    if (!cell || !WrapsInItsColumn(*cell)) continue;
    WrappedTextB text;
    text.column = column;
    // The words as the cell's entry writes them: a run of blanks measures
    // as many blanks, and the second half of a word broken with a hyphen
    // follows it without one (a reader may still break the line after the
    // hyphen).
    const nsPDFData::CTextLine* sizedLine = nullptr;
    float lineSize = 0;
    int pendingFeeds = 0;
    for (const WrittenWordB& written :
         MultiLineWordsB(*cell->content, cell->content->box.x, cell->content->box.y,
                         cell->stackedLines)) {
      pendingFeeds += written.lineFeeds;
      if (!written.word) continue;
      if (written.line != sizedLine) {
        sizedLine = written.line;
        lineSize = 0;
        for (const nsPDFData::CTextWord* word : written.line->words)
          lineSize = std::max(lineSize, word->attributes.size);
      }
      if (!(lineSize > 0)) continue;
      WrappedWordB shown = ShownWord(*written.word, lineSize, pendingFeeds);
      text.lineHeight = std::max(text.lineHeight, kLineHeightInSizes * ShownSize(lineSize));
      if (pendingFeeds > 0 || text.words.empty()) {
        // Blanks that start a line (an indent kept after a line feed) take
        // room on it.
        shown.width += shown.blank * static_cast<float>(written.blanks);
        shown.blank = 0;
      } else {
        shown.blank *= static_cast<float>(written.blanks);
      }
      pendingFeeds = 0;
      text.words.push_back(shown);
    }
    texts.push_back(std::move(text));
  }
  return texts;
}

// Words are laid out greedily, as a reader wraps them: a word that does
// not fit after the blank starts the next line, and a word wider than the
// column is broken over as many lines as it takes.
float WrappedRowHeightB(float rowHeight, const WrappedTextB& text, float columnWidth) {
  const float columnPoints =
      std::max(columnWidth * kShownPointsPerWidthUnit - kCellPaddingPoints, 1.0f);
  float lines = 0;
  float lineWidth = 0;
  bool lineOpen = false;
  for (const WrappedWordB& word : text.words) {
    if (word.lineFeedsBefore > 0) {
      lines += static_cast<float>(lineOpen ? word.lineFeedsBefore - 1 : word.lineFeedsBefore);
      lineOpen = false;
    }
    if (lineOpen && lineWidth + word.blank + word.width <= columnPoints) {
      lineWidth += word.blank + word.width;
      continue;
    }
    const float taken = std::max(std::ceil(word.width / columnPoints), 1.0f);
    lines += taken;
    lineWidth = word.width - (taken - 1) * columnPoints;
    lineOpen = true;
  }
  const float height = lines * text.lineHeight + kCellPaddingPoints;
  return std::min(std::max(rowHeight, height), kMaxWrappedRowHeight);
}

size_t RunOnColumnsB(const CTable& table, const std::vector<CExcelCell*>& row, size_t column,
                     size_t end) {
  const CShowCell* cell = nsPDFData::CellAt(table, row[column]);
  if (cell == nullptr || cell->content == nullptr || cell->end.column > cell->start.column ||
      NumberWordOf(*cell) != nullptr || WrapsInItsColumn(*cell) ||
      cell->format.alignment.horizontal != nsPDFData::kAlignStart) {
    return 0;
  }
  size_t free = 0;
  for (size_t k = column + 1; k < std::min(end, row.size()); ++k) {
    const CExcelCell* entry = row[k];
    if (nsPDFData::CellAt(table, entry) != nullptr ||
        (entry && entry->cellNumber == nsPDFData::kFillerPosition)) {
      break;
    }
    ++free;
  }
  return free;
}

void FitRunOnTextsB(std::vector<float>& widest, std::span<const RunOnTextB> texts) {
  for (const RunOnTextB& text : texts) {
    if (text.last >= widest.size() || text.first >= text.last) continue;
    float over = 0;
    for (size_t k = text.first + 1; k <= text.last; ++k)
      over += ColumnWidthB(widest[k], k + 1 == widest.size()) * kPointsPerWidthUnit;
    widest[text.first] = std::max(widest[text.first], text.width - over);
  }
}

float WordFitWidestB(const WrappedTextB& text) {
  float widestWord = 0;
  for (const WrappedWordB& word : text.words) widestWord = std::max(widestWord, word.width);
  return UnitsShowingWordWhole(widestWord) * kPointsPerWidthUnit;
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
      SheetBreak(3) +
          EmptyElement(u"selection", MakeAttributes({{u"activeCell", u"A1"}, {u"sqref", u"A1"}})) +
          SheetBreak(2));
  return WideToUtf8(WorksheetStart() + SheetBreak(1) +
                    EmptyElement(u"dimension", MakeAttributes({{u"ref", dimension}})) +
                    SheetViews(view) + SheetFormat() + ColumnsXml(columnCount, widest) + SheetBreak(1) +
                    u"<sheetData>");
}

void AppendRowStartB(std::string& out, size_t row, size_t columnCount, float height) {
  out += "\n\t\t<row r=\"";
  AppendDecimal(out, static_cast<int64_t>(row));
  out += "\" spans=\"1:";
  AppendDecimal(out, static_cast<int64_t>(columnCount));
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
  if (cell->content) {
    contentWidth = cell->content->box.width;
    if (!WrapsInItsColumn(*cell))
      contentWidth = std::max(contentWidth, ShownLineWidthB(*cell->content));
  }
  nsPDFData::CTextWord* onlyWord = NumberWordOf(*cell);
  const bool isNumber = onlyWord != nullptr;
  const float left = cell->content ? cell->content->box.x : 0;
  const float top = cell->content ? cell->content->box.y : 0;
  const CellSharedStringB shared =
      SharedStringCellValueB(*cell, record.sharedStrings, record.sharedStringCount, left, top);
  // A number is shown with the digits the page wrote, in the look of its
  // word (the font of the text beside it; with kept formatting also its
  // size, bold and colour); the look of a plain text goes with its cell's
  // style. Only a number's format is copied (to carry its number format): a
  // format holds the font's names, and every cell passes here.
  int style = 0;
  if (isNumber) {
    nsPDFData::CCellFmt numberFormat = cell->format;
    numberFormat.numberFormat = record.numberFormats.IdForNumberText(onlyWord->text);
    style = StyleIndexForFormatB(numberFormat, shared.plainLook, record.cellStyles);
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
  AppendDecimal(out, style);
  out += isNumber ? "\">" : "\" t=\"s\">";
  out += "\n\t\t\t\t<v>";
  if (isNumber) {
    out += WideToUtf8(onlyWord->text);
  } else {
    AppendDecimal(out, shared.index);
  }
  out += "</v>\n\t\t\t</c>";
}

std::string SheetTailB(std::span<const MergedRunB> merged) {
  std::u16string mergeCells;
  if (!merged.empty()) {
    std::u16string runs;
    for (const MergedRunB& run : merged) {
      const std::u16string row = IntToText(static_cast<int>(run.row));
      const std::u16string range = ColumnName(static_cast<uint32_t>(run.first)) + row + u":" +
                                   ColumnName(static_cast<uint32_t>(run.last)) + row;
      runs += SheetBreak(2) + EmptyElement(u"mergeCell", MakeAttributes({{u"ref", range}}));
    }
    const std::u16string count = IntToText(static_cast<int>(merged.size()));
    mergeCells = SheetBreak(1) + WithContent(MakeElementWithAttributes(
                                            false, u"mergeCells", MakeAttribute(u"count", count)),
                                        runs + SheetBreak(1));
  }
  return WideToUtf8(SheetBreak(1) + u"</sheetData>" + mergeCells + SheetSettings() +
                    std::u16string(kWorksheetEnd));
}

std::string SheetWithoutCellsB() {
  return WideToUtf8(
      WorksheetStart() + SheetBreak(1) + EmptyElement(u"dimension", MakeAttributes({{u"ref", u"A1"}})) +
      SheetViews(EmptyElement(u"sheetView", MakeAttributes({{u"workbookViewId", u"0"}}))) +
      SheetFormat() + MakeEmptyElement(u"sheetData") + SheetSettings() +
      std::u16string(kWorksheetEnd));
}

// The same for every sheet, so it is made once.
const std::string& SheetRelationshipsB() {
  static const std::string relationships = [] {
    const std::u16string root = MakeElementWithAttribute(false, u"Relationships", u"xmlns",
                                                         kPackageRelationshipsNamespace);
    const std::u16string printer = EmptyElement(
        u"Relationship", MakeAttributes({{u"Id", u"rId1"},
                                         {u"Type", std::u16string(kPrinterSettingsRelationship)},
                                         {u"Target", std::u16string(kPrinterSettingsTarget)}}));
    return WideToUtf8(XmlDeclaration() + SheetBreak(0) +
                      WithContent(root, SheetBreak(1) + printer + SheetBreak(0)));
  }();
  return relationships;
}
