#pragma once
// The device pixel ratio a painter draws at: that of the surface its pixels
// end in (the window's backing store, or the image a widget is rendered
// into), so that artwork painted for it is neither blurred nor wasted.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace toolkit {

inline qreal PaintRatio(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* target = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
  return target ? target->devicePixelRatioF() : 1.0;
}

}  // namespace toolkit
