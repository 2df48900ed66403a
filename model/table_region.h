#pragma once
// A table area or image area of one page: drawn by the user in the preview,
// found by table detection, or made by the conversion analysis. The file
// item's per-page lists own their regions.
#include <memory>
#include <vector>

#include "model/graphic_records.h"
#include "model/model_types.h"
#include "model/page_model.h"

inline constexpr int kTableArea = 1;
inline constexpr int kImageArea = 2;

struct TableRegion {
  // A zero rectangle, page number -1, a table area, empty lists, no borders
  // and no table.
  TableRegion() = default;
  TableRegion(const TableRegion&) = delete;
  TableRegion& operator=(const TableRegion&) = delete;

  // Makes this region a copy of the source: rectangle, page number, type,
  // the page line lists, copies of the grid lines with the borders pointing
  // at the copies, and a copy of the table (cells without content). What the
  // region held before is freed first. Assigning a region to itself changes
  // nothing.
  void Assign(const TableRegion& source);

  FloatRect rect;  // page points
  int pageNumber = -1;  // 1-based; -1 until set
  int type = kTableArea;  // kTableArea or kImageArea
  // The user drew this area or shaped its grid (lines, merges, an analysis
  // chosen by hand): a conversion takes its grid exactly as it stands. An
  // area the detection made and nobody touched stays false.
  bool shapedByUser = false;
  // Row separators sorted by y and column separators sorted by x; the
  // border lines are members. Owned.
  std::vector<std::unique_ptr<GraphicElement>> horizontalGridLines;
  std::vector<std::unique_ptr<GraphicElement>> verticalGridLines;
  // The page's own ruling lines under the area; not owned.
  std::vector<GraphicElement*> pageHorizontalLines;
  std::vector<GraphicElement*> pageVerticalLines;
  // The lines on the rectangle's sides, members of the grid-line lists
  // (left and right among the vertical ones); null until set.
  GraphicElement* leftBorder = nullptr;
  GraphicElement* topBorder = nullptr;
  GraphicElement* rightBorder = nullptr;
  GraphicElement* bottomBorder = nullptr;
  std::unique_ptr<nsPDFData::CLogicTable> table;
};

// A new region with the source's rectangle and type (page number -1) and a
// copy of each grid line: its stroked flag, rectangle, joined pieces, second
// array, merged-away and horizontal flags, colour, alpha and stroke width.
// The copies of the source's borders become the copy's borders; the page
// line lists stay empty and there is no table. Used when tables are built
// from the user's areas.
std::unique_ptr<TableRegion> CopyTableRegion(const TableRegion& source);

// As CopyTableRegion, for the given page number, with an independent copy
// of the source's table when it has one. Used when one page's layout is
// applied to all pages.
std::unique_ptr<TableRegion> CopyTableRegionToPage(const TableRegion& source, int pageNumber);

// Deletes the grid lines and the table, empties the page line lists (their
// lines belong to the page) and clears the border pointers. The record
// stays for its owner.
void DestroyTableRegion(TableRegion& region);

// DestroyTableRegion, then frees the record (null is allowed).
void DeleteTableRegion(TableRegion* region);
