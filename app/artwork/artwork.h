#pragma once
// The window's artwork, authored here and painted by code in one visual
// style: bitmaps, icons and the cursor, each found by its resource number
// (resource_ids.h) at the size the window lays it out with.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include <vector>

namespace artwork {

// The bitmap `id` at its own size, or a null image when no bitmap has that
// number. Painting text needs the application's font database, so call this
// once a QGuiApplication exists.
QImage LoadBitmap(int id);

// The bitmap `id` painted for a screen of device pixel ratio `ratio`: it
// has `ratio` times as many pixels each way and carries that ratio, so it
// draws at its own logical size and stays sharp. Null for an unknown number.
QImage LoadBitmap(int id, qreal ratio);

// LoadBitmap at the highest device pixel ratio of the application's
// screens, as a pixmap for a widget to draw.
QPixmap LoadScreenBitmap(int id);

// The icon `id` at its natural size (the application icon at 32 x 32), or a
// null image when no icon has that number.
QImage LoadIconImage(int id);

// The icon `id` at `side` x `side` pixels; null for an unknown number.
QImage LoadIconImage(int id, int side);

// The icon `id` at `side` x `side` logical pixels for a screen of device
// pixel ratio `ratio` (see LoadBitmap).
QImage LoadIconImage(int id, int side, qreal ratio);

// The application icon in the sizes a window manager asks for.
QIcon ApplicationIcon();

// The cursor `id` with its hot spot; the arrow cursor for an unknown number.
QCursor LoadCursor(int id);

// Every bitmap number and every icon number, in ascending order.
std::vector<int> BitmapIds();
std::vector<int> IconIds();

}  // namespace artwork
