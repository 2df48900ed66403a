#include "export/spreadsheet/export_a/rows.h"

#include <algorithm>
#include <optional>
#include <span>

#include "export/spreadsheet/export_a/side_by_side_lines.h"
#include "export/spreadsheet/export_b/worksheet.h"
#include "export/spreadsheet/table_rebuild/cell_lines.h"
#include "export/spreadsheet/table_rebuild/cell_values.h"
#include "export/spreadsheet/workbook/column_fit.h"
#include "export/spreadsheet/workbook/run_fonts.h"
#include "model/link_targets.h"
#include "model/text_routines.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

// The font size of runs, fonts and measurements without keep formatting.
constexpr int kPlainSize = 10;

// What the cell element of one grid position of a table shows: its style,
// and at a cell's first position its shared string (-1 for none) and the
// number written in its place (an index into the writer's numeric-cell
// texts, -1 for none). The elements are written once the rows' heights are
// known.
struct PlacedCellA {
  int32_t style = 0;
  int32_t stringNumber = -1;
  int32_t numberIndex = -1;
};

// The table being written: a height per table row and a placed cell per
// grid position ((r - 1) x columns + (c - 1)), and which positions a cell
// took already.
struct TableBlockA {
  int32_t rows = 0;
  int32_t columns = 0;
  int32_t rowOffset = 0;  // the sheet's row count when the table started
  std::vector<float> rowHeights;
  // The one-row cells of several lines, sized once the table's columns are final
  // (a number of a later row may widen a column): the row, the cell's
  // columns and its text.
  struct WrappedCell {
    int32_t row = 0;
    int32_t firstColumn = 0;
    int32_t lastColumn = 0;
    WrappedTextB text;
  };
  std::vector<WrappedCell> wrappedCells;
  std::vector<PlacedCellA> cells;
  std::vector<bool> taken;

  size_t Index(int32_t row, int32_t column) const {
    return static_cast<size_t>(row - 1) * static_cast<size_t>(columns) +
           static_cast<size_t>(column - 1);
  }
};

// The word as the workbook shows it: in its own size with keep formatting,
// else in the plain size; 0 by 0 when it cannot be measured.
MeasuredSize MeasureWordA(const CXlsxBorderExport& writer, const CTextWord& word) {
  MeasuredSize size;
  const TextAttributes& font = word.attributes;
  const float points = writer.keepFormatting ? font.size : static_cast<float>(kPlainSize);
  if (!writer.runSettings.measure ||
      !writer.runSettings.measure(word.text, font.fontFamily, points, font.bold, font.italic,
                                  size.width, size.height)) {
    return MeasuredSize{};
  }
  return size;
}

// The number format of a cell written as the number `number` (null for a
// string cell): one that shows the number as the page wrote it.
int NumberFormatA(CXlsxBorderExport& writer, const std::u16string* number) {
  return number ? writer.styles.AddNumberFormatA(*number) : 0;
}

// Taken off a width scaled from one size to another, for the rounding of
// the measure and the scaling.
constexpr float kScaledWidthMargin = 0.999f;

// A width the blank unit after `previous` (its text and a blank in its own
// size, as AppendWordRun measures it) is sure to reach, from `shown`, its
// measure as the workbook shows it (MeasureWordA): a text's width is in
// proportion to its size, and a blank adds to it. Not a number where the
// sizes say nothing.
float BlankUnitAtLeastA(const CXlsxBorderExport& writer, const CTextWord& previous,
                        MeasuredSize shown) {
  const float size = previous.attributes.size;
  const float shownSize = writer.keepFormatting ? size : static_cast<float>(kPlainSize);
  return shown.width * (size / shownSize) * kScaledWidthMargin;
}

void AppendSpacerRow(CXlsxBorderExport& writer) {
  writer.rowsXml.Append(RowStartXmlA(1, writer.rowCount + 1, kSpacerRowHeight));
  ++writer.rowCount;
}

