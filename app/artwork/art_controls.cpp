// Bitmaps of the skinned controls: progress bar, combo faces, the scroll-bar
// skin and the list header.
#include <QLinearGradient>
#include <QPainterPath>

#include "app/artwork/art_table.h"
#include "app/artwork/glyphs.h"
#include "app/artwork/resource_ids.h"

namespace artwork {
namespace {

void ProgressTrack(QPainter& p, const QSize& size, bool full) {
  p.fillRect(QRect(QPoint(0, 0), size), colour::kPanel);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QRectF bar(0.5, 0.5, size.width() - 1, size.height() - 1);
  if (full) {
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, colour::kAccentLight);
    fill.setColorAt(1, colour::kAccent);
    p.setPen(colour::kAccentDark);
    p.setBrush(fill);
  } else {
    p.setPen(colour::kBorder);
    p.setBrush(QColor(225, 230, 236));
  }
  p.drawRoundedRect(bar, 3, 3);
}

// The closed combo box: a white field and, in the rightmost 14 pixels, the
// arrow part.
void ComboFace(QPainter& p, const QSize& size, bool enabled) {
  p.fillRect(QRect(QPoint(0, 0), size), colour::kPanel);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QRectF field(0.5, 0.5, size.width() - 1, size.height() - 1);
  p.setPen(enabled ? colour::kBorder : QColor(218, 218, 218));
  p.setBrush(enabled ? QColor(Qt::white) : colour::kDisabledFace);
  p.drawRoundedRect(field, 3, 3);
  const double arrowLeft = size.width() - 14;
  p.drawLine(QPointF(arrowLeft - 0.5, 3), QPointF(arrowLeft - 0.5, size.height() - 3));
  PaintGlyph(p, Glyph::ChevronDown, QRectF(arrowLeft, size.height() / 2.0 - 6, 12, 12),
             enabled ? colour::kAccent : colour::kDisabled);
}

// The scroll-bar skin: 9 columns by 3 rows of square cells (normal, hot,
// pressed): arrows, thumb and track of a vertical bar, the same of a
// horizontal bar, and the corner box.
void ScrollSkin(QPainter& p, const QSize& size) {
  const int cell = size.width() / 9;
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int row = 0; row < 3; ++row) {
    const FaceState state = row == 0 ? FaceState::Normal : row == 1 ? FaceState::Hover : FaceState::Pressed;
    for (int column = 0; column < 9; ++column) {
      const QRectF box(column * cell, row * cell, cell, cell);
      const int part = column < 8 ? column % 4 : 4;
      const bool horizontal = column >= 4 && column < 8;
      p.fillRect(box, QColor(238, 241, 245));
      if (part == 3 || part == 4) continue;  // track and corner: the plain ground
      if (part == 2) {
        const QRectF thumb = horizontal ? box.adjusted(0, 3, 0, -3) : box.adjusted(3, 0, -3, 0);
        p.setPen(Qt::NoPen);
        p.setBrush(state == FaceState::Normal ? QColor(190, 199, 210)
                   : state == FaceState::Hover ? colour::kAccentLight : colour::kAccent);
        p.drawRoundedRect(thumb, 3, 3);
        continue;
      }
      const bool towardStart = part == 0;
      p.setPen(Qt::NoPen);
      p.setBrush(state == FaceState::Normal ? colour::kMutedText : colour::kAccent);
      const QPointF c = box.center();
      QPolygonF head;
      if (horizontal) {
        const double dx = towardStart ? -3 : 3;
        head << QPointF(c.x() + dx, c.y()) << QPointF(c.x() - dx, c.y() - 4) << QPointF(c.x() - dx, c.y() + 4);
      } else {
        const double dy = towardStart ? -3 : 3;
        head << QPointF(c.x(), c.y() + dy) << QPointF(c.x() - 4, c.y() - dy) << QPointF(c.x() + 4, c.y() - dy);
      }
      p.drawPolygon(head);
    }
  }
}

// The middle of a header column: white easing to light grey by row 29,
// then two blue-grey rows.
void HeaderMiddle(QPainter& p, const QSize& size) {
  for (int y = 0; y < size.height(); ++y) {
    QColor colour;
    if (y <= 4) colour = Qt::white;
    else if (y <= 29) {
      const int shade = 255 - (255 - 239) * (y - 4) / 25;
      colour = QColor(shade, shade, shade);
    } else colour = y == 30 ? QColor(123, 158, 198) : QColor(124, 159, 199);
    p.fillRect(QRect(0, y, size.width(), 1), colour);
  }
}

}  // namespace

void AddControlArt(BitmapTable& table) {
  table[kProgressEmpty] = {QSize(292, 10), [](QPainter& p, const QSize& s) { ProgressTrack(p, s, false); }};
  table[kProgressFull] = {QSize(292, 10), [](QPainter& p, const QSize& s) { ProgressTrack(p, s, true); }};
  table[kComboFace] = {QSize(180, 23), [](QPainter& p, const QSize& s) { ComboFace(p, s, true); }};
  table[kComboFaceDisabled] = {QSize(180, 23), [](QPainter& p, const QSize& s) { ComboFace(p, s, false); }};
  table[kScrollBarSkin] = {QSize(135, 45), ScrollSkin};
  table[kHeaderMiddle] = {QSize(1, 32), HeaderMiddle};
  table[kHeaderSeparator] = {QSize(1, 32), Solid(QColor(155, 179, 207))};
  table[kHeaderRightEdge] = {QSize(1, 32), Solid(QColor(155, 179, 207))};
}

}  // namespace artwork
