/*
 * Paints the face shapes that button strips share and chooses the style's ink and font. PaintFace
 * and PaintFlatFace each save and restore the painter, so they leave the caller's pen and brush
 * unchanged.
 */
#include "app/artwork/style.h"

namespace artwork {

QColor InkFor(FaceState state) {
  switch (state) {
    case FaceState::Pressed: return colour::kAccentDark;
    case FaceState::Disabled: return colour::kDisabled;
    case FaceState::Normal:
    case FaceState::Hover: break;
  }
  // Normal, Hover and any value not handled above all get the accent ink.
  return colour::kAccent;
}

void PaintFace(QPainter& painter, const QRectF& box, FaceState state) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The half-pixel inset puts the one-pixel border on pixel centres inside the box.
  const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = Qt::white, border = colour::kBorder;
  switch (state) {
    case FaceState::Normal: break;
    case FaceState::Pressed: fill = colour::kAccentPressed; border = colour::kAccent; break;
    case FaceState::Hover: fill = colour::kAccentPale; border = colour::kAccentLight; break;
    case FaceState::Disabled: fill = colour::kDisabledFace; border = QColor(218, 218, 218); break;
  }
  painter.setPen(border);
  painter.setBrush(fill);
  painter.drawRoundedRect(inner, 3, 3);
  painter.restore();
}

void PaintFlatFace(QPainter& painter, const QRectF& box, FaceState state) {
  // Normal and Disabled faces paint nothing, so whatever lies beneath them shows through.
  if (state != FaceState::Pressed && state != FaceState::Hover) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(state == FaceState::Hover ? colour::kAccentLight : colour::kAccent);
  painter.setBrush(state == FaceState::Hover ? colour::kAccentPale : colour::kAccentPressed);
  painter.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
  painter.restore();
}

QFont StyleFont(int pixels, bool bold) {
  QFont font(QStringLiteral("Arial"));
  // A pixel size keeps text the same size in the bitmap regardless of the screen's dots per inch.
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace artwork
