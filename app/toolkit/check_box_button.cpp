/*
 * Draws a checkable button as a check box: a face filled by hover, press and focus state, an
 * optional tick icon at the left, and a centred word-wrapped caption. The six colours start from
 * the palette and are taken again whenever the application palette changes. Hover is tracked
 * through enter, leave, focus-out and window-deactivate events, and each of these schedules a
 * redraw except focus-out.
 */
#include "app/toolkit/check_box_button.h"

#include <QEvent>
#include <QPainter>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"

namespace toolkit {

namespace {
// Gap between the left edge, the icon and the caption.
constexpr int kImageMargin = 3;
}  // namespace

CButtonST::CButtonST(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setFocusPolicy(Qt::StrongFocus);
  ResetColours();
}

// All three background slots take the palette's Button colour and all three text slots its
// ButtonText colour. Any colours given through SetColour are overwritten here, which includes each
// application palette change.
void CButtonST::ResetColours() {
  const QPalette& colours = palette();
  for (ColourSlot slot : {kBackgroundActive, kBackgroundNormal, kBackgroundFocus}) {
    colours_[slot] = colours.color(QPalette::Active, QPalette::Button);
  }
  for (ColourSlot slot : {kTextActive, kTextNormal, kTextFocus}) {
    colours_[slot] = colours.color(QPalette::Active, QPalette::ButtonText);
  }
  update();
}

void CButtonST::SetCheckIcons() {
  // Loaded in IconSlot order, so the checked picture fills kIconActive.
  icons_ = {artwork::LoadIconImage(artwork::kCheckIconNormal), artwork::LoadIconImage(artwork::kCheckIconChecked),
            artwork::LoadIconImage(artwork::kCheckIconDisabled),
            artwork::LoadIconImage(artwork::kCheckIconDisabledChecked)};
  for (const QImage& icon : icons_) {
    if (icon.isNull()) {
      // One missing picture clears all four. Drawing then skips the icon, and sizeHint counts it
      // as 0 by 0.
      icons_ = {};
      break;
    }
  }
  updateGeometry();
  update();
}

void CButtonST::SetTextFont(const QString& face, int height) {
  QFont font(face);
  font.setPixelSize(height);
  setFont(font);
  updateGeometry();
  update();
}

void CButtonST::SetColour(ColourSlot slot, const QColor& colour) {
  colours_[slot] = colour;
  update();
}

void CButtonST::SetCheck(int state) {
  // Only 1 and 2 tick the box; 0, negative values and anything above 2 clear it.
  setChecked(state == 1 || state == 2);
  update();
}

QSize CButtonST::sizeHint() const {
  // The width is three margins plus the icon and the caption, and the height is the taller of the
  // two plus 4. For example, a 13x13 icon with a 40x15 caption gives 3+13+3+40+3 = 62 by 15+4 =
  // 19.
  const QSize icon = icons_[kIconNormal].size();
  const QSize caption = fontMetrics().size(Qt::TextSingleLine, text());
  return QSize(kImageMargin + icon.width() + kImageMargin + caption.width() + kImageMargin,
               std::max(icon.height(), caption.height()) + 4);
}

void CButtonST::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A ticked box is drawn as pressed, so it keeps the active background and the checked icon.
  const bool pressed = isDown() || isChecked();
  QColor background = colours_[kBackgroundNormal];
  // Hover or press wins over focus; focus only shows when neither applies.
  if (hover_ || pressed) background = colours_[kBackgroundActive];
  else if (hasFocus()) background = colours_[kBackgroundFocus];
  painter.fillRect(rect(), background);

  const QImage* icon = nullptr;
  if (!icons_[kIconNormal].isNull()) {
    // A disabled box shows the disabled pictures whatever its press state; an enabled one shows
    // the checked picture while pressed or ticked.
    if (!isEnabled()) icon = &icons_[isChecked() ? kIconDisabledChecked : kIconDisabled];
    else icon = &icons_[pressed ? kIconActive : kIconNormal];
  }
  QRect textRect = rect();
  if (icon) {
    const QPoint at(kImageMargin, (height() - icon->height()) / 2);
    painter.drawImage(at, *icon);
    // The caption then starts after the icon and its trailing margin; with no icon it uses the
    // whole widget.
    textRect.setLeft(kImageMargin + icon->width() + kImageMargin);
  }

  const int flags = Qt::AlignCenter | Qt::TextWordWrap;
  painter.setFont(font());
  if (isEnabled()) {
    // Enabled text always uses the active text slot, in every face state.
    painter.setPen(colours_[kTextActive]);
    painter.drawText(textRect, flags, text());
  } else {
    // Disabled text is embossed: a light copy offset by one pixel down and right, with the dark
    // text drawn over it.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(textRect.translated(1, 1), flags, text());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawText(textRect, flags, text());
  }
}

void CButtonST::enterEvent(QEnterEvent* event) {
  hover_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void CButtonST::leaveEvent(QEvent* event) {
  hover_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void CButtonST::focusOutEvent(QFocusEvent* event) {
  // Clears hover without a redraw; the base focus handling takes care of repainting.
  hover_ = false;
  QAbstractButton::focusOutEvent(event);
}

bool CButtonST::event(QEvent* event) {
  if (event->type() == QEvent::ApplicationPaletteChange) ResetColours();
  if (event->type() == QEvent::WindowDeactivate) {
    // Hover is dropped when the window loses activation, since a leave event may not arrive then.
    hover_ = false;
    update();
  }
  return QAbstractButton::event(event);
}

}  // namespace toolkit
