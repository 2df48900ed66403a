#pragma once
// CPagewrightDlg: the program's one main window, a borderless dialog with a
// frame painted from the artwork: title bar, borders, panel separators,
// rounded top corners cut by a mask, dragged by its top 29 rows, closed by
// its Close button (accepted) or by a close request (rejected).
//
// This is the part of the window that start-up needs; the file list, the
// output settings, the preview and the other buttons arrive with the main
// window's own work and take their places in this frame.
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRegion>

#include <optional>

#include "app/toolkit/prompter.h"
#include "app/toolkit/shell.h"

namespace toolkit {
class CHoverButtonEx;
}

class CPagewrightDlg : public QDialog {
  Q_OBJECT

 public:
  // Control ids of the window.
  enum ControlId : int { kCloseButtonId = 1010 };

  // The window's size at start-up: its layout of 684 x 377 dialog units.
  static constexpr int kStartWidth = 1026;
  static constexpr int kStartHeight = 613;
  // Client rows 0..28 drag the window.
  static constexpr int kCaptionRows = 29;

  CPagewrightDlg(toolkit::Shell& shell, toolkit::Prompter& prompter, QWidget* parent = nullptr);

  // Paints the frame for a window of `size`; `withPanelPicture` adds the
  // picture of the lower left panel.
  static void PaintSkinFrame(QPainter& painter, const QSize& size, bool withPanelPicture);

  // Gives the window its shape for `width` x `height`: the rectangle without
  // the cyan pixels of the corner bitmap at its two top corners.
  void SetWindowShape(int width, int height);

  // The region of every pixel of `bitmap` that is not cyan, RGB(0, 255, 255),
  // one rectangle per run of such pixels in a row.
  static QRegion CreateRegionFromBitmap(const QImage& bitmap);

  // The window's shape for a size, as SetWindowShape applies it.
  static QRegion WindowShape(int width, int height, const QImage& corners);

  // Close button: ends the window as accepted.
  void OnCloseButton();

  toolkit::Shell& shell() { return shell_; }
  toolkit::Prompter& prompter() { return prompter_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  toolkit::Shell& shell_;
  toolkit::Prompter& prompter_;
  QImage m_hCornerBitmap;
  toolkit::CHoverButtonEx* m_btnClose = nullptr;
  // Where a drag of the caption grabbed the window, when the window system
  // does not move it itself.
  std::optional<QPoint> dragOffset_;
};