// Appends the cell of one line of a text row, in column `column` of row
// `row`, to `cells`.
void AppendTextCellA(std::string& cells, CXlsxBorderExport& writer, const CTextLine& line,
                     int32_t row, int32_t column) {
  writer.currentRow = row;
  writer.currentColumn = column;
  int fontNumber = 0;
  std::string& item = writer.cellItem;
  item.assign(kSharedStringItemStart);
  AppendLineRunsA(item, writer, line, false, true, true, line.box.x, false, fontNumber, nullptr);
  EndSharedStringItem(writer.packageWriter->sharedStringItems, item);
  ++writer.sharedStringCount;
  const int32_t stringNumber = writer.sharedStringCount - 1;
  const std::u16string* number = FindNumericCellA(writer, stringNumber);
  const int style = writer.styles.AddCellStyleA(fontNumber, 0, 0, u"center", u"left", false,
                                                NumberFormatA(writer, number));
  AppendCellXmlA(cells, stringNumber, row, column, style, number != nullptr,
                 number ? *number : u"");
}

// Lines that stand side by side on the page as one row: the line of the
// k-th column in column k (a column without a line there leaves its cell
// out).
void TextRowA(CXlsxBorderExport& writer, std::span<const CTextLine* const> lines) {
  const int32_t row = writer.rowCount + 1;
  std::string cells;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k] != nullptr) {
      AppendTextCellA(cells, writer, *lines[k], row, static_cast<int32_t>(k) + 1);
    }
  }
  // The row's height is known once its cells' words are measured.
  std::string element;
  element.reserve(cells.size() + 80);
  AppendRowOpenXmlA(element, static_cast<int32_t>(std::max<std::size_t>(lines.size(), 1)), row,
                    writer.rowHeight);
  element += cells;
  element += kRowEndXmlA;
  writer.rowsXml.Append(element);
  ++writer.rowCount;
  writer.rowHeight = 0;
}

// One line of an item as a row of one cell in column A.
void TextRowA(CXlsxBorderExport& writer, const CTextLine& line) {
  const CTextLine* alone[] = {&line};
  TextRowA(writer, alone);
}

// The rows of the children of an item (or of a lone line or table).
void ChildRowsA(CXlsxBorderExport& writer, std::span<const CTextBase* const> children) {
  bool tableSeen = false;
  for (const CTextBase* child : children) {
    if (const CLogicTable* table = AsLogicTable(child)) {
      TableRowsA(writer, *table);
      AppendSpacerRow(writer);
      tableSeen = true;
    } else if (const auto* line = dynamic_cast<const CTextLine*>(child)) {
      if (!writer.textRows) continue;
      if (line->children.empty()) {
        TextRowA(writer, *line);
      } else {
        // A container among lines: its lines one row each.
        for (const CTextLine* inner : CellTextLines(*line)) TextRowA(writer, *inner);
      }
    }
  }
  if (!tableSeen && writer.textRows) AppendSpacerRow(writer);
}

std::vector<const CTextBase*> Pointers(const nsPDFData::ObjectList& objects) {
  std::vector<const CTextBase*> pointers;
  pointers.reserve(objects.size());
  for (const auto& object : objects) pointers.push_back(object.get());
  return pointers;
}

bool RangeFree(const TableBlockA& block, const LogicTableCell& cell) {
  for (int32_t r = cell.rowStart; r <= cell.rowEnd; ++r) {
    for (int32_t c = cell.colStart; c <= cell.colEnd; ++c) {
      if (block.taken[block.Index(r, c)]) return false;
    }
  }
  return true;
}

float SpannedWidth(const std::vector<float>& widths, int32_t first, int32_t last) {
  float width = 0;
  for (int32_t c = first; c <= last && static_cast<size_t>(c) <= widths.size(); ++c) {
    width += widths[static_cast<size_t>(c - 1)];
  }
  return width;
}

int TableCellStyleA(CXlsxBorderExport& writer, const LogicTableCell& cell, int fontNumber,
                    bool wrap, int numberFormat) {
  int border = 1;
  int fill = 0;
  if (writer.keepFormatting) {
    border = writer.styles.AddBorderA(cell.borders);
    const RgbaColour colour = ToRgbaColour(CellFillColour(cell));
    fill = writer.styles.AddFillA(colour.red, colour.green, colour.blue, colour.alpha);
  }
  return writer.styles.AddCellStyleA(fontNumber, fill, border, u"center", u"left", wrap,
                                     numberFormat);
}

