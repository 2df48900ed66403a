#pragma once
// CPDFPreview: the control in which the main window's preview lives. It
// shows one of three things: the locked-file picture while the selected
// file waits for its password, the drawn view of the selected file's pages
// (a picture the size of the control), or the welcome page when no file is
// shown. Every mode is painted into one picture and put on the screen in
// one step. The welcome page's links open through the shell; the
// advertisement picture, when the update check provides one, sits at the
// bottom with a spot that hides it for good.
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "app/toolkit/shell.h"

class TableEditTool;

// One clickable place of the welcome page, in control pixels (right and
// bottom excluded).
struct LinkRecord {
  enum Kind { kLink = 0, kHideSpot = 1 };
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  QString target;
  int kind = kLink;
  bool Contains(QPoint point) const {
    return left <= point.x() && point.x() < right && top <= point.y() && point.y() < bottom;
  }
};

class CPDFPreview : public QWidget {
  Q_OBJECT

 public:
  // The maker's web site, whose pages the welcome page links to.
  static constexpr const char* kMakerSite = toolkit::kMakerSite;
  // The text painted over a page whose picture cannot be drawn.
  static const char kPageNotShownText[];

  explicit CPDFPreview(toolkit::Shell& shell, QWidget* parent = nullptr);

  // Shows a drawn view: `bitmap` is put at the top, centred across the
  // control by its `width`, its device pixel ratio screen pixels to a
  // control pixel; the locked picture goes.
  void SetPageBitmap(const QImage& bitmap, float width, float height);
  // Shows the locked-file picture in place of any page.
  void ShowLockedImage();
  // Back to the welcome page.
  void ShowWelcomePage();
  bool ShowsPage() const { return !pageBitmap_.isNull(); }
  bool ShowsLockedImage() const { return locked_; }
  const QImage& PageBitmap() const { return pageBitmap_; }

  // Places (control pixels) of pages whose picture cannot be drawn; each
  // gets a short message over its white page.
  void SetUnshownPages(const std::vector<QRect>& places);

  // The advertisement the update check offers: a picture and the address
  // it opens. Refused (false, nothing shown) for a null picture or for an
  // address that is not http or https.
  bool SetAdvertPicture(const QImage& picture, const QString& target);
  bool HasAdvert() const { return !advert_.isNull(); }

  // The tool that the mouse works on a shown page (not owned; null: the
  // mouse does nothing there), and what paints the tool's overlays over the
  // page picture.
  void SetTool(TableEditTool* tool) { tool_ = tool; }
  void SetOverlayPainter(std::function<void(QPainter&)> painter) { overlayPainter_ = std::move(painter); }

  // The clickable places of the last welcome page painted.
  const std::vector<LinkRecord>& LinkRecords() const { return links_; }

  // A text's width and height in pixels as the welcome page measures it:
  // Arial at `points` points on a 96-dpi page, trailing spaces counted.
  static QSizeF MeasureWelcomeText(const QString& text, qreal points, bool bold = false);

 Q_SIGNALS:
  // The mouse wheel turned over the control (delta in eighths of a degree,
  // 120 a notch, positive away from the user).
  void WheelTurned(int delta);
  // The user hid the advertisement.
  void AdvertHidden();
  // A press, drag, release or right press went to the tool: the buttons
  // that follow its selection are due for an update.
  void ToolStateChanged();
  // The right button was released over a shown page (screen position).
  void ContextMenuRequested(QPoint globalPosition);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Runs a tool handler: repaints when it asks, takes its cursor.
  void AfterTool(bool repaint, bool stateChanged);

  QImage PaintedPicture();
  void DrawWelcomePage(QImage& canvas);
  void DrawAdvertPicture(QImage& canvas);
  void ClickWelcomePage(QPoint point);

  toolkit::Shell& shell_;
  QImage pageBitmap_;
  float pageWidth_ = 0;
  float pageHeight_ = 0;
  bool locked_ = false;
  std::vector<QRect> unshownPages_;
  std::vector<LinkRecord> links_;
  QImage advert_;
  QString advertTarget_;
  bool hideSpotShown_ = true;
  TableEditTool* tool_ = nullptr;
  std::function<void(QPainter&)> overlayPainter_;
};
