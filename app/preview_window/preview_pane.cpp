/*
 * Drives the preview control and its two scroll bars for the shown file's PageViewModel.
 * LoadPreview fits the pages to the width. The bar, wheel, key, zoom, page and turn handlers
 * change the model's scroll position or zoom and end in RefreshPreview. RefreshPreview takes the
 * visible pages' bitmap from the model, marks pages that failed and sends pending pages to the
 * render worker, whose pictures come back through Delivered; Delivered drops any from an earlier
 * ticket. UpdateScrollBars decides which bars show and so sets area_, the view rectangle every
 * other method measures against; bars over stacks taller than 32767 pixels work in scaled units
 * through the scroll_scaling helpers.
 */
#include "app/preview_window/preview_pane.h"

#include <QMetaObject>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

#include "app/preview_window/detect_table_dialog.h"
#include "app/preview_window/page_render_worker.h"
#include "app/preview_window/scroll_scaling.h"
#include "jobs/file_item.h"

using preview::PixelForPosition;
using preview::ScaledMaximum;
using preview::ScaledPosition;
using preview::ScrollUnit;

namespace {

constexpr int kDefaultThickness = 15;

// A pixel length or place as a whole number, truncated toward zero; values
// that are not numbers or lie far outside int give 0 or the nearest end.
int Whole(float value) {
  // Clamping to plus or minus 2^28 keeps the cast within int range; the test below is false only
  // for NaN, which never compares equal to itself.
  constexpr float kLimit = 1 << 28;
  if (!(value == value)) return 0;
  return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

// The view's picture, `ratio` screen pixels per view pixel.
QImage ToImage(const PageBitmap& bitmap, qreal ratio) {
  if (bitmap.Empty()) return {};
  // This wrapper reads the bitmap's own buffer, 4 bytes per pixel per row, without owning it;
  // copy() gives the picture its own pixels so it outlives the bitmap.
  const QImage view(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                    bitmap.width * 4, QImage::Format_RGB32);
  QImage picture = view.copy();
  // With the ratio set, Qt draws the image at width / ratio logical pixels: a 1600-pixel-wide
  // bitmap at ratio 2 fills 800 view pixels.
  picture.setDevicePixelRatio(ratio);
  return picture;
}

}  // namespace

PreviewPane::PreviewPane(toolkit::Shell& shell, QWidget* parent)
    : QWidget(parent),
      shell_(shell),
      preview_(new CPDFPreview(shell, this)),
      vbar_(new toolkit::ScrollBarEx(Qt::Vertical, this)),
      hbar_(new toolkit::ScrollBarEx(Qt::Horizontal, this)) {
  vbar_->LoadSkin();
  hbar_->LoadSkin();
  vbar_->hide();
  hbar_->hide();
  connect(vbar_, &toolkit::CSkinScrollBar::ScrollNotified, this, &PreviewPane::OnVScroll);
  connect(hbar_, &toolkit::CSkinScrollBar::ScrollNotified, this, &PreviewPane::OnHScroll);
  connect(preview_, &CPDFPreview::WheelTurned, this, &PreviewPane::OnPreviewWheel);
  preview_->SetTool(&tool_);
  preview_->SetOverlayPainter([this](QPainter& painter) { PaintOverlays(painter); });
  // The worker calls back from its drawing thread; the queued invokeMethod runs Delivered later on
  // the pane's thread, with the picture moved into the lambda.
  renderer_ = std::make_unique<preview::PageRenderWorker>(
      [this](int ticket, int page, float zoom, int rotation, PageBitmap picture) {
        QMetaObject::invokeMethod(
            this, [this, ticket, page, zoom, rotation, picture = std::move(picture)]() mutable {
              Delivered(ticket, page, zoom, rotation, std::move(picture));
            },
            Qt::QueuedConnection);
      });
}

// The worker goes before any other member is destroyed, as its callback captures this.
PreviewPane::~PreviewPane() { renderer_.reset(); }

// Null for no file and for a locked one; the cast also yields null when the file's page view is of
// another type, and most callers treat null as nothing to do.
PageViewModel* PreviewPane::Model() const {
  if (item_ == nullptr || item_->IsLocked()) return nullptr;
  return dynamic_cast<PageViewModel*>(item_->PageView());
}

bool PreviewPane::RenderPending() const {
  const PageViewModel* model = Model();
  return model != nullptr && !model->PendingPages().empty();
}

// Pixels each visible bar takes from the view: the skin's cell size, or 15 without a skin.
int PreviewPane::Thickness() const { return vbar_->HasSkin() ? vbar_->CellSize() : kDefaultThickness; }

// ---- Showing a file ----

void PreviewPane::LoadPreview(PdfFileItem* item) {
  if (item == nullptr) return;
  // The edit tool's selection and drag state belong to one file, so they are cleared only when a
  // different file arrives.
  if (item != item_) tool_.Reset();
  item_ = item;
  // A new ticket plus the cancel make Delivered drop pictures still coming for the earlier view.
  ++ticket_;
  renderer_->Cancel();
  // The bar moves to the top silently; UpdateScrollBars below sets its range.
  SetBarPosition(*vbar_, 0);
  PageViewModel* model = Model();
  if (model == nullptr) {
    // A locked file shows its picture over the whole area; its view model
    // is not touched.
    UpdateScrollBars(0, 0);
  } else {
    model->SetDrawOnDemand(false);
    const QRect full = rect();
    // First fit the whole width, to learn whether the stack then overflows the height.
    model->SetZoom(model->FitWidthZoom(static_cast<float>(full.width())));
    FloatSize layout = model->LayoutSize();
    if (static_cast<float>(full.height()) < layout.height) {
      // A vertical bar will be needed: fit the narrower width.
      model->SetZoom(model->FitWidthZoom(static_cast<float>(full.width() - Thickness())));
      layout = model->LayoutSize();
      model->SetScroll(0, 0);
    } else {
      // A stack lower than the area is centred by a negative scroll: area 800 high and stack 500
      // high give scroll y -150.
      model->SetScroll(0, -(static_cast<float>(full.height()) - layout.height) / 2);
    }
    UpdateScrollBars(layout.width, layout.height);
  }
  RefreshPreview();
}

void PreviewPane::HidePreview() {
  tool_.Reset();
  item_ = nullptr;
  ++ticket_;
  renderer_->Cancel();
  UpdateScrollBars(0, 0);
  preview_->ShowWelcomePage();
}

void PreviewPane::RefreshPreview() {
  if (item_ == nullptr) return;
  PageViewModel* model = Model();
  if (model == nullptr) {
    // Not locked yet no model means the page view is not a PageViewModel, and the view is left as
    // it is.
    if (item_->IsLocked()) preview_->ShowLockedImage();
    return;
  }
  // Pages are drawn at the screen's own resolution.
  const qreal ratio = preview_->devicePixelRatioF();
  model->SetPixelRatio(static_cast<float>(ratio));
  PageViewModel::RenderedView view =
      model->RenderVisiblePages(static_cast<float>(area_.width()), static_cast<float>(area_.height()));
  std::vector<QRect> unshown;
  const QRect viewRect(QPoint(0, 0), area_.size());
  // Pages the model could not draw are collected as view rectangles clipped to the view, so the
  // control can mark them; a page turned 90 or 270 degrees swaps width and height first.
  for (int page = 1; page <= model->PageCount(); ++page) {
    if (!model->PageFailed(page)) continue;
    FloatSize size = model->GetPageSize(page);
    if (GetPageRotation(page) % 180 != 0) std::swap(size.width, size.height);
    const QRect place =
        QRect(PageToView({0, 0}, page), PageToView({size.width, size.height}, page)).normalized();
    if (place.intersects(viewRect)) unshown.push_back(place.intersected(viewRect));
  }
  preview_->SetUnshownPages(unshown);
  preview_->SetPageBitmap(ToImage(view.bitmap, model->PixelRatio()), static_cast<float>(area_.width()),
                          static_cast<float>(area_.height()));
  // Pages still missing from the bitmap go to the worker at the render zoom with each page's
  // rotation; the ticket lets Delivered tell them from pictures of an earlier load.
  if (!model->PendingPages().empty()) {
    std::vector<preview::PageRenderWorker::PageRequest> pages;
    for (int page : model->PendingPages()) pages.push_back({page, item_->PageRotation(page)});
    renderer_->Request(model->Source(), model->RenderZoom(), pages, ticket_);
  }
  // 0 means no page sits at the centre, and nothing is reported.
  if (view.pageAtCentre > 0) Q_EMIT PageShown(view.pageAtCentre);
}

void PreviewPane::PaintOverlays(QPainter& painter) {
  // A detection thread is changing the area lists: the pages show without
  // their areas until it is done with the page.
  std::unique_lock<std::mutex> busy(DetectLock(), std::try_to_lock);
  if (!busy.owns_lock() || Model() == nullptr) return;
  const int height = area_.height();
  // The pages from the top of the view to its bottom; a probe may fall in
  // a gap or beside a narrow stack, where the next probe or the ends do.
  int first = PageAtPoint({0, 0});
  if (first == 0) first = PageAtPoint({0, 10});
  if (first == 0) first = 1;
  int last = PageAtPoint({0, height});
  if (last == 0) last = PageAtPoint({0, height - 10});
  if (last == 0) last = GetPageCount();
  // Every page between the two probes, inclusive, gets its overlays; with no page found the range
  // falls back to 1 through the page count.
  for (int page = first; page <= last; ++page) tool_.DrawPageOverlays(painter, page);
}

void PreviewPane::Delivered(int ticket, int page, float zoom, int rotation, PageBitmap picture) {
  PageViewModel* model = Model();
  // A picture from an earlier ticket, or one arriving once the file is locked or hidden, is
  // dropped.
  if (ticket != ticket_ || model == nullptr) return;
  const std::vector<int>& pending = model->PendingPages();
  // The pending list is read before storing; only a page the current view was waiting for triggers
  // a redraw, other pictures are stored without drawing again.
  const bool waited = std::find(pending.begin(), pending.end(), page) != pending.end();
  if (model->StorePageBitmap(page, zoom, std::move(picture), rotation) && waited) RefreshPreview();
}

// ---- Scroll bars ----

void PreviewPane::UpdateScrollBars(float layoutWidth, float layoutHeight) {
  const int t = Thickness();
  QRect area = rect();
  const int wide = Whole(layoutWidth);
  const int high = Whole(layoutHeight);
  // Each bar takes t pixels from the other direction, so needing one can cause the other: area 600
  // by 400, t 15 and stack 590 by 900 need a vertical bar, which leaves 585 wide, so a horizontal
  // bar is needed too.
  bool needH = wide > area.width();
  bool needV = high > area.height();
  if (needH && !needV) {
    needV = area.height() - t < high;
  } else if (needV && !needH) {
    needH = area.width() - t < wide;
  }
  if (needH) {
    // QRect's bottom is top + height - 1, so the horizontal bar starts one pixel under the shrunk
    // area and stops short of the vertical bar's column.
    area.setBottom(area.bottom() - t);
    hbar_->setGeometry(area.left(), area.bottom() + 1, area.width() - (needV ? t : 0), t);
    hbar_->show();
  } else {
    hbar_->hide();
  }
  if (needV) {
    area.setRight(area.right() - t);
    vbar_->setGeometry(area.right() + 1, area.top(), t, area.height());
    vbar_->show();
  } else {
    vbar_->hide();
  }
  // area_ is what the bars leave; scrolling and point conversions all measure the view by it.
  area_ = area;
  preview_->setGeometry(area_);
  if (needH && wide > area.width()) SetScrollRange(wide, *hbar_, area.width());
  if (needV && high > area.height()) SetScrollRange(high, *vbar_, area.height());
}

void PreviewPane::SetScrollRange(int maximum, toolkit::ScrollBarEx& bar, int page) {
  (&bar == vbar_ ? stackHeight_ : stackWidth_) = maximum;
  toolkit::ScrollInfo info = bar.GetScrollInfo();
  info.maximum = ScaledMaximum(maximum);
  info.page = static_cast<unsigned>(std::max(0, page / ScrollUnit(maximum)));
  bar.SetScrollInfo(info);
}

void PreviewPane::SetBarPosition(toolkit::ScrollBarEx& bar, int position) {
  // Blocking the bar's signals keeps a programmatic move from coming back through ScrollNotified
  // as a user scroll.
  const QSignalBlocker quiet(&bar);
  bar.setValue(position);
}

// A hidden bar counts as 0 whatever value it last held.
int PreviewPane::BarPosition(const toolkit::ScrollBarEx& bar) const { return bar.isHidden() ? 0 : bar.value(); }

void PreviewPane::OnVScroll(int code, int position) {
  PageViewModel* model = Model();
  if (model == nullptr) return;
  const int viewHeight = area_.height();
  const int unit = ScrollUnit(stackHeight_);
  // Largest top position in bar units: unit 4, stack 100000 and view 800 give 25000 - 200 = 24800;
  // with unit 1 it is in pixels.
  const int largest = unit > 1 ? ScaledMaximum(stackHeight_) - viewHeight / unit : stackHeight_ - viewHeight;
  const int current = BarPosition(*vbar_);
  int p = 0;
  switch (code) {
    // Line up and page up may go below 0; the max below brings them back to 0.
    case toolkit::kCodeLineUp: p = current - kLineStep; break;
    case toolkit::kCodeLineDown: p = std::min(current + kLineStep, largest); break;
    case toolkit::kCodePageUp: p = current - viewHeight / unit; break;
    case toolkit::kCodePageDown: p = std::min(current + viewHeight / unit, largest); break;
    case toolkit::kCodeThumbTrack: p = std::min(position, largest); break;
    default: return;  // the thumb let go, top, bottom, end: the view is where the track left it
  }
  p = std::max(p, 0);
  SetBarPosition(*vbar_, p);
  const float zoom = model->Zoom();
  // The bar position becomes the view's top pixel, taken to points at the current zoom and back to
  // pixels, never negative.
  const float y = std::max(0.0f, static_cast<float>(PixelForPosition(p, stackHeight_)) * 72 / zoom);
  model->SetScroll(model->ScrollX(), y * zoom / 72);
  RefreshPreview();
}

void PreviewPane::OnHScroll(int code, int position) {
  PageViewModel* model = Model();
  if (model == nullptr) return;
  const int viewWidth = area_.width();
  const int largest = stackWidth_ - viewWidth;
  const int current = BarPosition(*hbar_);
  int p = 0;
  switch (code) {
    case toolkit::kCodeLineUp: p = std::max(current - kLineStep, 0); break;
    case toolkit::kCodeLineDown: p = std::min(current + kLineStep, largest); break;
    case toolkit::kCodePageUp: p = std::max(current - viewWidth, 0); break;
    case toolkit::kCodePageDown: p = std::min(current + viewWidth, largest); break;
    case toolkit::kCodeThumbTrack: p = std::min(position, largest); break;
    default: return;
  }
  p = std::max(p, 0);
  SetBarPosition(*hbar_, p);
  // The bar value is used as the horizontal scroll in pixels.
  model->SetScroll(static_cast<float>(p), model->ScrollY());
  RefreshPreview();
}

// ---- Zoom, pages, turns ----

void PreviewPane::ZoomBy(float delta) {
  // Example: zoom 630 plus a step of 12 gives 642, kept at 640.
  if (PageViewModel* model = Model()) ZoomTo(std::clamp(model->Zoom() + delta, kMinimumZoom, kMaximumZoom));
}

void PreviewPane::ZoomTo(float zoom) {
  PageViewModel* model = Model();
  // Zero, negative, infinite and NaN zooms are ignored.
  if (model == nullptr || !(std::isfinite(zoom) && zoom > 0)) return;
  const float z0 = model->Zoom();
  const float viewWidth = static_cast<float>(area_.width());
  const float viewHeight = static_cast<float>(area_.height());
  // Where the last render began: the page, its horizontal scroll and how
  // far down the page the view's top was.
  const int page = model->FirstVisiblePage();
  const float sx0 = model->FirstVisibleScrollX();
  const float offset = model->FirstVisibleOffset();
  // The three values above are read before SetZoom, which changes the layout they describe.
  model->SetZoom(zoom);
  const FloatSize layout = model->LayoutSize();
  // A stack narrower than the view is centred with a negative x in points; otherwise the old x in
  // pixels at the old zoom becomes points: x 300 at zoom 144 is 150 points.
  const float sx = layout.width < viewWidth ? -(viewWidth - layout.width) / 2 * 72 / zoom
                                            : std::max(0.0f, sx0 * 72 / z0);
  // Vertically, the view's top stays at the same place on the same page, measured with the old
  // zoom.
  const float sy = layout.height < viewHeight ? -(viewHeight - layout.height) / 2 * 72 / zoom
                                              : std::max(0.0f, model->PageTopInPoints(page, z0, offset));
  FinishViewChange(sx, sy);
}

void PreviewPane::FinishViewChange(float xPoints, float yPoints) {
  // Callers have already checked that Model() is not null.
  PageViewModel* model = Model();
  const float zoom = model->Zoom();
  const FloatSize layout = model->LayoutSize();
  UpdateScrollBars(layout.width, layout.height);
  // Within the area as it now is: a stack that fits is centred, and the
  // view never runs past the stack's far end.
  const auto keep = [](float position, float stack, int area) {
    // Example: area 800 and stack 600 give -100; area 800, stack 2000 and position 1500 give 1200.
    if (area >= Whole(stack)) return -(static_cast<float>(area) - stack) / 2;
    return std::min(position, stack - static_cast<float>(area));
  };
  const float x = keep(zoom * xPoints / 72, layout.width, area_.width());
  const float y = keep(zoom * yPoints / 72, layout.height, area_.height());
  model->SetScroll(x, y);
  // The bars show where the view now is.
  if (!hbar_->isHidden()) SetBarPosition(*hbar_, std::max(0, Whole(x)));
  // The vertical bar's position is scaled for a stack taller than 32767 pixels.
  if (!vbar_->isHidden()) SetBarPosition(*vbar_, ScaledPosition(std::max(0, Whole(y)), stackHeight_));
  RefreshPreview();
}

void PreviewPane::ScrollVertically(float yPoints) {
  PageViewModel* model = Model();
  const float zoom = model->Zoom();
  // The last position, in points, that still fills the view; callers come here only when the stack
  // is taller than the view, so it is positive.
  const float lowest = (model->LayoutSize().height - static_cast<float>(area_.height())) * 72 / zoom;
  const float y = std::clamp(yPoints, 0.0f, lowest);
  model->SetScroll(model->ScrollX(), y * zoom / 72);
  // Example: y 100 points at zoom 144 is 200 pixels, then scaled by the stack's unit for the bar.
  SetBarPosition(*vbar_, ScaledPosition(std::min(Whole(zoom * y / 72), stackHeight_), stackHeight_));
  RefreshPreview();
}

void PreviewPane::OnPreviewWheel(int delta) {
  PageViewModel* model = Model();
  if (model == nullptr || Whole(model->LayoutSize().height) <= area_.height()) return;
  const float zoom = model->Zoom();
  // delta is read as a signed 16-bit value; a notch of 120 moves 120 / 4 = 30 pixels at any zoom,
  // and a positive delta moves towards the top, hence the subtraction.
  ScrollVertically(model->ScrollPosInPoints().y - static_cast<float>(static_cast<qint16>(delta)) * 72 / (zoom * 4));
}

void PreviewPane::OnPreviewScrollStep(bool down) {
  PageViewModel* model = Model();
  if (model == nullptr || Whole(model->LayoutSize().height) <= area_.height()) return;
  // 2160 / zoom points is 30 pixels at any zoom, since pixels are points times zoom / 72.
  const float step = 2160 / model->Zoom();
  ScrollVertically(model->ScrollPosInPoints().y + (down ? step : -step));
}

void PreviewPane::GoToPage(int target) {
  PageViewModel* model = Model();
  if (model == nullptr || model->PageCount() < 1) return;
  const float zoom = model->Zoom();
  const float viewHeight = static_cast<float>(area_.height());
  // middle is the page PageAtY gives for the view height; -2 and -1 step one page from it.
  const int middle = model->PageAtY(viewHeight);
  if (target == -2) target = middle - 1;
  if (target == -1) target = middle + 1;
  target = std::clamp(target, 1, model->PageCount());
  // No lower limit: a stack shorter than the view is drawn against its
  // bottom edge.
  const float y = std::min(model->PageTopInPoints(target, zoom, 0),
                           (model->LayoutSize().height - viewHeight) * 72 / zoom);
  model->SetScroll(model->ScrollX(), y * zoom / 72);
  if (!vbar_->isHidden()) SetBarPosition(*vbar_, ScaledPosition(Whole(y * zoom / 72), stackHeight_));
  RefreshPreview();
}

void PreviewPane::RotateCurrentPage(bool left) {
  PageViewModel* model = Model();
  if (model == nullptr || model->PageCount() < 1) return;
  const float viewWidth = static_cast<float>(area_.width());
  const float viewHeight = static_cast<float>(area_.height());
  const int page = model->PageAtY(viewHeight);
  // Left adds 90 and right subtracts 90, wrapped into 0 to 270: 0 turned right becomes 270.
  int rotation = item_->PageRotation(page) + (left ? 90 : -90);
  if (rotation >= 360) rotation -= 360;
  if (rotation < 0) rotation += 360;
  item_->SetPageRotation(page, rotation);
  // Relayout takes the new rotation into the stack; centring and the page top below use the new
  // layout.
  model->Relayout();
  const float zoom = model->Zoom();
  const FloatSize layout = model->LayoutSize();
  const float sx = layout.width < viewWidth ? -(viewWidth - layout.width) / 2 * 72 / zoom : 0;
  const float sy = layout.height < viewHeight ? -(viewHeight - layout.height) / 2 * 72 / zoom
                                              : std::max(0.0f, model->PageTopInPoints(page, zoom, 0));
  FinishViewChange(sx, sy);
}

// ---- Size changes ----

void PreviewPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PageViewModel* model = Model();
  if (model == nullptr) {
    // Without a model there is nothing to scroll; the bars hide and the view fills the pane.
    UpdateScrollBars(0, 0);
    return;
  }
  // The view keeps its place in points; a stack narrower or lower than the
  // new area is centred, and the view never runs past the stack's end.
  const FloatPoint at = model->ScrollPosInPoints();
  // A centred stack's negative scroll becomes 0 here; FinishViewChange centres the stack again if
  // it still fits.
  FinishViewChange(std::max(0.0f, at.x), std::max(0.0f, at.y));
}

