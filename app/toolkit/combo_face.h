#pragma once
// ComboBoxEx: a combo box whose closed face is a bitmap with the current
// text centred on it; the drop-down list keeps the system look.
#include <QColor>
#include <QComboBox>
#include <QPixmap>

namespace toolkit {

class ComboBoxEx : public QComboBox {
  Q_OBJECT

 public:
  // Width at the right of the face kept free of text, for the arrow.
  static constexpr int kArrowMargin = 14;

  explicit ComboBoxEx(QWidget* parent = nullptr);

  // The face bitmaps by artwork number (normal, disabled look).
  void SetFaceBitmaps(int normalId, int disabledId);

  // The face text's font: `face` with a character height of `height` pixels.
  void SetFaceFont(const QString& face, int height, bool underline);

  void SetTextColours(const QColor& normal, const QColor& disabled);

  // Draws the face in its disabled look (the owner sets it whenever it
  // disables the combo and clears it when it enables it).
  void SetDisabledLook(bool disabledLook);
  bool DisabledLook() const { return disabledLook_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap normalFace_;
  QPixmap disabledFace_;
  QColor normalText_{Qt::black};
  QColor disabledText_{183, 183, 183};
  bool disabledLook_ = false;
};

}  // namespace toolkit
