#pragma once
// CBmpProgCtrl: a progress bar painted from two bitmaps, the empty bar over
// the whole control and, from the left, the part of the full bar that the
// position fills.
#include <QPixmap>
#include <QWidget>

namespace toolkit {

class CBmpProgCtrl : public QWidget {
  Q_OBJECT

 public:
  explicit CBmpProgCtrl(QWidget* parent = nullptr);

  // The empty bar and the full bar, from the artwork or at hand. False when
  // a bitmap number is unknown (that bitmap stays as it was).
  bool LoadBitmaps(int backgroundId, int barId);
  void SetBitmaps(const QPixmap& background, const QPixmap& bar);

  void SetRange(int lower, int upper);
  int Lower() const { return lower_; }
  int Upper() const { return upper_; }

  // Kept for the owner; the control itself never steps.
  void SetStep(int step) { step_ = step; }
  int Step() const { return step_; }

  // Refuses (false, position unchanged) a value below the lower or above the
  // upper limit. Does not repaint: the owner calls update().
  bool SetPos(int position);
  int GetPos() const { return position_; }

  // The share of the bar the position fills, 0 to 1; 0 while the limits
  // leave no span.
  double FilledFraction() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int lower_ = 0;
  int upper_ = 100;
  int step_ = 1;
  int position_ = 0;
  QPixmap background_;
  QPixmap bar_;
};

}  // namespace toolkit
