#pragma once
// DOCX writer A's runs: each word of a line as one w:r with the word's
// character formatting, wrapped in a hyperlink when the word carries a link
// that survives; the gap after a word as a run of blanks in the word's
// formatting, or as a tab run.
//
// Run properties are written in the order the schema gives them (rFonts, b,
// i, strike, color, spacing, w, sz, szCs, highlight, u) and within its
// ranges (docx_run_pieces.h); character spacing stays within 1584 points
// either way. Links as docx::LinkedRun says.
#include <string>

#include "export/wordprocessing/docx_document_a.h"
#include "export/wordprocessing/docx_run_pieces.h"
#include "model/page_model.h"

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

}  // namespace docx_a
