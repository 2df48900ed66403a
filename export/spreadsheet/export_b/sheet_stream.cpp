/*
 * Stacks the rows of successive tables into one row spool per band of columns and, while doing so,
 * records the row heights, each column's widest content, merged spans, run-on texts and wrapped
 * cells. Callers make any number of Add calls and then one Close; after Close, or after a failure,
 * Add takes nothing. WriteSheets turns each band into one worksheet part. It then resets all
 * per-sheet state, so the next row starts a fresh sheet at row 1. Every band's spool holds the
 * same rows, so the bands' sheets line up row for row.
 */
#include "export/spreadsheet/export_b/sheet_stream.h"

#include <algorithm>
#include <charconv>

#include "export/spreadsheet/export_b/worksheet.h"
#include "export/spreadsheet/table_rebuild/cell_values.h"
#include "export/spreadsheet/workbook/xlsx_package.h"
#include "export/spreadsheet/workbook/xlsx_parts.h"
#include "model/text_routines.h"

using nsPDFData::CExcelCell;
using nsPDFData::CTable;

namespace {

// Joins the column letters and the decimal row number, e.g. "AB" and 12 give "AB12". Twenty-four
// characters hold any size_t in decimal.
std::string CellReference(std::string_view letters, size_t row) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, row).ptr;
  std::string reference(letters);
  reference.append(digits, end);
  return reference;
}

}  // namespace

// The limits are raised to at least 1 so that the band count in EnsureColumns never divides by
// zero. A record without a package folder marks the stream failed, so Add returns false from the
// start. EnsureColumns(0) opens band 0.
SheetStreamB::SheetStreamB(CStructureTableExport& record, int firstSheet)
    : record_(record), nextSheet_(firstSheet), limits_(record.sheetLimits) {
  limits_.rows = std::max<size_t>(limits_.rows, 1);
  limits_.columns = std::max<size_t>(limits_.columns, 1);
  if (record_.package.packageFolder.empty()) failed_ = true;
  EnsureColumns(0);
}

// Fills the cache in index order, so entry i always holds ColumnName(i); later calls for known
// columns only look it up.
std::string_view SheetStreamB::ColumnLetters(size_t index) {
  while (letters_.size() <= index)
    letters_.push_back(WideToUtf8(ColumnName(static_cast<uint32_t>(letters_.size()))));
  return letters_[index];
}

// columns_ only grows until WriteSheets resets it. Bands are the column count divided by the
// limit, rounded up and at least 1; e.g. 20000 columns with a limit of 16384 give 2 bands.
void SheetStreamB::EnsureColumns(size_t columns) {
  columns_ = std::max(columns_, columns);
  if (widest_.size() < columns_) widest_.resize(columns_, 0.0f);
  const size_t bands = std::max<size_t>(1, (columns_ + limits_.columns - 1) / limits_.columns);
  while (bands_.size() < bands) {
    // A band that begins now has nothing in the rows before it.
    auto spool = std::make_unique<RowSpool>(record_.WorkFolder(), record_.spoolMemoryLimit);
    // One empty row per row already appended keeps this spool's row count equal to the others', so
    // rows match when the bands are drained.
    for (size_t i = 0; i < heights_.size(); ++i) spool->Append({}, 0);
    bands_.push_back(std::move(spool));
    bandTexts_.emplace_back();
    merged_.emplace_back();
    runOns_.emplace_back();
  }
}

