/*
 * Lists tables for comparison. DumpPageTables gathers tables from the text tree, the floating
 * blocks and the table regions. DumpTable prints each table's box, grid size and row and column
 * boundaries, and for each cell its span, its text, its fill and its four borders. DumpLogicTable
 * and DumpTableRegion reuse DumpTable for a single table, and DumpTableRegion adds the region's
 * box, page, type and grid lines.
 */
#include "tools/pagedump/listing/table_listing.h"

#include "tools/pagedump/listing/listing_text.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using pagedump::Listing;

namespace {

void CollectTables(const CTextBase& item, std::vector<const CLogicTable*>& tables) {
  // The search stops at a table, so anything beneath it, including its cells, is not searched.
  if (const auto* table = dynamic_cast<const CLogicTable*>(&item)) {
    tables.push_back(table);
    return;
  }
  if (const auto* line = dynamic_cast<const CTextLine*>(&item)) {
    for (const auto& child : line->children) CollectTables(*child, tables);
  }
}

std::u16string CellText(const LogicTableCell& cell) {
  std::u16string text;
  if (!cell.content) return text;
  for (const auto& child : cell.content->children) {
    // Each child line contributes its words joined by spaces, and lines are joined by " / ". Lines
    // without words are skipped, so lines "a b" and "c" give "a b / c".
    const auto* line = dynamic_cast<const CTextLine*>(child.get());
    if (line == nullptr || line->words.empty()) continue;
    if (!text.empty()) text += u" / ";
    for (std::size_t i = 0; i < line->words.size(); ++i) {
      if (i > 0) text += u' ';
      text += line->words[i]->text;
    }
  }
  return text;
}

void Border(Listing& out, const char* side, RgbaBytes bytes, float width, int dash) {
  const RgbaColour colour = ToRgbaColour(bytes);
  out.Text(side).Text(" ");
  // A fully transparent border prints "none", whatever its width and dash.
  if (colour.alpha == 0) {
    out.Text("none");
    return;
  }
  out.Colour255(colour.red, colour.green, colour.blue, colour.alpha);
  out.Text(" ").Fixed(width).Text(" dash ").Int(dash);
}

void Boundaries(Listing& out, const char* name, const std::vector<float>& values) {
  out.Text(" ").Text(name).Text(" boundaries");
  for (float value : values) out.Text(" ").Fixed(value);
  out.EndLine();
}

void DumpTable(Listing& out, const CLogicTable& table) {
  out.Text("table box ").Box(table.box);
  // Rows and columns are counted as boundaries minus one, as in the page-model listing.
  out.Text(" rows ").Int(static_cast<long long>(table.rowBoundaries.size()) - 1);
  out.Text(" columns ").Int(static_cast<long long>(table.columnBoundaries.size()) - 1);
  out.Text(" cells ").Int(static_cast<long long>(table.cells.size())).EndLine();
  Boundaries(out, "row", table.rowBoundaries);
  Boundaries(out, "column", table.columnBoundaries);
  for (const auto& held : table.cells) {
    const LogicTableCell& cell = *held;
    out.Text(" cell rows ").Int(cell.rowStart).Text("-").Int(cell.rowEnd);
    out.Text(" columns ").Int(cell.colStart).Text("-").Int(cell.colEnd);
    out.Text(" text ").Quoted(CellText(cell)).Text(" fill ");
    const RgbaColour fill = ToRgbaColour(CellFillColour(cell));
    // The fill prints "none" only when all four components are zero; a transparent fill with any
    // colour still prints its values.
    if (fill.red == 0 && fill.green == 0 && fill.blue == 0 && fill.alpha == 0) {
      out.Text("none");
    } else {
      out.Colour255(fill.red, fill.green, fill.blue, fill.alpha);
    }
    out.EndLine();
    const CellBorders& b = cell.borders;
    out.Text("  borders ");
    Border(out, "left", b.leftColour, b.leftWidth, b.leftDash);
    out.Text(", ");
    Border(out, "top", b.topColour, b.topWidth, b.topDash);
    out.Text(", ");
    Border(out, "right", b.rightColour, b.rightWidth, b.rightDash);
    out.Text(", ");
    Border(out, "bottom", b.bottomColour, b.bottomWidth, b.bottomDash);
    out.EndLine();
  }
}

}  // namespace

std::string DumpPageTables(const CTextPage& page, int pageNumber) {
  std::vector<const CLogicTable*> tables;
  for (const auto& item : page.textObjects) CollectTables(*item, tables);
  for (const auto& floating : page.floatingBlocks) {
    if (floating->block) CollectTables(*floating->block, tables);
  }
  // Region tables are added after those from the text tree; null regions and regions without a
  // table are skipped.
  for (const TableRegion* region : page.tableRegions) {
    if (region != nullptr && region->table) tables.push_back(region->table.get());
  }
  Listing out;
  out.Text("page ").Int(pageNumber).Text(" tables ").Int(static_cast<long long>(tables.size()));
  out.EndLine();
  for (const CLogicTable* table : tables) DumpTable(out, *table);
  return out.Take();
}

std::string DumpLogicTable(const CLogicTable& table) {
  Listing out;
  DumpTable(out, table);
  return out.Take();
}

std::string DumpTableRegion(const TableRegion& region) {
  Listing out;
  // The region header comes before its grid lines and then its table, if it has one.
  out.Text("region box ").Box(region.rect).Text(" page ").Int(region.pageNumber);
  out.Text(" type ").Int(region.type).EndLine();
  for (const auto& line : region.horizontalGridLines) out.Text(" row line ").Box(line->rect).EndLine();
  for (const auto& line : region.verticalGridLines) out.Text(" column line ").Box(line->rect).EndLine();
  if (region.table) DumpTable(out, *region.table);
  return out.Take();
}
