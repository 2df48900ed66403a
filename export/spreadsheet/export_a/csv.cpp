/*
 * Turns analysed pages into CSV text and then into files. ExportPageCsvA takes the page's pieces
 * from PageBlocksInOrder and passes each to PageBlockCsvA. That call sends blocks to BlockCsvA and
 * other pieces to ItemCsvA. Items go through LineCsvA and ChildrenCsvA, tables through TableCsvA
 * and CellCsvA, and each line's words through LineTextCsvA and CsvFieldA. The text builds up in
 * the writer's documentText or pageTexts, depending on sheetPerPage. Every page must be handed
 * over before FinishCsvExportA writes one file per text.
 */
#include "export/spreadsheet/export_a/csv.h"

#include <span>
#include <system_error>

#include "export/spreadsheet/export_a/page_blocks.h"
#include "export/spreadsheet/export_a/runs.h"
#include "export/spreadsheet/export_a/side_by_side_lines.h"
#include "export/spreadsheet/table_rebuild/cell_lines.h"
#include "model/text_routines.h"
#include "platform/files.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

// Prepended to every file, so readers take the bytes as UTF-8.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::u16string_view kLineFeed = u"\n";
constexpr std::u16string_view kEmptyField = u",";

// ",", then a line feed.
std::u16string EmptyCsvRowA() { return std::u16string(kEmptyField) + std::u16string(kLineFeed); }

// Width of one " " in the word's font, used as the unit for the blanks between words. It is 0 when
// no measure callback is set or the measurement fails.
float MeasureBlankA(const CCsvLineExport& writer, const CTextWord& word) {
  float width = 0;
  float height = 0;
  const TextAttributes& font = word.attributes;
  if (!writer.measure ||
      !writer.measure(u" ", font.fontFamily, font.size, font.bold, font.italic, width, height)) {
    return 0;
  }
  return width;
}

// Doubles each double quote and drops NUL characters, but adds no surrounding quotes: a"b becomes
// a""b. The reserve is only a lower bound, since doubling makes the text longer.
std::u16string QuotedText(std::u16string_view text) {
  std::u16string quoted;
  quoted.reserve(text.size());
  for (char16_t c : text) {
    if (c == u'\0') continue;
    if (c == u'"') quoted += u'"';
    quoted += c;
  }
  return quoted;
}

// A table gives its rows followed by an empty row. A plain line gives a row of one field. A line
// that has children is split into its CellTextLines, one row each. With text rows on, one empty
// row closes the whole list, whatever the last child was.
std::u16string ChildrenCsvA(const CCsvLineExport& writer,
                            std::span<const CTextBase* const> children) {
  std::u16string text;
  for (const CTextBase* child : children) {
    if (const CLogicTable* table = AsLogicTable(child)) {
      text += TableCsvA(writer, *table) + EmptyCsvRowA();
    } else if (const auto* line = dynamic_cast<const CTextLine*>(child)) {
      // With text rows off, only tables are written; lines outside tables are skipped.
      if (!writer.textRows) continue;
      std::vector<const CTextLine*> lines = {line};
      if (!line->children.empty()) lines = CellTextLines(*line);
      for (const CTextLine* each : lines) {
        // The left edge passed in is the line's own box.x, so the gap before the first word is
        // measured from the line itself.
        text += CsvFieldA(LineTextCsvA(writer, *each, each->box.x), false, false, false);
        text += kLineFeed;
      }
    }
  }
  if (writer.textRows) text += EmptyCsvRowA();
  return text;
}

// The CSV text of one child of a block: an item (paragraph), or a table or
// line standing by itself.
std::u16string ItemCsvA(const CCsvLineExport& writer, const CTextLine& item) {
  // A table or a kind-line piece is wrapped as a one-element list, so it gets the same rows and
  // closing empty row as an item's children.
  if (AsLogicTable(&item) != nullptr || item.kind == nsPDFData::kKindLine) {
    const CTextBase* alone[] = {&item};
    return ChildrenCsvA(writer, alone);
  }
  return LineCsvA(item, writer);
}

}  // namespace

