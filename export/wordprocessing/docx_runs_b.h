#pragma once
// DOCX writer B's runs: the runs of one flowing line, with the blanks or tab
// between its words and the page bookmark in front of its first word; the
// run of one word with its character formatting and hyperlink; the run of
// blanks that stands for the gap between two words.
//
// A line whose measured text is wider than the room it had on the page is
// compressed by a character scale (w:w) shared by all its runs. A gap of two
// blanks or more becomes a tab run with a left tab stop at the next word, so
// that the word keeps its place whatever the font; a smaller one becomes a
// run of blanks (one, or none for a gap of less than half a blank).
//
// Run properties follow the schema's order (rFonts, b, i, strike, color, w, position,
// sz, szCs, highlight, u) and ranges (docx_run_pieces.h); the word's font
// is its family (which the line metrics may have replaced by a fallback).
// In the black-text layout every word is black. Links as docx::LinkedRun
// says.
#include <string>
#include <vector>

#include "export/wordprocessing/docx_document_b.h"
#include "model/page_model.h"

namespace docx_b {

// The blanks a gap run holds at most.
inline constexpr int kMaxGapBlanks = 100;

// All runs of the line, its words in written order (written_line.h: a
// right-to-left line tab segment by tab segment in reading order, inside
// direction marks). `originX` is the x the paragraph's indents and tab
// stops are measured from, `rightBound` where the room for the line ends
// (for its scale). The tab stops of the line's tab runs (twips from the
// origin) are appended to `tabStops`. The line's words may get fallback
// font families (docx_line_metrics_b.h).
std::u16string WriteLineRuns(nsPDFData::CTextLine& line, float originX, float rightBound,
                             bool bookmark, int page, DocumentState& state,
                             std::vector<int>& tabStops);

// The word's run at the scale (percent), in its hyperlink when it has one.
std::u16string WriteRun(const nsPDFData::CTextWord& word, int scale, DocumentState& state);

// `count` blanks (none when 0 or less, at most kMaxGapBlanks) in the
// previous word's font and size at the scale; strike-through, underline
// and highlight only when both words have them.
std::u16string WriteGapRun(const nsPDFData::CTextWord& previous, int scale, int count,
                           const nsPDFData::CTextWord& next);

// The word's underline: single for the styles single and dashed, double
// for double; nothing for any other style.
std::u16string WriteUnderline(const nsPDFData::CTextWord& word);

// The bookmark of page `page` as it stands inside a paragraph.
std::u16string InlinePageBookmark(int page);

}  // namespace docx_b