// A null table and row with width 0 is the separator: every band gets an empty row with 0
// positions and the minimum height.
void SheetStreamB::AppendRow(const CTable* table, const std::vector<CExcelCell*>* row,
                             size_t width) {
  for (std::string& text : bandTexts_) text.clear();
  // Rows are numbered from 1. The height is pushed only at the end, so heights_.size() is still
  // this row's 0-based index throughout.
  const size_t rowNumber = heights_.size() + 1;
  for (size_t j = 0; j < width; ++j) {
    // Column letters restart in each band, e.g. with a limit of 16384, column 16384 lies in band 1
    // under the letters of index 0.
    const size_t band = j / limits_.columns;
    float contentWidth = 0;
    AppendPositionB(bandTexts_[band], *table, (*row)[j],
                    CellReference(ColumnLetters(j % limits_.columns), rowNumber), record_,
                    contentWidth);
    const nsPDFData::CShowCell* cell = nsPDFData::CellAt(*table, (*row)[j]);
    // Only own cells are counted; cells_ decides in WriteSheet whether the sheet is written
    // without cells.
    if (cell == nullptr) continue;
    ++cells_;
    // A spanning cell is merged up to its last column within the table's
    // width and within the band of columns of its sheet; its text asks each
    // of those columns for its share of the width.
    size_t last = j;
    const size_t bandEnd = (band + 1) * limits_.columns;
    if (cell->end.column > cell->start.column) {
      // e.g. j = 5 spanning 3 columns (end - start = 2) in a row 7 wide gives last = min(7, 6,
      // bandEnd - 1) = 6.
      last = std::min({j + static_cast<size_t>(cell->end.column - cell->start.column), width - 1,
                       bandEnd - 1});
      const size_t first = band * limits_.columns;
      if (last > j) merged_[band].push_back({rowNumber, j - first, last - first});
    } else if (const size_t free = RunOnColumnsB(*table, *row, j, std::min(width, bandEnd))) {
      // A one-line text beside empty positions is shown running on over
      // them: its column is widened, once every width is known, only as far
      // as those columns leave it short.
      const size_t first = band * limits_.columns;
      // The continue leaves this text out of the width shares below; FitRunOnTextsB widens the
      // column later, when the sheet is written.
      runOns_[band].push_back({j - first, j + free - first, contentWidth});
      continue;
    }
    // The content width is split evenly over the merged columns, e.g. 90 points over 3 columns
    // gives each 30 unless it is already wider.
    const float share = contentWidth / static_cast<float>(last - j + 1);
    for (size_t k = j; k <= last; ++k) widest_[k] = std::max(widest_[k], share);
  }
  for (size_t band = 0; band < bands_.size(); ++band) {
    const size_t first = band * limits_.columns;
    // A row 20000 wide with a limit of 16384 gives band 0 16384 positions and band 1 3616; a band
    // past the row's width gets 0. Fillers complete the row when it is written.
    const size_t positions = width > first ? std::min(width - first, limits_.columns) : 0;
    bands_[band]->Append(bandTexts_[band], static_cast<uint32_t>(positions));
  }
  if (row) {
    for (WrappedTextB& text : WrappedTextsB(*table, *row)) {
      if (text.column >= width) continue;
      // A wrapped cell's column is at least as wide as its widest word.
      widest_[text.column] = std::max(widest_[text.column], WordFitWidestB(text));
      // heights_.size() is still this row's 0-based index here. The words are stored flat, and
      // their count lets WriteSheet walk them back cell by cell.
      wrapped_.push_back({heights_.size(), text.column, text.lineHeight,
                          static_cast<uint32_t>(text.words.size())});
      wrappedWords_.insert(wrappedWords_.end(), text.words.begin(), text.words.end());
    }
  }
  heights_.push_back(row ? RowHeightB(*table, *row) : kMinRowHeightB);
}

// With rows already present, the separator row counts as the 1 in the check. After WriteSheets
// heights_ is empty, so the table starts the new sheet without a separator.
bool SheetStreamB::Add(const CTable& table) {
  if (closed_ || failed_) return false;
  const size_t rows = table.grid.size();
  // A table that would pass the sheet's last row starts the next sheet.
  if (!heights_.empty() && heights_.size() + 1 + rows > limits_.rows && !WriteSheets())
    return false;
  if (!heights_.empty()) AppendRow(nullptr, nullptr, 0);  // the separator
  const size_t width = nsPDFData::GridColumnCount(table);
  EnsureColumns(width);
  for (const auto& row : table.grid) {
    if (heights_.size() == limits_.rows) {
      // WriteSheets resets the columns to one band, so the table's width is reinstated before its
      // remaining rows go on into the next sheet.
      if (!WriteSheets()) return false;
      EnsureColumns(width);
    }
    AppendRow(&table, &row, std::min(row.size(), width));
  }
  return !failed_;
}

bool SheetStreamB::Close() {
  if (!closed_) {
    closed_ = true;
    // Writes when rows are pending, or when nothing was ever written, so that at least one (empty)
    // sheet exists. Calling Close again only reports the state.
    if ((!heights_.empty() || written_.empty()) && !failed_) WriteSheets();
  }
  return !failed_;
}

