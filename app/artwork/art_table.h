#pragma once
// The table behind artwork.h: each bitmap number with its size and the code
// that paints it. Each art_*.cpp file adds its own group of entries.
#include <QImage>
#include <QPainter>
#include <QSize>

#include <functional>
#include <map>

#include "app/artwork/style.h"

namespace artwork {

using PaintRoutine = std::function<void(QPainter&, const QSize&)>;

struct BitmapArt {
  QSize size;
  PaintRoutine paint;
};

using BitmapTable = std::map<int, BitmapArt>;

// A strip of four equal pictures side by side, one per face state, each
// painted by `cell` into its own rectangle.
PaintRoutine FourStateStrip(std::function<void(QPainter&, const QRectF&, FaceState)> cell);

// One colour over the whole bitmap (bitmaps of which only the first pixel
// or a stretched column is used).
PaintRoutine Solid(QColor colour);

void AddFrameArt(BitmapTable& table);
void AddButtonArt(BitmapTable& table);
void AddControlArt(BitmapTable& table);
void AddPictureArt(BitmapTable& table);

// Icons are square and painted at any side; `natural` is their own size.
struct IconArt {
  int natural;
  std::function<void(QPainter&, int side)> paint;
};
using IconTable = std::map<int, IconArt>;
void AddIconArt(IconTable& table);

// The product logo, shared by the application icon and the pictures.
void PaintProductMark(QPainter& painter, const QRectF& box);

}  // namespace artwork