// ---- Point conversions ----

int PreviewPane::PageAtPoint(QPoint viewPoint) const {
  const PageViewModel* model = Model();
  return model ? model->PageAtPoint({static_cast<float>(viewPoint.x()), static_cast<float>(viewPoint.y())}) : 0;
}

int PreviewPane::GetPageXOffset(int page) const { return Model() ? item_->CentringOffset(page) : 0; }

FloatPoint PreviewPane::ViewToPage(QPoint viewPoint, int page) const {
  const PageViewModel* model = Model();
  if (model == nullptr) return {};
  float x = static_cast<float>(viewPoint.x());
  // A turned page is shifted by its centring offset, which PageToView adds back, so the two
  // conversions stay inverses.
  if (GetPageRotation(page) != 0) x -= static_cast<float>(GetPageXOffset(page));
  return model->ViewToPage({x, static_cast<float>(viewPoint.y())}, page);
}

QPoint PreviewPane::PageToView(FloatPoint pagePoint, int page) const {
  const PageViewModel* model = Model();
  if (model == nullptr) return {};
  const ViewPoint point = model->PageToView(pagePoint, page);
  return {point.x + (GetPageRotation(page) != 0 ? GetPageXOffset(page) : 0), point.y};
}

int PreviewPane::GetPageRotation(int page) const {
  // Page 0 stands for no page and gives 0.
  return page > 0 && Model() != nullptr ? item_->PageRotation(page) : 0;
}

int PreviewPane::GetPageCount() const {
  const PageViewModel* model = Model();
  return model ? model->PageCount() : 0;
}

bool PreviewPane::SetAdvertPicture(const QImage& picture, const QString& target) {
  return preview_->SetAdvertPicture(picture, target);
}
