/*
 * Draws every Glyph from coordinates in a unit square, which UnitBox maps onto the caller's box so
 * one set of fractions works at any size. PaintGlyph saves the painter and sets a round-capped
 * pen, whose width depends on the box's shorter side, and a solid brush in the ink. Each case then
 * adjusts the pen or brush before it draws. Shapes used by more than one glyph are drawn by
 * helpers that take the UnitBox and the stroke width. The final restore returns the caller's
 * painter state. In a non-square box the shapes stretch, but strokes still follow the shorter
 * side.
 */
#include "app/artwork/glyphs.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

#include "app/artwork/style.h"

namespace artwork {
namespace {

// Maps the unit square (0..1, 0..1) onto the glyph's box.
class UnitBox {
 public:
  explicit UnitBox(const QRectF& box) : box_(box) {}
  // A linear map of the unit square onto the box. For a box (10, 20, 40, 40), P(0.5, 0.25) gives
  // (30, 30).
  QPointF P(double x, double y) const {
    return {box_.left() + x * box_.width(), box_.top() + y * box_.height()};
  }
  QRectF R(double x0, double y0, double x1, double y1) const { return QRectF(P(x0, y0), P(x1, y1)); }
  // Stroke widths and corner radii use the shorter side, so a box stretched in one direction does
  // not thicken the lines.
  double Side() const { return std::min(box_.width(), box_.height()); }

