#pragma once
// DOCX writer A's runs: each word of a line as one w:r with the word's
// character formatting, wrapped in a hyperlink when the word carries a link
// that survives; the gap after a word as a run of blanks in the word's
// formatting, or as a tab run.
//
// Run properties are written in the order the schema gives them (rFonts, b,
// i, strike, color, spacing, w, sz, szCs, highlight, u) and within its
// ranges: sizes 1 to 1638 points, scale 1 to 600 percent, character spacing
// within 1584 points either way, colour channels 0 to 255.
//
// Links: a web or mail link whose target survives ExternalLinkTarget gets
// the next relationship number and its entry appended; a page link points
// at the bookmark of the converted page it names ("PageMark" and the page's
// ordinal) and is dropped when that page is not converted.
#include <string>

#include "export/wordprocessing/docx_document_a.h"
#include "model/page_model.h"

namespace docx {

// A run holding one tab, without properties; writer B's lines use it too.
std::u16string WriteTabRun();

}  // namespace docx

namespace docx_a {

// The word's run, in its hyperlink when it has one; may append one entry to
// the state's relationships.
std::u16string WriteRun(const nsPDFData::CTextWord& word, DocumentState& state);

// The blanks of the gap after `word` (its blank count, none when 0 or
// less), in the word's fonts, size, bold and italic and the gap's own scale
// and spacing; strike-through, underline and highlight only when the next
// word (null after the last word of a line) has them too.
std::u16string WriteGapRun(const nsPDFData::CTextWord& word, const nsPDFData::CTextWord* next);

// The underline property of the word: single (also for dashed) or double,
// in the underline's colour.
std::u16string WriteUnderline(const nsPDFData::CTextWord& word);

// The highlight property: the nearest highlight colour name.
std::u16string WriteHighlight(const RgbaColour& colour);

// The font size in half-points as written: twice the size, truncated, kept
// within 2 to 3276.
int HalfPointSize(float size);

}  // namespace docx_a
