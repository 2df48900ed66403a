#pragma once
// Skinned scroll bars for a scroll area (the file list): the area's own two
// bars are replaced by CSkinScrollBar controls of one skin, and the corner
// between them, where both show, gets the skin's corner cell. The area keeps
// scrolling itself; its bars follow its range and position as they change,
// so nothing has to poll or clip native bars.
#include <QAbstractScrollArea>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace toolkit {

class CSkinScrollBar;

// The box between a horizontal and a vertical bar: the skin's corner cell
// (column 8, row 0) stretched over it. It shows only while both bars show
// and follows them as the area lays them out (a scroll area's own corner
// widget would show beside a single bar and shorten it).
class SkinCornerBox : public QWidget {
  Q_OBJECT

 public:
  SkinCornerBox(int skinResourceId, QAbstractScrollArea& area);

  // Shows the box in the corner when both bars show, else hides it.
  void Place();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> vertical_;
  QPointer<QWidget> horizontal_;
  int skinId_;
  QPixmap skin_;
};

// The corner box of `area`, or null.
SkinCornerBox* SkinCorner(const QAbstractScrollArea& area);

// Gives `area` skinned bars of artwork `skinResourceId` and the corner box.
// The bars take over the area's range, page and position; a bar the area
// keeps while its content fits is disabled and has no thumb. False,
// changing nothing, when there is no such artwork.
bool SkinWindowScrollBars(QAbstractScrollArea& area, int skinResourceId);

// Gives `area` plain bars again (keeping range and position) and removes
// the corner box; nothing when it has no skinned bars.
void UnskinWindowScrollBars(QAbstractScrollArea& area);

// The skinned bar of `area` in `orientation`, or null.
CSkinScrollBar* SkinnedBar(const QAbstractScrollArea& area, Qt::Orientation orientation);

}  // namespace toolkit
