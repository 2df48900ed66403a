/*
 * Gives the preview access to the selected file's areas and grid edits, with every call first
 * checking File(). File() calls the source function each time, so the current selection is read on
 * every call, and a locked file counts as no file. Edits that change an area's grid set
 * shapedByUser afterwards. RebuildRegionTable recreates the area's logic table from its lines.
 */
#include "app/preview_window/file_areas.h"

#include <cmath>

#include "analysis/grid/table_grid.h"
#include "jobs/item_tables.h"

namespace {

// A static empty list, so PageRegions can return a reference even when there is no file.
const RegionList kNoRegions;

}  // namespace

PdfFileItem* FileAreas::File() const {
  // An empty source function counts as no file selected.
  PdfFileItem* item = file_ ? file_() : nullptr;
  return item != nullptr && !item->IsLocked() ? item : nullptr;
}

std::unique_ptr<TableRegion> FileAreas::NewRegion() const {
  return File() != nullptr ? std::make_unique<TableRegion>() : nullptr;
}

TableRegion* FileAreas::AddRegionToPage(std::unique_ptr<TableRegion> region) {
  PdfFileItem* item = File();
  if (item == nullptr || region == nullptr) return nullptr;
  const FloatRect& r = region->rect;
  // Any NaN or infinite coordinate refuses the area.
  const bool finite = std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
  // For example, a width of 0.5 is below kSmallestSide (1) and is refused. On any refusal the
  // unique_ptr is destroyed on return, which frees the area.
  if (!finite || r.width < kSmallestSide || r.height < kSmallestSide) return nullptr;
  return item->AddRegion(std::move(region));
}

bool FileAreas::DeleteRegion(TableRegion* region) {
  PdfFileItem* item = File();
  return item != nullptr && item->RemoveRegion(region);
}

void FileAreas::ClearRegions() {
  if (PdfFileItem* item = File()) item->ClearRegions();
}

const RegionList& FileAreas::PageRegions(int page) const {
  const PdfFileItem* item = File();
  return item != nullptr ? item->PageRegions(page) : kNoRegions;
}

bool FileAreas::PageUsesAutoDetection(int page) const {
  const PdfFileItem* item = File();
  // Pages outside 1..PageCount(), such as 0, answer false without asking the item.
  return item != nullptr && page >= 1 && page <= item->PageCount() && item->PageUsesAutoDetection(page);
}

void FileAreas::AddGridLine(TableRegion& region, float x, float y, float width, float height) {
  if (File() == nullptr) return;
  // Adding a line marks the area as user-shaped, so its conversion keeps this grid.
  AddTableLine(region, x, y, width, height);
  region.shapedByUser = true;
}

int FileAreas::RowLineAt(const TableRegion& region, float x, float y) const {
  // Answers -1 when there is no file.
  return File() != nullptr ? FindRowLineAt(region, x, y) : -1;
}

int FileAreas::ColumnLineAt(const TableRegion& region, float x, float y) const {
  return File() != nullptr ? FindColumnLineAt(region, x, y) : -1;
}

void FileAreas::RemoveRowLine(TableRegion& region, int index) {
  if (File() == nullptr) return;
  ::RemoveRowLine(region, index);
  region.shapedByUser = true;
}

void FileAreas::RemoveColumnLine(TableRegion& region, int index) {
  if (File() == nullptr) return;
  ::RemoveColumnLine(region, index);
  region.shapedByUser = true;
}

void FileAreas::MoveRowLine(TableRegion& region, int index, float y) {
  if (File() == nullptr) return;
  ::MoveRowLine(region, index, y);
  region.shapedByUser = true;
}

void FileAreas::MoveColumnLine(TableRegion& region, int index, float x) {
  if (File() == nullptr) return;
  ::MoveColumnLine(region, index, x);
  region.shapedByUser = true;
}

void FileAreas::SelectCells(TableRegion& region, CellSelection& selection) {
  // Selecting cells changes no lines, so shapedByUser is left as it is.
  if (File() != nullptr) SelectTableCells(selection, region);
}

void FileAreas::MergeCells(TableRegion& region, const CellSelection& selection) {
  if (File() == nullptr) return;
  MergeTableCells(region, selection);
  region.shapedByUser = true;
}

void FileAreas::SplitCells(TableRegion& region, const CellSelection& selection) {
  if (File() == nullptr) return;
  SplitTableCells(region, selection);
  region.shapedByUser = true;
}

bool FileAreas::AnalyzeRegion(TableRegion& region, bool byDataStructure, bool byIndividualData) {
  PdfFileItem* item = File();
  if (item == nullptr || !::AnalyzeRegion(*item, region, byDataStructure, byIndividualData)) return false;
  // The area is marked only when the analysis succeeded; a failure leaves the flag unchanged.
  region.shapedByUser = true;
  return true;
}

void FileAreas::RebuildRegionTable(TableRegion& region) {
  if (File() == nullptr) return;
  // The old table is dropped first, so if the lines build no table the area is left without one,
  // not with a table that no longer matches its grid.
  region.table.reset();
  std::unique_ptr<nsPDFData::CLogicTable> table = BuildLogicTableFromLines(region);
  if (!table) return;
  // The cells are filled before the table is handed to the area.
  BuildLogicTableCells(*table, region);
  region.table = std::move(table);
}
