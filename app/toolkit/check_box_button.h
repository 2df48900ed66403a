#pragma once
// CButtonST as the window's check box: an icon showing the tick, then a
// word-wrapped caption, on a face whose colour follows hover and focus.
#include <QAbstractButton>
#include <QImage>

#include <array>

namespace toolkit {

class CButtonST : public QAbstractButton {
  Q_OBJECT

 public:
  // The colours of the face: background and text, for the active state
  // (hovered or pressed), the normal state and the focused state.
  enum ColourSlot { kBackgroundActive, kTextActive, kBackgroundNormal, kTextNormal, kBackgroundFocus, kTextFocus };

  explicit CButtonST(QWidget* parent = nullptr);

  // Loads the four check icons of the artwork (normal, checked, disabled,
  // disabled checked). When any is missing, no icon is drawn.
  void SetCheckIcons();

  // The caption's font: `face` with a character height of `height` pixels.
  void SetTextFont(const QString& face, int height);

  void SetColour(ColourSlot slot, const QColor& colour);
  QColor Colour(ColourSlot slot) const { return colours_[slot]; }

  // 1 or 2 tick the box, anything else clears it; redraws.
  void SetCheck(int state);
  // 1 when ticked, else 0.
  int GetCheck() const { return isChecked() ? 1 : 0; }

  bool IsHovering() const { return hover_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ResetColours();

  enum IconSlot { kIconNormal, kIconActive, kIconDisabled, kIconDisabledChecked };
  std::array<QImage, 4> icons_;
  std::array<QColor, 6> colours_;
  bool hover_ = false;
};

}  // namespace toolkit
