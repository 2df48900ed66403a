// The main window's painted frame and its shape.
#include <QPainter>
#include <QRegion>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"
#include "app/main_window.h"

namespace {

// Copies `id` at its own size to `at`.
void Place(QPainter& painter, int id, QPoint at) { painter.drawImage(at, artwork::LoadBitmap(id)); }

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
  painter.drawImage(target, artwork::LoadBitmap(id));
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