// Puts the cell into the positions of its range: its string (or number,
// `numberIndex`) at the first, empty styled elements at the others.
void PlaceTableCellA(TableBlockA& block, const LogicTableCell& cell, int32_t rowEnd, int32_t colEnd,
                     int style, int32_t stringNumber, int32_t numberIndex) {
  for (int32_t r = cell.rowStart; r <= rowEnd; ++r) {
    for (int32_t c = cell.colStart; c <= colEnd; ++c) {
      const bool first = r == cell.rowStart && c == cell.colStart;
      const size_t index = block.Index(r, c);
      block.cells[index] = {style, first ? stringNumber : -1, first ? numberIndex : -1};
      block.taken[index] = true;
    }
  }
}

// A number does not wrap: a reader shows one wider than its column as
// "###"; a figure kept as text ("1,234.5", "12.5%") would be broken inside
// its digits. The column of a one-column cell holding one number or figure
// is widened, where it must be, to show it whole in the font and size the
// cell shows it in. `cell` is the cell's text as CellContentRunsA wrote it.
void FitColumnToFigureA(CXlsxBorderExport& writer, const CellTextA& cell, int32_t column,
                        bool isNumber) {
  if (cell.lines.size() != 1 || cell.lines.front()->words.size() != 1) return;
  if (column < 1 || static_cast<size_t>(column) > writer.columnWidths.size()) return;
  const CTextWord& word = *cell.lines.front()->words.front();
  if (!isNumber && !IsFigureText(word.text)) return;
  const float units = UnitsShowingWordWhole(cell.wordSizes.front().width);
  float& width = writer.columnWidths[static_cast<size_t>(column - 1)];
  width = std::max(width, units * kPointsPerWidthUnitA);
}

// A wrapped cell's text as a reader lays it out: its lines, each wrapped
// again where the column is narrower than the line at the size the cell
// shows it in (10 points without kept formatting, larger than most pages'
// text). `cell` is the cell's text as CellContentRunsA wrote it.
WrappedTextB WrappedCellTextA(const CXlsxBorderExport& writer, const CellTextA& cell) {
  WrappedTextB text;
  float size = 0;
  auto measured = cell.wordSizes.cbegin();
  for (const CTextLine* line : cell.lines) {
    bool lineStart = true;
    for (const CTextWord* word : line->words) {
      const float shown = static_cast<float>(
          writer.keepFormatting ? RunFontSize(word->attributes.size) : kPlainSize);
      size = std::max(size, shown);
      WrappedWordB laid;
      laid.width = kMeasuredWidthMargin * (measured++)->width;
      laid.blank = lineStart ? 0 : kBlankInSizes * shown;
      laid.lineFeedsBefore = lineStart && !text.words.empty() ? 1 : 0;
      text.words.push_back(laid);
      lineStart = false;
    }
  }
  text.lineHeight = kLineHeightInSizes * size;
  return text;
}

// Each row as tall as on the page, or as its cells of several lines need
// where that is more: their text shown larger than the page's, or wrapped
// again in a column narrower than a line, would otherwise be cut off. (A
// cell of one line keeps the page's height: a reader's estimate that it
// wraps is too often a line that just fits.)
void TableRowHeightsA(TableBlockA& block, const CLogicTable& table,
                      const std::vector<float>& columnWidths) {
  const std::vector<float>& rows = table.rowBoundaries;
  std::vector<float>& heights = block.rowHeights;
  heights.reserve(static_cast<size_t>(block.rows));
  for (int32_t i = 1; i <= block.rows; ++i) {
    heights.push_back(rows[static_cast<size_t>(i)] - rows[static_cast<size_t>(i - 1)] +
                      kTableRowExtraHeight);
  }
  for (const TableBlockA::WrappedCell& cell : block.wrappedCells) {
    const float columnPoints = SpannedWidth(columnWidths, cell.firstColumn, cell.lastColumn);
    float& height = heights[static_cast<size_t>(cell.row - 1)];
    height = WrappedRowHeightB(height, cell.text, columnPoints / kPointsPerWidthUnitA);
  }
}