void ExportPageCsvA(CCsvLineExport& writer, const nsPDFData::CTextPage& page) {
  std::u16string text;
  // Pieces are concatenated in the order PageBlocksInOrder returns them.
  for (const CTextLine* block : PageBlocksInOrder(page)) text += PageBlockCsvA(writer, *block);
  // The k-th entry of pageTexts later becomes Page<k>.csv, so pages must arrive in order.
  if (writer.sheetPerPage) {
    writer.pageTexts.push_back(std::move(text));
  } else {
    writer.documentText += text;
  }
}

std::u16string BlockCsvA(const CCsvLineExport& writer, const CTextLine& block) {
  std::u16string text;
  // Labels with their values far to the right: row by row, as the sheet
  // writes them.
  if (const auto rows = SideBySideLineRows(block); !rows.empty()) {
    // With text rows off, a side-by-side block contributes nothing at all.
    if (!writer.textRows) return text;
    for (const auto& row : rows) {
      for (const CTextLine* line : row) {
        // A null entry marks a column with no line in this row; it still gives "," so that later
        // columns keep their position.
        text += line ? CsvFieldA(LineTextCsvA(writer, *line, line->box.x), false, false, false)
                     : std::u16string(kEmptyField);
      }
      text += kLineFeed;
    }
    return text + EmptyCsvRowA();
  }
  // Children that are not CTextLine are skipped.
  for (const auto& child : block.children) {
    if (const auto* item = dynamic_cast<const CTextLine*>(child.get())) {
      text += ItemCsvA(writer, *item);
    }
  }
  return text;
}

std::u16string PageBlockCsvA(const CCsvLineExport& writer, const CTextLine& object) {
  return object.kind == nsPDFData::kKindBlock ? BlockCsvA(writer, object)
                                              : ItemCsvA(writer, object);
}

std::u16string LineCsvA(const CTextLine& item, const CCsvLineExport& writer) {
  std::vector<const CTextBase*> children;
  for (const auto& child : item.children) children.push_back(child.get());
  return ChildrenCsvA(writer, children);
}

std::u16string CellCsvA(const CTextLine& content, const CCsvLineExport& writer) {
  const std::vector<const CTextLine*> lines = CellTextLines(content);
  // Content with no lines still fills its grid position with one empty field.
  if (lines.empty()) return std::u16string(kEmptyField);
  const bool multiLine = lines.size() > 1;
  std::u16string field;
  for (size_t i = 0; i < lines.size(); ++i) {
    // For three lines the flags are first, middle and last. Lines "a" and "b" give "\"a\n" then
    // "b\",", which is one field reading a, line feed, b. A single line leaves multiLine false and
    // is written as an ordinary field.
    const bool last = multiLine && i + 1 == lines.size();
    const bool first = multiLine && !last && i == 0;
    field += CsvFieldA(LineTextCsvA(writer, *lines[i], content.box.x), multiLine, last, first);
  }
  return field;
}

