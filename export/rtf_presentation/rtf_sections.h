#pragma once
// Sections, columns and paragraphs. Every text block of a page is one RTF
// section, its columns the section's columns; the first section of a page
// starts a new page of the page's size (the first page's size is the
// document's). Writer 1 (without OCR) writes the inside of each section
// from the paragraph formatting the layout pass stored in the page model:
// a block's children are its columns, a column's children its paragraphs,
// a paragraph's children its lines (whose words are the runs) and tables.
// Writer 2 writes the inside with its measured layout (rtf_line_layout.h).
#include <functional>
#include <string>

#include "export/rtf_presentation/rtf_context.h"
#include "model/page_model.h"

namespace rtf {

// "\sectd\sbknone" for the first page; for a later one "\sect\sectd\sbkpage"
// with "\paperw" and "\paperh" of the page.
std::string WriteRtfSectionStart(int pageNumber, float pageWidth, float pageHeight,
                                 RtfUnits units);

// The section text of every block of the page, appended to `text`: the
// first block gets the page's section start, the others
// "\sect\sectd\sbknone"; `content` appends a block's inside to the text,
// given the block and its index. With
// `tableContinuesSection`, a block of one column that opens with a table
// after a block of one column continues its section instead: the break
// would change nothing, and a reader that starts a section with a table
// sets an empty paragraph of the default font before it, which moves the
// table and everything under it down.
using RtfBlockWriter =
    std::function<void(std::string& text, const nsPDFData::CTextBase& block, int index)>;
void AppendRtfSections(std::string& text, const RtfWriterContext& context,
                       const nsPDFData::CTextPage& page, const RtfBlockWriter& content,
                       bool tableContinuesSection = false);

// On a page after the first, a block of fewer than two columns after one of
// several gets "\cols1\colno1\colw" and the page width (and the record
// forgets the columns); otherwise nothing.
std::string WriteRtfColumnReset(RtfWriterContext& context, int childCount);

// "\cols" and the count; tells the document that it holds columns.
std::string WriteRtfColumnCount(RtfWriterContext& context, int count);

// The paragraph formatting the layout pass stores on a container.
struct RtfParagraphFormat {
  int lineRule = 1;  // 1 none, 2 exact, 3 proportional, other: at least, proportional
  float spaceBefore = 0;
  float spaceAfter = 0;
  float leftIndent = 0;
  float rightIndent = 0;
  float firstLineIndent = 0;
  float lineValue = 0;
};

// The format of a paragraph of the page model (zeros for anything that is
// not a line container).
RtfParagraphFormat ParagraphFormatOf(const nsPDFData::CTextBase& paragraph);

// "\pard" ("\intbl" in a table cell), the indents and spacings that are not
// 0 (twips by PointsToTwips), then the line spacing of the rule.
std::string WriteRtfParagraphStart(const RtfParagraphFormat& format, bool inTable);
void AppendRtfParagraphStart(std::string& out, const RtfParagraphFormat& format, bool inTable);

// The paragraph start followed by "\par".
std::string WriteRtfEmptyParagraph(const RtfParagraphFormat& format, bool inTable);
void AppendRtfEmptyParagraph(std::string& out, const RtfParagraphFormat& format, bool inTable);

// Writer 1: a block's column reset, column definitions and bodies.
std::string WriteColumns(RtfWriterContext& context, const nsPDFData::CTextBase& block);
// The same, appended to `text`.
void AppendColumns(std::string& text, RtfWriterContext& context,
                   const nsPDFData::CTextBase& block);

// Writer 1: the paragraphs of a column, a floating block or a table cell.
// In a table cell every line ends with "\par" except those of the last
// paragraph, which the cell mark ends, unless `endsCell` is false.
std::string WriteColumnBody(RtfWriterContext& context, bool inTableCell, bool inTextBox,
                            const nsPDFData::CTextBase& container, bool endsCell = true);
void AppendColumnBody(std::string& out, RtfWriterContext& context, bool inTableCell,
                      bool inTextBox, const nsPDFData::CTextBase& container, bool endsCell = true);

// Writer 1: one paragraph: its start, then its lines (running on, "\par"
// after the last; in a table cell see WriteColumnBody) and tables. A table
// inside a table cell is written as the paragraphs of its cells.
std::string WriteParagraph(RtfWriterContext& context, bool inTableCell, bool inTextBox,
                           const nsPDFData::CTextBase& paragraph, bool lastInContainer);
void AppendParagraph(std::string& out, RtfWriterContext& context, bool inTableCell,
                     bool inTextBox, const nsPDFData::CTextBase& paragraph, bool lastInContainer);

// Writer 1: appends the tab stops of the tabs after the words of a
// paragraph's lines, in order ("\tx" twips each), written with its
// formatting.
void AppendParagraphTabStops(std::string& out,
                             const std::vector<const nsPDFData::CTextBase*>& items);

// Writer 1: the runs of a line's words in written order (written_line.h:
// a right-to-left line tab segment by tab segment in reading order, inside
// direction marks); then the run state starts a new line.
std::string WriteLineRuns(RtfWriterContext& context, const nsPDFData::CTextLine& line);
void AppendLineRuns(std::string& out, RtfWriterContext& context, const nsPDFData::CTextLine& line);

// The lines and tables of a paragraph in order: its children, the children
// of nested containers taken in their place, or the object itself when it
// is a line or a table.
std::vector<const nsPDFData::CTextBase*> FlowItemsOf(const nsPDFData::CTextBase& paragraph);

// Writer 1: a table of the page model (rtf_tables.h), cells written by
// WriteColumnBody.
std::string WriteTable(RtfWriterContext& context, const nsPDFData::CLogicTable& table,
                       bool inTextBox, float offsetX);
void AppendTable(std::string& out, RtfWriterContext& context, const nsPDFData::CLogicTable& table,
                 bool inTextBox, float offsetX);

}  // namespace rtf
