#include "export/wordprocessing/docx_table_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "export/spreadsheet/workbook/markup.h"
#include "export/wordprocessing/markup_composer.h"
#include "export/wordprocessing/recent_texts.h"
#include "export/wordprocessing/wordprocessing_markup.h"
#include "model/text_routines.h"

namespace {

// Literals appended with their length known: a page appends hundreds of
// thousands of them.
using namespace std::string_view_literals;

// The largest border WordprocessingML draws, in eighths of a point.
constexpr int kMaxBorderEighths = 96;

int BorderEighths(float width) {
  if (!(width > 0)) return 0;  // negative or not a number
  const float eighths = width * 8;
  return eighths >= kMaxBorderEighths ? kMaxBorderEighths : static_cast<int>(eighths);
}

// The table is appended piece by piece to one string: a table of a dense
// page is hundreds of kilobytes, and building each element apart and then
// copying it into its parent would copy the whole table once per level.

// name="value" (the name carries its leading blank when it wants one).
void AppendAttribute(std::u16string& out, std::u16string_view name, std::u16string_view value) {
  out += name;
  out += u"=\""sv;
  out += value;
  out += u'"';
}

void AppendIntAttribute(std::u16string& out, std::u16string_view name, long long value) {
  out += name;
  out += u"=\""sv;
  docx::AppendDecimal(out, value);
  out += u'"';
}

// "<name " before an empty element's attributes, "/>" after them.
void OpenEmpty(std::u16string& out, std::u16string_view name) {
  out += u'<';
  out += name;
  out += u' ';
}

constexpr std::u16string_view kEmptyEnd = u"/>";

void OpenTag(std::u16string& out, std::u16string_view name) {
  out += u'<';
  out += name;
  out += u'>';
}

void CloseTag(std::u16string& out, std::u16string_view name) {
  out += u"</"sv;
  out += name;
  out += u'>';
}

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// A colour channel as RgbToHexTriplet writes it: truncated, within 0 to
// 255 (0 for one that is not a number), two upper-case hexadecimal digits.
int ChannelValue(float value) {
  return std::isnan(value) || value <= 0 ? 0 : value >= 255 ? 255 : static_cast<int>(value);
}

// The three channels of a colour packed as 0xRRGGBB.
std::uint32_t ChannelsOf(const RgbaColour& colour) {
  std::uint32_t channels = 0;
  for (const double channel : {colour.red, colour.green, colour.blue})
    channels = channels << 8 | static_cast<std::uint32_t>(ChannelValue(static_cast<float>(channel)));
  return channels;
}

// The six digits of channels packed as 0xRRGGBB.
void ComposeColour(docx::MarkupComposer& markup, std::uint32_t channels) {
  char16_t digits[6];
  for (int i = 0; i < 6; ++i) digits[i] = kHexDigits[(channels >> (20 - 4 * i)) & 0xF];
  markup << std::u16string_view(digits, 6);
}

// What one side of a cell's borders is written from: a side with alpha 0
// has no line, and its colour and dash class are not written.
struct BorderSide {
  bool drawn = false;
  std::uint32_t channels = 0;  // 0xRRGGBB, drawn sides only
  int dashClass = 0;  // drawn sides only
  int eighths = 0;

