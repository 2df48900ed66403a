#pragma once
// DOCX writer A's paragraphs: the paragraphs of one column of a text block
// as WordprocessingML paragraphs whose horizontal place comes from their
// indents and whose vertical place comes from the space before them and an
// exact or proportional line spacing, all computed by the word-processing
// flow layout. Spacer paragraphs hold vertical space; a column after the
// first starts with a column break; a paragraph that is one table is
// written by the table writer, its cells by this writer.
//
// The page model the writer reads: a block's columns are its children; a
// column's children are flow paragraphs and spacers; a flow paragraph's
// children are lines of words or one table. A line or a table found where a
// paragraph is expected (pages not laid out as flow paragraphs) is written
// as a paragraph of its own, so no text is lost.
//
// Values stay within the schema: no negative space before or line height,
// a negative first-line indent is written as a hanging indent, and a column
// break stands in a run.
#include <string>
#include <vector>

#include "export/wordprocessing/docx_document_a.h"
#include "export/wordprocessing/stretch_spacing.h"
#include "export/wordprocessing/text_structure.h"
#include "export/wordprocessing/written_line.h"
#include "model/page_model.h"

namespace docx_a {

using docx::LinesOf;
using docx::ParagraphsOf;

// The table a paragraph consists of: the paragraph itself when it is a
// table, or its only child when that is one; null otherwise.
const nsPDFData::CLogicTable* ParagraphTable(const nsPDFData::CTextBase& paragraph);

// Appends the column's paragraphs to `out`. In a later column of a block
// of several, the first paragraph starts with a column break.
void AppendBlockParagraphs(std::u16string& out, const nsPDFData::CTextBase& column,
                           bool multiColumn, bool firstColumn, bool inTextBox,
                           DocumentState& state);

// Appends one paragraph to `out`: a table (indented unless in a text box),
// or a text paragraph with a column break when `columnBreak`.
void AppendParagraph(std::u16string& out, const nsPDFData::CTextBase& paragraph, bool columnBreak,
                     bool inTextBox, DocumentState& state);

// A text paragraph: tab stops, spacing by its line rule, indents, and the
// runs of its lines; never a table.
std::u16string WriteTextParagraph(const nsPDFData::CTextBase& paragraph, bool columnBreak,
                                  DocumentState& state);
void AppendTextParagraph(std::u16string& out, const nsPDFData::CTextBase& paragraph,
                         bool columnBreak, DocumentState& state);

// An empty paragraph of exact height `height` points, indented by `left`.
std::u16string WriteSpacerParagraph(float height, float left, bool columnBreak);

// Appends the runs of a line's words in written order (written_line.h), with
// their gap and tab runs and the direction marks of a right-to-left line;
// every tab's position (twips) is appended to `tabStops`. The letter spacings written
// are the line's fitted ones spread by stretch (stretch_spacing.h).
void AppendLineRuns(std::u16string& out, const nsPDFData::CTextLine& line,
                    std::vector<int>& tabStops, DocumentState& state);

// The letter spacing written in the run of each word of a line and in the
// gap run after it, in twentieths of a point, into `spacings` (its entries
// replaced, its room kept for the next line); words in written order.
// Runs written alike are compared through `looks`.
void LineRunSpacings(const std::vector<docx::WrittenWord>& words, RunLooks& looks,
                     std::vector<docx::WordSpacingTwips>& spacings);

// A table cell's paragraphs, ending with a paragraph; an empty paragraph
// for a cell without content.
std::u16string WriteCellContent(const LogicTableCell& cell, DocumentState& state);
// The same content appended to `out`, where the cell's element wants it.
void AppendCellContent(std::u16string& out, const LogicTableCell& cell, DocumentState& state);

}  // namespace docx_a
