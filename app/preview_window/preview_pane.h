#pragma once
// PreviewPane: the main window's preview area. It holds the preview
// control (CPDFPreview) and the two skinned scroll bars beside and below
// it, and moves the selected file's view: a file is shown fitted to the
// area's width at its first page; the bars, the mouse wheel and the arrow
// keys scroll it; it zooms keeping the point at the top of the view, goes
// to a page and turns a page by a quarter turn. Pages are drawn on a thread
// of the pane's own; until a page's picture arrives the view shows it from
// the last zoom's picture, scaled, or white, so the window never waits for
// a render.
//
// The main window places the pane over its whole preview area (the bars
// take their room inside it), hands it the selected file with LoadPreview
// and the other operations, and shows the page number PageShown reports.
// Positions are in pane pixels; the view is the preview control's rectangle.
#include <QImage>
#include <QRect>
#include <QWidget>

#include <memory>

#include "app/preview/page_view_model.h"
#include "app/preview_window/file_areas.h"
#include "app/preview_window/pdf_preview.h"
#include "app/preview_window/table_edit_tool.h"
#include "app/toolkit/shell.h"
#include "app/toolkit/skin_scroll_bar.h"

class PdfFileItem;

namespace preview {
class PageRenderWorker;
}

class PreviewPane : public QWidget, public PreviewPages {
  Q_OBJECT

 public:
  // Zoom limits of the zoom steps, in pixels per 72 points.
  static constexpr float kMinimumZoom = 36;
  static constexpr float kMaximumZoom = 640;
  static constexpr float kZoomStep = 12;
  // Pixels the view moves for one wheel notch, one arrow key and one arrow
  // of a bar.
  static constexpr int kLineStep = 30;

  explicit PreviewPane(toolkit::Shell& shell, QWidget* parent = nullptr);
  ~PreviewPane() override;

  // Shows `item` (null: nothing happens): the locked picture when it waits
  // for its password, else its pages fitted to the area's width at the
  // first page. Its page view must be a PageViewModel.
  void LoadPreview(PdfFileItem* item);
  // Hides the bars and shows the welcome page; the pane forgets the file.
  void HidePreview();
  // Draws the shown file's visible pages into the preview again.
  void RefreshPreview();

  // Zoom steps (kept within the limits) and a zoom as given; both keep the
  // page and the point at the top of the view.
  void ZoomBy(float delta);
  void ZoomTo(float zoom);
  // -2 the previous page, -1 the next, otherwise a page number (kept
  // within 1 and the page count).
  void GoToPage(int target);
  // Turns the page at the middle of the view a quarter turn to the left
  // (counter-clockwise) or to the right.
  void RotateCurrentPage(bool left);
  // The mouse wheel (`delta`: 120 a notch, positive towards the top) and
  // the arrow keys (`down`).
  void OnPreviewWheel(int delta);
  void OnPreviewScrollStep(bool down);
  // A step of a bar: the classic scroll code and the thumb's position.
  void OnVScroll(int code, int position);
  void OnHScroll(int code, int position);

  // Point conversions for the shown, unlocked file; 0 / (0, 0) otherwise.
  int PageAtPoint(QPoint viewPoint) const override;
  int GetPageXOffset(int page) const;
  FloatPoint ViewToPage(QPoint viewPoint, int page) const override;
  QPoint PageToView(FloatPoint pagePoint, int page) const override;
  int GetPageRotation(int page) const override;
  int GetPageCount() const;

  // The advertisement the update check provides (see CPDFPreview).
  bool SetAdvertPicture(const QImage& picture, const QString& target);

  CPDFPreview& Preview() { return *preview_; }
  // The shown file's areas and the tool that edits them.
  FileAreas& Areas() { return areas_; }
  TableEditTool& Tool() { return tool_; }
  // The file shown, locked or not; null for none.
  PdfFileItem* ShownItem() const { return item_; }
  toolkit::ScrollBarEx& VerticalBar() { return *vbar_; }
  toolkit::ScrollBarEx& HorizontalBar() { return *hbar_; }
  // The shown file's model, or null (no file, or a locked one).
  PageViewModel* Model() const;
  // The view: where the preview control sits in the pane.
  QRect ViewArea() const { return area_; }
  // The unscaled stack sizes last given to the bars.
  int StackWidth() const { return stackWidth_; }
  int StackHeight() const { return stackHeight_; }
  // Pages whose pictures are still being drawn.
  bool RenderPending() const;

 Q_SIGNALS:
  // The page at the middle of the view after a render.
  void PageShown(int page);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct BarState {
    int stackWidth = 0;
    int stackHeight = 0;
    int vPos = 0;
    int hPos = 0;
  };
  int Thickness() const;
  // Shows or hides the bars for a stack of LW x LH pixels and sets their
  // ranges; the view area becomes what they leave.
  void UpdateScrollBars(float layoutWidth, float layoutHeight);
  void SetScrollRange(int maximum, toolkit::ScrollBarEx& bar, int page);
  void SetBarPosition(toolkit::ScrollBarEx& bar, int position);
  int BarPosition(const toolkit::ScrollBarEx& bar) const;
  // Sets the scroll position from points, moves the bars to it and draws.
  void ScrollTo(float xPoints, float yPoints);
  // Steps 7 to 10 of a zoom or a turn: the new position in points, then
  // the bars, the position kept within the stack, and a render.
  void FinishViewChange(float xPoints, float yPoints);
  // Moves the vertical view to `yPoints` within the stack (wheel, keys).
  void ScrollVertically(float yPoints);
  void KeepViewOnResize(QSize old);
  void Delivered(int ticket, int page, float zoom, int rotation, PageBitmap picture);
  // The areas of the pages in the view, drawn by the tool.
  void PaintOverlays(QPainter& painter);

  toolkit::Shell& shell_;
  CPDFPreview* preview_;
  toolkit::ScrollBarEx* vbar_;
  toolkit::ScrollBarEx* hbar_;
  QRect area_;
  int stackWidth_ = 0;
  int stackHeight_ = 0;
  PdfFileItem* item_ = nullptr;
  FileAreas areas_{[this] { return item_; }};
  TableEditTool tool_{*this, areas_};
  int ticket_ = 0;  // the file shown; pictures of another are dropped
  std::unique_ptr<preview::PageRenderWorker> renderer_;
};
