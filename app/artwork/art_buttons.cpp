// Button and radio strips: four pictures side by side, one per state.
#include <QLinearGradient>

#include "app/artwork/art_table.h"
#include "app/artwork/glyphs.h"
#include "app/artwork/resource_ids.h"

namespace artwork {
namespace {

// Offsets the content of a pressed button by one pixel, as a pushed key.
QPointF PressShift(FaceState state) { return state == FaceState::Pressed ? QPointF(1, 1) : QPointF(0, 0); }

// The large toolbar buttons: a symbol over a caption on a flat face.
PaintRoutine ToolbarButton(Glyph glyph, QString caption, QColor ink) {
  // Each state's box gets a flat face, a 26×26 symbol centred 7 below the top and a 20-high
  // caption band from 36 down, just under the symbol (7 + 26 = 33); both move by PressShift when
  // pressed.
  return FourStateStrip([=](QPainter& p, const QRectF& box, FaceState state) {
    PaintFlatFace(p, box, state);
    const QColor colour = state == FaceState::Disabled ? colour::kDisabled : ink;
    const QRectF symbol(box.center().x() - 13, box.top() + 7, 26, 26);
    PaintGlyph(p, glyph, symbol.translated(PressShift(state)), colour);
    p.setFont(StyleFont(13, true));
    p.setPen(state == FaceState::Disabled ? colour::kDisabled : colour::kText);
    p.drawText(QRectF(box.left(), box.top() + 36, box.width(), 20).translated(PressShift(state)),
               Qt::AlignCenter, caption);
  });
}

// A rounded face with a symbol in its middle.
PaintRoutine SymbolButton(Glyph glyph, double symbolShare) {
  return FourStateStrip([=](QPainter& p, const QRectF& box, FaceState state) {
    PaintFace(p, box, state);
    // The symbol is a share of the box's shorter side, so it stays square: a 26×26 box with 0.6
    // gives a 15.6-pixel symbol on the box's centre.
    const double side = std::min(box.width(), box.height()) * symbolShare;
    const QRectF symbol(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    PaintGlyph(p, glyph, symbol.translated(PressShift(state)), InkFor(state));
  });
}

// A rounded face with a caption.
PaintRoutine CaptionButton(QString caption) {
  return FourStateStrip([=](QPainter& p, const QRectF& box, FaceState state) {
    PaintFace(p, box, state);
    p.setFont(StyleFont(12));
    p.setPen(state == FaceState::Disabled ? colour::kDisabled : colour::kText);
    p.drawText(box.translated(PressShift(state)), Qt::AlignCenter, caption);
  });
}

// The title bar's window buttons, drawn over the title's own gradient.
PaintRoutine TitleButton(Glyph glyph, bool closing) {
  return FourStateStrip([=](QPainter& p, const QRectF& box, FaceState state) {
    // The buttons sit at y 6 of the 32-pixel title bar: continue its gradient.
    QLinearGradient band(0, -6, 0, 26);
    band.setColorAt(0, colour::kTitleTop);
    band.setColorAt(1, colour::kTitleBottom);
    p.fillRect(box, band);
    // Hover lightens the band with translucent white and pressing darkens it with translucent
    // black; the closing button turns the danger colour instead, and its darker(130) shade when
    // pressed.
    if (state == FaceState::Hover || state == FaceState::Pressed) {
      QColor patch = closing ? colour::kDanger : QColor(255, 255, 255, 60);
      if (state == FaceState::Pressed) patch = closing ? colour::kDanger.darker(130) : QColor(0, 0, 0, 60);
      p.fillRect(box, patch);
    }
    const QColor ink = state == FaceState::Disabled ? QColor(255, 255, 255, 90) : Qt::white;
    // The glyph fills the box less 3 pixels on each side and, unlike the other buttons, does not
    // move when pressed.
    PaintGlyph(p, glyph, box.adjusted(3, 3, -3, -3), ink);
  });
}

// The tool row above the preview: a flat face with a symbol.
PaintRoutine ToolButton(Glyph glyph) {
  return FourStateStrip([=](QPainter& p, const QRectF& box, FaceState state) {
    PaintFlatFace(p, box, state);
    // The symbol is a fixed 20×20 square on the box's centre, whatever the tool size.
    const QRectF symbol(box.center().x() - 10, box.center().y() - 10, 20, 20);
    PaintGlyph(p, glyph, symbol.translated(PressShift(state)), InkFor(state));
  });
}

// Radio strips: unchecked, checked, disabled unchecked, disabled checked.
PaintRoutine RadioStrip(QString caption) {
  // Unlike the buttons, this routine splits the strip into four equal cells itself: cells 1 and 3
  // are checked, cells 2 and 3 are disabled.
  return [caption](QPainter& p, const QSize& size) {
    const double width = size.width() / 4.0;
    for (int cell = 0; cell < 4; ++cell) {
      const QRectF box(cell * width, 0, width, size.height());
      const bool checked = cell == 1 || cell == 3;
      const bool disabled = cell >= 2;
      // The save, clip and restore keep each cell's pen, brush, antialiasing and clip from
      // reaching the next cell, and keep a long caption inside its own cell.
      p.save();
      p.setClipRect(box);
      p.fillRect(box, colour::kPanel);
      p.setRenderHint(QPainter::Antialiasing, true);
      // The ring spans x 1.5 to 12.5 of the cell, so the caption, which starts at 16, clears it.
      const QRectF ring(box.left() + 1.5, box.top() + 2.5, 11, 11);
      p.setPen(disabled ? colour::kDisabled : colour::kAccent);
      p.setBrush(disabled ? colour::kDisabledFace : QColor(Qt::white));
      p.drawEllipse(ring);
      if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(disabled ? colour::kDisabled : colour::kAccent);
        // The check is a filled dot of radius 3 at the ring's centre, drawn without an outline.
        p.drawEllipse(ring.center(), 3, 3);
      }
      p.setFont(StyleFont(11));
      p.setPen(disabled ? colour::kDisabled : colour::kText);
      p.drawText(box.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
      p.restore();
    }
  };
}

}  // namespace

void AddButtonArt(BitmapTable& table) {
  // Each size is a whole strip holding all four states, and each entry pairs a size with the
  // routine that paints it.
  const QSize toolbar(456, 62), navigation(104, 26), title(80, 20), wide(344, 23), narrow(272, 23), tool(112, 32);
  table[kAddButton] = {toolbar, ToolbarButton(Glyph::Plus, QStringLiteral("Add"), colour::kAccent)};
  table[kConvertButton] = {toolbar, ToolbarButton(Glyph::Play, QStringLiteral("Convert"), QColor(46, 139, 87))};
  table[kCancelButton] = {toolbar, ToolbarButton(Glyph::Stop, QStringLiteral("Cancel"), colour::kDanger)};
  table[kClearButton] = {toolbar, ToolbarButton(Glyph::Eraser, QStringLiteral("Clear"), colour::kAccent)};
  table[kRemoveButton] = {toolbar, ToolbarButton(Glyph::Minus, QStringLiteral("Remove"), colour::kAccent)};

  table[kPrevPageButton] = {navigation, SymbolButton(Glyph::ArrowLeft, 0.6)};
  table[kNextPageButton] = {navigation, SymbolButton(Glyph::ArrowRight, 0.6)};
  table[kZoomOutButton] = {navigation, SymbolButton(Glyph::ZoomOut, 0.7)};
  table[kZoomInButton] = {navigation, SymbolButton(Glyph::ZoomIn, 0.7)};

  // Only the close button takes the danger colours on hover and press.
  table[kHelpButton] = {title, TitleButton(Glyph::Question, false)};
  table[kMinimizeButton] = {title, TitleButton(Glyph::Minimize, false)};
  table[kMaximizeButton] = {title, TitleButton(Glyph::Maximize, false)};
  table[kRestoreButton] = {title, TitleButton(Glyph::Restore, false)};
  table[kCloseButton] = {title, TitleButton(Glyph::Close, true)};

  table[kOcrOptionButton] = {wide, CaptionButton(QStringLiteral("OCR Option"))};
  table[kOptionButton] = {wide, CaptionButton(QStringLiteral("Option"))};
  table[kOpenFolderButton] = {narrow, CaptionButton(QStringLiteral("Open"))};
  table[kBrowseFolderButton] = {narrow, CaptionButton(QStringLiteral("Browse"))};

  table[kRecognizeTool] = {tool, ToolButton(Glyph::DetectTable)};
  table[kDrawTableTool] = {tool, ToolButton(Glyph::DrawTable)};
  table[kDrawImageTool] = {tool, ToolButton(Glyph::DrawImage)};
  table[kDeleteAreaTool] = {tool, ToolButton(Glyph::DeleteArea)};
  table[kAddRowLineTool] = {tool, ToolButton(Glyph::AddRowLine)};
  table[kAddColumnLineTool] = {tool, ToolButton(Glyph::AddColumnLine)};
  table[kDeleteLineTool] = {tool, ToolButton(Glyph::DeleteLine)};
  table[kMergeCellsTool] = {tool, ToolButton(Glyph::MergeCells)};
  table[kSplitCellsTool] = {tool, ToolButton(Glyph::SplitCells)};
  table[kRotateLeftTool] = {tool, ToolButton(Glyph::RotateLeft)};
  table[kRotateRightTool] = {tool, ToolButton(Glyph::RotateRight)};
  table[kToolHelpButton] = {tool, ToolButton(Glyph::Question)};

  // The page-range strip is twice as wide, which gives 132-pixel cells against 66 for All Pages.
  table[kAllPagesRadio] = {QSize(264, 16), RadioStrip(QStringLiteral("All Pages"))};
  table[kPageRangeRadio] = {QSize(528, 16), RadioStrip(QStringLiteral("Pages:"))};
}

}  // namespace artwork