std::u16string TableCsvA(const CCsvLineExport& writer, const CLogicTable& table) {
  // At least two boundaries are needed on each axis to form one row and one column.
  if (table.rowBoundaries.size() < 2 || table.columnBoundaries.size() < 2) return {};
  const auto rows = static_cast<int32_t>(table.rowBoundaries.size() - 1);
  const auto columns = static_cast<int32_t>(table.columnBoundaries.size() - 1);
  // Rows and columns are 1-based. In a 3-column grid, (2,1) maps to index 3.
  auto index = [columns](int32_t r, int32_t c) {
    return static_cast<size_t>(r - 1) * static_cast<size_t>(columns) + static_cast<size_t>(c - 1);
  };
  std::vector<std::u16string> grid(static_cast<size_t>(rows) * static_cast<size_t>(columns));
  std::vector<bool> taken(grid.size(), false);
  for (const auto& cell : table.cells) {
    // A cell whose top-left position is already taken is dropped entirely. An earlier cell keeps
    // every position it filled.
    if (!cell || !CellInsideGrid(*cell, rows, columns) ||
        taken[index(cell->rowStart, cell->colStart)]) {
      continue;
    }
    const std::u16string field =
        cell->content ? CellCsvA(*cell->content, writer) : std::u16string(kEmptyField);
    for (int32_t r = cell->rowStart; r <= cell->rowEnd; ++r) {
      for (int32_t c = cell->colStart; c <= cell->colEnd; ++c) {
        // A partly overlapping cell fills only the positions still free.
        if (taken[index(r, c)]) continue;
        const bool first = r == cell->rowStart && c == cell->colStart;
        // A cell spanning rows 1–2 and columns 1–2 puts its text at (1,1) and "," at the three
        // other positions. This keeps every row at the same number of fields.
        grid[index(r, c)] = first ? field : std::u16string(kEmptyField);
        taken[index(r, c)] = true;
      }
    }
  }
  std::u16string text;
  for (int32_t r = 1; r <= rows; ++r) {
    for (int32_t c = 1; c <= columns; ++c) {
      const std::u16string& field = grid[index(r, c)];
      // Positions no cell reached are still empty strings and are written as ",". A row of C
      // columns therefore always holds C fields.
      text += field.empty() ? kEmptyField : field;
    }
    text += kLineFeed;
  }
  return text;
}

std::u16string LineTextCsvA(const CCsvLineExport& writer, const CTextLine& line, float leftEdge) {
  std::u16string text;
  // A line without words yields empty text, which CsvFieldA then turns into ",".
  if (line.words.empty()) return text;
  // The blank unit comes from the front of line.words, not from the first word in reading order.
  const float blankWidth = MeasureBlankA(writer, *line.words.front());
  const std::vector<SpacedWord> words = WordsInReadingOrder(line.words, leftEdge);
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0)
      text.append(static_cast<size_t>(BlanksForGap(words[i].gap, 0, blankWidth).count), u' ');
    text += words[i].word->text;
  }
  return text;
}

std::u16string CsvFieldA(std::u16string_view text, bool multiLine, bool lastLine, bool firstLine) {
  const std::u16string quoted = QuotedText(text);
  if (!multiLine) {
    // An empty single line is written as "," rather than as an empty quoted string.
    if (quoted.empty()) return std::u16string(kEmptyField);
    return u"\"" + quoted + u"\",";
  }
  // Last is checked before first; CellCsvA never sets both flags for one line.
  if (lastLine) return quoted + u"\",";
  if (firstLine) return u"\"" + quoted + std::u16string(kLineFeed);
  return quoted + std::u16string(kLineFeed);
}

std::filesystem::path CsvFilePathA(const CCsvLineExport& writer, int number) {
  // In one-sheet mode the number is ignored and the name is always sheet.csv.
  const std::string name =
      writer.sheetPerPage ? "Page" + std::to_string(number) + ".csv" : std::string("sheet.csv");
  return writer.outputFolder / name;
}

bool FinishCsvExportA(CCsvLineExport& writer) {
  // Views into the writer's strings; they stay valid only while the writer is left unchanged
  // during the loop.
  std::vector<std::u16string_view> texts;
  if (writer.sheetPerPage) {
    for (const std::u16string& text : writer.pageTexts) texts.push_back(text);
  } else {
    texts.push_back(writer.documentText);
  }
  std::vector<std::filesystem::path> written;
  for (size_t k = 0; k < texts.size(); ++k) {
    const std::filesystem::path path = CsvFilePathA(writer, static_cast<int>(k + 1));
    // An empty text is written as "," so that no file is left empty.
    const std::u16string_view text = texts[k].empty() ? kEmptyField : texts[k];
    if (!platform::WriteWholeFile(path, std::string(kUtf8ByteOrderMark) + WideToUtf8(text))) {
      // A failed write removes the files this call already wrote, ignoring any removal errors, and
      // stops. The failing path was never added to the written list.
      for (const auto& file : written) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
      }
      return false;
    }
    written.push_back(path);
  }
  return true;
}
