/*
 * Turns rebuilt tables into CSV text in two ways. WriteCsvTableB builds a page's whole file in
 * memory and writes it in one go. CsvSheetStreamB instead spools each row's UTF-8 fields together
 * with its count of grid positions. Write then pads every row with commas up to the widest table
 * seen and puts the file in place through a pending temporary file. Both paths share the field
 * builders: word text, then line text, then the quoted cell field, then the row's fields.
 */
#include "export/spreadsheet/export_b/csv.h"

#include <algorithm>

#include "export/spreadsheet/export_b/state.h"
#include "export/spreadsheet/table_rebuild/cell_text.h"
#include "model/text_routines.h"
#include "platform/file_streams.h"
#include "platform/files.h"
#include "platform/pending_output.h"

using nsPDFData::CShowCell;
using nsPDFData::CTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::u16string LineFeedText() { return u"\n"; }

std::u16string CsvEmptyFieldB() { return u","; }

std::u16string CsvWordTextB(const CTextWord& word) {
  std::u16string text;
  text.reserve(word.text.size());
  for (char16_t c : word.text) {
    if (c == u'\0') continue;
    if (c == u'"') text += u'"';
    text += c;
  }
  return text;
}

std::u16string CsvLineTextB(const nsPDFData::WordList& words, float firstReference,
                            bool afterText) {
  std::u16string text;
  for (const SpacedWord& spaced : WordsInReadingOrder(words, firstReference, afterText)) {
    // However wide the gap, it becomes one blank: a gap of three blank units still gives a single
    // space.
    if (BlanksBefore(spaced) >= 1) text += u' ';
    text += CsvWordTextB(*spaced.word);
  }
  return text;
}

std::u16string CsvSingleLineTextB(const nsPDFData::WordList& words, float left) {
  return CsvLineTextB(words, left);
}

std::u16string CsvMultiLineTextB(const CTextLine& content, float left, float top, bool stacked) {
  // The words as the workbook writes them, each gap of line feeds one line
  // feed and each run of blanks one blank.
  std::u16string text;
  for (const WrittenWordB& written : MultiLineWordsB(content, left, top, stacked)) {
    // The line feed is added before the null-word check, so an entry that carries only line feeds
    // still separates two lines.
    if (written.lineFeeds >= 1) text += LineFeedText();
    if (!written.word) continue;
    if (written.blanks >= 1) text += u' ';
    text += CsvWordTextB(*written.word);
  }
  return text;
}

std::u16string CsvCellFieldB(const CShowCell& cell, float left, float top) {
  std::u16string text;
  if (cell.content) {
    const std::vector<const CTextLine*> lines = CellTextLines(*cell.content);
    // Two or more lines take the multi-line path. Exactly one line uses that line's words, and no
    // lines falls back to the content's own word list.
    if (lines.size() >= 2) {
      text = CsvMultiLineTextB(*cell.content, left, top, cell.stackedLines);
    } else {
      text = CsvSingleLineTextB(lines.empty() ? cell.content->words : lines.front()->words, left);
    }
  }
  // A cell without content, or with no words, still gives a field: two double quotes.
  return u"\"" + text + u"\"";
}

namespace {

// The fields of the first `width` positions of a grid row, each followed by
// a comma.
std::u16string CsvRowFieldsB(const CTable& table, const std::vector<nsPDFData::CExcelCell*>& row,
                             size_t width) {
  std::u16string text;
  for (size_t j = 0; j < width; ++j) {
    // A position for which CellAt gives no cell still gets its comma below, so every row keeps one
    // comma per position.
    if (const CShowCell* cell = nsPDFData::CellAt(table, row[j])) {
      // The 0 fallbacks are never read, since CsvCellFieldB uses the position only when there is
      // content.
      const float left = cell->content ? cell->content->box.x : 0;
      const float top = cell->content ? cell->content->box.y : 0;
      text += CsvCellFieldB(*cell, left, top);
    }
    text += CsvEmptyFieldB();
  }
  return text;
}

}  // namespace

std::u16string CsvTableTextB(const CTable& table) {
  // Two double quotes with no line feed, even when the grid has rows.
  if (table.cells.empty()) return u"\"\"";
  std::u16string text;
  // Each row uses its own size here, so rows may differ in width, unlike in the stream.
  for (const auto& row : table.grid) text += CsvRowFieldsB(table, row, row.size()) + LineFeedText();
  return text;
}

void CsvSheetStreamB::Add(const CTable& table) {
  // An empty row of 0 positions, which Write pads to full width. It is skipped before the first
  // rows, so the file never starts with a separator.
  if (rows_.RowCount() > 0) rows_.Append({}, 0);  // the separator
  const size_t width = nsPDFData::GridColumnCount(table);
  columns_ = std::max(columns_, width);
  anyCell_ = anyCell_ || !table.cells.empty();
  for (const auto& row : table.grid) {
    const size_t positions = std::min(row.size(), width);
    rows_.Append(WideToUtf8(CsvRowFieldsB(table, row, positions)),
                 static_cast<uint32_t>(positions));
  }
}

bool CsvSheetStreamB::Write(const std::filesystem::path& path) {
  auto pending = platform::PendingOutput::Begin(path, platform::PendingOutput::Kind::File);
  platform::FileWriter file;
  if (!pending || !file.Open(pending->temp_path())) return false;
  file.Write(kUtf8ByteOrderMark);
  std::string line;
  const bool drained = rows_.Drain([&](std::string_view fields, uint32_t positions) {
    line.assign(fields);
    // With columns_ 5, a row of 3 positions gets two more commas, so every line has 5.
    line.append(columns_ > positions ? columns_ - positions : 0, ',');
    line += '\n';
    file.Write(line);
    return true;
  });
  // Comes after any drained rows, since a table can have grid rows but no cells.
  if (!anyCell_) file.Write("\"\"");
  // Close comes first so the file is closed even when draining failed.
  if (!file.Close() || !drained) return false;
  std::error_code ignored;
  // Removal errors are ignored: a missing old file is not a failure.
  std::filesystem::remove(path, ignored);
  return pending->Commit();
}

std::filesystem::path CsvFilePathB(int pageOrdinal) {
  const CExcelExportState& state = GetExcelExportState();
  const std::string name =
      state.oneSheet == 1 ? std::string("sheet.csv") : "Page" + std::to_string(pageOrdinal) + ".csv";
  return state.outputPath / name;
}

bool WriteCsvTableB(int /*tableNumber*/, const CTable& table, int pageOrdinal) {
  const std::string bytes = std::string(kUtf8ByteOrderMark) + WideToUtf8(CsvTableTextB(table));
  return platform::WriteWholeFile(CsvFilePathB(pageOrdinal), bytes);
}