// The table's row elements, each with the elements of its taken positions.
std::string TableRowsXmlA(const CXlsxBorderExport& writer, const TableBlockA& block) {
  std::string rows;
  for (int32_t r = 1; r <= block.rows; ++r) {
    const int32_t sheetRow = block.rowOffset + r;
    AppendRowOpenXmlA(rows, block.columns, sheetRow, block.rowHeights[static_cast<size_t>(r - 1)]);
    for (int32_t c = 1; c <= block.columns; ++c) {
      const size_t index = block.Index(r, c);
      if (!block.taken[index]) continue;
      const PlacedCellA& placed = block.cells[index];
      const bool numeric = placed.numberIndex >= 0;
      AppendCellXmlA(rows, placed.stringNumber, sheetRow, c, placed.style, numeric,
                     numeric ? writer.numericCellTexts[static_cast<size_t>(placed.numberIndex)]
                             : std::u16string_view());
    }
    rows += kRowEndXmlA;
  }
  return rows;
}

void TableCellA(CXlsxBorderExport& writer, TableBlockA& block, const CLogicTable& table,
                const LogicTableCell& cell) {
  if (!CellInsideGrid(cell, block.rows, block.columns)) return;
  int32_t rowEnd = cell.rowEnd;
  int32_t colEnd = cell.colEnd;
  if (!RangeFree(block, cell)) {
    if (block.taken[block.Index(cell.rowStart, cell.colStart)]) return;
    rowEnd = cell.rowStart;
    colEnd = cell.colStart;
  }
  if (rowEnd > cell.rowStart || colEnd > cell.colStart) {
    ++writer.mergedCellCount;
    writer.mergedCellXml += MergeCellXmlA(block.rowOffset + cell.rowStart, block.rowOffset + rowEnd,
                                          cell.colStart, colEnd);
  }
  writer.currentRow = block.rowOffset + cell.rowStart;
  writer.currentColumn = cell.colStart;

  int fontNumber = 0;
  int32_t stringNumber = -1;
  bool wrap = false;
  bool multiLine = false;
  // The cell's lines and measures keep their room from cell to cell.
  thread_local CellTextA cellText;
  cellText.lines.clear();
  cellText.wordSizes.clear();
  if (cell.content) {
    const RgbaColour fill = ToRgbaColour(CellFillColour(cell));
    writer.runsOnWhiteCell =
        !writer.keepFormatting || !(fill.alpha > 0) ||
        IsUnreadableOnWhite({fill.red / 255, fill.green / 255, fill.blue / 255, 1});
    CellTextLines(*cell.content, cellText.lines);
    multiLine = cellText.lines.size() > 1;
    const float left = table.columnBoundaries[static_cast<size_t>(cell.colStart - 1)];
    std::string& item = writer.cellItem;
    item.assign(kSharedStringItemStart);
    CellContentRunsA(item, writer, cellText, left, multiLine, fontNumber);
    writer.runsOnWhiteCell = true;
    wrap =
        multiLine || writer.textWidth >= SpannedWidth(writer.columnWidths, cell.colStart, colEnd);
    EndSharedStringItem(writer.packageWriter->sharedStringItems, item);
    ++writer.sharedStringCount;
    stringNumber = writer.sharedStringCount - 1;
  }
  const int32_t numberIndex = stringNumber != -1 ? NumericCellIndexA(writer, stringNumber) : -1;
  const std::u16string* number =
      numberIndex >= 0 ? &writer.numericCellTexts[static_cast<size_t>(numberIndex)] : nullptr;
  if (cell.content && colEnd == cell.colStart) {
    FitColumnToFigureA(writer, cellText, colEnd, number != nullptr);
  }
  if (multiLine && rowEnd == cell.rowStart) {
    block.wrappedCells.push_back(
        {cell.rowStart, cell.colStart, colEnd, WrappedCellTextA(writer, cellText)});
  }
  const int style = TableCellStyleA(writer, cell, fontNumber, wrap, NumberFormatA(writer, number));
  PlaceTableCellA(block, cell, rowEnd, colEnd, style, stringNumber, numberIndex);
  writer.textWidth = 0;
}

