#pragma once
// analysis/layout/ holds the layout passes that order a page's blocks for
// each output kind (this file's entry points; blocks and lines overlapping,
// column gaps and grouping, font sizes made uniform, the word-processing
// flow layout with its blanks and spacing fit, sizes as the output fonts
// print them) and the model walks and word merges every pass shares
// (layout_model.h, line_merge.h), which the table builders use too. It sees
// analysis/grid/ only.
//
// The last analysis step of a page extraction: brings the page's text
// objects into the order and grouping that the writer of the output kind
// reads. One entry point per output kind, each a fixed sequence of the
// layout passes followed by its own finishing walk.
//
//   output                                     entry point
//   PPTX, XLSX, CSV                            LayoutPageForSpreadsheet
//   TXT; DOCX, RTF, DOC in layout modes 1, 2   LayoutPageForText
//   PPTX, XLSX, CSV on a page filled by OCR    LayoutOcrPageForSpreadsheet
//   DOCX, RTF, DOC on a page filled by OCR     LayoutOcrPageForText
//
// The word-processing outputs run their flow layout after LayoutPageForText;
// it is not part of these entry points.
//
// On entry every text object is a block as the page builders make it (one
// paragraph holding one line), and the tables that detection accepted sit
// in the page's table-region list. The passes work in place and lose no
// text: only duplicated text (a line drawn twice, a character repeated at
// the junction of two overlapping fragments) is dropped.
#include <climits>

#include "model/page_model.h"

// The first order of a table wrapped as a block: after every word order.
inline constexpr int kWrappedTableOrder = INT_MAX;

// Text objects sorted by top; paragraphs by left; lines by top; every line
// without words is gone (table lines stay); table lines outside the first
// paragraph of their block move to the page's floating blocks; no empty
// paragraph or block is left.
void LayoutPageForText(nsPDFData::CTextPage& page);

// Text objects sorted by top; bands whose column gaps line up merged; in
// every block the paragraphs sorted by left and their lines by top; a table
// line never shares a paragraph with another line; a floating block whose
// block was a table holds a paragraph that holds the table.
void LayoutPageForSpreadsheet(nsPDFData::CTextPage& page);

// As LayoutPageForSpreadsheet without the block overlap pass, then every
// word's font size becomes a whole number shared by a run of lines of
// similar size.
void LayoutOcrPageForSpreadsheet(nsPDFData::CTextPage& page);

// For the word-processing outputs of a page filled by OCR: the block
// overlap pass, the tables as blocks with uniform fonts, the band and line
// passes and the column grouping, the text objects sorted by top, then
// every word's font size made a whole number shared by a run of lines of
// similar size. A page without text gets only its tables, with uniform
// fonts.
void LayoutOcrPageForText(nsPDFData::CTextPage& page);

// Moves the table of every region in the page's table-region list into a
// new block of its own (block, paragraph and table with the table's box,
// first order kWrappedTableOrder) at the end of the text objects, then
// empties the list. The block owns the table from then on: the region no
// longer holds it. The region records themselves stay with their owner.
// With uniform fonts, every word of each table gets the table's most
// frequent whole size first.
void WrapTablesAsBlocks(nsPDFData::CTextPage& page, bool uniformFonts);

// The table split of one block: with the paragraphs sorted by left and
// their lines by top, every table line that shares a paragraph with other
// lines is split out into a paragraph of its own, and the lines after it
// into a further paragraph, so that the vertical order of the lines
// survives as the order of the paragraphs: {a, T1, b, T2, c} becomes {a},
// {T1}, {b}, {T2}, {c}.
void SplitTablesOutOfBlock(nsPDFData::CTextLine& block);
