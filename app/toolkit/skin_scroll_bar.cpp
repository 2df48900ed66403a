/*
 * Drives the skinned scroll bar. Mouse handlers keep a small state: drag, clicked part, pause and
 * hover. Painting reads that state to pick each part's skin row, using the geometry functions for
 * placement. A press on an arrow or the track steps once through Notify, which moves the
 * QScrollBar and emits ScrollNotified; the single-shot delay timer then hands over to the repeat
 * timer, whose ticks run Tick. A thumb drag computes each position from the drag's start.
 * ScrollBarEx only adds loading the program's skin.
 */
#include "app/toolkit/skin_scroll_bar.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "app/artwork/artwork.h"
#include "app/toolkit/paint_ratio.h"
#include "app/artwork/resource_ids.h"

namespace toolkit {
namespace {

// Skin rows.
constexpr int kNormal = 0;
constexpr int kHot = 1;
constexpr int kPressed = 2;

// Skin columns of a vertical bar; a horizontal bar adds 4.
constexpr int kArrowStartColumn = 0;
constexpr int kArrowEndColumn = 1;
constexpr int kThumbColumn = 2;
constexpr int kTrackColumn = 3;

}  // namespace

CSkinScrollBar::CSkinScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  // Mouse tracking delivers moves without a button held, which the hover look needs.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  // The delay fires once; OnTimer then starts the repeating timer.
  delayTimer_.setSingleShot(true);
  delayTimer_.setInterval(kDelayMs);
  repeatTimer_.setInterval(kRepeatMs);
  connect(&delayTimer_, &QTimer::timeout, this, [this] { OnTimer(kDelayTimerId); });
  connect(&repeatTimer_, &QTimer::timeout, this, [this] { OnTimer(kRepeatTimerId); });
}

bool CSkinScrollBar::SetSkinBitmap(int resourceId) {
  const QImage image = artwork::LoadBitmap(resourceId, devicePixelRatioF());
  if (image.isNull()) return false;
  // SetSkinPixmap clears skinId_, so the id is stored after it for EnsureSkinFor to reload from.
  SetSkinPixmap(QPixmap::fromImage(image));
  skinId_ = resourceId;
  return true;
}

void CSkinScrollBar::SetSkinPixmap(const QPixmap& skin) {
  skin_ = skin;
  skinId_ = -1;
  // Nine cells across: a skin 144 pixels wide gives 16-pixel cells.
  cell_ = static_cast<int>(skin.deviceIndependentSize().width()) / 9;
  // The bar's thickness is one cell; its length stays.
  if (cell_ > 0) resize(Vertical() ? QSize(cell_, height()) : QSize(width(), cell_));
  updateGeometry();
  update();
}

void CSkinScrollBar::EnsureSkinFor(qreal ratio) {
  // Only a skin loaded by id can be reloaded; a pixmap given directly keeps its own ratio.
  if (skinId_ < 0 || skin_.devicePixelRatio() == ratio) return;
  const QImage image = artwork::LoadBitmap(skinId_, ratio);
  if (!image.isNull()) skin_ = QPixmap::fromImage(image);
}

QSize CSkinScrollBar::sizeHint() const {
  const QSize base = QScrollBar::sizeHint();
  if (cell_ <= 0) return base;
  return Vertical() ? QSize(cell_, base.height()) : QSize(base.width(), cell_);
}

QSize CSkinScrollBar::minimumSizeHint() const {
  if (cell_ <= 0) return QScrollBar::minimumSizeHint();
  // At least two cells long, room for both arrows.
  return Vertical() ? QSize(cell_, 2 * cell_) : QSize(2 * cell_, cell_);
}

ScrollInfo CSkinScrollBar::GetScrollInfo() const {
  ScrollInfo info;
  info.minimum = minimum();
  info.page = static_cast<unsigned>(std::max(pageStep(), 0));
  // QScrollBar's maximum is the largest position, so adding page - 1 gives the classic maximum. A
  // slider range of 0..90 with page 10 gives maximum 99, which LargestPosition turns back into 90.
  info.maximum = maximum() + pageStep() - 1;
  info.position = value();
  info.trackPosition = dragging_ ? sliderPosition() : -1;
  return info;
}

