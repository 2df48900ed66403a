#pragma once
// Tables: a table of the page model (CLogicTable) as RTF table rows. Each
// grid row gets a row header (exact height, left edge unless in a text
// box); each cell a definition (vertical merge mark, borders, fill, right
// edge) followed by its text and the cell mark; the table ends with
// "\pard". Colours go through the document's colour table (all five of a
// cell, borders and fill, whether drawn or not).
//
// Merged cells: a cell spanning columns is one RTF cell whose right edge is
// its last column's; a cell spanning rows is marked "\clvmgf" in its first
// row, which holds its text, and "\clvmrg" with empty text in the others. A
// grid position no cell covers gets an empty cell, so that every row has
// its cells and the cells after the gap keep their places. Cell indexes
// outside the grid are brought into it; a cell that starts where another
// lies gives its text to that cell.
//
// The table's working grid lives in the call, so a table written while
// another is (a cell's content) cannot disturb it.
#include <functional>
#include <string>

#include "export/rtf_presentation/rtf_context.h"
#include "model/page_model.h"

namespace rtf {

// Appends the text of one cell with content to `out`.
using RtfCellTextWriter = std::function<void(std::string& out, const LogicTableCell& cell)>;

struct RtfTableOptions {
  bool inTextBox = false;  // no "\trleft"; right edges relative to `offsetX`
  float offsetX = 0;       // subtracted from the column boundaries
  RtfUnits borderUnits = RtfUnits::kRounded;  // for "\brdrw"
  bool blankBeforeCellMark = false;  // writer 2: " \cell"
};

// The table's text. `topBorderOut`, when given, receives the top border
// width (truncated to whole points) of the last cell with content.
std::string WriteRtfTable(RtfWriterContext& context, const nsPDFData::CLogicTable& table,
                          const RtfTableOptions& options, const RtfCellTextWriter& cellText,
                          int* topBorderOut = nullptr);
// The same, appended to `out`.
void AppendRtfTable(std::string& out, RtfWriterContext& context,
                    const nsPDFData::CLogicTable& table, const RtfTableOptions& options,
                    const RtfCellTextWriter& cellText, int* topBorderOut = nullptr);

// The row header of grid row `row` (0-based) of the given height.
std::string WriteRtfRowHeader(int row, float height, bool inTextBox, float tableLeft);

}  // namespace rtf
