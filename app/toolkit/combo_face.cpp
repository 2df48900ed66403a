/*
 * Paints a combo box's closed face from one of two bitmaps, chosen by a disabled-look flag, with
 * the current text centred over it in its own font and colour. The drop-down list keeps the
 * standard combo drawing, and so does the whole face while the chosen bitmap is missing.
 */
#include "app/toolkit/combo_face.h"

#include <QPainter>

#include "app/artwork/artwork.h"

namespace toolkit {

ComboBoxEx::ComboBoxEx(QWidget* parent) : QComboBox(parent) {}

void ComboBoxEx::SetFaceBitmaps(int normalId, int disabledId) {
  // A number with no bitmap leaves a null pixmap, which makes painting fall back to the standard
  // look.
  normalFace_ = artwork::LoadScreenBitmap(normalId);
  disabledFace_ = artwork::LoadScreenBitmap(disabledId);
  update();
}

void ComboBoxEx::SetFaceFont(const QString& face, int height, bool underline) {
  QFont font(face);
  font.setPixelSize(height);
  font.setUnderline(underline);
  // The face font is always upright and of normal weight, whatever `face` would default to.
  font.setItalic(false);
  font.setWeight(QFont::Normal);
  setFont(font);
  update();
}

void ComboBoxEx::SetTextColours(const QColor& normal, const QColor& disabled) {
  normalText_ = normal;
  disabledText_ = disabled;
  update();
}

void ComboBoxEx::SetDisabledLook(bool disabledLook) {
  disabledLook_ = disabledLook;
  update();
}

void ComboBoxEx::paintEvent(QPaintEvent* event) {
  // The look follows the owner's flag, not isEnabled(), so both must be kept in step.
  const QPixmap& face = disabledLook_ ? disabledFace_ : normalFace_;
  if (face.isNull()) {
    QComboBox::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.drawPixmap(QPoint(0, 0), face);
  // The text area is moved down one pixel and loses kArrowMargin (14 pixels) at the right, so the
  // centred text stays clear of the arrow.
  QRect textRect = rect().translated(0, 1);
  textRect.setRight(textRect.right() - kArrowMargin);
  painter.setFont(font());
  painter.setPen(disabledLook_ ? disabledText_ : normalText_);
  painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, currentText());
}

}  // namespace toolkit