 private:
  QRectF box_;
};

QPen Stroke(const QColor& ink, double width) {
  QPen pen(ink, width);
  // Round caps and joins keep line ends and corners soft at small sizes.
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// Fills a triangle with the current brush, and the caller removes the pen first. The left arrow's
// tip is at x 0.28 and the right arrow is its mirror with the tip at 0.72.
void Arrow(QPainter& p, const UnitBox& u, bool left) {
  QPolygonF head;
  if (left) head << u.P(0.68, 0.18) << u.P(0.28, 0.5) << u.P(0.68, 0.82);
  else head << u.P(0.32, 0.18) << u.P(0.72, 0.5) << u.P(0.32, 0.82);
  p.drawPolygon(head);
}

void Magnifier(QPainter& p, const UnitBox& u, const QColor& ink, double w, bool plus) {
  p.setBrush(Qt::NoBrush);
  p.setPen(Stroke(ink, w));
  // NoBrush keeps the lens hollow. The bar below runs through the lens centre at 0.39, halfway
  // between 0.12 and 0.66.
  p.drawEllipse(u.R(0.12, 0.12, 0.66, 0.66));
  p.setPen(Stroke(ink, w * 1.5));
  // The handle is drawn 1.5 times thicker than the lens rim.
  p.drawLine(u.P(0.62, 0.62), u.P(0.88, 0.88));
  p.setPen(Stroke(ink, w));
  p.drawLine(u.P(0.26, 0.39), u.P(0.52, 0.39));
  if (plus) p.drawLine(u.P(0.39, 0.26), u.P(0.39, 0.52));
}

// A small table: an outer frame with one row line and one column line.
void Table(QPainter& p, const UnitBox& u, const QColor& ink, double w, const QRectF& unit) {
  p.setBrush(Qt::NoBrush);
  p.setPen(Stroke(ink, w));
  // `unit` is given in unit-square fractions and is mapped corner to corner into the glyph's box.
  const QRectF r = u.R(unit.left(), unit.top(), unit.right(), unit.bottom());
  p.drawRect(r);
  p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
  p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
}

void CurvedArrow(QPainter& p, const UnitBox& u, const QColor& ink, double w, bool left) {
  p.setBrush(Qt::NoBrush);
  p.setPen(Stroke(ink, w));
  QPainterPath arc;
  const QRectF circle = u.R(0.2, 0.2, 0.8, 0.8);
  // Angles here are in degrees, counter-clockwise from three o'clock. The left form starts at 60
  // and sweeps +250, and the right form mirrors it with 120 and -250.
  arc.arcMoveTo(circle, left ? 60 : 120);
  arc.arcTo(circle, left ? 60 : 120, left ? 250 : -250);
  p.drawPath(arc);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  QPolygonF head;
  // The head is a filled triangle with no pen, drawn near the top of the circle; the right form
  // mirrors the left one across x = 0.5.
  if (left) head << u.P(0.22, 0.06) << u.P(0.5, 0.2) << u.P(0.26, 0.38);
  else head << u.P(0.78, 0.06) << u.P(0.5, 0.2) << u.P(0.74, 0.38);
  p.drawPolygon(head);
}

}  // namespace

void PaintGlyph(QPainter& p, Glyph glyph, const QRectF& box, const QColor& ink) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  const UnitBox u(box);
  // The stroke width is one eleventh of the shorter side, with a floor of 1.2. A 24 box gives
  // 2.18, while a 12 box would give 1.09 and is raised to 1.2.
  const double w = std::max(1.2, u.Side() / 11.0);
  // These are the defaults for cases that do not set their own pen or brush.
  p.setPen(Stroke(ink, w));
  p.setBrush(ink);
  switch (glyph) {
    case Glyph::Plus:
      p.setPen(Stroke(ink, w * 1.6));
      p.drawLine(u.P(0.5, 0.15), u.P(0.5, 0.85));
      p.drawLine(u.P(0.15, 0.5), u.P(0.85, 0.5));
      break;
    case Glyph::Minus:
      p.setPen(Stroke(ink, w * 1.6));
      p.drawLine(u.P(0.15, 0.5), u.P(0.85, 0.5));
      break;
    case Glyph::Cross:
    case Glyph::Close:
      // Cross uses a heavier stroke (1.6 w) than the window Close (w).
      p.setPen(Stroke(ink, glyph == Glyph::Cross ? w * 1.6 : w));
      p.drawLine(u.P(0.22, 0.22), u.P(0.78, 0.78));
      p.drawLine(u.P(0.78, 0.22), u.P(0.22, 0.78));
      break;
    case Glyph::Play: {
      QPolygonF tri;
      tri << u.P(0.25, 0.15) << u.P(0.85, 0.5) << u.P(0.25, 0.85);
      // The triangle is filled by the default brush, and a thin pen rounds its corners.
      p.setPen(Stroke(ink, w * 0.6));
      p.drawPolygon(tri);
      break;
    }
    case Glyph::Stop:
      p.setPen(Qt::NoPen);
      p.drawRoundedRect(u.R(0.2, 0.2, 0.8, 0.8), u.Side() * 0.08, u.Side() * 0.08);
      break;
    case Glyph::Eraser: {
      p.setBrush(Qt::NoBrush);
      QPolygonF body;
      // The five-point outline is hollow. The inner line splits off the tip, and the line after it
      // is the base the eraser rests on.
      body << u.P(0.12, 0.62) << u.P(0.52, 0.18) << u.P(0.88, 0.5) << u.P(0.55, 0.86) << u.P(0.32, 0.86);
      p.drawPolygon(body);
      p.drawLine(u.P(0.32, 0.4), u.P(0.7, 0.72));
      p.drawLine(u.P(0.55, 0.86), u.P(0.9, 0.86));
      break;
    }
    case Glyph::ArrowLeft:
    case Glyph::ArrowRight:
      p.setPen(Qt::NoPen);
      Arrow(p, u, glyph == Glyph::ArrowLeft);
      break;
    case Glyph::ZoomIn:
    case Glyph::ZoomOut:
      Magnifier(p, u, ink, w, glyph == Glyph::ZoomIn);
      break;
    case Glyph::Question: {
      p.setBrush(Qt::NoBrush);
      QPainterPath hook;
      hook.moveTo(u.P(0.3, 0.32));
      hook.cubicTo(u.P(0.3, 0.08), u.P(0.72, 0.08), u.P(0.7, 0.32));
      hook.cubicTo(u.P(0.68, 0.48), u.P(0.5, 0.48), u.P(0.5, 0.66));
      p.setPen(Stroke(ink, w * 1.3));
      p.drawPath(hook);
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      // The dot's radius equals the stroke width, and it sits below the hook's end at 0.66.
      p.drawEllipse(QPointF(u.P(0.5, 0.84)), w, w);
      break;
    }
    case Glyph::Minimize:
      p.drawLine(u.P(0.25, 0.72), u.P(0.75, 0.72));
      break;
    case Glyph::Maximize:
      p.setBrush(Qt::NoBrush);
      p.drawRect(u.R(0.25, 0.25, 0.75, 0.75));
      break;
    case Glyph::Restore:
      p.setBrush(Qt::NoBrush);
      // The front window is drawn in full, while the back one is a polyline that traces only its
      // uncovered edges.
      p.drawRect(u.R(0.22, 0.38, 0.62, 0.78));
      p.drawPolyline(QPolygonF() << u.P(0.38, 0.38) << u.P(0.38, 0.22) << u.P(0.78, 0.22)
                                 << u.P(0.78, 0.62) << u.P(0.62, 0.62));
      break;
    case Glyph::DetectTable:
      Table(p, u, ink, w, QRectF(0.08, 0.1, 0.62, 0.52));
      // The magnifier gets its own UnitBox over the lower-right sub-box, so its fractions are
      // relative to that sub-box. The same w is passed so its strokes match the table's.
      Magnifier(p, UnitBox(u.R(0.38, 0.38, 0.98, 0.98)), ink, w, false);
      break;
    case Glyph::DrawTable:
      Table(p, u, ink, w, QRectF(0.12, 0.16, 0.76, 0.68));
      break;
    case Glyph::DrawImage: {
      p.setBrush(Qt::NoBrush);
      p.drawRect(u.R(0.12, 0.18, 0.88, 0.82));
      p.setBrush(ink);
      QPolygonF hills;
      hills << u.P(0.16, 0.78) << u.P(0.4, 0.46) << u.P(0.56, 0.64) << u.P(0.68, 0.52) << u.P(0.84, 0.78);
      p.drawPolygon(hills);
      p.drawEllipse(QPointF(u.P(0.66, 0.34)), w * 1.2, w * 1.2);
      break;
    }
    case Glyph::DeleteArea:
      p.setBrush(Qt::NoBrush);
      // The dashed pen is built directly, so it has Qt's default caps rather than round ones.
      p.setPen(QPen(ink, w, Qt::DashLine));
      p.drawRect(u.R(0.1, 0.14, 0.72, 0.7));
      // The cross is always in the danger colour, whatever the ink.
      p.setPen(Stroke(colour::kDanger, w * 1.3));
      p.drawLine(u.P(0.56, 0.56), u.P(0.9, 0.9));
      p.drawLine(u.P(0.9, 0.56), u.P(0.56, 0.9));
      break;
    case Glyph::AddRowLine:
    case Glyph::AddColumnLine: {
      p.setBrush(Qt::NoBrush);
      p.drawRect(u.R(0.1, 0.14, 0.72, 0.76));
      p.setPen(Stroke(ink, w * 1.4));
      if (glyph == Glyph::AddRowLine) p.drawLine(u.P(0.1, 0.45), u.P(0.72, 0.45));
      else p.drawLine(u.P(0.41, 0.14), u.P(0.41, 0.76));
      p.setPen(Stroke(ink, w * 1.2));
      // These two strokes form a plus sign centred at (0.8, 0.84) in the lower right.
      p.drawLine(u.P(0.8, 0.7), u.P(0.8, 0.98));
      p.drawLine(u.P(0.66, 0.84), u.P(0.94, 0.84));
      break;
    }
    case Glyph::DeleteLine:
      p.setBrush(Qt::NoBrush);
      p.drawRect(u.R(0.1, 0.14, 0.72, 0.76));
      p.setPen(QPen(ink, w, Qt::DotLine));
      p.drawLine(u.P(0.1, 0.45), u.P(0.72, 0.45));
      p.setPen(Stroke(colour::kDanger, w * 1.2));
      p.drawLine(u.P(0.66, 0.72), u.P(0.94, 0.98));
      p.drawLine(u.P(0.94, 0.72), u.P(0.66, 0.98));
      break;
    case Glyph::MergeCells:
    case Glyph::SplitCells: {
      p.setBrush(Qt::NoBrush);
      p.drawRect(u.R(0.08, 0.2, 0.92, 0.8));
      if (glyph == Glyph::SplitCells) p.drawLine(u.P(0.5, 0.2), u.P(0.5, 0.8));
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      const bool inward = glyph == Glyph::MergeCells;
      // For MergeCells the triangles run from 0.18 to a tip at 0.4, pointing inward. For
      // SplitCells they run from 0.42 to a tip at 0.18, pointing outward. The right triangle
      // mirrors the left one through 1 - a and 1 - b.
      const double a = inward ? 0.18 : 0.42, b = inward ? 0.4 : 0.18;
      QPolygonF left, right;
      left << u.P(a, 0.38) << u.P(b, 0.5) << u.P(a, 0.62);
      right << u.P(1.0 - a, 0.38) << u.P(1.0 - b, 0.5) << u.P(1.0 - a, 0.62);
      p.drawPolygon(left);
      p.drawPolygon(right);
      break;
    }
    case Glyph::RotateLeft:
    case Glyph::RotateRight:
      CurvedArrow(p, u, ink, w, glyph == Glyph::RotateLeft);
      break;
    case Glyph::Lock: {
      p.setBrush(Qt::NoBrush);
      p.setPen(Stroke(ink, w * 1.3));
      // drawArc takes sixteenths of a degree, so 0 to 180 * 16 draws the upper half of the ellipse
      // as the shackle. The legs start at y 0.32, the ellipse's centre line, and run into the
      // body, which begins at 0.44.
      p.drawArc(u.R(0.28, 0.08, 0.72, 0.56), 0, 180 * 16);
      p.drawLine(u.P(0.28, 0.32), u.P(0.28, 0.46));
      p.drawLine(u.P(0.72, 0.32), u.P(0.72, 0.46));
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      p.drawRoundedRect(u.R(0.16, 0.44, 0.84, 0.92), u.Side() * 0.08, u.Side() * 0.08);
      break;
    }
    case Glyph::ChevronDown:
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(QPolygonF() << u.P(0.25, 0.38) << u.P(0.5, 0.64) << u.P(0.75, 0.38));
      break;
    case Glyph::Check:
      p.setBrush(Qt::NoBrush);
      p.setPen(Stroke(ink, w * 1.5));
      p.drawPolyline(QPolygonF() << u.P(0.2, 0.52) << u.P(0.42, 0.74) << u.P(0.8, 0.28));
      break;
    case Glyph::PdfFile: {
      QPainterPath page;
      page.moveTo(u.P(0.2, 0.06));
      page.lineTo(u.P(0.62, 0.06));
      page.lineTo(u.P(0.82, 0.26));
      page.lineTo(u.P(0.82, 0.94));
      page.lineTo(u.P(0.2, 0.94));
      page.closeSubpath();
      p.setPen(Stroke(ink, w * 0.8));
      // The page is filled white whatever the ink so it stands out on any background. The polyline
      // after it draws the folded corner.
      p.setBrush(Qt::white);
      p.drawPath(page);
      p.drawPolyline(QPolygonF() << u.P(0.62, 0.06) << u.P(0.62, 0.26) << u.P(0.82, 0.26));
      p.setPen(Qt::NoPen);
      p.setBrush(colour::kDanger);
      // The red band runs from x 0.1, beyond the page's left edge at 0.2.
      p.drawRect(u.R(0.1, 0.5, 0.72, 0.78));
      break;
    }
    case Glyph::Sheet:
      p.setBrush(Qt::white);
      p.setPen(Stroke(ink, w));
      p.drawRect(u.R(0.1, 0.14, 0.9, 0.86));
      // Three row lines and two column lines divide the sheet into four rows of three cells.
      for (double y : {0.32, 0.5, 0.68}) p.drawLine(u.P(0.1, y), u.P(0.9, y));
      for (double x : {0.36, 0.63}) p.drawLine(u.P(x, 0.14), u.P(x, 0.86));
      break;
  }
  p.restore();
}

}  // namespace artwork
