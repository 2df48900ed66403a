/*
 * Collects the line leaves of a cell's content by a depth-first walk over its children, in list
 * order.
 */
#include "export/spreadsheet/cell_lines.h"

using nsPDFData::CTextLine;

namespace {

void CollectTextLines(const CTextLine& parent, std::vector<const CTextLine*>& lines) {
  for (const auto& child : parent.children) {
    const auto* line = dynamic_cast<const CTextLine*>(child.get());
    if (!line || line->kind == nsPDFData::kKindTable) continue;
    // Only a childless line is collected; a line with children gives its own leaves instead, at
    // any depth. Non-line children and tables are skipped with all they hold.
    if (line->children.empty()) {
      lines.push_back(line);
    } else {
      CollectTextLines(*line, lines);
    }
  }
}

}  // namespace

std::vector<const CTextLine*> CellTextLines(const CTextLine& content) {
  std::vector<const CTextLine*> lines;
  CollectTextLines(content, lines);
  return lines;
}
