#pragma once
// FileAreas: the table and image areas of the file the preview shows, and
// the edits of their grids. Every operation works on the file the window
// names as selected and does nothing (or answers null, -1, false or an
// empty list) when there is none or it is still locked, so that a locked
// file cannot be edited. The grid edits change the lines only; callers
// rebuild the table after each one (RebuildRegionTable) and select cells
// again after a merge or split, since the rebuilt table's cells are new.
//
// Every area the user makes or whose grid an edit here changes is marked
// as shaped by the user: its conversion takes the grid as it stands.
#include <functional>
#include <memory>

#include "analysis/detection/grid_edits.h"
#include "jobs/file_item.h"

class FileAreas {
 public:
  // Areas thinner or lower than this (points) are refused.
  static constexpr float kSmallestSide = 1;

  using FileSource = std::function<PdfFileItem*()>;
  explicit FileAreas(FileSource file) : file_(std::move(file)) {}

  // The selected file, unless none is selected or it is locked.
  PdfFileItem* File() const;

  // A new area (a table area without a page) for the caller to fill, or
  // null without a file.
  std::unique_ptr<TableRegion> NewRegion() const;
  // Hands the area to its page's list; a table area switches the page to
  // the user's areas. Refused (null, the area freed) without a file, for a
  // page the file does not have, and for an area smaller than kSmallestSide
  // or not a finite rectangle.
  TableRegion* AddRegionToPage(std::unique_ptr<TableRegion> region);
  // Frees the area; false when the file does not hold it.
  bool DeleteRegion(TableRegion* region);
  void ClearRegions();
  // The page's areas (borrowed); an empty list without a file or for a page
  // the file does not have.
  const RegionList& PageRegions(int page) const;
  bool PageUsesAutoDetection(int page) const;

  void AddGridLine(TableRegion& region, float x, float y, float width, float height);
  int RowLineAt(const TableRegion& region, float x, float y) const;
  int ColumnLineAt(const TableRegion& region, float x, float y) const;
  void RemoveRowLine(TableRegion& region, int index);
  void RemoveColumnLine(TableRegion& region, int index);
  void MoveRowLine(TableRegion& region, int index, float y);
  void MoveColumnLine(TableRegion& region, int index, float x);
  void SelectCells(TableRegion& region, CellSelection& selection);
  void MergeCells(TableRegion& region, const CellSelection& selection);
  void SplitCells(TableRegion& region, const CellSelection& selection);
  // The area's table and grid found again on its page by a method: both
  // flags clear by its borders, `byDataStructure` by the structure of its
  // data, both by individual data. False when the page could not be read.
  bool AnalyzeRegion(TableRegion& region, bool byDataStructure, bool byIndividualData);
  // The area's table built again from its grid lines.
  void RebuildRegionTable(TableRegion& region);

 private:
  FileSource file_;
};
