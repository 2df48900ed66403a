/*
 * Writes a page table as CSV text. Each row of the table grid becomes one line, and each grid
 * entry ends with a comma. An entry that resolves to a shown cell is first written as a quoted
 * field. A field's text comes from the cell's content line, split by CellTextLines, with words
 * joined by at most one blank and lines by one line feed. The text is encoded as UTF-8 after
 * kUtf8ByteOrderMark and written whole to a file named from the export state.
 */
#include "export/spreadsheet/export_b_csv.h"

#include "export/spreadsheet/export_b_cell_text.h"
#include "export/spreadsheet/export_b_state.h"
#include "model/text_routines.h"
#include "platform/files.h"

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
    // Doubling each quote keeps it inside the quoted field, and zero characters are dropped.
    if (c == u'"') text += u'"';
    text += c;
  }
  return text;
}

std::u16string CsvLineTextB(const std::vector<CTextWord*>& words, float firstReference,
                            bool afterText) {
  std::u16string text;
  for (const SpacedWord& spaced : WordsInReadingOrder(words, firstReference, afterText)) {
    // CSV gets a single blank however many BlanksBefore counts, unlike the shared strings.
    if (BlanksBefore(spaced) >= 1) text += u' ';
    text += CsvWordTextB(*spaced.word);
  }
  return text;
}

std::u16string CsvSingleLineTextB(const std::vector<CTextWord*>& words, float left) {
  return CsvLineTextB(words, left);
}

std::u16string CsvMultiLineTextB(const std::vector<const CTextLine*>& lines, float left,
                                 float top) {
  std::u16string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CTextLine& line = *lines[i];
    const float upper = i == 0 ? top : lines[i - 1]->box.Bottom();
    // Only one line feed is written, whatever the gap counts. A smaller gap joins the line to the
    // text above, and afterText then gives it a blank.
    if (WholeUnitsInGap(line.box.y - upper, kLineFeedPoints) >= 1) text += LineFeedText();
    const bool afterText = !text.empty() && text.back() != u'\n';
    text += CsvLineTextB(line.words, left, afterText);
  }
  return text;
}

std::u16string CsvCellFieldB(const CShowCell& cell, float left, float top) {
  std::u16string text;
  if (cell.content) {
    const std::vector<const CTextLine*> lines = CellTextLines(*cell.content);
    if (lines.size() >= 2) {
      text = CsvMultiLineTextB(lines, left, top);
    } else {
      text = CsvSingleLineTextB(lines.empty() ? cell.content->words : lines.front()->words, left);
    }
  }
  return u"\"" + text + u"\"";
}

std::u16string CsvTableTextB(const CTable& table) {
  // A table without cells yields one empty quoted field.
  if (table.cells.empty()) return u"\"\"";
  std::u16string text;
  for (const auto& row : table.grid) {
    for (const nsPDFData::CExcelCell* entry : row) {
      if (const CShowCell* cell = nsPDFData::CellAt(table, entry)) {
        const float left = cell->content ? cell->content->box.x : 0;
        const float top = cell->content ? cell->content->box.y : 0;
        text += CsvCellFieldB(*cell, left, top);
      }
      text += CsvEmptyFieldB();
    }
    text += LineFeedText();
  }
  return text;
}

std::filesystem::path CsvFilePathB(int pageOrdinal) {
  const CExcelExportState& state = GetExcelExportState();
  // With one sheet, every page writes to sheet.csv; otherwise page 3 writes to Page3.csv.
  const std::string name =
      state.oneSheet == 1 ? std::string("sheet.csv") : "Page" + std::to_string(pageOrdinal) + ".csv";
  return state.outputPath / name;
}

bool WriteCsvTableB(int /*tableNumber*/, const CTable& table, int pageOrdinal) {
  const std::string bytes = std::string(kUtf8ByteOrderMark) + WideToUtf8(CsvTableTextB(table));
  return platform::WriteWholeFile(CsvFilePathB(pageOrdinal), bytes);
}
