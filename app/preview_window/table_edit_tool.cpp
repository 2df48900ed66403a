/*
 * Turns presses, drags, releases and hovers over the preview into edits of a file's areas: marking
 * image and table areas with a rubber band, moving image areas, resizing either kind by corner or
 * edge, adding, moving and removing grid lines, and selecting, merging and splitting table cells.
 * Each handler converts view points to page points through PreviewPages and returns whether the
 * view needs repainting. The state shared between calls (selected_, hovered_, hit_, grab_ and
 * anchor_, the band, the cell selection) is set on press, read on drag and settled on release, so
 * the handlers expect that order. Structural edits go through FileAreas, rebuild the table and
 * then call the onStructureEdit or onTableShaped callbacks; DrawPageOverlays paints the same state
 * for one page.
 */
#include "app/preview_window/table_edit_tool.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"

namespace {

// A grid line lies on a boundary within this many points; a line is added
// only this far inside the borders.
constexpr float kLineSlack = 3.5f;
// How far outside its rectangle an area catches the pointer, and the half
// sizes of the corner squares and edge bands of the hit test.
constexpr int kCatch = 4;
constexpr int kCorner = 4;
constexpr int kEdge = 3;
// The split block is selected again this far inside its cells.
constexpr float kSplitInset = 3.6f;

// Whole points for hit testing: truncation toward zero, 0 for infinities and NaN, and clamped so
// the cast stays within int range.
int Trunc(float value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(value, -1.0e9f, 1.0e9f));
}

// Left and top inclusive, right and bottom exclusive.
bool InBox(int x, int y, int left, int top, int right, int bottom) {
  return left <= x && x < right && top <= y && y < bottom;
}

// Normalises any two corners: (10, 40) and (30, 20) give x 10, y 20, 20 wide and 20 high.
FloatRect RectFromCorners(FloatPoint a, FloatPoint b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(a.x - b.x), std::fabs(a.y - b.y)};
}

// Both ends inclusive, unlike InBox.
bool Within(float value, float low, float high) { return low <= value && value <= high; }