  bool operator==(const BorderSide&) const = default;
};

BorderSide SideOf(RgbaBytes bytes, int dashClass, float width) {
  const RgbaColour colour = ToRgbaColour(bytes);
  BorderSide side;
  side.drawn = static_cast<float>(colour.alpha) != 0;
  if (side.drawn) {
    side.channels = ChannelsOf(colour);
    side.dashClass = dashClass;
  }
  side.eighths = BorderEighths(width);
  return side;
}

void AppendCellBorder(std::u16string& out, std::u16string_view name, const BorderSide& side) {
  docx::MarkupComposer border(out);
  border << u"<"sv << name << u" w:space=\"0\" w:color=\""sv;
  if (side.drawn) {
    ComposeColour(border, side.channels);
  } else {
    border << u"auto"sv;
  }
  border << u"\" w:val=\""sv << (side.drawn ? docx::WordBorderStyleName(side.dashClass) : u"nil"sv)
         << u"\" w:sz=\""sv << side.eighths << u"\"/>"sv;
}

// A cell's sides in the order the schema wants: top, left, bottom, right.
using BorderSides = std::array<BorderSide, 4>;

BorderSides SidesOf(const ::CellBorders& borders) {
  return {SideOf(borders.topColour, borders.topDash, borders.topWidth),
          SideOf(borders.leftColour, borders.leftDash, borders.leftWidth),
          SideOf(borders.bottomColour, borders.bottomDash, borders.bottomWidth),
          SideOf(borders.rightColour, borders.rightDash, borders.rightWidth)};
}

void WriteCellBorders(const BorderSides& sides, std::u16string& out) {
  OpenTag(out, u"w:tcBorders"sv);
  AppendCellBorder(out, u"w:top"sv, sides[0]);
  AppendCellBorder(out, u"w:left"sv, sides[1]);
  AppendCellBorder(out, u"w:bottom"sv, sides[2]);
  AppendCellBorder(out, u"w:right"sv, sides[3]);
  CloseTag(out, u"w:tcBorders"sv);
}

const std::u16string& CellBordersMarkup(const ::CellBorders& borders) {
  // A table's cells take a few border patterns over and over (its
  // corners, edges and inner cells), and a markup follows from its sides
  // alone.
  thread_local docx::RecentTexts<BorderSides, std::u16string, 4> recent;
  return recent.TextOf(SidesOf(borders), WriteCellBorders);
}

struct CellLayout {
  float width = 0;  // points
  int span = 1;
  bool spansRows = false;
  bool firstRow = true;
};


// A w:tc's start and properties.
void AppendCellStart(std::u16string& out, const CellLayout& layout, const ::CellBorders& borders,
                     const RgbaColour& fill) {
  docx::MarkupComposer start(out);
  start << u"<w:tc><w:tcPr><w:tcW  w:w=\""sv << NonNegativeTwips(layout.width)
        << u"\" w:type=\"dxa\"/>"sv;
  if (layout.span > 1) start << u"<w:gridSpan w:val=\""sv << layout.span << u"\"/>"sv;
  if (layout.spansRows) {
    start << (layout.firstRow ? u"<w:vMerge w:val=\"restart\"/>"sv : u"<w:vMerge />"sv);
  }
  start << CellBordersMarkup(borders);
  if (static_cast<float>(fill.alpha) != 0) {
    start << u"<w:shd  w:val=\"clear\" w:color=\"auto\" w:fill=\""sv;
    ComposeColour(start, ChannelsOf(fill));
    start << u"\"/></w:tcPr>"sv;
  } else {
    start << u"</w:tcPr>"sv;
  }
}

// Ends a w:tc whose first row's content was appended from `contentAt` on:
// with an empty paragraph when the content does not end with one.
void AppendCellEnd(std::u16string& out, std::size_t contentAt) {
  if (!EndsWithParagraph(std::u16string_view(out).substr(contentAt))) out += kEmptyDocxParagraph;
  CloseTag(out, u"w:tc"sv);
}

// A w:tc: its properties, then the content in its first row and an empty
// paragraph in the rows a vertical merge continues into.
void AppendCellElement(std::u16string& out, const CellLayout& layout, const ::CellBorders& borders,
                       const RgbaColour& fill, std::u16string_view content) {
  AppendCellStart(out, layout, borders, fill);
  if (layout.firstRow) {
    const std::size_t contentAt = out.size();
    out += content;
    AppendCellEnd(out, contentAt);
  } else {
    out += u"<w:p><w:pPr /></w:p>"sv;
    CloseTag(out, u"w:tc"sv);
  }
}

float BoundaryGap(std::span<const float> boundaries, int from, int to) {
  return boundaries[static_cast<std::size_t>(to)] - boundaries[static_cast<std::size_t>(from)];
}

// Whether the cell lies wholly inside a grid of `rows` by `columns`.
bool CellInsideGrid(const LogicTableCell& cell, long long rows, long long columns) {
  return cell.rowStart >= 1 && cell.colStart >= 1 && cell.rowEnd >= cell.rowStart &&
         cell.colEnd >= cell.colStart && cell.rowEnd <= rows && cell.colEnd <= columns;
}

// A cell's layout in the row where it starts or one a vertical merge
// continues into.
CellLayout LayoutOf(const LogicTableCell& cell, std::span<const float> columnBoundaries,
                    bool firstRow) {
  CellLayout layout;
  layout.width = BoundaryGap(columnBoundaries, cell.colStart - 1, cell.colEnd);
  layout.span = cell.colEnd - cell.colStart + 1;
  layout.spansRows = cell.rowEnd > cell.rowStart;
  layout.firstRow = firstRow;
  return layout;
}

RgbaColour FillOf(const LogicTableCell& cell) {
  return ToRgbaColour(CellFillColour(cell));
}

::CellBorders BordersOf(const LogicTableCell& cell) {
  ::CellBorders borders;
  CopyCellBorders(borders, cell.borders);
  return borders;
}

// A cell element of the given layout, with the cell's borders and fill.
void AppendCellOf(std::u16string& out, const LogicTableCell& cell, const CellLayout& layout,
                  std::u16string_view content) {
  AppendCellElement(out, layout, BordersOf(cell), FillOf(cell), content);
}

// The same element with the content of its first row appended by `content`.
void AppendCellOf(std::u16string& out, const LogicTableCell& cell, const CellLayout& layout,
                  const DocxCellContentAppender& content) {
  if (!layout.firstRow) {
    AppendCellOf(out, cell, layout, std::u16string_view());
    return;
  }
  AppendCellStart(out, layout, BordersOf(cell), FillOf(cell));
  const std::size_t contentAt = out.size();
  content(out, cell);
  AppendCellEnd(out, contentAt);
}

// An empty cell of one grid column, where no cell covers a position.
void AppendEmptyCell(std::u16string& out, int column, std::span<const float> columnBoundaries) {
  CellLayout layout;
  if (static_cast<std::size_t>(column) < columnBoundaries.size())
    layout.width = BoundaryGap(columnBoundaries, column - 1, column);
  AppendCellElement(out, layout, ::CellBorders{}, RgbaColour{}, u""sv);
}

// A row's w:tr start with its properties (exact height), open for its cells.
void AppendRowStart(std::u16string& out, float height) {
  docx::MarkupComposer start(out);
  start << u"<w:tr><w:trPr><w:trHeight  w:val=\""sv << NonNegativeTwips(height)
        << u"\" w:hRule=\"exact\"/></w:trPr>"sv;
}

// The table's start up to its first row: its properties and its grid.
void AppendTableStart(std::u16string& out, bool omitIndent, std::span<const float> columnBoundaries,
                      float leftOffset) {
  OpenTag(out, u"w:tbl"sv);
  OpenTag(out, u"w:tblPr"sv);
  OpenEmpty(out, u"w:tblW"sv);
  AppendIntAttribute(out, u" w:w"sv, 0);
  AppendAttribute(out, u" w:type"sv, u"auto"sv);
  out += kEmptyEnd;
  OpenEmpty(out, u"w:jc"sv);
  AppendAttribute(out, u"w:val"sv, u"left"sv);
  out += kEmptyEnd;
  if (!omitIndent) {
    const float left = columnBoundaries.empty() ? 0 : columnBoundaries.front();
    OpenEmpty(out, u"w:tblInd"sv);
    AppendIntAttribute(out, u" w:w"sv, PointsToTwips(left - leftOffset));
    AppendAttribute(out, u" w:type"sv, u"dxa"sv);
    out += kEmptyEnd;
  }
  OpenEmpty(out, u"w:tblLayout"sv);
  AppendAttribute(out, u"w:type"sv, u"fixed"sv);
  out += kEmptyEnd;
  OpenTag(out, u"w:tblCellMar"sv);
  for (std::u16string_view side : {u"w:top"sv, u"w:left"sv, u"w:bottom"sv, u"w:right"sv}) {
    OpenEmpty(out, side);
    AppendAttribute(out, u" w:type"sv, u"dxa"sv);
    AppendIntAttribute(out, u" w:w"sv, 0);
    out += kEmptyEnd;
  }
  CloseTag(out, u"w:tblCellMar"sv);
  OpenEmpty(out, u"w:tblLook"sv);
  AppendAttribute(out, u"w:val"sv, u"01E0"sv);
  out += kEmptyEnd;
  CloseTag(out, u"w:tblPr"sv);

  OpenTag(out, u"w:tblGrid"sv);
  for (std::size_t i = 0; i + 1 < columnBoundaries.size(); ++i) {
    OpenEmpty(out, u"w:gridCol"sv);
    AppendIntAttribute(out, u"w:w"sv,
                       NonNegativeTwips(columnBoundaries[i + 1] - columnBoundaries[i]));
    out += kEmptyEnd;
  }
  CloseTag(out, u"w:tblGrid"sv);
}

// One cell element of a table in writing order: where it stands and which
// cell it shows (none: an empty cell of one column).
struct PlannedCell {
  int row = 1;
  int column = 1;
  const LogicTableCell* cell = nullptr;
  bool firstRow = true;
};

// The cell elements of `table` in the order the table writer writes them,
// when every cell inside the grid is written at its start in the table's
// cell order: then each cell's content can be asked for and written into
// its row as the rows come, with no cell kept aside. Empty when that is not
// so (cells out of order, or a cell replaced by another starting at its
// position or hidden under another's span), or the table has no cell.
std::vector<PlannedCell> CellsInWritingOrder(const nsPDFData::CLogicTable& table, long long rows,
                                             long long columns) {
  struct Start {
    long long key = 0;      // the grid position, as the table writer keys it
    std::size_t index = 0;  // in table.cells
    bool firstRow = true;
  };
  // The grid positions cells start at, sorted by position; a later cell
  // replaces an earlier one at the same position. A sorted list, not a
  // tree: a dense page's tables have thousands of cells. Both lists keep
  // their room from table to table (nothing here calls out, so a table
  // inside a cell never meets them half made).
  thread_local std::vector<Start> starts;
  thread_local std::vector<std::size_t> inside;
  starts.clear();
  inside.clear();
  for (std::size_t i = 0; i < table.cells.size(); ++i) {
    const LogicTableCell* cell = table.cells[i].get();
    if (!cell || !CellInsideGrid(*cell, rows, columns)) continue;
    inside.push_back(i);
    for (int row = cell->rowStart; row <= cell->rowEnd; ++row) {
      starts.push_back(Start{(row - 1) * columns + (cell->colStart - 1), i, row == cell->rowStart});
    }
  }
  // By position, and at one position in the order the starts were added
  // (by cell), so that the last one added is the last of its run, and that
  // one is kept. Cells mostly come in grid order already; a stable sort's
  // buffer, as large as the list, would cost more than the sort.
  const auto byKey = [](const Start& a, const Start& b) {
    return a.key != b.key ? a.key < b.key : a.index < b.index;
  };
  if (!std::is_sorted(starts.begin(), starts.end(), byKey)) {
    std::sort(starts.begin(), starts.end(), byKey);
  }
  const auto lastOfEach = std::unique(starts.rbegin(), starts.rend(),
                                      [](const Start& a, const Start& b) { return a.key == b.key; });
  starts.erase(starts.begin(), lastOfEach.base());
  const auto findStart = [](long long key) -> const Start* {
    const auto at = std::lower_bound(starts.begin(), starts.end(), key,
                                     [](const Start& start, long long k) { return start.key < k; });
    return at != starts.end() && at->key == key ? &*at : nullptr;
  };
  std::vector<PlannedCell> plan;
  // One entry per start, and a few empty cells besides.
  plan.reserve(starts.size() + static_cast<std::size_t>(columns));
  std::size_t nextInside = 0;
  auto next = starts.begin();
  while (next != starts.end()) {
    // A row some cell covers, walked column by column.
    const long long rowKey = next->key / columns * columns;
    const int row = static_cast<int>(next->key / columns) + 1;
    for (int column = 1; column <= columns;) {
      const Start* start = findStart(rowKey + column - 1);
      if (start == nullptr) {
        plan.push_back(PlannedCell{row, column, nullptr, true});
        ++column;
        continue;
      }
      if (start->firstRow) {
        if (nextInside == inside.size() || inside[nextInside] != start->index) return {};
        ++nextInside;
      }
      const LogicTableCell& cell = *table.cells[start->index];
      plan.push_back(PlannedCell{row, column, &cell, start->firstRow});
      column += cell.colEnd - cell.colStart + 1;
    }
    next = std::lower_bound(starts.begin(), starts.end(), rowKey + columns,
                            [](const Start& start, long long k) { return start.key < k; });
  }
  if (nextInside != inside.size()) return {};
  return plan;
}

// Writes the planned cells as they come: each cell's content is asked for
// when its element is written, and `rowWritten` follows every row's end.
void AppendPlannedTable(std::u16string& out, const nsPDFData::CLogicTable& table,
                        const std::vector<PlannedCell>& plan, const DocxCellContentAppender& content,
                        bool omitIndent, float leftOffset, const DocxRowWritten& rowWritten) {
  AppendTableStart(out, omitIndent, table.columnBoundaries, leftOffset);
  int openRow = 0;
  const auto endRow = [&] {
    CloseTag(out, u"w:tr"sv);
    if (rowWritten) rowWritten(out);
  };
  for (const PlannedCell& planned : plan) {
    if (planned.row != openRow) {
      if (openRow != 0) endRow();
      openRow = planned.row;
      AppendRowStart(out, BoundaryGap(table.rowBoundaries, openRow - 1, openRow));
    }
    if (!planned.cell) {
      AppendEmptyCell(out, planned.column, table.columnBoundaries);
      continue;
    }
    const CellLayout layout = LayoutOf(*planned.cell, table.columnBoundaries, planned.firstRow);
    AppendCellOf(out, *planned.cell, layout, content);
  }
  endRow();
  CloseTag(out, u"w:tbl"sv);
}

}  // namespace

