#pragma once
// DOCX writer A's runs: each word of a line as one w:r with the word's
// character formatting, wrapped in a hyperlink when the word carries a link
// that survives; the gap after a word as a run of blanks in the word's
// formatting, or as a tab run.
//
// Run properties are written in the order the schema gives them (rFonts, b,
// i, strike, color, spacing, w, position, sz, szCs, highlight, u) and within its
// ranges (docx_run_pieces.h); character spacing stays within 1584 points
// either way. Links as docx::LinkedRun says.
#include <string>

#include "export/wordprocessing/docx_document_a.h"
#include "export/wordprocessing/docx_run_pieces.h"
#include "model/page_model.h"

namespace docx_a {

// The word's run, in its hyperlink when it has one; may append one entry to
// the state's relationships. The letter spacing is the word's character
// spacing, or the one given in twentieths of a point.
std::u16string WriteRun(const nsPDFData::CTextWord& word, DocumentState& state);
std::u16string WriteRun(const nsPDFData::CTextWord& word, DocumentState& state, int spacingTwips);
// The same run appended to `out`.
void AppendRun(std::u16string& out, const nsPDFData::CTextWord& word, DocumentState& state,
               int spacingTwips);

// A run holding only the direction mark `mark`, in the word's fonts and
// size without letter spacing, so that it changes neither the line's
// height nor its width.
std::u16string WriteDirectionRun(const nsPDFData::CTextWord& word, char16_t mark);

// The w:rPr element of the word's run with the given letter spacing.
std::u16string RunProperties(const nsPDFData::CTextWord& word, int spacingTwips);
void AppendRunProperties(std::u16string& out, const nsPDFData::CTextWord& word, int spacingTwips);
// That element in its parts: everything before the letter spacing, the
// letter spacing (nothing for 0, else kept within 22 inches either way)
// and everything after it, so that runs differing only in their spacing
// can share the rest.
void AppendRunPropertiesBeforeSpacing(std::u16string& out, const nsPDFData::CTextWord& word);
void AppendSpacingProperty(std::u16string& out, int twips);
void AppendRunPropertiesAfterSpacing(std::u16string& out, const nsPDFData::CTextWord& word);

// The blanks of the gap after `word` (its blank count, none when 0 or
// less), in the word's fonts, size, bold and italic and the gap's own scale
// and spacing; strike-through, underline and highlight only when the next
// word (null after the last word of a line) has them too. The letter
// spacing is the word's blank spacing, or the one given.
std::u16string WriteGapRun(const nsPDFData::CTextWord& word, const nsPDFData::CTextWord* next);
std::u16string WriteGapRun(const nsPDFData::CTextWord& word, const nsPDFData::CTextWord* next,
                           int spacingTwips);
// The same run appended to `out`, its properties through `looks`.
void AppendGapRun(std::u16string& out, const nsPDFData::CTextWord& word,
                  const nsPDFData::CTextWord* next, int spacingTwips, RunLooks& looks);
// The w:rPr element of that gap run, whole and in the parts around its
// letter spacing (AppendSpacingProperty).
void AppendGapRunProperties(std::u16string& out, const nsPDFData::CTextWord& word,
                            const nsPDFData::CTextWord* next, int spacingTwips);
void AppendGapRunPropertiesBeforeSpacing(std::u16string& out, const nsPDFData::CTextWord& word,
                                         const nsPDFData::CTextWord* next);
void AppendGapRunPropertiesAfterSpacing(std::u16string& out, const nsPDFData::CTextWord& word,
                                        const nsPDFData::CTextWord* next);

// The underline property of the word: single (also for dashed) or double,
// in the underline's colour.
std::u16string WriteUnderline(const nsPDFData::CTextWord& word);

// The blanks the gap run after the word holds: its blank count, at least 0
// and at most 100.
int GapBlankCount(const nsPDFData::CTextWord& word);

// A letter spacing in twentieths of a point as written: within 1584
// points either way, 0 for a value that is not a number.
int SpacingTwips(float points);

}  // namespace docx_a
