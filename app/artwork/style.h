#pragma once
// The one visual style of the program's artwork: its colours and the faces
// every button strip shares.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>

namespace artwork {

// Colours of the style.
namespace colour {
inline const QColor kAccent{42, 107, 181};
inline const QColor kAccentDark{29, 79, 138};
inline const QColor kAccentLight{91, 147, 211};
inline const QColor kAccentPale{232, 241, 252};
inline const QColor kAccentPressed{213, 228, 246};
inline const QColor kTitleTop{47, 109, 179};
inline const QColor kTitleBottom{31, 79, 138};
inline const QColor kPanel{244, 244, 244};
inline const QColor kFrame{226, 231, 237};
inline const QColor kLine{201, 210, 220};
inline const QColor kText{65, 65, 65};
inline const QColor kMutedText{128, 128, 128};
inline const QColor kDisabled{183, 183, 183};
inline const QColor kDisabledFace{240, 240, 240};
inline const QColor kBorder{197, 205, 216};
inline const QColor kDanger{204, 62, 52};
inline const QColor kLockedBackground{149, 39, 37};
}  // namespace colour

// The four pictures of a button strip, in strip order.
enum class FaceState { Normal = 0, Pressed = 1, Hover = 2, Disabled = 3 };

// The ink (glyph and text colour) of a face in `state`.
QColor InkFor(FaceState state);

// A rounded button face with its border, filling `box`.
void PaintFace(QPainter& painter, const QRectF& box, FaceState state);

// A flat face: nothing when normal, a pale rounded patch on hover, a darker
// one when pressed; used by the toolbar and tool-row buttons.
void PaintFlatFace(QPainter& painter, const QRectF& box, FaceState state);

// The style's font: Arial (a metric-compatible face on Linux) at `pixels`.
QFont StyleFont(int pixels, bool bold = false);

}  // namespace artwork