bool EndsWithParagraph(std::u16string_view content) {
  const std::size_t end = content.find_last_not_of(u" \t\r\n"sv);
  return end != std::u16string_view::npos && content.substr(0, end + 1).ends_with(u"</w:p>"sv);
}

std::u16string EndWithParagraph(std::u16string content) {
  if (!EndsWithParagraph(content)) content += kEmptyDocxParagraph;
  return content;
}

CDocxTableWriter::CDocxTableWriter(int rows, int columns)
    : rows_(std::max(0, rows)), columns_(std::max(0, columns)) {}

void CDocxTableWriter::AddCell(const LogicTableCell& cell, std::u16string_view content,
                               std::span<const float> columnBoundaries,
                               std::span<const float> rowBoundaries) {
  // The grid is the smaller of the declared size and what the boundary
  // lists describe; a cell that does not lie wholly inside it is skipped.
  const long long rows = std::min<long long>(rows_, static_cast<long long>(rowBoundaries.size()) - 1);
  const long long columns =
      std::min<long long>(columns_, static_cast<long long>(columnBoundaries.size()) - 1);
  if (!CellInsideGrid(cell, rows, columns)) return;
  for (int row = cell.rowStart; row <= cell.rowEnd; ++row) {
    // Every row a cell covers gets its properties (its height depends on
    // the row alone), so a row whose first column no cell starts in is
    // still written.
    rowHeights_[row] = BoundaryGap(rowBoundaries, row - 1, row);
    const CellLayout layout = LayoutOf(cell, columnBoundaries, row == cell.rowStart);
    std::u16string markup;
    // Room for the content and the properties, which are less than a kilobyte.
    markup.reserve(content.size() + 1024);
    AppendCellOf(markup, cell, layout, content);
    const long long key = static_cast<long long>(row - 1) * columns_ + (cell.colStart - 1);
    cells_[key] = StoredCell{std::move(markup), layout.span};
  }
}

