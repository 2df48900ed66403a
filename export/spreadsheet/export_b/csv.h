#pragma once
// The CSV files of export B: each rebuilt table as rows of quoted fields,
// every field followed by a comma and every row by a line feed, written in
// UTF-8 with a byte-order mark. A cell's text joins its words with at most
// one blank and its lines with at most one line feed.
#include <filesystem>
#include <string>
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_format.h"
#include "export/spreadsheet/table_rebuild/cell_model.h"
#include "export/spreadsheet/workbook/row_spool.h"
#include "model/page_model.h"

// The text of the file: for each grid row, each own cell's field, a comma
// after every position, a line feed after the row; two double quotes for a
// table without cells.
std::u16string CsvTableTextB(const nsPDFData::CTable& table);

// "sheet.csv" in one-sheet mode, else "Page<n>.csv", in the export state's
// output folder.
std::filesystem::path CsvFilePathB(int pageOrdinal);

// Writes the table as CsvFilePathB(n), replacing a file of that name.
// `tableNumber` does not enter the name. False when it cannot be written.
bool WriteCsvTableB(int tableNumber, const nsPDFData::CTable& table, int pageOrdinal);

// The one CSV file of one-sheet mode, written as the pages' tables come,
// stacked as the worksheets stack them (sheet_stream.h): a
// separator row between a table and the rows before it, every row as wide
// as the widest table. Each row's fields are kept (RowSpool) until the
// file's width is known; the file then gets every row completed with the
// commas of the positions right of it, or two double quotes when no table
// had a cell.
class CsvSheetStreamB {
 public:
  // Rows beyond the first `memoryLimit` bytes go into `workFolder`.
  explicit CsvSheetStreamB(const std::filesystem::path& workFolder,
                           size_t memoryLimit = RowSpool::kDefaultMemoryLimit)
      : rows_(workFolder, memoryLimit) {}

  void Add(const nsPDFData::CTable& table);
  // Writes the file (UTF-8 with a byte-order mark), replacing a file of
  // that name; the file appears only when it was written whole. False when
  // it cannot be written.
  bool Write(const std::filesystem::path& path);

 private:
  RowSpool rows_;
  size_t columns_ = 0;
  bool anyCell_ = false;
};

// The field of an own cell: its text between double quotes. `left` and
// `top` are the content's own position.
std::u16string CsvCellFieldB(const nsPDFData::CShowCell& cell, float left, float top);

// What follows every position of a row: ",".
std::u16string CsvEmptyFieldB();

// The text of a content of several lines: its words as the workbook writes
// them (MultiLineWordsB), with one line feed where the workbook writes line
// feeds and one blank where it writes blanks.
std::u16string CsvMultiLineTextB(const nsPDFData::CTextLine& content, float left, float top,
                                 bool stacked = false);

// The text of one line of words, the first word's gap measured from `left`.
std::u16string CsvSingleLineTextB(const nsPDFData::WordList& words, float left);

// The words with one blank before every word that follows another (also
// the first, with `afterText`: the line continues the field without a line
// feed), and before the first when its gap is at least one blank unit
// (0.8 x a blank's width).
std::u16string CsvLineTextB(const nsPDFData::WordList& words, float firstReference,
                            bool afterText = false);

// The word's text with every double quote written twice (a NUL character,
// which no CSV reader keeps, is left out).
std::u16string CsvWordTextB(const nsPDFData::CTextWord& word);

// A single line feed U+000A.
std::u16string LineFeedText();
