#pragma once
// Skinned scroll bars for a scroll area (the file list): the area's own two
// bars are replaced by CSkinScrollBar controls of one skin, and the corner
// between them, where both show, gets the skin's corner cell. The area keeps
// scrolling itself; its bars follow its range and position as they change,
// so nothing has to poll or clip native bars.
#include <QAbstractScrollArea>
#include <QPixmap>
#include <QWidget>

namespace toolkit {

class CSkinScrollBar;

// The box between a horizontal and a vertical bar: the skin's corner cell
// (column 8, row 0) stretched over it.
class SkinCornerBox : public QWidget {
  Q_OBJECT

 public:
  explicit SkinCornerBox(int skinResourceId, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int skinId_;
  QPixmap skin_;
};

// Gives `area` skinned bars of artwork `skinResourceId` and the corner box.
// The bars take over the area's range, page and position. False, changing
// nothing, when there is no such artwork.
bool SkinWindowScrollBars(QAbstractScrollArea& area, int skinResourceId);

// Gives `area` plain bars again (keeping range and position) and removes
// the corner box; nothing when it has no skinned bars.
void UnskinWindowScrollBars(QAbstractScrollArea& area);

// The skinned bar of `area` in `orientation`, or null.
CSkinScrollBar* SkinnedBar(const QAbstractScrollArea& area, Qt::Orientation orientation);

}  // namespace toolkit