void CDocxTableWriter::AppendRowCells(std::u16string& out, int row,
                                      std::span<const float> columnBoundaries) const {
  const long long rowKey = static_cast<long long>(row - 1) * columns_;
  int column = 1;
  while (column <= columns_) {
    const auto found = cells_.find(rowKey + column - 1);
    if (found != cells_.end()) {
      out += found->second.markup;
      column += found->second.span;
      continue;
    }
    AppendEmptyCell(out, column, columnBoundaries);
    ++column;
  }
}

std::u16string CDocxTableWriter::WriteTable(bool omitIndent,
                                            std::span<const float> columnBoundaries,
                                            float leftOffset) const {
  std::u16string text;
  AppendTable(text, omitIndent, columnBoundaries, leftOffset);
  return text;
}

void CDocxTableWriter::AppendTable(std::u16string& out, bool omitIndent,
                                   std::span<const float> columnBoundaries, float leftOffset,
                                   const DocxRowWritten& rowWritten) const {
  if (rows_ < 1 || columns_ < 1 || cells_.empty()) return;
  // Room for the whole table at once, unless its rows may be handed on as
  // they come.
  if (!rowWritten) {
    std::size_t cellBytes = 0;
    for (const auto& entry : cells_) cellBytes += entry.second.markup.size();
    out.reserve(out.size() + cellBytes + 128 * (rowHeights_.size() + columnBoundaries.size()) +
                1024);
  }

  AppendTableStart(out, omitIndent, columnBoundaries, leftOffset);

  // Rows without any cell are left out; every other row is written whole.
  for (const auto& [row, height] : rowHeights_) {
    AppendRowStart(out, height);
    AppendRowCells(out, row, columnBoundaries);
    CloseTag(out, u"w:tr"sv);
    if (rowWritten) rowWritten(out);
  }
  CloseTag(out, u"w:tbl"sv);
}

