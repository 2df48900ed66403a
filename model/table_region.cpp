/*
 * Copies and frees table regions. Each grid-line list is copied line by line through a copier
 * function, and a border pointer is moved to the copy of the line it pointed at in the source.
 * Assign copies whole lines with every field, while CopyTableRegion copies only position, look and
 * joins. DestroyTableRegion frees what a region owns, and DeleteTableRegion then frees the record.
 */
#include "model/table_region.h"

#include <utility>

namespace {

using GridLines = std::vector<std::unique_ptr<GraphicElement>>;

// A grid line as the region copies make it: the position, look and joins of
// the source, without captured points, covered spans or capture marks.
std::unique_ptr<GraphicElement> CopyGridLine(const GraphicElement& source) {
  auto copy = std::make_unique<GraphicElement>();
  copy->stroked = source.stroked;
  copy->rect = source.rect;
  copy->joinedPieces = source.joinedPieces;
  copy->secondArray = source.secondArray;
  copy->mergedAway = source.mergedAway;
  copy->horizontal = source.horizontal;
  copy->paint = source.paint;
  copy->strokeWidth = source.strokeWidth;
  return copy;
}

using LineCopier = std::unique_ptr<GraphicElement> (*)(const GraphicElement&);

// Copies one grid-line list; the copy of `sourceFirst` / `sourceSecond`
// becomes `first` / `second` (the two borders the list holds).
void CopyGridLines(const GridLines& source, LineCopier copyLine, GridLines& target,
                   const GraphicElement* sourceFirst, GraphicElement*& first,
                   const GraphicElement* sourceSecond, GraphicElement*& second) {
  for (const auto& line : source) {
    auto copy = copyLine(*line);
    // A source border that is not in this list leaves the target's border as it was, which is null
    // for a new or destroyed region.
    if (line.get() == sourceFirst) first = copy.get();
    if (line.get() == sourceSecond) second = copy.get();
    target.push_back(std::move(copy));
  }
}

std::unique_ptr<GraphicElement> CopyWholeLine(const GraphicElement& source) {
  return std::make_unique<GraphicElement>(source);
}

void CopyAllGridLines(const TableRegion& source, LineCopier copyLine, TableRegion& target) {
  CopyGridLines(source.horizontalGridLines, copyLine, target.horizontalGridLines,
                source.topBorder, target.topBorder, source.bottomBorder, target.bottomBorder);
  CopyGridLines(source.verticalGridLines, copyLine, target.verticalGridLines, source.leftBorder,
                target.leftBorder, source.rightBorder, target.rightBorder);
}

}  // namespace

void TableRegion::Assign(const TableRegion& source) {
  // Without this check, destroying first would free the source's own lines before they are copied.
  if (&source == this) return;
  DestroyTableRegion(*this);
  rect = source.rect;
  pageNumber = source.pageNumber;
  type = source.type;
  shapedByUser = source.shapedByUser;
  // Whole copies keep captured points and covered spans, unlike CopyGridLine.
  CopyAllGridLines(source, CopyWholeLine, *this);
  pageHorizontalLines = source.pageHorizontalLines;
  pageVerticalLines = source.pageVerticalLines;
  // DestroyTableRegion already dropped the old table, so a source without one leaves none.
  if (source.table) table = std::make_unique<nsPDFData::CLogicTable>(*source.table);
}

std::unique_ptr<TableRegion> CopyTableRegion(const TableRegion& source) {
  auto copy = std::make_unique<TableRegion>();
  copy->rect = source.rect;
  copy->type = source.type;
  copy->shapedByUser = source.shapedByUser;
  CopyAllGridLines(source, CopyGridLine, *copy);
  return copy;
}

std::unique_ptr<TableRegion> CopyTableRegionToPage(const TableRegion& source, int pageNumber) {
  auto copy = CopyTableRegion(source);
  copy->pageNumber = pageNumber;
  // CopyTableRegion never copies the table; only this page copy does.
  if (source.table) copy->table = std::make_unique<nsPDFData::CLogicTable>(*source.table);
  return copy;
}

void DestroyTableRegion(TableRegion& region) {
  // The borders point into the grid lists, so they are cleared along with those lists rather than
  // left dangling.
  region.leftBorder = nullptr;
  region.topBorder = nullptr;
  region.rightBorder = nullptr;
  region.bottomBorder = nullptr;
  region.horizontalGridLines.clear();
  region.verticalGridLines.clear();
  region.table.reset();
  // These lists only point at the page's lines; clearing them deletes nothing.
  region.pageHorizontalLines.clear();
  region.pageVerticalLines.clear();
}

void DeleteTableRegion(TableRegion* region) {
  if (region == nullptr) return;
  DestroyTableRegion(*region);
  delete region;
}