// The rows of one child of a block: an item (paragraph), or a table or line
// standing by itself.
void ItemRowsA(CXlsxBorderExport& writer, const CTextLine& item) {
  if (AsLogicTable(&item) != nullptr || item.kind == nsPDFData::kKindLine) {
    const CTextBase* alone[] = {&item};
    ChildRowsA(writer, alone);
  } else {
    LineRowsA(writer, item);
  }
}

}  // namespace

void BlockRowsA(CXlsxBorderExport& writer, const CTextLine& block) {
  // Labels with their values far to the right: row by row, each value in
  // the row of its label, not all values after all labels.
  if (const auto rows = SideBySideLineRows(block); !rows.empty()) {
    if (!writer.textRows) return;
    // Kept apart from the tables' widths: a footer in pieces must not widen
    // a table's columns.
    const std::vector<float> widths = SideBySideColumnWidths(rows);
    std::vector<float>& lineWidths = writer.lineColumnWidths;
    if (lineWidths.size() < widths.size()) lineWidths.resize(widths.size(), 0);
    for (std::size_t c = 0; c < widths.size(); ++c) lineWidths[c] = std::max(lineWidths[c], widths[c]);
    writer.lineColumnCount =
        std::max(writer.lineColumnCount, static_cast<int32_t>(rows.front().size()));
    for (const auto& row : rows) TextRowA(writer, row);
    AppendSpacerRow(writer);
    return;
  }
  for (const auto& child : block.children) {
    if (const auto* item = dynamic_cast<const CTextLine*>(child.get())) ItemRowsA(writer, *item);
  }
}

void PageBlockRowsA(CXlsxBorderExport& writer, const CTextLine& object) {
  if (object.kind == nsPDFData::kKindBlock) {
    BlockRowsA(writer, object);
  } else {
    ItemRowsA(writer, object);
  }
}

void LineRowsA(CXlsxBorderExport& writer, const CTextLine& item) {
  ChildRowsA(writer, Pointers(item.children));
}

void CellContentRunsA(std::string& text, CXlsxBorderExport& writer, CellTextA& cell,
                      float leftEdge, bool lineBreak, int& fontNumber) {
  const std::vector<const CTextLine*>& lines = cell.lines;
  size_t words = 0;
  for (const CTextLine* line : lines) words += line->words.size();
  cell.wordSizes.assign(words, MeasuredSize{});
  MeasuredSize* lineSizes = cell.wordSizes.data();
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    AppendLineRunsA(text, writer, *lines[i], true, lines.size() == 1, i == 0, leftEdge,
                    lineBreak && !last, fontNumber, lineSizes);
    lineSizes += lines[i]->words.size();
  }
}

void TableRowsA(CXlsxBorderExport& writer, const CLogicTable& table) {
  if (table.rowBoundaries.size() < 2 || table.columnBoundaries.size() < 2) return;
  TableBlockA block;
  block.rows = static_cast<int32_t>(table.rowBoundaries.size() - 1);
  block.columns = static_cast<int32_t>(table.columnBoundaries.size() - 1);
  block.rowOffset = writer.rowCount;
  const size_t positions = static_cast<size_t>(block.rows) * static_cast<size_t>(block.columns);
  block.cells.assign(positions, PlacedCellA{});
  block.taken.assign(positions, false);

  UpdateColumnWidthsA(writer.columnWidths, table.columnBoundaries);
  for (const auto& cell : table.cells) {
    if (cell) TableCellA(writer, block, table, *cell);
  }
  TableRowHeightsA(block, table, writer.columnWidths);
  writer.rowCount += block.rows;
  writer.rowsXml.Append(TableRowsXmlA(writer, block));
}

