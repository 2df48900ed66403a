#pragma once
// CSkinHeaderCtrl: the column header of the file list, painted from three
// one-pixel-wide bitmaps (a column's middle, the separator before every
// column but the first, the right edge of the last column) with centred
// dark-blue titles, and 1.35 times as tall as a plain header.
//
// The header paints into the window's backing store, which Qt already
// keeps off screen and copies to the screen in one piece, so it never
// flickers without an off-screen context of its own.
#include <QFont>
#include <QHeaderView>
#include <QPixmap>

#include <array>

namespace toolkit {

class CSkinHeaderCtrl : public QHeaderView {
  Q_OBJECT

 public:
  static constexpr int kBitmapHeight = 32;

  explicit CSkinHeaderCtrl(QWidget* parent = nullptr);

  // The height of a header whose plain height is `plainHeight`: 1.35 times
  // as tall, truncated.
  static int SkinnedHeight(int plainHeight) { return plainHeight * 135 / 100; }

  // The height a plain header of this font and these titles would have.
  int PlainHeight() const { return QHeaderView::sizeHint().height(); }

  const QFont& TitleFont() const { return titleFont_; }
  static QColor TitleColour() { return QColor(10, 65, 122); }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  enum Piece { kMiddle = 0, kSeparator = 1, kRightEdge = 2 };
  const QPixmap& PieceFor(Piece piece, qreal ratio);

  QFont titleFont_;
  std::array<QPixmap, 3> pieces_;
};

}  // namespace toolkit
