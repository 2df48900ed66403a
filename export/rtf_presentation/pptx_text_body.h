#pragma once
// The text bodies of the PPTX writer: the lines of a container become one
// paragraph each, the vertical gaps between them spacing (whole 10-point
// steps as spacer paragraphs, the rest in the line's own spacing); a table
// becomes a DrawingML table whose cells hold their own text bodies.
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "export/rtf_presentation/pptx_slide_state.h"
#include "model/page_model.h"

namespace pptx {

// The lines and tables of an object in reading order: a line or a table is
// itself; a container gives those of its children, nested containers
// included, so that no line of a paragraph inside a block is lost.
std::vector<const nsPDFData::CTextBase*> LinesAndTables(const nsPDFData::CTextBase& object);

// The paragraphs of `items` (lines; tables inside a table cell give the
// paragraphs of their cells), laid out from `top` down with indents from
// `left`. For each line: the gap above it (from `top`, then from the bottom
// of the line before) gives 10-point spacer paragraphs for each whole 10
// points, and the line's paragraph takes the rest of the gap plus its own
// height as its spacing; a line overlapping the one before takes its height
// less the overlap. A line whose spacing would end below `bottom` is spaced
// to end there, though never below three quarters of its height. A line
// that reads from right to left is aligned at `right` (WriteLineParagraph).
// Appended (UTF-8) to `out`, as every Write function here does.
void WriteTextBody(std::string& out, SlideState& slide,
                   std::span<const nsPDFData::CTextBase* const> items, float top, float left,
                   float bottom = std::numeric_limits<float>::infinity(),
                   float right = std::numeric_limits<float>::infinity());

// The paragraphs of a table cell, laid out in its text area (from its
// column's left boundary and its row's top boundary, inside its left and
// top border lines, down to its last row's bottom boundary); nothing for a
// cell without text (the table gives it an empty paragraph that fits its
// row).
void WriteCellText(std::string& out, SlideState& slide, const LogicTableCell& cell,
                   const nsPDFData::CLogicTable& table);

// Whether the table has a row and a column (two boundaries or more either
// way); one without gives no table element.
bool HasGrid(const nsPDFData::CLogicTable& table);

// The table's a:tbl element with every cell's text; nothing for a table
// without a grid.
void WriteTableElement(std::string& out, SlideState& slide, const nsPDFData::CLogicTable& table);

}  // namespace pptx
