#pragma once
// Export A's CSV writer: each analysed page as comma-separated text. Every
// table found from ruling lines becomes one CSV row per table row with one
// field per grid column; unless the file asks for table areas only, every
// other text line becomes a row of one quoted field, its words joined by the
// blanks their gaps call for. The text is kept in memory and written at the
// finish, in UTF-8 with a byte-order mark: "sheet.csv" for the whole
// document, or "Page<n>.csv" per converted page.
//
// A field carries its comma: "," alone, or a quoted text and ",". A row
// ends with a line feed; the empty row is "," and a line feed. The lines of
// a table cell of several lines form one quoted field, separated by line
// feeds.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"
#include "platform/text_measure.h"

struct CCsvLineExport {
  bool oneSheet = true;
  bool sheetPerPage = false;
  bool textRows = true;                   // lines outside tables become rows
  TextMeasureCallback measure = nullptr;  // measures the blanks between words
  std::u16string documentText;            // one-sheet mode: all pages so far
  std::filesystem::path outputFolder;
  std::vector<std::u16string> pageTexts;  // sheet-per-page mode: one per page, in order
};

// The CSV text of the page's blocks and floating blocks (page_blocks.h),
// kept for the finish step.
void ExportPageCsvA(CCsvLineExport& writer, const nsPDFData::CTextPage& page);

// The CSV text of a block's items. A table or a line standing in the block
// by itself counts as an item holding only it.
std::u16string BlockCsvA(const CCsvLineExport& writer, const nsPDFData::CTextLine& block);

// The CSV text of one piece of a page (page_blocks.h): a block, or a
// paragraph, table or line the layout left outside one.
std::u16string PageBlockCsvA(const CCsvLineExport& writer, const nsPDFData::CTextLine& object);

// The CSV text of one item: each table's rows and then the empty row; each
// other line a row of one field (with text rows on); the empty row after
// the last child (with text rows on).
std::u16string LineCsvA(const nsPDFData::CTextLine& item, const CCsvLineExport& writer);

// The field of a table cell's content: its lines as one field.
std::u16string CellCsvA(const nsPDFData::CTextLine& content, const CCsvLineExport& writer);

// The rows of one table, R rows of C fields. A cell outside the grid, or one
// whose first position another cell took already, is left out; the other
// positions of a merged cell get ",". A table without a row or a column
// gives nothing.
std::u16string TableCsvA(const CCsvLineExport& writer, const nsPDFData::CLogicTable& table);

// The words of a line in reading order (WordsInReadingOrder: a line of
// Arabic or Hebrew from right to left) with their blanks: as many blanks as
// the gap from the previous word holds blank widths (the width of " " in
// the line's first word's font), one when the gap is narrower or the blank
// cannot be measured; the first word's gap is not counted.
std::u16string LineTextCsvA(const CCsvLineExport& writer, const nsPDFData::CTextLine& line,
                            float leftEdge);

// The field text of one line, double quotes doubled and NUL characters left
// out. A single line: "," when empty, else the quoted text and ",". A line of
// a multi-line field: the first opens the quote and ends with a line feed,
// the last closes it with ",", the others end with a line feed; an empty
// line of a multi-line field keeps its quote and its line feed.
std::u16string CsvFieldA(std::u16string_view text, bool multiLine, bool lastLine, bool firstLine);

// Writes the CSV files into the output folder: "sheet.csv" in one-sheet
// mode, else "Page<k>.csv" for the k-th page text; an empty text is written
// as ",". False when a file cannot be written; the files this step wrote are
// then deleted.
bool FinishCsvExportA(CCsvLineExport& writer);

// The path of CSV file `number` (0 for the one file of one-sheet mode).
std::filesystem::path CsvFilePathA(const CCsvLineExport& writer, int number);
