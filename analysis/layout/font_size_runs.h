#pragma once
// Font sizes made uniform: per run of lines of similar size (pages filled
// by OCR, whose sizes scatter), and per table.
#include <cstddef>

#include "model/page_model.h"

// The most frequent whole font size (truncated toward zero) of the line's
// words; a tie goes to the smaller size; 0 for a line without words.
int DominantFontSize(const nsPDFData::CTextLine& line);

// Every word of the table's cell contents gets the most frequent whole font
// size among them (a tie goes to the smaller size; nothing changes when
// the table holds no words).
void UniformTableFontSize(nsPDFData::CLogicTable& table);

// Every word of the paragraph's lines from `first` up to, not including,
// `end` gets the size.
void SetFontSizeOfLines(nsPDFData::CTextLine& paragraph, std::size_t first, std::size_t end,
                        int size);

// In every paragraph of every block (paragraphs sorted by left, lines by
// top): runs of lines whose dominant sizes spread by 3 or more are split,
// and every word of a run gets the run's largest dominant size.
void ApplyFontSizeRuns(nsPDFData::CTextPage& page);
