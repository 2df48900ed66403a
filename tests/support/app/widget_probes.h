#pragma once
// Probes for widgets in tests: strips of plain colours whose states are told
// apart by colour, what a widget paints read back as pixels, and the pointer
// arriving, moving and leaving, sent straight to the widget.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>

namespace testsupport {

// The four state colours of ColourStrip, in strip order.
inline const std::array<QColor, 4> kStateColours = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255),
                                                     QColor(128, 128, 128)};

// Four pictures of `state` size in kStateColours, side by side or stacked.
QPixmap ColourStrip(QSize state, bool horizontal = true);

// What `widget` paints, as an RGB image.
QImage Picture(QWidget& widget);

// The state colour (index into kStateColours) `picture` is filled with
// everywhere, or -1 when it is not one state colour all over.
int UniformState(const QImage& picture);

// How many pixels of row `y` have exactly `colour`.
int CountInRow(const QImage& picture, int y, const QColor& colour);

// The pointer enters or leaves `widget`.
void SendEnter(QWidget& widget);
void SendLeave(QWidget& widget);

// The pointer moves to `point` (widget pixels) with no button held.
void SendMouseMove(QWidget& widget, QPoint point);

}  // namespace testsupport
