#pragma once
// CHoverButtonEx: a push button drawn from a strip of four pictures (normal,
// pressed, hover, disabled), which lights up while the pointer rests on it.
// Without a strip it is an ordinary push button.
#include <QPixmap>
#include <QPushButton>

namespace toolkit {

class CHoverButtonEx : public QPushButton {
  Q_OBJECT

 public:
  // The pictures of a strip, in strip order.
  enum State { kNormal = 0, kPressed = 1, kHover = 2, kDisabled = 3 };

  explicit CHoverButtonEx(QWidget* parent = nullptr);

  // Takes the strip of artwork `resourceId` and sizes the button to one of
  // its pictures, keeping its position. False (and no strip) when there is
  // no such bitmap.
  bool LoadBitmap(int resourceId);

  // The same with a strip at hand. A strip too small to hold four pictures
  // leaves the button without one.
  bool LoadStrip(const QPixmap& strip);

  // Side by side (the default: width / 4 per picture) or stacked
  // (height / 4); set before loading the strip.
  void SetHorizontalStrip(bool horizontal) { horizontal_ = horizontal; }

  // Keeps the button drawn in its hover picture (the current tool).
  void SetHighlighted(bool highlighted);
  bool IsHighlighted() const { return highlighted_; }

  // Sets the tooltip; an empty text keeps the previous one. `activate`
  // shows or hides it.
  void SetTooltipText(const QString& text, bool activate = true);

  // The enabled flag that drawing follows; set with EnableHoverButton.
  bool IsEnabledFlag() const { return enabledFlag_; }
  void SetEnabledFlag(bool enabled) { enabledFlag_ = enabled; }

  bool IsHovering() const { return hover_; }
  bool HasStrip() const { return !stateSize_.isEmpty(); }
  QSize StateSize() const { return stateSize_; }

 protected:
  // The strip picture to draw now.
  virtual int StateToDraw() const;

  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QPixmap strip_;
  QSize stateSize_;
  bool horizontal_ = true;
  bool hover_ = false;
  bool enabledFlag_ = true;
  bool highlighted_ = false;
  QString tooltipText_;
};

// Enables or disables the button and the look it is drawn with, and redraws.
void EnableHoverButton(CHoverButtonEx& button, bool enabled);

}  // namespace toolkit