void AppendLineRunsA(std::string& runs, CXlsxBorderExport& writer, const CTextLine& line,
                     bool nested, bool aloneInItem, bool registerFont, float leftEdge,
                     bool lineBreak, int& fontNumber, MeasuredSize* wordSizes) {
  // Words in reading order: a line of Arabic or Hebrew from right to left,
  // its gaps measured from each word's right edge to the previous word.
  const bool rightToLeft = WordsReadRightToLeft(line.words);
  const nsPDFData::WordList& words = line.words;
  const size_t count = words.size();
  const auto pageIndex = [&](size_t i) { return rightToLeft ? count - 1 - i : i; };
  const auto inReadingOrder = [&](size_t i) -> CTextWord& { return *words[pageIndex(i)]; };

  float previousEdge = leftEdge;
  float unitAtLeast = 0;  // of the blanks before the next word
  bool hyperlinkTaken = false;
  for (size_t i = 0; i < count; ++i) {
    CTextWord& word = inReadingOrder(i);
    const bool first = i == 0;
    const bool numberCell = count == 1 && (!nested || aloneInItem) && IsNumberText(word.text);
    if (numberCell) {
      writer.numericCellNumbers.push_back(writer.sharedStringCount);
      writer.numericCellTexts.push_back(word.text);
    }
    const MeasuredSize measured = MeasureWordA(writer, word);
    if (wordSizes != nullptr) wordSizes[pageIndex(i)] = measured;
    const float gap =
        rightToLeft ? previousEdge - (word.box.x + measured.width) : word.box.x - previousEdge;
    const float gapUsed =
        AppendWordRun(runs, writer.runStart, writer.runSettings, word,
                      first ? word : inReadingOrder(i - 1), gap, unitAtLeast,
                      writer.keepFormatting, first, lineBreak, i + 1 == count,
                      writer.runsOnWhiteCell);
    unitAtLeast = BlankUnitAtLeastA(writer, word, measured);

    const TextAttributes& font = word.attributes;
    if (first && registerFont) {
      // A number cell shows its value, not the runs of its text: with kept
      // formatting its style's font carries the word's weight and slant.
      const bool looks = numberCell && writer.keepFormatting;
      fontNumber = writer.styles.AddFontA(
          font.fontFamily, writer.keepFormatting ? RunFontSize(font.size) : kPlainSize,
          looks && font.bold, looks && font.italic);
    }
    const float wordHeight = std::max(measured.height, line.box.height);
    if (!nested) writer.rowHeight = std::max(writer.rowHeight, wordHeight);

    if (!hyperlinkTaken && writer.keepFormatting && !word.linkTarget().empty()) {
      if (std::optional<std::u16string> target =
              ExternalLinkTarget(word.linkKind, word.linkTarget())) {
        hyperlinkTaken = true;
        std::u16string reference = CellReference(writer.currentRow, writer.currentColumn);
        if (!HasHyperlinkForCell(reference, writer.hyperlinks)) {
          writer.hyperlinks.push_back({std::move(reference), std::move(*target)});
        }
      }
    }
    if (nested) writer.textWidth += measured.width + gapUsed;
    previousEdge = rightToLeft ? word.box.x : word.box.x + measured.width;
  }
}

void UpdateColumnWidthsA(std::vector<float>& columnWidths,
                         const std::vector<float>& columnBoundaries) {
  for (size_t c = 1; c < columnBoundaries.size(); ++c) {
    const float width = columnBoundaries[c] - columnBoundaries[c - 1];
    if (c > columnWidths.size()) {
      columnWidths.push_back(width);
    } else {
      columnWidths[c - 1] = std::max(columnWidths[c - 1], width);
    }
  }
}

int32_t NumericCellIndexA(const CXlsxBorderExport& writer, int32_t stringNumber) {
  // Numbers are recorded as their cells' strings are numbered, in rising
  // order, and a cell asks for its own just after: the search runs back
  // from the latest and ends at the first smaller number.
  const std::vector<int32_t>& numbers = writer.numericCellNumbers;
  for (size_t i = numbers.size(); i > 0; --i) {
    if (numbers[i - 1] == stringNumber) return static_cast<int32_t>(i - 1);
    if (numbers[i - 1] < stringNumber) break;
  }
  return -1;
}

const std::u16string* FindNumericCellA(const CXlsxBorderExport& writer, int32_t stringNumber) {
  const int32_t index = NumericCellIndexA(writer, stringNumber);
  return index >= 0 ? &writer.numericCellTexts[static_cast<size_t>(index)] : nullptr;
}