void CSkinScrollBar::SetScrollInfo(const ScrollInfo& info) {
  setPageStep(static_cast<int>(info.page));
  // The classic maximum converts back to the slider's largest position, so the slider's range
  // stops at the last full page.
  setRange(info.minimum, LargestPosition(info));
  setValue(info.position);
}

QRect CSkinScrollBar::SpanRect(int start, int end) const {
  if (end <= start) return {};
  return Vertical() ? QRect(0, start, width(), end - start) : QRect(start, 0, end - start, height());
}

QRect CSkinScrollBar::GetPartRect(ScrollPart part) const {
  if (part == kNoPart || cell_ <= 0) return {};
  // This uses the drawn geometry: with nothing to scroll, the thumb rectangle is empty even though
  // HitTest may still report a thumb.
  const BarLayout layout = LayoutBar(GetScrollInfo(), Length(), cell_);
  return SpanRect(layout.Start(part), layout.End(part));
}

ScrollPart CSkinScrollBar::HitTest(QPoint point) const {
  if (cell_ <= 0) return kNoPart;
  return HitTestBar(GetScrollInfo(), Length(), cell_, Along(point));
}

void CSkinScrollBar::Notify(int code, int position) {
  // ScrollPart values 0 to 3 equal these codes, so a pressed part is passed straight through as
  // its code.
  switch (code) {
    case kCodeLineUp: triggerAction(SliderSingleStepSub); break;
    case kCodeLineDown: triggerAction(SliderSingleStepAdd); break;
    case kCodePageUp: triggerAction(SliderPageStepSub); break;
    case kCodePageDown: triggerAction(SliderPageStepAdd); break;
    // Dragging moves only the slider position; the release code ends the slider-down state set at
    // the press.
    case kCodeThumbTrack: setSliderPosition(position); break;
    case kCodeThumbPosition: setSliderDown(false); break;
    default: break;
  }
  Q_EMIT ScrollNotified(code, position);
}

// ---- Mouse ----

void CSkinScrollBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || cell_ <= 0) {
    event->ignore();
    return;
  }
  event->accept();
  pointer_ = event->position().toPoint();
  const ScrollPart part = HitTest(pointer_);
  if (part == kNoPart) return;
  // A thumb press records the start point and value; every later move is measured from them.
  if (part == kThumb) {
    dragging_ = true;
    dragStart_ = pointer_;
    dragStartPosition_ = value();
    setSliderDown(true);
    return;
  }
  clickedPart_ = part;
  paused_ = false;
  repeatStarted_ = false;
  // One step at once; the delay timer brings the second step 500 ms later.
  Notify(part, 0);
  delayTimer_.start();
  update();
}

void CSkinScrollBar::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  PointerAt(event->position().toPoint(), rect().contains(event->position().toPoint()));
}

void CSkinScrollBar::leaveEvent(QEvent* event) {
  QScrollBar::leaveEvent(event);
  // The pointer is outside the bar: a clicked part pauses, a hover ends; a
  // drag follows the pointer's moves alone.
  if (!dragging_) PointerAt(QPoint(-1, -1), false);
}

void CSkinScrollBar::PointerAt(QPoint point, bool inside) {
  if (cell_ <= 0) return;
  if (dragging_) {
    pointer_ = point;
    // Measured from the drag's start, so rounding in DragPosition does not build up over many
    // moves.
    const int delta = Along(point) - Along(dragStart_);
    const int position = DragPosition(GetScrollInfo(), Length(), cell_, dragStartPosition_, delta);
    if (position == sliderPosition()) return;
    Notify(kCodeThumbTrack, position);
    update();
    return;
  }
  if (clickedPart_ != kNoPart) {
    pointer_ = point;
    const bool wasPaused = paused_;
    // Paused when the pointer is off the bar or off the pressed part. Tick then skips its steps
    // until the pointer returns, and the part draws in its normal row.
    paused_ = !inside || !GetPartRect(clickedPart_).contains(point);
    if (wasPaused != paused_) update();
    return;
  }
  const ScrollPart part = inside ? HitTest(point) : kNoPart;
  if (part != hoverPart_) {
    hoverPart_ = part;
    update();
  }
}

void CSkinScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  const QPoint point = event->position().toPoint();
  if (dragging_) {
    dragging_ = false;
    Notify(kCodeThumbPosition, sliderPosition());
    // Hover was suppressed during the drag, so it is recomputed from where the button came up.
    hoverPart_ = rect().contains(point) && HitTest(point) == kThumb ? kThumb : kNoPart;
    update();
    return;
  }
  if (clickedPart_ == kNoPart) return;
  StopTimers();
  clickedPart_ = kNoPart;
  paused_ = false;
  hoverPart_ = rect().contains(point) ? HitTest(point) : kNoPart;
  update();
}

void CSkinScrollBar::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first press of a double click has already stepped.
  event->accept();
}

// Accepted without calling QScrollBar's handler, so its standard scroll menu does not appear.
void CSkinScrollBar::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

// ---- Timers ----

void CSkinScrollBar::StopTimers() {
  delayTimer_.stop();
  repeatTimer_.stop();
  repeatStarted_ = false;
}

bool CSkinScrollBar::IsTimerRunning(int timerId) const {
  if (timerId == kDelayTimerId) return delayTimer_.isActive();
  if (timerId == kRepeatTimerId) return repeatTimer_.isActive();
  return false;
}

int CSkinScrollBar::TimerInterval(int timerId) const {
  if (timerId == kDelayTimerId) return delayTimer_.interval();
  if (timerId == kRepeatTimerId) return repeatTimer_.interval();
  return 0;
}

void CSkinScrollBar::OnTimer(int timerId) {
  if (timerId == kDelayTimerId) {
    // Stepping here as well as starting the repeat timer puts the second step at 500 ms, not 600.
    delayTimer_.stop();
    repeatStarted_ = true;
    repeatTimer_.start();
    Tick();
  } else if (timerId == kRepeatTimerId) {
    Tick();
  }
}

void CSkinScrollBar::Tick() {
  // A paused tick skips its step but leaves the timer running, so steps resume when the pointer
  // comes back onto the part.
  if (paused_) return;
  switch (clickedPart_) {
    case kLineUp:
      // Reaching the minimum stops repeating for this press; only a new press starts it again.
      if (value() == minimum()) repeatTimer_.stop();
      else Notify(kCodeLineUp, 0);
      break;
    case kLineDown:
      // The end of the range is the largest position, not the maximum:
      // with a page of more than one the maximum is never reached.
      if (value() == maximum()) repeatTimer_.stop();
      else Notify(kCodeLineDown, 0);
      break;
    case kPageUp:
    case kPageDown:
      // The track stops repeating once the thumb has moved under the pointer, so holding the track
      // pages until the thumb arrives there.
      if (GetPartRect(kThumb).contains(pointer_)) repeatTimer_.stop();
      else Notify(clickedPart_, 0);
      break;
    default: break;
  }
}

// ---- Painting ----

QRectF CSkinScrollBar::Cell(int column, int state) const {
  const qreal ratio = skin_.devicePixelRatio();
  const int skinColumn = column + (Vertical() ? 0 : 4);
  // Scaled by the skin's own pixel ratio: cell 16 at ratio 2 reads a 32-pixel square, and column 2
  // of a horizontal bar is skin column 6.
  return QRectF(skinColumn * cell_ * ratio, state * cell_ * ratio, cell_ * ratio, cell_ * ratio);
}

void CSkinScrollBar::DrawCell(QPainter& painter, const QRect& target, int column, int state) const {
  if (target.isEmpty()) return;
  // Copied when the part is one cell, stretched (arrows squeezed) otherwise.
  painter.drawPixmap(QRectF(target), skin_, Cell(column, state));
}

