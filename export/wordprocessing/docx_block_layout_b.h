#pragma once
// DOCX writer B's block layout: the lines of one container (a column of a
// block, the content of a text box or of a table cell) as paragraphs that
// keep each line where it was on the page without absolute positions. Each
// line becomes one paragraph whose line spacing reproduces the line's
// height or its distance to the next line (docx_line_metrics_b.h); the
// distance above a line becomes spacing before its paragraph (up to 4
// points, but not above a section's first paragraph) or spacer paragraphs
// (10 points each, the rest in a last one);
// a table becomes a WordprocessingML table whose cells are laid out the
// same way, followed by a spacer of 1 % of its height outside a block of
// several columns.
//
// The layout changes the boxes of the lines it writes: a line taller than
// its measured text shrinks to it (keeping its bottom), a line above where
// the content so far ends moves down to it, and a line moves down by what
// the gap above it is rounded up to a twentieth of a point. A line without
// a measured height keeps its box's height.
#include <string>

#include "export/wordprocessing/docx_document_b.h"
#include "export/wordprocessing/docx_line_metrics_b.h"
#include "model/page_model.h"

namespace docx_b {

// The height of the paragraph that carries a column break.
inline constexpr float kColumnBreakHeight = 0.95f;

// Where and how a container is laid out.
struct BlockPlacement {
  float originX = 0;         // the x indents and tab stops are measured from
  float current = 0;         // where the content written so far ends (y)
  float rightBound = 0;      // where the room for the lines ends (x)
  float lastNextTop = 0;     // the top of what follows the container's last line
  float breakIndent = 0;     // the indent of the column-break paragraph
  bool newColumn = false;    // start with a column-break paragraph 0.95 points high
  bool bookmark = false;     // the page bookmark in the first paragraph
  bool textBox = false;      // in a text box: tables without an indent
  bool multiColumn = false;  // in a block of several columns
  // The first paragraph opens a section: the gap above it is a spacer, never
  // spacing before (readers move every column of a section by the spacing
  // before its first paragraph).
  bool opensSection = false;
  // In a table cell: each paragraph keeps with the next, so that readers
  // keep the table's rows together on the page they came from (LibreOffice
  // otherwise splits a table of exact-height rows early when anything stands
  // above it on the page).
  bool keepWithNext = false;
};

// The paragraphs of the container's lines. `bottom` receives where each
// line ends as it is laid out (the last line's at the end); it is left as
// it is when the container has no lines.
std::u16string WriteBlockParagraphs(nsPDFData::CTextLine& container,
                                    const BlockPlacement& placement, int page, DocumentState& state,
                                    float& bottom);

// The paragraph of one line with its spacing (`spacingBefore` below 0 for
// none), or the table of a table line.
std::u16string WriteParagraph(nsPDFData::CTextLine& line, const BlockPlacement& placement,
                              const LineSpacing& spacing, float spacingBefore, bool bookmark,
                              int page, DocumentState& state);

// The paragraphs of a table cell laid out between its bounds (its top and
// left inside its borders); an empty paragraph for a cell without content.
// Always ends with a paragraph.
std::u16string WriteCellContent(const LogicTableCell& cell, float left, float top, float right,
                                float bottom, int page, DocumentState& state);

}  // namespace docx_b
