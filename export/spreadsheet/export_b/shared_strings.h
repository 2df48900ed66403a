#pragma once
// The shared strings of export B: one "si" entry per own cell of a
// worksheet, built from the cell's content line. Each word becomes a run of
// text after the blanks its gap stands for, a gap between the lines of a
// cell of several lines becomes a run of line feeds, and each run has a
// look (RunLookB): its font and, with keep formatting, its word's bold,
// italic, size and colour. Neighbouring runs of one look are joined; an
// entry whose runs all share one look is plain text, and the cell's style
// then carries that look; only an entry whose looks differ keeps rich-text
// runs, each naming its font.
//
// Entries are UTF-8 and indented: a line feed and one tab per depth before
// each element (si at depth 1, r and a plain t at 2, rPr and t at 3, the
// run properties at 4).
#include <cstdint>
#include <optional>
#include <string>

#include "export/spreadsheet/export_b/styles.h"
#include "export/spreadsheet/table_rebuild/cell_model.h"
#include "export/spreadsheet/workbook/row_spool.h"
#include "model/page_model.h"

// One entry: the "si" element, and for plain text the look its cell's
// style carries.
struct SharedStringItemB {
  std::string xml;
  std::optional<RunLookB> plainLook;
};

// The entry of a content: MultiLineEntryB when it has child lines, else
// SingleLineEntryB. Raises `count` by one.
SharedStringItemB SharedStringEntryB(const nsPDFData::CTextLine& content, int32_t& count,
                                     float left, float top, bool stacked = false);

// The runs of the content's own words, measured from the content's left.
SharedStringItemB SingleLineEntryB(const nsPDFData::CTextLine& content, int32_t& count);

// The runs of each line of the content, each line's first word measured
// from `left`, and before a line that starts 10 points or more below `top`
// (the first line) or below the previous line, a run of line feeds: one per
// 10 points, plus one after the first line (one with `stacked`, see
// MultiLineWordsB).
SharedStringItemB MultiLineEntryB(const nsPDFData::CTextLine& content, int32_t& count, float left,
                                  float top, bool stacked = false);

// A cell's entry once appended to the shared strings: its index, and the
// look its cell's style carries when the entry is plain text.
struct CellSharedStringB {
  int32_t index = 0;
  std::optional<RunLookB> plainLook;
};

// Appends the entry of the cell's content to `sharedStrings`, raises
// `counter`, and returns the entry's index. Every call adds an entry, even
// for a text seen before.
CellSharedStringB SharedStringCellValueB(const nsPDFData::CShowCell& cell, TextSpool& sharedStrings,
                                         int32_t& counter, float left, float top);