std::u16string WriteDocxTable(const nsPDFData::CLogicTable& table,
                              const DocxCellContentWriter& content, bool omitIndent,
                              float leftOffset) {
  std::u16string text;
  AppendDocxTable(text, table, content, omitIndent, leftOffset);
  return text;
}

void AppendDocxTable(std::u16string& out, const nsPDFData::CLogicTable& table,
                     const DocxCellContentWriter& content, bool omitIndent, float leftOffset,
                     const DocxRowWritten& rowWritten) {
  AppendDocxTable(
      out, table,
      [&content](std::u16string& markup, const LogicTableCell& cell) { markup += content(cell); },
      omitIndent, leftOffset, rowWritten);
}

void AppendDocxTable(std::u16string& out, const nsPDFData::CLogicTable& table,
                     const DocxCellContentAppender& content, bool omitIndent, float leftOffset,
                     const DocxRowWritten& rowWritten) {
  const auto rows = static_cast<long long>(table.rowBoundaries.size()) - 1;
  const auto columns = static_cast<long long>(table.columnBoundaries.size()) - 1;
  // Cells that come in the order they are written go straight into their
  // rows (a dense page's table is then never held whole beside the page);
  // any other table is gathered by the table writer first.
  const std::vector<PlannedCell> plan = CellsInWritingOrder(table, rows, columns);
  if (!plan.empty()) {
    AppendPlannedTable(out, table, plan, content, omitIndent, leftOffset, rowWritten);
    return;
  }
  CDocxTableWriter writer(static_cast<int>(std::min<long long>(rows, INT32_MAX)),
                          static_cast<int>(std::min<long long>(columns, INT32_MAX)));
  // A cell outside the grid is skipped before its content is asked for, so
  // that the content writer may take the cell's boundaries.
  std::u16string cellContent;
  for (const auto& cell : table.cells) {
    if (cell && CellInsideGrid(*cell, rows, columns)) {
      cellContent.clear();
      content(cellContent, *cell);
      writer.AddCell(*cell, cellContent, table.columnBoundaries, table.rowBoundaries);
    }
  }
  writer.AppendTable(out, omitIndent, table.columnBoundaries, leftOffset, rowWritten);
}
