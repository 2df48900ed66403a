#pragma once
// CXGroupBox: a titled section frame. The set-up takes the title colour from
// the visual styles when they are active and from the palette otherwise,
// and the title font from the control, its parent or the application.
#include <QColor>
#include <QFont>
#include <QGroupBox>

#include "app/toolkit/theme_library.h"

namespace toolkit {

class CXGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  // The part and state of a group box in the "BUTTON" theme.
  static constexpr int kGroupBoxPart = 4;
  static constexpr int kGroupBoxNormalState = 1;

  explicit CXGroupBox(QWidget* parent = nullptr);

  // Runs once the control is in place: drops any frame style, takes the
  // title colour and the title font.
  void SetUp(ThemeLibrary& themes = ThemeLibrary::Process());

  // The title in Arial at 9 points for the screen's resolution; the title
  // is measured again.
  void ResetTitleFont();

  void SetTitleColour(const QColor& colour);
  QColor TitleColour() const { return titleColour_; }
  QFont TitleFont() const { return titleFont_; }
  QColor BackgroundColour() const { return background_; }

  // The header look draws a filled title band instead of a frame.
  void SetHeaderLook(bool header);
  bool HeaderLook() const { return headerLook_; }

  // The title's size in the title font, measured on first use.
  QSize TitleSize();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor titleColour_;
  QColor background_{244, 244, 244};
  QFont titleFont_;
  QSize titleSize_;  // empty until measured
  bool headerLook_ = false;
};

}  // namespace toolkit
