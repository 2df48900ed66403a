#include "app/toolkit/bitmap_progress.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "app/artwork/artwork.h"

namespace toolkit {

CBmpProgCtrl::CBmpProgCtrl(QWidget* parent) : QWidget(parent) {}

bool CBmpProgCtrl::LoadBitmaps(int backgroundId, int barId) {
  const QPixmap background = artwork::LoadScreenBitmap(backgroundId);
  const QPixmap bar = artwork::LoadScreenBitmap(barId);
  if (!background.isNull()) background_ = background;
  if (!bar.isNull()) bar_ = bar;
  update();
  return !background.isNull() && !bar.isNull();
}

void CBmpProgCtrl::SetBitmaps(const QPixmap& background, const QPixmap& bar) {
  background_ = background;
  bar_ = bar;
  update();
}

void CBmpProgCtrl::SetRange(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
}

bool CBmpProgCtrl::SetPos(int position) {
  if (position < lower_ || position > upper_) return false;
  position_ = position;
  return true;
}

double CBmpProgCtrl::FilledFraction() const {
  // Measured from the lower limit, so that a range not starting at 0 fills
  // from empty to full as well; equal limits are never divided by.
  const double span = static_cast<double>(upper_) - lower_;
  if (span <= 0) return 0.0;
  return std::clamp((static_cast<double>(position_) - lower_) / span, 0.0, 1.0);
}

void CBmpProgCtrl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Both bitmaps are copied from their top-left corner without stretching.
  // Source rectangles are in the bitmaps' device pixels.
  auto copy = [&](const QPixmap& pixmap, int width) {
    const double ratio = pixmap.devicePixelRatio();
    painter.drawPixmap(QRectF(0, 0, width, height()), pixmap, QRectF(0, 0, width * ratio, height() * ratio));
  };
  copy(background_, width());
  const int filled = static_cast<int>(std::trunc(width() * FilledFraction()));
  if (filled > 0) copy(bar_, filled);
}

}  // namespace toolkit
