/*
 * Paints the artwork on demand from two lookup tables keyed by resource number. Bitmaps() and
 * Icons() build their tables on the first call by running the Add* functions of the art files, and
 * the tables stay unchanged after that. LoadBitmap and LoadIconImage look up an entry, and Paint
 * then makes a transparent image at the requested device pixel ratio and runs the entry's routine
 * on it. Nothing is cached, so each load paints again. The one cursor is painted inline here
 * rather than taken from a table.
 */
#include "app/artwork/artwork.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QtMath>
#include <QPixmap>

#include "app/artwork/art_table.h"
#include "app/artwork/resource_ids.h"

namespace artwork {
namespace {

// The function-local static runs the lambda only once. The Add order matters only if two groups
// use the same number, because the later group's entry replaces the earlier one.
const BitmapTable& Bitmaps() {
  static const BitmapTable table = [] {
    BitmapTable built;
    AddFrameArt(built);
    AddButtonArt(built);
    AddControlArt(built);
    AddPictureArt(built);
    return built;
  }();
  return table;
}

const IconTable& Icons() {
  static const IconTable table = [] {
    IconTable built;
    AddIconArt(built);
    return built;
  }();
  return table;
}

// Paints at `ratio` device pixels per logical pixel: the painter on an image
// that carries the ratio scales every drawing by it.
QImage Paint(const QSize& size, const std::function<void(QPainter&)>& paint, qreal ratio = 1) {
  // Written as a negated comparison so that NaN, as well as any ratio below 1, falls back to 1.
  if (!(ratio >= 1)) ratio = 1;
  // The pixel size is rounded up. At ratio 1.5 a 25 x 10 image becomes qCeil(37.5) x 15 = 38 x 15
  // pixels.
  QImage image(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  // A new QImage's contents are undefined, so it is cleared to transparent before painting.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  paint(painter);
  return image;
}

}  // namespace

PaintRoutine FourStateStrip(std::function<void(QPainter&, const QRectF&, FaceState)> cell) {
  return [cell](QPainter& painter, const QSize& size) {
    // Each cell is a quarter of the width, kept as a double. A 456-wide strip gives four cells of
    // 114 pixels.
    const double width = size.width() / 4.0;
    for (int state = 0; state < 4; ++state) {
      const QRectF box(state * width, 0, width, size.height());
      painter.save();
      // The clip stops a cell from spilling into its neighbour. The restore then drops that clip
      // and any state the cell changed before the next cell is painted.
      painter.setClipRect(box);
      // Cell indexes 0 to 3 map onto FaceState's values in strip order.
      cell(painter, box, static_cast<FaceState>(state));
      painter.restore();
    }
  };
}

PaintRoutine Solid(QColor colour) {
  return [colour](QPainter& painter, const QSize& size) { painter.fillRect(QRect(QPoint(0, 0), size), colour); };
}

QImage LoadBitmap(int id) { return LoadBitmap(id, 1); }

QImage LoadBitmap(int id, qreal ratio) {
  const auto found = Bitmaps().find(id);
  if (found == Bitmaps().end()) return {};
  const BitmapArt& art = found->second;
  // The lambda captures the table entry by reference, which holds because Paint calls it before
  // returning.
  return Paint(art.size, [&](QPainter& painter) { art.paint(painter, art.size); }, ratio);
}

QPixmap LoadScreenBitmap(int id) {
  // Without an application object the ratio defaults to 1.
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  return QPixmap::fromImage(LoadBitmap(id, ratio));
}

QImage LoadIconImage(int id, int side) { return LoadIconImage(id, side, 1); }

QImage LoadIconImage(int id, int side, qreal ratio) {
  const auto found = Icons().find(id);
  // An unknown number or a side of zero or less gives a null image.
  if (found == Icons().end() || side <= 0) return {};
  return Paint(QSize(side, side), [&](QPainter& painter) { found->second.paint(painter, side); }, ratio);
}

QImage LoadIconImage(int id) {
  const auto found = Icons().find(id);
  if (found == Icons().end()) return {};
  return LoadIconImage(id, found->second.natural);
}

QIcon ApplicationIcon() {
  QIcon icon;
  // The icon gets seven ratio-1 pixmaps, so each requested size has its own painting instead of a
  // scaled copy.
  for (int side : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(LoadIconImage(kAppIcon, side)));
  return icon;
}

QCursor LoadCursor(int id) {
  // kGridLineCursor is the only cursor number recognised.
  if (id != kGridLineCursor) return QCursor(Qt::ArrowCursor);
  // A crosshair of two double-headed arrows around a short bar: the pointer
  // that grabs a grid line, whichever way the line runs.
  const QImage image = Paint(QSize(32, 32), [](QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    auto arrows = [&](const QColor& ink, double width) {
      painter.setPen(QPen(ink, width, Qt::SolidLine, Qt::SquareCap));
      painter.drawLine(QPointF(15.5, 3), QPointF(15.5, 28));
      painter.drawLine(QPointF(3, 15.5), QPointF(28, 15.5));
      painter.setBrush(ink);
      for (const QPolygonF& head :
           {QPolygonF({QPointF(15.5, 1), QPointF(11, 7), QPointF(20, 7)}),
            QPolygonF({QPointF(15.5, 30), QPointF(11, 24), QPointF(20, 24)}),
            QPolygonF({QPointF(1, 15.5), QPointF(7, 11), QPointF(7, 20)}),
            QPolygonF({QPointF(30, 15.5), QPointF(24, 11), QPointF(24, 20)})}) {
        painter.drawPolygon(head);
      }
    };
    // The wide white pass is drawn first and the thin black pass over it, which leaves a white
    // outline so the cursor shows on both dark and light content.
    arrows(Qt::white, 4);
    arrows(Qt::black, 1.6);
  });
  // The hot spot (15, 15) is the pixel that holds the crossing at 15.5.
  return QCursor(QPixmap::fromImage(image), 15, 15);
}

std::vector<int> BitmapIds() {
  std::vector<int> ids;
  for (const auto& entry : Bitmaps()) ids.push_back(entry.first);
  return ids;
}

std::vector<int> IconIds() {
  std::vector<int> ids;
  for (const auto& entry : Icons()) ids.push_back(entry.first);
  return ids;
}

}  // namespace artwork