void CSkinScrollBar::TileCell(QPainter& painter, const QRect& target, int column) const {
  if (target.isEmpty()) return;
  painter.save();
  painter.setClipRect(target);
  const int step = cell_;
  const int start = Vertical() ? target.top() : target.left();
  const int end = Vertical() ? target.bottom() + 1 : target.right() + 1;
  // Whole cells from the start, the last cut by the clip: a 40-pixel track with 16-pixel cells
  // gets tiles at 0, 16 and 32, and the last shows 8 pixels.
  for (int at = start; at < end; at += step) {
    const QRect tile = Vertical() ? QRect(target.left(), at, target.width(), step) : QRect(at, target.top(), step, target.height());
    painter.drawPixmap(QRectF(tile), skin_, Cell(column, kNormal));
  }
  painter.restore();
}

void CSkinScrollBar::DrawThumb(QPainter& painter, const QRect& target, int state) const {
  if (target.isEmpty()) return;
  const QRectF cell = Cell(kThumbColumn, state);
  const qreal ratio = skin_.devicePixelRatio();
  const int length = Vertical() ? target.height() : target.width();
  // The caps shrink to half the thumb when it is shorter than two caps.
  const int cap = std::min(kThumbCap, length / 2);
  // A piece of the cell from `from` to `to` (pixels along the cell) drawn
  // from `at` along the thumb for `size` pixels.
  auto piece = [&](int from, int to, int at, int size) {
    if (size <= 0 || to <= from) return;
    QRectF source = cell;
    QRectF destination(target);
    if (Vertical()) {
      source.setTop(cell.top() + from * ratio);
      source.setHeight((to - from) * ratio);
      destination.setTop(at);
      destination.setHeight(size);
    } else {
      source.setLeft(cell.left() + from * ratio);
      source.setWidth((to - from) * ratio);
      destination.setLeft(at);
      destination.setWidth(size);
    }
    painter.drawPixmap(destination, skin_, source);
  };
  const int start = Vertical() ? target.top() : target.left();
  piece(0, kThumbCap, start, cap);
  piece(cell_ - kThumbCap, cell_, start + length - cap, cap);
  // The middle of the cell tiled between the caps, the last tile clipped.
  const int middle = cell_ - 2 * kThumbCap;
  painter.save();
  painter.setClipRect(Vertical() ? QRect(target.left(), start + cap, target.width(), length - 2 * cap)
                                 : QRect(start + cap, target.top(), length - 2 * cap, target.height()));
  // With 16-pixel cells the middle is 10 pixels: a 47-pixel thumb has 41 pixels between its caps,
  // filled by five tiles, the last clipped to 1 pixel.
  for (int at = start + cap; middle > 0 && at < start + length - cap; at += middle) piece(kThumbCap, kThumbCap + middle, at, middle);
  painter.restore();
}

void CSkinScrollBar::paintEvent(QPaintEvent*) {
  if (cell_ <= 0 || skin_.isNull()) return;  // no skin: nothing is drawn
  QPainter painter(this);
  EnsureSkinFor(PaintRatio(painter));
  auto arrowState = [&](ScrollPart part) {
    // A held part looks pressed while the pointer is on it and normal once it leaves; hot shows
    // only when no press or drag is under way.
    if (clickedPart_ == part) return paused_ ? kNormal : kPressed;
    return hoverPart_ == part && clickedPart_ == kNoPart && !dragging_ ? kHot : kNormal;
  };
  DrawCell(painter, GetPartRect(kLineUp), kArrowStartColumn, arrowState(kLineUp));
  DrawCell(painter, GetPartRect(kLineDown), kArrowEndColumn, arrowState(kLineDown));
  TileCell(painter, GetPartRect(kPageUp), kTrackColumn);
  TileCell(painter, GetPartRect(kPageDown), kTrackColumn);
  const int thumbState = dragging_ ? kPressed : hoverPart_ == kThumb && clickedPart_ == kNoPart ? kHot : kNormal;
  // The thumb is drawn last; when nothing scrolls its rectangle is empty and only the track shows.
  DrawThumb(painter, GetPartRect(kThumb), thumbState);
}

// ---- ScrollBarEx ----

ScrollBarEx::ScrollBarEx(Qt::Orientation orientation, QWidget* parent) : CSkinScrollBar(orientation, parent) {}

bool ScrollBarEx::LoadSkin() { return SetSkinBitmap(artwork::kScrollBarSkin); }

}  // namespace toolkit
