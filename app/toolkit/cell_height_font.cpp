/*
 * Builds a font whose ascent plus descent comes out close to a requested cell height, by measuring
 * the font at that pixel size and then scaling it once.
 */
#include "app/toolkit/cell_height_font.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace toolkit {

QFont CellHeightFont(const QString& family, int cellHeight, bool underline) {
  QFont font(family);
  font.setWeight(QFont::Normal);
  font.setUnderline(underline);
  const int height = std::max(cellHeight, 1);
  font.setPixelSize(height);
  const qreal cell = QFontMetricsF(font).ascent() + QFontMetricsF(font).descent();
  // The size is scaled by height / measured cell, assuming the metrics grow in proportion. For
  // example, cell 16 measuring 18.4 gives round(256 / 18.4) = 14 pixels. A zero measurement keeps
  // the first size.
  if (cell > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(height * height / cell))));
  return font;
}

}  // namespace toolkit
