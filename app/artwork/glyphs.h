#pragma once
// The symbols drawn on buttons and pictures, each painted in one ink inside
// a square box, with strokes that scale with the box.
#include <QColor>
#include <QPainter>
#include <QRectF>

namespace artwork {

enum class Glyph {
  Plus, Minus, Cross, Play, Stop, Eraser,
  ArrowLeft, ArrowRight, ZoomIn, ZoomOut,
  Question, Minimize, Maximize, Restore, Close,
  DetectTable, DrawTable, DrawImage, DeleteArea,
  AddRowLine, AddColumnLine, DeleteLine, MergeCells, SplitCells,
  RotateLeft, RotateRight, Lock, ChevronDown, Check, PdfFile, Sheet,
};

void PaintGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& ink);

}  // namespace artwork
