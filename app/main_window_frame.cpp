// The main window's painted frame, its shape and layout, the window
// buttons and the size grip.
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"
#include "app/file_list/file_list_ctrl.h"
#include "app/main_window.h"
#include "app/toolkit/bitmap_progress.h"
#include "app/toolkit/hover_button.h"

namespace {

// The bitmap painted for the painter's device pixels, so that it is sharp
// on a scaled screen.
QImage DeviceBitmap(QPainter& painter, int id) {
  return artwork::LoadBitmap(id, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
}

// Copies `id` at its own size to `at`.
void Place(QPainter& painter, int id, QPoint at) { painter.drawImage(at, DeviceBitmap(painter, id)); }

// Stretches the first pixel of `id` over `target`.
void StretchFirstPixel(QPainter& painter, int id, const QRect& target) {
  if (target.width() <= 0 || target.height() <= 0) return;
  const QImage bitmap = artwork::LoadBitmap(id);
  if (bitmap.isNull()) return;
  painter.fillRect(target, bitmap.pixelColor(0, 0));
}

// Stretches the whole of `id` over `target`.
void Stretch(QPainter& painter, int id, const QRect& target) {
  if (target.width() <= 0 || target.height() <= 0) return;
  painter.drawImage(target, DeviceBitmap(painter, id));
}

}  // namespace

void CPagewrightDlg::PaintSkinFrame(QPainter& painter, const QSize& size, bool withPanelPicture) {
  using namespace artwork;
  const int W = size.width(), H = size.height();
  const int d = W - 752;
  Place(painter, kTitleBarLeft, {0, 0});
  Place(painter, kTitleBarRight, {W - 107, 0});
  Stretch(painter, kTitleBarMiddle, QRect(202, 0, W - 107 - 202 + 1, 32));
  StretchFirstPixel(painter, kLeftBorder, QRect(0, 32, 6, H - 59));
  Place(painter, kLeftPanelBottom, {0, H - 27});
  for (const QRect& line : {QRect(464, 32, 4, H - 32), QRect(6, 94, W - 12, 1), QRect(6, 32, 1, 257),
                            QRect(463, 32, 1, 257), QRect(6, 289, 458, 1)}) {
    StretchFirstPixel(painter, kSeparator, line);
  }
  StretchFirstPixel(painter, kPreviewStatusStrip, QRect(468, H - 22, W - 488, 22));
  Place(painter, kSizeGrip, {W - 20, H - 22});
  StretchFirstPixel(painter, kRightBorder, QRect(W - 6, 32, 6, H - 54));
  Stretch(painter, kToolRowBackground, QRect(468, 95, W - 474, 32));
  Place(painter, kNavigationCentre, {468 + d / 2, 32});
  StretchFirstPixel(painter, kNavigationSides, QRect(468, 32, d / 2, 62));
  StretchFirstPixel(painter, kNavigationSides, QRect(468 + d / 2 + 278, 32, d - d / 2, 62));
  if (withPanelPicture) Place(painter, kLowerPanelPicture, {6, 290});
  StretchFirstPixel(painter, kBelowPanelPicture, QRect(6, 573, 458, H - 600));
}

QRegion CPagewrightDlg::CreateRegionFromBitmap(const QImage& bitmap) {
  const QImage pixels = bitmap.convertToFormat(QImage::Format_RGB32);
  const QRgb cyan = qRgb(0, 255, 255);
  QRegion region;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    int x = 0;
    while (x < pixels.width()) {
      while (x < pixels.width() && (row[x] & 0xFFFFFF) == (cyan & 0xFFFFFF)) ++x;
      const int start = x;
      while (x < pixels.width() && (row[x] & 0xFFFFFF) != (cyan & 0xFFFFFF)) ++x;
      if (x > start) region += QRect(start, y, x - start, 1);
    }
  }
  return region;
}

QRegion CPagewrightDlg::WindowShape(int width, int height, const QImage& corners) {
  const QRegion whole(0, 0, width, height);
  if (corners.isNull() || width <= 0 || height <= 0) return whole;
  // The window's area in black with the corner halves at the two top corners.
  QImage canvas(width, height, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  {
    QPainter painter(&canvas);
    const int half = corners.width() / 2;
    painter.drawImage(QPoint(0, 0), corners, QRect(0, 0, half, corners.height()));
    painter.drawImage(QPoint(width - half, 0), corners, QRect(half, 0, half, corners.height()));
  }
  return whole.intersected(CreateRegionFromBitmap(canvas));
}

void CPagewrightDlg::SetWindowShape(int width, int height) { setMask(WindowShape(width, height, m_hCornerBitmap)); }

void CPagewrightDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(244, 244, 244));
  PaintSkinFrame(painter, size(), true);
}

void CPagewrightDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (width() == 0 && height() == 0) return;  // minimised
  SetWindowShape(width(), height());
  if (m_preview) Relayout();
}

void CPagewrightDlg::Relayout() {
  const int W = width(), H = height();
  const int dx = W - m_rcWindow.width(), dy = H - m_rcWindow.height();
  m_rcPreview.setRight(m_rcPreview.right() + dx);
  m_rcPreview.setBottom(m_rcPreview.bottom() + dy);
  m_preview->setGeometry(m_rcPreview);
  // The window buttons keep their distance to the right edge.
  for (toolkit::CHoverButtonEx* button : {m_btnHelp, m_btnMin, m_btnMax, m_btnClose, m_btnRestore}) {
    button->move(button->x() + dx, button->y());
  }
  // The navigation group stays centred over the preview.
  const int half = (W - 752) / 2;
  m_btnPrev->move(half + 469, 48);
  m_btnNext->move(half + 505, 48);
  m_btnZoomOut->move(half + 689, 48);
  m_btnZoomIn->move(half + 720, 48);
  m_labelPage->move(half + 545, 54);
  m_editPageNumber->move(half + 587, 52);
  m_labelPageCount->move(half + 653, 54);
  toolButtons_.back()->move(W - 40, 95);
  // The progress line sits in the panel's bottom strip.
  m_labelProcess->move(m_labelProcess->x(), H - 22);
  m_progress->move(m_progress->x(), H - 17);
  m_rcWindow = QRect(0, 0, W, H);
  update();
}

void CPagewrightDlg::OnMinimize() { showMinimized(); }

void CPagewrightDlg::OnMaximize() {
  m_btnMax->hide();
  m_btnRestore->show();
  showMaximized();
}

void CPagewrightDlg::OnRestore() {
  m_btnRestore->hide();
  m_btnMax->show();
  showNormal();
}

void CPagewrightDlg::OnCloseButton() { accept(); }

void CPagewrightDlg::mousePressEvent(QMouseEvent* event) {
  // Every click on the window's own surface gives the file list the focus.
  m_listFiles->setFocus();
  const QPoint at = event->position().toPoint();
  if (event->button() != Qt::LeftButton) {
    QDialog::mousePressEvent(event);
    return;
  }
  if (at.x() >= width() - kGripSide && at.y() >= height() - kGripSide) {
    m_bResizing = true;
    m_ptLastMouse = event->globalPosition().toPoint();
    setCursor(Qt::SizeFDiagCursor);
    event->accept();
    return;
  }
  if (at.y() < kCaptionRows) {
    // The window system moves the window where it can; otherwise follow the
    // pointer ourselves.
    if (!(windowHandle() && windowHandle()->startSystemMove())) {
      dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    event->accept();
    return;
  }
  QDialog::mousePressEvent(event);
}

void CPagewrightDlg::mouseMoveEvent(QMouseEvent* event) {
  const QPoint global = event->globalPosition().toPoint();
  if (m_bResizing) {
    // The grip follows the pointer but never makes the window smaller than
    // at start-up; past that edge the pointer must come back first.
    QPoint last = m_ptLastMouse;
    int newWidth = width() + global.x() - last.x();
    int newHeight = height() + global.y() - last.y();
    last = global;
    if (newWidth < m_rcMinWindow.width()) {
      last.rx() += m_rcMinWindow.width() - newWidth;
      newWidth = m_rcMinWindow.width();
    }
    if (newHeight < m_rcMinWindow.height()) {
      last.ry() += m_rcMinWindow.height() - newHeight;
      newHeight = m_rcMinWindow.height();
    }
    m_ptLastMouse = last;
    resize(newWidth, newHeight);
    event->accept();
    return;
  }
  if (dragOffset_ && (event->buttons() & Qt::LeftButton)) {
    move(global - *dragOffset_);
    event->accept();
    return;
  }
  const QPoint at = event->position().toPoint();
  const bool overGrip = at.x() >= width() - kGripSide && at.y() >= height() - kGripSide;
  if (overGrip) {
    setCursor(Qt::SizeFDiagCursor);
  } else {
    unsetCursor();
  }
  QDialog::mouseMoveEvent(event);
}

void CPagewrightDlg::mouseReleaseEvent(QMouseEvent* event) {
  m_bResizing = false;
  dragOffset_.reset();
  QDialog::mouseReleaseEvent(event);
}
