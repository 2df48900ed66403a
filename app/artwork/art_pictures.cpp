// Pictures (locked file, logos, the advertisement's hide spot, About) and
// icons (application, file rows, check boxes).
#include <QLinearGradient>
#include <QPainterPath>

#include "app/artwork/art_table.h"
#include "app/artwork/glyphs.h"
#include "app/artwork/resource_ids.h"

namespace artwork {
namespace {

// Paints a fixed layout for the 306 x 370 size that AddPictureArt registers. The background covers
// the whole bitmap, and a 120-pixel lock is centred horizontally: at width 306 its box starts at x
// = 153 - 60 = 93. The title and the wrapped hint use fixed y positions of 185 and 228, so a
// taller size leaves space empty below them.
void LockedFile(QPainter& p, const QSize& size) {
  p.fillRect(QRect(QPoint(0, 0), size), colour::kLockedBackground);
  PaintGlyph(p, Glyph::Lock, QRectF(size.width() / 2.0 - 60, 40, 120, 120), Qt::white);
  p.setPen(Qt::white);
  p.setFont(StyleFont(20, true));
  p.drawText(QRectF(10, 185, size.width() - 20, 30), Qt::AlignCenter, QStringLiteral("This file is protected"));
  p.setFont(StyleFont(14));
  p.drawText(QRectF(20, 228, size.width() - 40, 110), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("Click the lock icon in the file list and enter the password to open it."));
}

// The quill uses fixed coordinates in a strip about 52 pixels wide on the left, and both text
// lines start just right of it. This matches the 180 x 55 size registered for this logo.
void MakerLogo(QPainter& p, const QSize& size) {
  p.setRenderHint(QPainter::Antialiasing, true);
  // A quill: a leaf-shaped vane on a slanted shaft.
  QPainterPath vane;
  vane.moveTo(8, 48);
  vane.cubicTo(14, 20, 30, 8, 44, 4);
  // The second curve returns to the start point (8, 48), so the vane is closed and filled without
  // an explicit close.
  vane.cubicTo(40, 22, 28, 38, 8, 48);
  p.setPen(Qt::NoPen);
  p.setBrush(colour::kAccent);
  p.drawPath(vane);
  p.setPen(QPen(colour::kAccentDark, 1.5));
  // The shaft is drawn after the vane so that it lies on top of the filled shape.
  p.drawLine(QPointF(6, 51), QPointF(38, 12));
  p.setPen(colour::kAccentDark);
  p.setFont(StyleFont(22, true));
  p.drawText(QRectF(52, 4, size.width() - 52, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quillmoor"));
  p.setPen(colour::kMutedText);
  p.setFont(StyleFont(13));
  p.drawText(QRectF(53, 30, size.width() - 53, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Software"));
}

// The translucent black disc (alpha 140 of 255) is inset by one pixel so its antialiased edge is
// not cut at the bitmap border. At 20 x 20 the disc is 18 x 18 at (1, 1), and the Close glyph sits
// in a 12 x 12 box at (4, 4).
void HideSpot(QPainter& p, const QSize& size) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 140));
  p.drawEllipse(QRectF(1, 1, size.width() - 2, size.height() - 2));
  PaintGlyph(p, Glyph::Close, QRectF(4, 4, size.width() - 8, size.height() - 8), Qt::white);
}

// Most positions are fixed for the registered 393 x 273 size. The gradient follows the full
// height, and the maker's name is placed 40 pixels above the bottom edge, so those two adapt to
// the height.
void About(QPainter& p, const QSize& size) {
  QLinearGradient ground(0, 0, 0, size.height());
  ground.setColorAt(0, Qt::white);
  ground.setColorAt(1, colour::kAccentPale);
  p.fillRect(QRect(QPoint(0, 0), size), ground);
  PaintProductMark(p, QRectF(24, 28, 96, 96));
  p.setPen(colour::kAccentDark);
  p.setFont(StyleFont(28, true));
  p.drawText(QRectF(138, 40, size.width() - 150, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sheetmill"));
  p.setPen(colour::kText);
  p.setFont(StyleFont(14));
  p.drawText(QRectF(140, 82, size.width() - 150, 44), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("Converts PDF files into spreadsheets."));
  // A one-pixel-high fill serves as a hairline divider between the title block and the
  // description.
  p.fillRect(QRect(24, 150, size.width() - 48, 1), colour::kLine);
  p.setPen(colour::kMutedText);
  p.setFont(StyleFont(12));
  p.drawText(QRectF(24, 160, size.width() - 48, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("Excel workbooks, comma separated values and plain text, "
                            "with tables found by their ruling lines or by the layout of the text."));
  p.setPen(colour::kAccentDark);
  p.drawText(QRectF(24, size.height() - 40, size.width() - 48, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Quillmoor Software"));
}

// A check box face at `side` pixels: an empty box, a ticked box, and their
// greyed forms.
void CheckBoxIcon(QPainter& p, int side, bool checked, bool enabled) {
  p.setRenderHint(QPainter::Antialiasing, true);
  // The box is inset 1.5 pixels so the one-pixel pen, centred on its edge, stays inside the icon.
  // At side 16 the box is 13 x 13 at (1.5, 1.5) with a corner radius of 2.
  const QRectF box(1.5, 1.5, side - 3, side - 3);
  p.setPen(enabled ? colour::kAccent : colour::kDisabled);
  // Enabled boxes are white when empty and filled with the accent when ticked. Disabled boxes use
  // the grey face whether ticked or not.
  p.setBrush(enabled ? (checked ? colour::kAccent : QColor(Qt::white)) : colour::kDisabledFace);
  p.drawRoundedRect(box, side / 8.0, side / 8.0);
  // The tick is white on the accent fill, and grey on the disabled face so that it stays visible.
  if (checked) PaintGlyph(p, Glyph::Check, box, enabled ? QColor(Qt::white) : colour::kDisabled);
}

}  // namespace

// The save and restore keep the caller's pen, brush and hints intact. The corner radius is 20% of
// each side, and the sheet is inset 18% across and 20% down. For a 96 box the radius is 19.2 and
// the sheet is 61.44 x 57.6.
void PaintProductMark(QPainter& p, const QRectF& box) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient ground(box.topLeft(), box.bottomLeft());
  ground.setColorAt(0, QColor(72, 150, 226));
  ground.setColorAt(1, colour::kAccent);
  p.setPen(Qt::NoPen);
  p.setBrush(ground);
  p.drawRoundedRect(box, box.width() * 0.2, box.height() * 0.2);
  const QRectF sheet = box.adjusted(box.width() * 0.18, box.height() * 0.2, -box.width() * 0.18, -box.height() * 0.2);
  PaintGlyph(p, Glyph::Sheet, sheet, colour::kAccentDark);
  p.restore();
}

// operator[] replaces any entry that already has the same number, so the last assignment to a
// number wins.
void AddPictureArt(BitmapTable& table) {
  table[kLockedFilePicture] = {QSize(306, 370), LockedFile};
  table[kMakerLogo] = {QSize(180, 55), MakerLogo};
  // Inset by 4 pixels on each side, so at 128 x 128 the mark fills a 120 x 120 box.
  table[kProductLogo] = {QSize(128, 128), [](QPainter& p, const QSize& s) {
                           PaintProductMark(p, QRectF(4, 4, s.width() - 8, s.height() - 8));
                         }};
  table[kAdvertHideSpot] = {QSize(20, 20), HideSpot};
  table[kAboutPicture] = {QSize(393, 273), About};
}

// `natural` is the side that LoadIconImage(id) paints at. Each routine works from the side it is
// given, so an icon can be painted at any size.
void AddIconArt(IconTable& table) {
  table[kAppIcon] = {32, [](QPainter& p, int side) { PaintProductMark(p, QRectF(0, 0, side, side)); }};
  table[kFileRowIcon] = {24, [](QPainter& p, int side) {
                           PaintGlyph(p, Glyph::PdfFile, QRectF(0, 0, side, side), colour::kMutedText);
                         }};
  table[kLockedRowIcon] = {24, [](QPainter& p, int side) {
                             // The amber lock is inset 2 pixels across and 1 down, which makes it
                             // a little narrower than tall.
                             PaintGlyph(p, Glyph::Lock, QRectF(2, 1, side - 4, side - 2), QColor(214, 150, 28));
                           }};
  table[kCheckIconNormal] = {16, [](QPainter& p, int side) { CheckBoxIcon(p, side, false, true); }};
  table[kCheckIconChecked] = {16, [](QPainter& p, int side) { CheckBoxIcon(p, side, true, true); }};
  table[kCheckIconDisabledChecked] = {16, [](QPainter& p, int side) { CheckBoxIcon(p, side, true, false); }};
  table[kCheckIconDisabled] = {16, [](QPainter& p, int side) { CheckBoxIcon(p, side, false, false); }};
}

}  // namespace artwork
