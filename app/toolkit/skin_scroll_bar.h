#pragma once
// CSkinScrollBar: a scroll bar drawn entirely from one skin bitmap (a grid
// of 9 x 3 square cells: arrows, thumb and track of a vertical bar, the same
// of a horizontal bar, and a corner box; rows normal, hot, pressed) that runs
// its own mouse rules: hover and pressed looks, the thumb dragged, and an
// arrow or the track held down stepping at once, again after 500 ms and
// then every 100 ms.
//
// It is a QScrollBar, so a scroll area takes it as its own bar and keeps it
// current through its range, page step and value. Every step the bar makes
// is also reported by ScrollNotified with the classic scroll code.
//
// ScrollBarEx is the same bar for the scroll bars a window places itself;
// it loads the program's skin on its own.
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>

#include "app/toolkit/scroll_geometry.h"

namespace toolkit {

class CSkinScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  // The two timers of a held arrow or track, by their ids.
  static constexpr int kDelayTimerId = 200;
  static constexpr int kDelayMs = 500;
  static constexpr int kRepeatTimerId = 100;
  static constexpr int kRepeatMs = 100;

  explicit CSkinScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  // Takes the skin of artwork `resourceId`, painted for the screen the bar
  // shows on (and again when that screen's pixel ratio changes), and sizes
  // the bar's thickness to one cell. False (and no skin) for an unknown id.
  bool SetSkinBitmap(int resourceId);
  // The same with a skin at hand (drawn at its own device pixel ratio).
  void SetSkinPixmap(const QPixmap& skin);
  bool HasSkin() const { return cell_ > 0; }
  // The side of a skin cell, which is also the bar's thickness; 0 without
  // a skin.
  int CellSize() const { return cell_; }

  // The bar's state in classic terms: maximum = the slider's maximum +
  // page - 1; the track position while the thumb is dragged, else -1.
  ScrollInfo GetScrollInfo() const;
  // Sets range, page and position from classic terms.
  void SetScrollInfo(const ScrollInfo& info);

  // Where `part` lies in the bar (empty for kNoPart or no thumb), and the
  // part at `point`.
  QRect GetPartRect(ScrollPart part) const;
  ScrollPart HitTest(QPoint point) const;

  // What the timer `timerId` does when it fires: the delay timer hands over
  // to the repeat timer, and each tick steps once more unless the pointer
  // has left the pressed part, the arrow has reached its end of the range
  // or the thumb has reached the pointer. Public so that a test can let
  // time pass without waiting.
  void OnTimer(int timerId);
  bool IsTimerRunning(int timerId) const;
  int TimerInterval(int timerId) const;

  ScrollPart HoverPart() const { return hoverPart_; }
  ScrollPart ClickedPart() const { return clickedPart_; }
  bool IsDragging() const { return dragging_; }
  bool IsPaused() const { return paused_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  // A step the bar made: `code` a ScrollCode, `position` the thumb's
  // position for the two thumb codes and 0 otherwise.
  void ScrollNotified(int code, int position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  bool Vertical() const { return orientation() == Qt::Vertical; }
  int Length() const { return Vertical() ? height() : width(); }
  int Along(QPoint point) const { return Vertical() ? point.y() : point.x(); }
  QRect SpanRect(int start, int end) const;
  // Sends `code` (and moves the bar as its scroll area would).
  void Notify(int code, int position);
  void Tick();
  void PointerAt(QPoint point, bool inside);
  void StopTimers();
  void EnsureSkinFor(qreal ratio);
  // The cell of skin column `column` (0..3, plus 4 on a horizontal bar) in
  // row `state`, in the skin's own pixels.
  QRectF Cell(int column, int state) const;
  void DrawCell(QPainter& painter, const QRect& target, int column, int state) const;
  void TileCell(QPainter& painter, const QRect& target, int column) const;
  void DrawThumb(QPainter& painter, const QRect& target, int state) const;

  QPixmap skin_;
  int skinId_ = -1;
  int cell_ = 0;
  bool dragging_ = false;
  QPoint dragStart_;
  int dragStartPosition_ = 0;
  ScrollPart clickedPart_ = kNoPart;
  bool repeatStarted_ = false;
  ScrollPart hoverPart_ = kNoPart;
  bool paused_ = false;
  QPoint pointer_;
  QTimer delayTimer_;
  QTimer repeatTimer_;
};

class ScrollBarEx : public CSkinScrollBar {
  Q_OBJECT

 public:
  explicit ScrollBarEx(Qt::Orientation orientation, QWidget* parent = nullptr);

  // Loads the program's scroll-bar skin (artwork 131).
  bool LoadSkin();
};

}  // namespace toolkit