// Each band becomes one sheet, numbered on from nextSheet_. The stream's first sheet is First,
// band 0 of a later write is MoreRows and each other band is MoreColumns. A failure stops the
// remaining bands.
bool SheetStreamB::WriteSheets() {
  for (size_t band = 0; band < bands_.size() && !failed_; ++band) {
    written_.push_back(written_.empty() ? SheetStartB::First
                       : band == 0      ? SheetStartB::MoreRows
                                        : SheetStartB::MoreColumns);
    if (!WriteSheet(nextSheet_++, band)) failed_ = true;
  }
  bands_.clear();
  bandTexts_.clear();
  merged_.clear();
  runOns_.clear();
  heights_.clear();
  wrapped_.clear();
  wrappedWords_.clear();
  widest_.clear();
  columns_ = 0;
  cells_ = 0;
  // Reopens band 0 so the next AppendRow has a spool to write into.
  EnsureColumns(0);
  return !failed_;
}

bool SheetStreamB::WriteSheet(int sheet, size_t band) {
  const std::filesystem::path& package = record_.package.packageFolder;
  // Into the output's archive when the driver began it (sheets of a page),
  // else into the package folder.
  platform::ZipHandle* archive =
      record_.package.archive ? &record_.package.archive->zip() : nullptr;
  // The relationships part is written before the worksheet; if it fails, the worksheet is not
  // attempted.
  if (!WritePackagePart(package, archive, WorksheetRelsPartName(sheet), SheetRelationshipsB()))
    return false;
  // cells_ counts own cells across all bands. When there are none, the spool is drained with its
  // rows discarded.
  if (cells_ == 0) {
    bands_[band]->Drain([](std::string_view, uint32_t) { return true; });
    return WritePackagePart(package, archive, WorksheetPartName(sheet), SheetWithoutCellsB());
  }
  const size_t first = band * limits_.columns;
  const size_t columns = std::min(columns_ - first, limits_.columns);
  PackagePartWriter part;
  if (!part.Open(package, archive, WorksheetPartName(sheet))) return false;
  std::vector<float> widest(widest_.begin() + static_cast<std::ptrdiff_t>(first),
                            widest_.begin() + static_cast<std::ptrdiff_t>(first + columns));
  FitRunOnTextsB(widest, runOns_[band]);
  part.Write(SheetHeadB(sheet, columns, heights_.size(), widest));
  // Rows of wrapped cells take the lines their text needs in the columns
  // as they are written.
  std::vector<float> heights = heights_;
  auto words = wrappedWords_.cbegin();
  WrappedTextB wrappedText;
  for (const WrappedCell& cell : wrapped_) {
    const auto end = words + cell.words;
    if (cell.column >= first && cell.column - first < columns) {
      const size_t j = cell.column - first;
      wrappedText.column = cell.column;
      wrappedText.lineHeight = cell.lineHeight;
      wrappedText.words.assign(words, end);
      heights[cell.row] = WrappedRowHeightB(heights[cell.row], wrappedText,
                                            ColumnWidthB(widest[j], j + 1 == columns));
    }
    // The word iterator advances for every wrapped cell, including cells outside this band, so it
    // stays in step with wrapped_.
    words = end;
  }
  size_t row = 0;
  std::string text;
  const bool drained = bands_[band]->Drain([&](std::string_view cells, uint32_t positions) {
    ++row;
    text.clear();
    AppendRowStartB(text, row, columns, heights[row - 1]);
    text += cells;
    // e.g. a row with 3 positions in a sheet 5 columns wide gets fillers at letter indexes 3 and 4
    // of that row.
    for (size_t j = positions; j < columns; ++j)
      AppendFillerB(text, CellReference(ColumnLetters(j), row));
    AppendRowEndB(text);
    part.Write(text);
    return true;
  });
  part.Write(SheetTailB(merged_[band]));
  // part.Close runs before drained is tested, so the part is closed even when draining failed.
  return part.Close() && drained;
}

// Uses a stream of its own for the one table; the number of sheets written tells the caller how
// far the sheet numbers went.
int WriteSheetXmlB(int sheet, const CTable& table, CStructureTableExport& record) {
  SheetStreamB stream(record, sheet);
  const bool written = stream.Add(table) && stream.Close();
  return written ? static_cast<int>(stream.WrittenSheets().size()) : 0;
}
