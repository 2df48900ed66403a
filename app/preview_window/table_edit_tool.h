#pragma once
// TableEditTool: what the mouse does to table and image areas in the
// preview, and what the preview draws over each page for them.
//
// The tool draws table areas and image areas with a rubber band, selects,
// moves (image areas) and resizes areas by their edges and corners, adds,
// removes and drags the grid lines of a table area, and selects blocks of
// cells to merge or split. It edits nothing itself: every change goes
// through FileAreas, which refuses while the shown file is locked.
//
// The preview hands the tool view points (pixels of the preview control);
// PreviewPages answers which page lies under one and converts between view
// pixels and page points (the page's own unrotated points, y downward).
// Tolerances are in page points. A page turned by 90 or 270 degrees shows
// its rows as columns: there the tool exchanges rows and columns wherever
// it speaks of what the view shows ("a line that looks horizontal").
#include <QCursor>
#include <QPoint>

#include <functional>

#include "app/preview_window/file_areas.h"

class QPainter;

// What the tool needs of the preview's page geometry.
class PreviewPages {
 public:
  virtual ~PreviewPages() = default;
  // The page under a view point, 0 for none.
  virtual int PageAtPoint(QPoint viewPoint) const = 0;
  virtual FloatPoint ViewToPage(QPoint viewPoint, int page) const = 0;
  virtual QPoint PageToView(FloatPoint pagePoint, int page) const = 0;
  virtual int GetPageRotation(int page) const = 0;
};

class TableEditTool {
 public:
  enum Mode : int {
    kEditTableArea = 1,
    kMarkImageArea = 2,
    kAddHorizontalLine = 3,
    kAddVerticalLine = 4,
    kRemoveLine = 5,
  };

  // Parts of an area a press can hit, numbered by column of a 3 x 3 grid.
  enum HitCode : int {
    kOutside = 0,
    kTopLeft = 1,
    kLeftEdge = 2,
    kBottomLeft = 3,
    kTopEdge = 4,
    kInside = 5,
    kBottomEdge = 6,
    kTopRight = 7,
    kRightEdge = 8,
    kBottomRight = 9,
  };

  // A band narrower or lower than this (points) makes no area.
  static constexpr float kSmallestBand = 10;

  TableEditTool(PreviewPages& pages, FileAreas& areas);

  // Mouse handlers with a view point; each answers whether the preview
  // must be drawn again.
  bool OnLButtonDown(QPoint point);
  bool OnDrag(QPoint point);
  bool UpdateHover(QPoint point);
  bool OnLButtonUp(QPoint point);
  bool OnRButtonDown(QPoint point);

  // Merges the selected block of cells into one cell, or splits the
  // merged cells of the block again; true when the table changed.
  bool MergeSelectedCells();
  bool SplitSelectedCells();

  // Forgets the selected area, the hovered table, the cell selection and
  // any gesture under way: the caller is about to free or replace areas.
  void Reset();

  // Disabled (a conversion runs, or several files are selected): the
  // mouse edits nothing and the selection is dropped.
  void SetDisabled(bool disabled);
  bool Disabled() const { return disabled_; }
  // Drops the cell selection (the table it points into is about to change).
  void ClearCellSelection();

  void SetMode(int mode);
  int Mode() const { return mode_; }
  // The cursor the last handler chose.
  const QCursor& Cursor() const { return cursor_; }

  TableRegion* SelectedRegion() const { return selected_; }
  TableRegion* HoveredTable() const { return hovered_; }
  const CellSelection& Selection() const { return selection_; }
  // The selection covers two cells or more (Merge Cells applies).
  bool SelectionCanMerge() const;
  // One of the selected cells spans several grid cells (Split Cells applies).
  bool SelectionHasMergedCell() const;
  bool BandActive() const { return banding_; }
  const TableRegion& Band() const { return band_; }

  // The part of `region` under a view point; also sets the grab offset and
  // the anchor a drag of that part uses.
  int HitTestRegion(const TableRegion& region, QPoint point);
  // The first area of the page whose rectangle, grown by 4 points on every
  // side, holds the view point.
  TableRegion* FindRegionAtPoint(int page, QPoint point) const;

  // Draws the page's areas, the band, the line a press would add or the
  // dragged line, and the selected cells, over the preview's picture
  // (painter in view pixels, antialiased).
  void DrawPageOverlays(QPainter& painter, int page) const;

  // Called after an edit of a table's structure (lines, merge, split).
  std::function<void()> onStructureEdit;
  // Called after a table area was drawn or resized.
  std::function<void()> onTableShaped;

 private:
  bool Upright(int page) const;
  FloatPoint PagePoint(QPoint point, int page) const { return pages_.ViewToPage(point, page); }
  // A line of the hovered table under the page point, as the view shows it
  // first (the line that looks vertical first when `verticalFirst`). Sets
  // rowIndex_/columnIndex_ and dragRow_; false for none.
  bool GridLineUnder(const TableRegion& table, FloatPoint p, bool verticalFirst);
  // Whether a line of mode 3 or 4 may be added at p: at least 3.5 points
  // inside the borders across which it would run.
  bool CanAddLineAt(const TableRegion& table, FloatPoint p, bool rowLine) const;
  bool EditLinesOnPress(int page, FloatPoint p);
  void AfterStructureEdit();
  void AfterTableShaped();
  void SetCursorForHit(int code, int page);
  void DrawRegion(QPainter& painter, const TableRegion& region, int page, bool selected) const;
  void DrawLinePreview(QPainter& painter, int page) const;
  void DrawCellSelection(QPainter& painter, int page) const;

  PreviewPages& pages_;
  FileAreas& areas_;
  int mode_ = kEditTableArea;
  bool disabled_ = false;
  TableRegion band_;
  TableRegion* selected_ = nullptr;
  FloatPoint down_;
  QPoint lineDragPoint_;
  bool handleDrag_ = false;
  bool moved_ = false;
  bool banding_ = false;
  bool dragRow_ = false;
  int rowIndex_ = -1;
  int columnIndex_ = -1;
  CellSelection selection_;
  int hit_ = kOutside;
  FloatPoint grab_;
  FloatPoint anchor_;
  FloatRect beforeResize_;
  QPoint hoverPoint_;
  TableRegion* hovered_ = nullptr;
  bool lineFlag_ = false;
  QCursor cursor_;
};
