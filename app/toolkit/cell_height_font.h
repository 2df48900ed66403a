#pragma once
// Fonts given by their cell height, the way the window's design names them
// ("Arial, height 16"): the height from the top of the tallest accent to
// the bottom of the deepest descender, which is more than the font's size.
#include <QFont>
#include <QString>

namespace toolkit {

// `family` at the pixel size whose ascent plus descent is `cellHeight`.
QFont CellHeightFont(const QString& family, int cellHeight, bool underline = false);

}  // namespace toolkit
