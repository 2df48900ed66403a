/*
 * Paints a flat group box: a filled background, then either a thin frame broken by the title or a
 * filled header band, with the title drawn at x = 9. SetUp or ResetTitleFont fixes the title font
 * and colour. The title's size is measured lazily and cached, and both setters clear the cache so
 * the next paint measures again.
 */
#include "app/toolkit/group_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace toolkit {

CXGroupBox::CXGroupBox(QWidget* parent) : QGroupBox(parent) { titleColour_ = palette().color(QPalette::ButtonText); }

void CXGroupBox::SetUp(ThemeLibrary& themes) {
  setFlat(true);
  // The checks short-circuit in order, so the button theme is only opened when theming is active
  // and applies to the application.
  const bool stylesActive = themes.IsThemeActive() && themes.IsAppThemed() && themes.OpenButtonTheme();
  if (stylesActive) {
    QColor themed;
    const ThemeResult result = themes.GetThemeColor(themes.ButtonTheme(), kGroupBoxPart, kGroupBoxNormalState,
                                                    kThemeTextColour, themed);
    // A failed theme query (a negative result) or an invalid colour falls back to the palette's
    // Highlight colour.
    titleColour_ = result >= 0 && themed.isValid() ? themed : palette().color(QPalette::Highlight);
  } else {
    titleColour_ = palette().color(QPalette::ButtonText);
  }
  // The control's own font when one was set on it, else its parent's, else
  // the application's.
  if (testAttribute(Qt::WA_SetFont) || !parentWidget()) titleFont_ = font();
  else titleFont_ = parentWidget()->font();
  // An empty size marks the title for measuring again in the new font.
  titleSize_ = QSize();
  update();
}

void CXGroupBox::ResetTitleFont() {
  QFont font(QStringLiteral("Arial"));
  // 9 points at the screen's vertical resolution, rounded as a pixel height.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  // 9 points is 9/72 inch, so 96 dpi gives round(12.0) = 12 pixels and 144 dpi gives 18. With no
  // screen at all, 96 dpi is assumed.
  font.setPixelSize(static_cast<int>(std::lround(9.0 * dpi / 72.0)));
  titleFont_ = font;
  titleSize_ = QSize();
  update();
}

void CXGroupBox::SetTitleColour(const QColor& colour) {
  titleColour_ = colour;
  update();
}

void CXGroupBox::SetHeaderLook(bool header) {
  headerLook_ = header;
  update();
}

QSize CXGroupBox::TitleSize() {
  // The title is measured only while the cache is empty; an empty title measures as empty and so
  // is measured on every call.
  if (titleSize_.isEmpty()) titleSize_ = QFontMetrics(titleFont_).size(Qt::TextSingleLine, title());
  return titleSize_;
}

void CXGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  const QSize titleSize = TitleSize();
  const int band = titleSize.height();
  painter.setPen(titleColour_.lighter(160));
  if (headerLook_) {
    // The header band is four pixels taller than the title and filled with a much lighter tint of
    // the title colour.
    painter.fillRect(QRect(0, 0, width(), band + 4), titleColour_.lighter(185));
  } else {
    // The frame's top edge runs through the middle of the title's height, and the frame lies
    // inside the widget by one pixel at the right and bottom.
    painter.drawRect(rect().adjusted(0, band / 2, -1, -1));
    // Clears the frame line behind the title from x = 6 to the title width plus 12, leaving 3
    // pixels of space on each side of the text drawn at x = 9.
    painter.fillRect(QRect(6, 0, titleSize.width() + 6, band), background_);
  }
  painter.setFont(titleFont_);
  painter.setPen(titleColour_);
  painter.drawText(QRect(9, 0, titleSize.width(), band), Qt::AlignLeft | Qt::AlignVCenter, title());
}

}  // namespace toolkit