// The cursors of the hit codes on an upright page (codes 1 to 9); a turned
// page shows its rows as columns, so the diagonal and straight cursors swap.
Qt::CursorShape ResizeCursor(int code, bool upright) {
  switch (code) {
    case TableEditTool::kTopLeft:
    case TableEditTool::kBottomRight:
      return upright ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    case TableEditTool::kBottomLeft:
    case TableEditTool::kTopRight:
      return upright ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor;
    case TableEditTool::kLeftEdge:
    case TableEditTool::kRightEdge:
      return upright ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    case TableEditTool::kTopEdge:
    case TableEditTool::kBottomEdge:
      return upright ? Qt::SizeVerCursor : Qt::SizeHorCursor;
    case TableEditTool::kInside:
      return Qt::SizeAllCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// Overlay colours (ARGB).
constexpr QRgb kImageFrame = 0xFF800080;
constexpr QRgb kTableFrame = 0xFF0000FF;
constexpr QRgb kGridBoundary = 0x330000CC;
constexpr QRgb kHandleOutline = 0xFF4C4C4C;
constexpr QRgb kNewLine = 0xFF004C80;
constexpr QRgb kImageFill = 0x19800080;
constexpr QRgb kTableFill = 0x19004C80;
constexpr QRgb kSelectionFill = 0x52003366;
constexpr QRgb kHandleFill = 0xFFECECEC;

QColor Argb(QRgb value) { return QColor::fromRgba(value); }

// A one-pixel line between whole view pixels runs through their middles,
// so that it covers whole pixels instead of two half ones.
void PixelLine(QPainter& painter, QPoint from, QPoint to) {
  painter.drawLine(QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
}

}  // namespace

TableEditTool::TableEditTool(PreviewPages& pages, FileAreas& areas) : pages_(pages), areas_(areas) {}

void TableEditTool::SetMode(int mode) {
  // Out-of-range modes are ignored; the handlers treat every mode from kAddHorizontalLine on as a
  // line mode, where presses add or remove lines and drags do nothing.
  if (mode < kEditTableArea || mode > kRemoveLine) return;
  mode_ = mode;
  cursor_ = QCursor(Qt::ArrowCursor);
}

void TableEditTool::SetDisabled(bool disabled) {
  // Disabling drops every selection and drag, so re-enabling starts clean.
  disabled_ = disabled;
  if (disabled) Reset();
}

void TableEditTool::Reset() {
  selected_ = nullptr;
  hovered_ = nullptr;
  ClearCellSelection();
  handleDrag_ = false;
  moved_ = false;
  banding_ = false;
  lineFlag_ = false;
  hit_ = kOutside;
}

void TableEditTool::ClearCellSelection() {
  selection_.region = nullptr;
  selection_.coveredCells.clear();
  // -1 marks no cell block; DrawCellSelection and SplitSelectedCells refuse indexes below 1.
  selection_.rowStart = selection_.colStart = selection_.rowEnd = selection_.colEnd = -1;
}

bool TableEditTool::SelectionCanMerge() const {
  // Merging needs at least two covered cells.
  return selection_.region != nullptr && selection_.coveredCells.size() >= 2;
}

bool TableEditTool::SelectionHasMergedCell() const {
  if (selection_.region == nullptr) return false;
  return std::any_of(selection_.coveredCells.begin(), selection_.coveredCells.end(), [](const LogicTableCell* cell) {
    // A merged cell spans more than one row or column.
    return cell->rowStart != cell->rowEnd || cell->colStart != cell->colEnd;
  });
}

// 0 and 180 degrees count as upright, 90 and 270 as turned.
bool TableEditTool::Upright(int page) const { return pages_.GetPageRotation(page) % 180 == 0; }

void TableEditTool::AfterStructureEdit() {
  // The callbacks are optional; an unset one is skipped.
  if (onStructureEdit) onStructureEdit();
}

void TableEditTool::AfterTableShaped() {
  if (onTableShaped) onTableShaped();
}

// ---- Finding areas and their parts ----

TableRegion* TableEditTool::FindRegionAtPoint(int page, QPoint point) const {
  // Regions are tried in the page's order and the first whose rectangle, grown by kCatch on every
  // side, holds the point wins, all in whole points: a region at x 100 and 50 wide catches x 96
  // through 153.
  const FloatPoint p = PagePoint(point, page);
  const int px = Trunc(p.x);
  const int py = Trunc(p.y);
  for (const auto& region : areas_.PageRegions(page)) {
    const FloatRect& r = region->rect;
    const int x = Trunc(r.x);
    const int y = Trunc(r.y);
    if (InBox(px, py, x - kCatch, y - kCatch, x + Trunc(r.width) + kCatch, y + Trunc(r.height) + kCatch)) {
      return region.get();
    }
  }
  return nullptr;
}

int TableEditTool::HitTestRegion(const TableRegion& region, QPoint point) {
  const int page = region.pageNumber;
  // Corners are tested before edges and edges before the inside, so a point near a corner resizes
  // two sides. grab_ is the offset from the pointer to the grabbed corner or edge, anchor_ the
  // corner that stays put.
  const FloatPoint p = PagePoint(point, page);
  const float px = static_cast<float>(Trunc(p.x));
  const float py = static_cast<float>(Trunc(p.y));
  const int ix = Trunc(px);
  const int iy = Trunc(py);
  const FloatRect& r = region.rect;
  const float x = r.x;
  const float y = r.y;
  const float right = r.x + r.width;
  const float bottom = r.y + r.height;
  struct Part {
    int code;
    float cornerX, cornerY;
    FloatPoint grab;
    FloatPoint anchor;
  };
  const Part corners[] = {
      {kTopLeft, x, y, {x - px, y - py}, {right, bottom}},
      {kBottomLeft, x, bottom, {x - px, bottom - py}, {right, y}},
      {kTopRight, right, y, {right - px, y - py}, {x, bottom}},
      {kBottomRight, right, bottom, {right - px, bottom - py}, {x, y}},
  };
  for (const Part& part : corners) {
    const int cx = Trunc(part.cornerX);
    const int cy = Trunc(part.cornerY);
    // Each corner box is 8 by 8 whole points around the corner, half-open.
    if (InBox(ix, iy, cx - kCorner, cy - kCorner, cx + kCorner, cy + kCorner)) {
      grab_ = part.grab;
      anchor_ = part.anchor;
      return part.code;
    }
  }
  const int tx = Trunc(x);
  const int ty = Trunc(y);
  const int tr = Trunc(right);
  const int tb = Trunc(bottom);
  struct Edge {
    int code;
    bool inBand;
    FloatPoint grab;
    FloatPoint anchor;
  };
  // Edge bands are 6 points across and run the edge's length: rect x 100, y 100, 50 by 30 and
  // pointer (101, 115) miss every corner and land in the left band, giving grab x -1 and anchor
  // (150, 130).
  const Edge edges[] = {
      {kLeftEdge, InBox(ix, iy, tx - kEdge, ty, tx + kEdge, tb), {x - px, 0}, {right, bottom}},
      {kTopEdge, InBox(ix, iy, tx, ty - kEdge, tr, ty + kEdge), {0, y - py}, {right, bottom}},
      {kRightEdge, InBox(ix, iy, tr - kEdge, ty, tr + kEdge, tb), {right - px, 0}, {x, y}},
      {kBottomEdge, InBox(ix, iy, tx, tb - kEdge, tr, tb + kEdge), {0, bottom - py}, {x, y}},
  };
  for (const Edge& edge : edges) {
    if (edge.inBand) {
      grab_ = edge.grab;
      anchor_ = edge.anchor;
      return edge.code;
    }
  }
  if (InBox(ix, iy, tx, ty, tr, tb)) {
    // Moving by the inside needs no anchor, so anchor_ keeps whatever it held.
    grab_ = {0, 0};
    return kInside;
  }
  // Points inside the catch margin but outside every box, such as 4 points beyond the middle of an
  // edge, end here.
  return kOutside;
}

bool TableEditTool::GridLineUnder(const TableRegion& table, FloatPoint p, bool verticalFirst) {
  // Both lookups give -1 when no line lies near the point.
  const int column = areas_.ColumnLineAt(table, p.x, p.y);
  const int row = areas_.RowLineAt(table, p.x, p.y);
  // Which of the two looks vertical in the view: the column line on an
  // upright page, the row line on a turned one.
  const bool columnFirst = verticalFirst == Upright(table.pageNumber);
  // Columns first: any column line wins. Rows first: a column line is taken only when no row line
  // is found.
  const bool takeColumn = columnFirst ? column >= 0 : (row < 0 && column >= 0);
  if (takeColumn) {
    columnIndex_ = column;
    dragRow_ = false;
    return true;
  }
  // rowIndex_, columnIndex_ and dragRow_ stay set for the drag and release that follow.
  if (row >= 0) {
    rowIndex_ = row;
    dragRow_ = true;
    return true;
  }
  return false;
}

bool TableEditTool::CanAddLineAt(const TableRegion& table, FloatPoint p, bool rowLine) const {
  if (table.table == nullptr || table.topBorder == nullptr || table.bottomBorder == nullptr ||
      table.leftBorder == nullptr || table.rightBorder == nullptr) {
    return false;  // an area never analysed has no borders to add lines between
  }
  // Example: top border at 100 and bottom at 300 allow a row line from 103.5 to 296.5.
  if (rowLine) return Within(p.y, table.topBorder->rect.y + kLineSlack, table.bottomBorder->rect.y - kLineSlack);
  return Within(p.x, table.leftBorder->rect.x + kLineSlack, table.rightBorder->rect.x - kLineSlack);
}

// ---- Press ----

bool TableEditTool::EditLinesOnPress(int page, FloatPoint p) {
  // Lines are edited only on the table under the pointer, which OnLButtonDown has just set.
  if (hovered_ == nullptr) return false;
  TableRegion& table = *hovered_;
  const bool upright = Upright(page);
  bool edited = false;
  // In the add modes a press on an existing line removes it, so the mode toggles lines; a new line
  // spans the whole table and is 1 point thick.
  if (mode_ == kAddHorizontalLine || mode_ == kAddVerticalLine) {
    // Rows look horizontal on an upright page, columns on a turned one.
    const bool rows = (mode_ == kAddHorizontalLine) == upright;
    const int existing = rows ? areas_.RowLineAt(table, p.x, p.y) : areas_.ColumnLineAt(table, p.x, p.y);
    if (existing >= 0) {
      rows ? areas_.RemoveRowLine(table, existing) : areas_.RemoveColumnLine(table, existing);
      edited = true;
    } else if (CanAddLineAt(table, p, rows)) {
      const FloatRect& r = table.rect;
      rows ? areas_.AddGridLine(table, r.x, p.y, r.width, 1) : areas_.AddGridLine(table, p.x, r.y, 1, r.height);
      edited = true;
    }
  } else if (mode_ == kRemoveLine && GridLineUnder(table, p, true)) {
    dragRow_ ? areas_.RemoveRowLine(table, rowIndex_) : areas_.RemoveColumnLine(table, columnIndex_);
    edited = true;
  }
  if (!edited) return false;
  // The cells are rebuilt from the lines, and the cell selection is dropped as its indexes refer
  // to the old cells.
  areas_.RebuildRegionTable(table);
  ClearCellSelection();
  AfterStructureEdit();
  return true;
}

bool TableEditTool::OnLButtonDown(QPoint point) {
  if (disabled_) return false;
  // moved_ starts false so a release with no drag in between does nothing.
  moved_ = false;
  const int page = pages_.PageAtPoint(point);
  if (page == 0) return false;
  const FloatPoint p = PagePoint(point, page);
  // down_ is the press in page points; drags measure from it.
  down_ = p;
  bool repaint = false;
  if (TableRegion* found = FindRegionAtPoint(page, point)) {
    selected_ = found;
    // Only table areas become hovered_; an image area is selected but has no cells or lines.
    hovered_ = found->type == kTableArea ? found : nullptr;
    repaint = true;
  } else {
    ClearCellSelection();
    hovered_ = nullptr;
    if (selected_ != nullptr) {
      selected_ = nullptr;
      repaint = true;
    }
  }
  // Line modes stop here, after the selection above has changed.
  if (mode_ >= kAddHorizontalLine) return EditLinesOnPress(page, p) || repaint;

  lineFlag_ = false;
  // A press inside a table either grabs the grid line under it, starting a line drag, or starts a
  // cell selection at that single point.
  if (hovered_ != nullptr && HitTestRegion(*hovered_, point) == kInside) {
    if (GridLineUnder(*hovered_, p, true)) {
      lineFlag_ = true;
      lineDragPoint_ = point;
      return repaint;
    }
    selection_.x0 = selection_.x1 = p.x;
    selection_.y0 = selection_.y1 = p.y;
    selection_.region = hovered_;
    areas_.SelectCells(*hovered_, selection_);
  }
  // The press may also grab the selected area to resize it or move it, alongside the cell
  // selection; hit_ records the part and beforeResize_ the shape to go back to.
  if (selected_ != nullptr) {
    const int code = HitTestRegion(*selected_, point);
    if (code != kOutside) {
      handleDrag_ = true;
      hit_ = code;
      beforeResize_ = selected_->rect;
      banding_ = false;
      return true;
    }
    repaint = true;
    handleDrag_ = false;
  }
  // Anything else starts a rubber band in page points; the mode decides whether it marks an image
  // or a table area.
  selected_ = nullptr;
  handleDrag_ = false;
  banding_ = true;
  band_.rect = {p.x, p.y, 0, 0};
  band_.pageNumber = page;
  band_.type = mode_ == kMarkImageArea ? kImageArea : kTableArea;
  cursor_ = QCursor(Qt::CrossCursor);
  return repaint;
}

// ---- Drag ----

bool TableEditTool::OnDrag(QPoint point) {
  if (disabled_) return false;
  // Line modes act on presses only.
  if (mode_ >= kAddHorizontalLine) return false;
  // moved_ set here is what makes the release act.
  moved_ = true;
  const int page = pages_.PageAtPoint(point);
  if (page == 0) return false;
  const FloatPoint p = PagePoint(point, page);
  if (hovered_ != nullptr) {
    if (lineFlag_) {
      // A dragged line only follows the pointer; the table changes on release.
      lineDragPoint_ = point;
      return true;
    }
    const FloatRect& r = hovered_->rect;
    // The cell selection grows while the pointer stays inside the table; outside, the drag falls
    // through to the checks below.
    if (hit_ == kInside && selection_.region == hovered_ && Within(p.x, r.x, r.x + r.width) &&
        Within(p.y, r.y, r.y + r.height)) {
      selection_.x1 = p.x;
      selection_.y1 = p.y;
      areas_.SelectCells(*hovered_, selection_);
      return true;
    }
  }
  if (banding_) {
    // A band stays on the page where it began; a drag over another page leaves it as it was.
    if (page != band_.pageNumber) return false;
    band_.rect = RectFromCorners(down_, p);
    return true;
  }
  if (selected_ == nullptr || selected_->pageNumber != page || !handleDrag_) return false;
  FloatRect& r = selected_->rect;
  if (hit_ == kInside) {
    if (selected_->type == kTableArea) return false;  // table areas are resized, never moved
    // Image areas move by whole points.
    r.x += static_cast<float>(Trunc(p.x - down_.x));
    r.y += static_cast<float>(Trunc(p.y - down_.y));
    // down_ moves with the area so each step adds only the latest movement.
    down_ = p;
    return true;
  }
  FloatPoint moving;
  switch (hit_) {
    // An edge keeps the other coordinate from the current rectangle so only that side moves; a
    // corner moves both. Rebuilding from the anchor lets a side cross the opposite one, flipping
    // the rectangle instead of giving it a negative size.
    case kLeftEdge: moving = {p.x + grab_.x, r.y}; break;
    case kRightEdge: moving = {p.x + grab_.x, r.y + r.height}; break;
    case kTopEdge: moving = {r.x, p.y + grab_.y}; break;
    case kBottomEdge: moving = {r.x + r.width, p.y + grab_.y}; break;
    default: moving = {p.x + grab_.x, p.y + grab_.y}; break;
  }
  r = RectFromCorners(moving, anchor_);
  return true;
}

// ---- Release ----

bool TableEditTool::OnLButtonUp(QPoint point) {
  if (disabled_) return false;
  // The flags are read before clearing, so no path below leaves a drag running.
  const bool wasBand = banding_;
  const bool wasHandle = handleDrag_;
  banding_ = false;
  handleDrag_ = false;
  // A click without movement changes nothing.
  if (mode_ >= kAddHorizontalLine || !moved_) {
    moved_ = false;
    return false;
  }
  moved_ = false;
  if (hovered_ != nullptr && lineFlag_) {
    lineFlag_ = false;
    const int page = pages_.PageAtPoint(point);
    if (page == 0) return true;  // dropped off every page: the line stays
    const FloatPoint p = PagePoint(point, page);
    TableRegion& table = *hovered_;
    // The row or column line takes the pointer's page coordinate, and the cells are rebuilt around
    // it.
    dragRow_ ? areas_.MoveRowLine(table, rowIndex_, p.y) : areas_.MoveColumnLine(table, columnIndex_, p.x);
    areas_.RebuildRegionTable(table);
    if (selection_.region == &table) ClearCellSelection();
    AfterStructureEdit();
    return true;
  }
  if (wasBand) {
    // A band under kSmallestBand points in either direction makes no area.
    if (band_.rect.width < kSmallestBand || band_.rect.height < kSmallestBand) return true;
    std::unique_ptr<TableRegion> made = areas_.NewRegion();
    if (made == nullptr) return true;
    made->rect = band_.rect;
    made->pageNumber = band_.pageNumber;
    made->type = band_.type;
    // The new area counts as shaped by the user; a table area is analysed at once and
    // onTableShaped runs.
    made->shapedByUser = true;
    TableRegion* added = areas_.AddRegionToPage(std::move(made));
    if (added == nullptr) return true;
    if (added->type == kTableArea) {
      areas_.AnalyzeRegion(*added, false, false);
      AfterTableShaped();
    }
    selected_ = added;
    return true;
  }
  // Ends a resize of either kind of area or a move of an image area; a table grabbed inside was
  // not moved and needs nothing.
  if (selected_ != nullptr && wasHandle && hit_ != kOutside && (hit_ != kInside || selected_->type == kImageArea)) {
    // An edge dragged onto the opposite one would leave an area without
    // size: it keeps the size it had.
    FloatRect& r = selected_->rect;
    if (r.width < FileAreas::kSmallestSide || r.height < FileAreas::kSmallestSide) r = beforeResize_;
    // A resized table is analysed again and loses a cell selection whose indexes may no longer
    // fit.
    if (selected_->type == kTableArea) {
      areas_.AnalyzeRegion(*selected_, false, false);
      if (selection_.region == selected_) ClearCellSelection();
      AfterTableShaped();
    } else {
      selected_->shapedByUser = true;
    }
  }
  cursor_ = QCursor(Qt::ArrowCursor);
  return true;
}

// ---- Hover and right press ----

void TableEditTool::SetCursorForHit(int code, int page) { cursor_ = QCursor(ResizeCursor(code, Upright(page))); }

bool TableEditTool::UpdateHover(QPoint point) {
  if (disabled_) {
    cursor_ = QCursor(Qt::ArrowCursor);
    return false;
  }
  const int page = pages_.PageAtPoint(point);
  if (page == 0) return false;
  hoverPoint_ = point;
  // lineFlag_ is worked out afresh on every hover.
  lineFlag_ = false;
  TableRegion* found = FindRegionAtPoint(page, point);
  TableRegion* before = hovered_;
  hovered_ = found != nullptr && found->type == kTableArea ? found : nullptr;
  // A repaint is due when the hovered table changes, so its line preview follows.
  bool repaint = before != hovered_;
  const FloatPoint p = PagePoint(point, page);
  const bool upright = Upright(page);
  if (mode_ == kAddHorizontalLine || mode_ == kAddVerticalLine) {
    if (hovered_ == nullptr) {
      cursor_ = QCursor(Qt::ForbiddenCursor);
      return repaint;
    }
    // A horizontal add on an upright page adds a row line; on a turned page it adds a column line,
    // which looks horizontal there.
    const bool rows = (mode_ == kAddHorizontalLine) == upright;
    const int existing = rows ? areas_.RowLineAt(*hovered_, p.x, p.y) : areas_.ColumnLineAt(*hovered_, p.x, p.y);
    // Over an existing line a press would remove it; lineFlag_ tells DrawLinePreview to show no
    // new line.
    if (existing >= 0) {
      cursor_ = artwork::LoadCursor(artwork::kGridLineCursor);
      lineFlag_ = true;
    } else {
      cursor_ = QCursor(CanAddLineAt(*hovered_, p, rows) ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    }
    return true;  // the line a press would add follows the pointer
  }
  if (mode_ == kRemoveLine) {
    if (hovered_ != nullptr && GridLineUnder(*hovered_, p, true)) {
      cursor_ = artwork::LoadCursor(artwork::kGridLineCursor);
      lineFlag_ = true;
    } else {
      cursor_ = QCursor(Qt::ArrowCursor);
    }
    return repaint;
  }
  if (hovered_ != nullptr) {
    const int code = HitTestRegion(*hovered_, point);
    if (code != kInside) {
      SetCursorForHit(code, page);
    } else if (GridLineUnder(*hovered_, p, true)) {
      // A line that looks vertical in the view moves sideways.
      const bool looksVertical = dragRow_ != upright;
      cursor_ = QCursor(looksVertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
      lineFlag_ = true;
    } else {
      cursor_ = QCursor(Qt::ArrowCursor);
    }
  } else if (found != nullptr) {
    // Over an image area the cursor shows the part a press would grab.
    SetCursorForHit(HitTestRegion(*found, point), page);
  } else {
    // Over an empty page a press would start a band.
    cursor_ = QCursor(Qt::CrossCursor);
  }
  return repaint;
}

bool TableEditTool::OnRButtonDown(QPoint point) {
  if (disabled_) return false;
  // A right press selects the area under it without starting any drag; the result is whether the
  // selection changed.
  moved_ = false;
  const int page = pages_.PageAtPoint(point);
  if (page == 0) return false;
  down_ = PagePoint(point, page);
  TableRegion* found = FindRegionAtPoint(page, point);
  if (found == nullptr) {
    ClearCellSelection();
    hovered_ = nullptr;
    const bool had = selected_ != nullptr;
    selected_ = nullptr;
    return had;
  }
  // Pressing the selected area again needs no repaint.
  if (found == selected_) return false;
  selected_ = found;
  if (found->type == kTableArea) hovered_ = found;
  return true;
}

// ---- Merge and split ----

bool TableEditTool::MergeSelectedCells() {
  if (disabled_) return false;
  if (!SelectionCanMerge()) return false;
  TableRegion& table = *selection_.region;
  areas_.MergeCells(table, selection_);
  areas_.RebuildRegionTable(table);
  // Selecting again with the same page points picks up the merged cell in place of the ones it
  // replaced.
  areas_.SelectCells(table, selection_);
  AfterStructureEdit();
  return true;
}

bool TableEditTool::SplitSelectedCells() {
  if (disabled_) return false;
  if (selection_.region == nullptr || !SelectionHasMergedCell()) return false;
  TableRegion& table = *selection_.region;
  areas_.SplitCells(table, selection_);
  areas_.RebuildRegionTable(table);
  const nsPDFData::CLogicTable* rebuilt = table.table.get();
  const CellSelection& s = selection_;
  // Indexes are 1-based: boundary colStart - 1 is the block's left edge and colEnd its right.
  // Example: columns 2 to 3 select from columnBoundaries[1] + 3.6 to columnBoundaries[3] - 3.6.
  if (rebuilt != nullptr && s.rowStart >= 1 && s.colStart >= 1 &&
      s.rowEnd < static_cast<int>(rebuilt->rowBoundaries.size()) &&
      s.colEnd < static_cast<int>(rebuilt->columnBoundaries.size())) {
    // The block's cells, each selected from just inside its edges.
    selection_.x0 = rebuilt->columnBoundaries[s.colStart - 1] + kSplitInset;
    selection_.y0 = rebuilt->rowBoundaries[s.rowStart - 1] + kSplitInset;
    selection_.x1 = rebuilt->columnBoundaries[s.colEnd] - kSplitInset;
    selection_.y1 = rebuilt->rowBoundaries[s.rowEnd] - kSplitInset;
  }
  // When the indexes do not fit the rebuilt table, the earlier selection points are used as they
  // were.
  areas_.SelectCells(table, selection_);
  AfterStructureEdit();
  return true;
}

// ---- Drawing ----

void TableEditTool::DrawPageOverlays(QPainter& painter, int page) const {
  // save and restore keep these pens, brushes and antialiasing out of the control's own painting.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const auto& region : areas_.PageRegions(page)) DrawRegion(painter, *region, page, region.get() == selected_);
  // Later layers draw over earlier ones: areas, the band once it has moved, the hovered table's
  // line preview, then the cell selection.
  if (banding_ && moved_ && band_.pageNumber == page) DrawRegion(painter, band_, page, false);
  if (hovered_ != nullptr && hovered_->pageNumber == page) DrawLinePreview(painter, page);
  if (selection_.region != nullptr && selection_.region->pageNumber == page) DrawCellSelection(painter, page);
  painter.restore();
}

void TableEditTool::DrawRegion(QPainter& painter, const TableRegion& region, int page, bool selected) const {
  const FloatRect& r = region.rect;
  // Normalised because a turned page can map the rectangle's corners to any two opposite view
  // corners.
  const QRect box = QRect(pages_.PageToView({r.x, r.y}, page), pages_.PageToView({r.x + r.width, r.y + r.height}, page))
                        .normalized();
  const int L = box.left();
  const int T = box.top();
  // R and B are the last pixels inside the box, so the frame lines fall on the box's own pixels.
  const int R = box.left() + box.width() - 1;
  const int B = box.top() + box.height() - 1;
  const bool table = region.type == kTableArea;
  if (region.type == kTableArea || region.type == kImageArea) {
    const QPen frame(Argb(table ? kTableFrame : kImageFrame), 1);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    PixelLine(painter, {L, T}, {R, T});
    PixelLine(painter, {R, T}, {R, B});
    PixelLine(painter, {R, B}, {L, B});
    PixelLine(painter, {L, B}, {L, T});
    painter.fillRect(QRect(L, T, R - L, B - T), Argb(table ? kTableFill : kImageFill));
  }
  if (table && region.table != nullptr) {
    const auto view = [&](float x, float y) { return pages_.PageToView({x, y}, page); };
    const QPen grid(Argb(kGridBoundary), 1);
    const QPen solid(Argb(kTableFrame), 1);
    const std::vector<float>& rows = region.table->rowBoundaries;
    const std::vector<float>& columns = region.table->columnBoundaries;
    // Every interior boundary faintly; the separator pieces that run along
    // it solid, so that a boundary without them shows merged cells.
    for (size_t i = 1; i + 1 < rows.size(); ++i) {
      painter.setPen(grid);
      PixelLine(painter, view(r.x, rows[i]), view(r.x + r.width, rows[i]));
      painter.setPen(solid);
      for (const auto& line : region.horizontalGridLines) {
        // A separator belongs to a boundary when it lies within kLineSlack points of it.
        if (std::fabs(line->rect.y - rows[i]) >= kLineSlack) continue;
        PixelLine(painter, view(line->rect.x, rows[i]), view(line->rect.x + line->rect.width, rows[i]));
      }
    }
    for (size_t i = 1; i + 1 < columns.size(); ++i) {
      painter.setPen(grid);
      PixelLine(painter, view(columns[i], r.y), view(columns[i], r.y + r.height));
      painter.setPen(solid);
      for (const auto& line : region.verticalGridLines) {
        if (std::fabs(line->rect.x - columns[i]) >= kLineSlack) continue;
        PixelLine(painter, view(columns[i], line->rect.y), view(columns[i], line->rect.y + line->rect.height));
      }
    }
  }
  if (!selected) return;
  // Eight handles, at the four corners and the middles of the four sides, each a 6-pixel ring
  // drawn with a 2-pixel pen around a 4-pixel filled centre.
  const int M = T + (B - T) / 2;
  const int C = L + (R - L) / 2;
  const QPoint handles[] = {{L, T}, {L, B}, {R, T}, {R, B}, {L, M}, {C, T}, {R, M}, {C, B}};
  for (const QPoint& at : handles) {
    painter.setPen(QPen(Argb(kHandleOutline), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(at.x() - 3, at.y() - 3, 6, 6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Argb(kHandleFill));
    painter.drawEllipse(QRectF(at.x() - 2, at.y() - 2, 4, 4));
  }
}

void TableEditTool::DrawLinePreview(QPainter& painter, int page) const {
  // Remove mode shows only its cursor.
  if (hovered_ == nullptr || mode_ == kRemoveLine) return;
  const TableRegion& table = *hovered_;
  const FloatRect& r = table.rect;
  const bool upright = Upright(page);
  if (mode_ == kAddHorizontalLine || mode_ == kAddVerticalLine) {
    if (lineFlag_) return;  // a press would remove the line under the pointer
    // The dashed line shows where a press at the hover point would add a line.
    const FloatPoint p = PagePoint(hoverPoint_, page);
    const bool rows = (mode_ == kAddHorizontalLine) == upright;
    if (!CanAddLineAt(table, p, rows)) return;
    QPen pen(Argb(kNewLine), 1);
    pen.setDashPattern({3, 2});
    painter.setPen(pen);
    if (rows) {
      PixelLine(painter, pages_.PageToView({r.x, p.y}, page), pages_.PageToView({r.x + r.width, p.y}, page));
    } else {
      PixelLine(painter, pages_.PageToView({p.x, r.y}, page), pages_.PageToView({p.x, r.y + r.height}, page));
    }
    return;
  }
  // In edit mode only a grid line being dragged is drawn, at the pointer, and only while the
  // pointer lies within the table.
  if (!lineFlag_ || !moved_) return;
  const FloatPoint p = PagePoint(lineDragPoint_, page);
  painter.setPen(QPen(Argb(kTableFrame), 1));
  if (dragRow_ && Within(p.y, r.y, r.y + r.height)) {
    PixelLine(painter, pages_.PageToView({r.x, p.y}, page), pages_.PageToView({r.x + r.width, p.y}, page));
  } else if (!dragRow_ && Within(p.x, r.x, r.x + r.width)) {
    PixelLine(painter, pages_.PageToView({p.x, r.y}, page), pages_.PageToView({p.x, r.y + r.height}, page));
  }
}

void TableEditTool::DrawCellSelection(QPainter& painter, int page) const {
  const CellSelection& s = selection_;
  const nsPDFData::CLogicTable* table = s.region->table.get();
  // Indexes must name real boundaries; a cleared selection (-1) or one left from before a rebuild
  // draws nothing.
  if (table == nullptr || s.rowStart < 1 || s.colStart < 1 || s.rowEnd < 1 || s.colEnd < 1 ||
      s.rowEnd >= static_cast<int>(table->rowBoundaries.size()) ||
      s.colEnd >= static_cast<int>(table->columnBoundaries.size())) {
    return;
  }
  // Boundaries are truncated to whole points before conversion, matching the whole-point hit
  // tests.
  const auto whole = [](float v) { return static_cast<float>(Trunc(v)); };
  const QPoint a = pages_.PageToView(
      {whole(table->columnBoundaries[s.colStart - 1]), whole(table->rowBoundaries[s.rowStart - 1])}, page);
  const QPoint b =
      pages_.PageToView({whole(table->columnBoundaries[s.colEnd]), whole(table->rowBoundaries[s.rowEnd])}, page);
  painter.fillRect(QRect(a, b).normalized(), Argb(kSelectionFill));
}
