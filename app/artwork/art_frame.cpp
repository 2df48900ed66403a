// The main window's frame: title bar, borders, separators, the navigation
// bar, the tool row, the lower left panel and the rounded top corners.
#include <QLinearGradient>

#include "app/artwork/art_table.h"
#include "app/artwork/resource_ids.h"

namespace artwork {
namespace {

void TitleBand(QPainter& p, const QSize& size) {
  QLinearGradient band(0, 0, 0, size.height());
  band.setColorAt(0, colour::kTitleTop);
  band.setColorAt(1, colour::kTitleBottom);
  p.fillRect(QRect(QPoint(0, 0), size), band);
}

void TitleBarLeft(QPainter& p, const QSize& size) {
  TitleBand(p, size);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawRoundedRect(QRectF(7, 5, 22, 22), 5, 5);
  PaintProductMark(p, QRectF(8, 6, 20, 20));
  p.setFont(StyleFont(15, true));
  p.setPen(Qt::white);
  p.drawText(QRectF(36, 0, size.width() - 36, size.height()), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Sheetmill"));
}

void ToolRow(QPainter& p, const QSize& size) {
  QLinearGradient band(0, 0, 0, size.height());
  band.setColorAt(0, Qt::white);
  band.setColorAt(1, QColor(236, 240, 245));
  p.fillRect(QRect(QPoint(0, 0), size), band);
  p.fillRect(QRect(0, size.height() - 1, size.width(), 1), colour::kLine);
}

// The bottom of the left panel, under the output settings.
void LeftPanelBottom(QPainter& p, const QSize& size) {
  p.fillRect(QRect(QPoint(0, 0), size), colour::kPanel);
  p.fillRect(QRect(0, 0, 6, size.height()), colour::kFrame);
  p.fillRect(QRect(0, size.height() - 1, size.width(), 1), colour::kLine);
}

void SizeGrip(QPainter& p, const QSize& size) {
  p.fillRect(QRect(QPoint(0, 0), size), colour::kFrame);
  p.setPen(Qt::NoPen);
  p.setBrush(colour::kMutedText);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column <= row; ++column) {
      p.drawRect(size.width() - 5 - 4 * column, size.height() - 13 + 4 * row, 2, 2);
    }
  }
}

// The centre of the navigation bar: room for Prev and Next, the page number
// with its count, and the two zoom buttons, on a soft band.
void NavigationCentre(QPainter& p, const QSize& size) {
  p.fillRect(QRect(QPoint(0, 0), size), colour::kPanel);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(colour::kLine);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(72.5, 14.5, 136, 31), 5, 5);
  p.setPen(colour::kLine);
  p.drawLine(QPointF(214.5, 18), QPointF(214.5, 42));
}

// The lower left panel behind the output settings: three titled sections.
void LowerPanel(QPainter& p, const QSize& size) {
  p.fillRect(QRect(QPoint(0, 0), size), colour::kPanel);
  p.setRenderHint(QPainter::Antialiasing, true);
  struct Section { const char* title; int top; int height; };
  const Section sections[] = {{"Output Format", 6, 96}, {"Output Setting", 110, 88}, {"Output Folder", 206, 70}};
  for (const Section& section : sections) {
    const QRectF frame(2.5, section.top + 8.5, size.width() - 5, section.height - 8);
    p.setPen(colour::kLine);
    p.setBrush(QColor(250, 250, 250));
    p.drawRoundedRect(frame, 4, 4);
    const QString title = QString::fromLatin1(section.title);
    p.setFont(StyleFont(12, true));
    const int width = p.fontMetrics().horizontalAdvance(title) + 10;
    p.fillRect(QRectF(10, section.top, width, 16), colour::kPanel);
    p.setPen(colour::kMutedText);
    p.drawText(QRectF(15, section.top, width, 16), Qt::AlignLeft | Qt::AlignVCenter, title);
  }
}

// Cyan outside the two rounded top corners: the left half is the top-left
// corner, the right half the top-right one; the window drops cyan pixels.
void WindowCorners(QPainter& p, const QSize& size) {
  const QColor cyan(0, 255, 255);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const double cx = 5.0, cy = 5.0;
      const double px = x < 5 ? x + 0.5 : (size.width() - 1 - x) + 0.5;
      const double py = y + 0.5;
      const bool outside = (px - cx) * (px - cx) + (py - cy) * (py - cy) > 25.0;
      p.fillRect(QRect(x, y, 1, 1), outside ? cyan : colour::kTitleTop);
    }
  }
}

}  // namespace

void AddFrameArt(BitmapTable& table) {
  table[kTitleBarLeft] = {QSize(202, 32), TitleBarLeft};
  table[kTitleBarRight] = {QSize(107, 32), TitleBand};
  table[kTitleBarMiddle] = {QSize(1, 32), TitleBand};
  table[kLeftBorder] = {QSize(1, 1), Solid(colour::kFrame)};
  table[kRightBorder] = {QSize(1, 1), Solid(colour::kFrame)};
  table[kSeparator] = {QSize(1, 1), Solid(colour::kLine)};
  table[kPreviewStatusStrip] = {QSize(1, 1), Solid(colour::kFrame)};
  table[kNavigationSides] = {QSize(1, 1), Solid(colour::kPanel)};
  table[kBelowPanelPicture] = {QSize(1, 1), Solid(colour::kPanel)};
  table[kLeftPanelBottom] = {QSize(464, 27), LeftPanelBottom};
  table[kSizeGrip] = {QSize(20, 22), SizeGrip};
  table[kToolRowBackground] = {QSize(1, 32), ToolRow};
  table[kNavigationCentre] = {QSize(278, 62), NavigationCentre};
  table[kLowerPanelPicture] = {QSize(458, 283), LowerPanel};
  table[kWindowCorners] = {QSize(10, 5), WindowCorners};
}

}  // namespace artwork
