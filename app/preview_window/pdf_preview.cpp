/*
 * A widget that paints one of three modes into an offscreen image, which paintEvent then copies to
 * the screen: the locked-file picture, the page bitmap with unshown-page messages and tool
 * overlays, or the welcome page with its logos, texts, links and an optional advertisement.
 * Painting the welcome page records its clickable rectangles in links_, which mouse presses and
 * moves test. Over a shown page or the locked picture, mouse events go to tool_, and AfterTool
 * takes the tool's cursor, repaints and signals.
 */
#include "app/preview_window/pdf_preview.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"
#include "app/preview_window/table_edit_tool.h"
#include "platform/settings_store.h"

const char CPDFPreview::kPageNotShownText[] = "This page cannot be shown.";

namespace {

constexpr QRgb kLockedBackground = qRgb(149, 39, 37);
// 96 / 0.0254 is about 3779.5 dots per metre, rounded to 3780.
constexpr int kDotsPerMeterAt96Dpi = 3780;  // 96 dots per inch

// The welcome page's fonts: Arial, sized in points on a 96-dpi page.
QFont WelcomeFont(qreal points, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(points);
  font.setBold(bold);
  // Glyphs missing from Arial are not taken from other fonts, so measuring and drawing use the
  // same font.
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

// A picture the welcome page is painted on: 96 dots per inch, so that
// point sizes come out as they do on the maker's screens.
QImage Canvas(QSize size, qreal ratio) {
  // The size is in physical pixels. For example, an 800x600 control at ratio 1.5 gives 1200x900
  // pixels, which the ratio makes paint as 800x600.
  QImage canvas(size * ratio, QImage::Format_RGB32);
  canvas.setDevicePixelRatio(ratio);
  canvas.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
  canvas.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
  return canvas;
}

// The offset that centres `part` within `whole`, truncated toward zero; for example, whole 800 and
// part 301 give 249.
int Centred(int whole, qreal part) { return static_cast<int>((whole - part) * 0.5); }

}  // namespace

CPDFPreview::CPDFPreview(toolkit::Shell& shell, QWidget* parent) : QWidget(parent), shell_(shell) {
  // paintEvent copies an image that covers the whole control, so Qt need not clear the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Mouse tracking delivers moves with no button pressed, which the link cursor and the tool's
  // hover need.
  setMouseTracking(true);
}

void CPDFPreview::SetPageBitmap(const QImage& bitmap, float width, float height) {
  pageBitmap_ = bitmap;
  pageWidth_ = width;
  pageHeight_ = height;
  locked_ = false;
  // Link records belong to the welcome page; unshownPages_ is kept for the caller to set.
  links_.clear();
  repaint();
}

void CPDFPreview::ShowLockedImage() {
  pageBitmap_ = QImage();
  unshownPages_.clear();
  locked_ = true;
  links_.clear();
  repaint();
}

void CPDFPreview::ShowWelcomePage() {
  pageBitmap_ = QImage();
  unshownPages_.clear();
  locked_ = false;
  // The welcome page takes the control's current size as its page size.
  pageWidth_ = static_cast<float>(width());
  pageHeight_ = static_cast<float>(height());
  unsetCursor();
  repaint();
}

void CPDFPreview::SetUnshownPages(const std::vector<QRect>& places) { unshownPages_ = places; }

bool CPDFPreview::SetAdvertPicture(const QImage& picture, const QString& target) {
  if (picture.isNull() || !toolkit::IsWebAddress(target)) return false;
  advert_ = picture;
  advertTarget_ = target;
  // A new advertisement always comes with its hide spot.
  hideSpotShown_ = true;
  update();
  return true;
}

QSizeF CPDFPreview::MeasureWelcomeText(const QString& text, qreal points, bool bold) {
  // A 1x1 canvas at 96 dpi serves only as the metrics device, so measurements match drawing on a
  // Canvas.
  const QImage device = Canvas(QSize(1, 1), 1);
  const QFontMetricsF metrics(WelcomeFont(points, bold), &device);
  return {metrics.horizontalAdvance(text), metrics.height()};
}

QImage CPDFPreview::PaintedPicture() {
  const qreal ratio = devicePixelRatioF();
  QImage canvas = Canvas(size(), ratio);
  QPainter painter(&canvas);
  // The locked picture wins over a page bitmap, and either wins over the welcome page.
  if (locked_) {
    canvas.fill(kLockedBackground);
    const QImage picture = artwork::LoadBitmap(artwork::kLockedFilePicture, ratio);
    const QSizeF own = picture.deviceIndependentSize();
    painter.drawImage(QPointF(Centred(width(), own.width()), Centred(height(), own.height())), picture);
  } else if (!pageBitmap_.isNull()) {
    canvas.fill(Qt::white);
    const QSizeF own = pageBitmap_.deviceIndependentSize();
    // The page is centred by pageWidth_ rather than by the bitmap's own width, and drawn at the
    // bitmap's device-independent size.
    painter.drawImage(QRectF(QPointF(Centred(width(), pageWidth_), 0), own), pageBitmap_);
    painter.setPen(QColor(96, 96, 96));
    painter.setFont(WelcomeFont(10, false));
    for (const QRect& place : unshownPages_) {
      painter.drawText(place, Qt::AlignCenter | Qt::TextWordWrap, QString::fromLatin1(kPageNotShownText));
    }
    // The areas are drawn on the screen's own pixels (the canvas carries
    // the device pixel ratio), so that their lines stay sharp when scaled.
    if (overlayPainter_) overlayPainter_(painter);
  } else {
    // Only one painter may be active on an image, and DrawWelcomePage opens its own.
    painter.end();
    DrawWelcomePage(canvas);
    // Drawn after the welcome page, so the advertisement lies on top and its records follow the
    // page's links.
    if (!advert_.isNull()) DrawAdvertPicture(canvas);
  }
  return canvas;
}

void CPDFPreview::DrawWelcomePage(QImage& canvas) {
  links_.clear();
  const qreal ratio = canvas.devicePixelRatio();
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Each pair is a logo and the y of its top edge in control pixels.
  for (const auto& [id, top] : {std::pair{artwork::kMakerLogo, 392}, std::pair{artwork::kProductLogo, 76}}) {
    const QImage picture = artwork::LoadBitmap(id, ratio);
    painter.drawImage(QPointF(Centred(width(), picture.deviceIndependentSize().width()), top), picture);
  }
  // Draws `text` with its box's top-left corner at (x, y).
  const auto draw = [&painter](qreal x, int y, const QString& text, qreal points, bool bold, const QColor& colour) {
    const QFont font = WelcomeFont(points, bold);
    painter.setFont(font);
    painter.setPen(colour);
    // drawText places text on its baseline, so the ascent is added to put the box's top at y.
    painter.drawText(QPointF(x, y + QFontMetricsF(font, painter.device()).ascent()), text);
  };
  const auto centred = [&](int y, const QString& text, qreal points, bool bold) {
    draw((width() - MeasureWelcomeText(text, points, bold).width()) * 0.5, y, text, points, bold, Qt::black);
  };
  const QColor blue(0, 0, 255);
  centred(10, QStringLiteral("Welcome to"), 10, false);
  centred(40, QStringLiteral("Quillmoor Sheetmill"), 18, true);
  centred(210, QStringLiteral("Convert PDF to Excel spreadsheet accurately"), 10, false);
  centred(242, QStringLiteral("Online Help"), 16, true);
  centred(310, QStringLiteral("Please do not hesitate to contact support team if you have any questions."), 10, false);

  const QString site = QString::fromLatin1(kMakerSite);
  {
    const QSizeF whole = MeasureWelcomeText(
        QStringLiteral("For further information please visit Quillmoor Software Support Center."), 10);
    const qreal x0 = (width() - whole.width()) * 0.5;
    const QString prefix = QStringLiteral("For further information please visit   ");
    // The prefix ends in spaces, so its measured width (trailing spaces counted) puts the blue
    // link text a small gap after it.
    const qreal p = MeasureWelcomeText(prefix, 10).width();
    draw(x0, 278, prefix, 10, false, Qt::black);
    draw(static_cast<int>(x0 + p), 278, QStringLiteral("Quillmoor Software Support Center."), 10, false, blue);
    // The link rectangle runs from the start of the link text to the end of the whole sentence,
    // one text line high from y 278.
    links_.push_back({static_cast<int>(x0 + p), 278, static_cast<int>(x0 + whole.width()),
                      static_cast<int>(whole.height() + 278), site + QStringLiteral("/support/faq/"),
                      LinkRecord::kLink});
  }
  {
    const QSizeF whole = MeasureWelcomeText(
        QStringLiteral("Check out other great products for Mac, Windows or iOS from Quillmoor Software."), 10);
    const qreal x0 = (width() - whole.width()) * 0.5;
    const QString linkPart = QStringLiteral("Check out other great products for Mac, Windows or iOS  ");
    const qreal p = MeasureWelcomeText(linkPart, 10).width();
    draw(x0, 342, linkPart, 10, false, blue);
    draw(static_cast<int>(x0 + p), 342, QStringLiteral("from Quillmoor Software."), 10, false, Qt::black);
    // Here the link is the first part of the line, from x0 to where the black text starts.
    links_.push_back({static_cast<int>(x0), 342, static_cast<int>(x0 + p), static_cast<int>(whole.height() + 342),
                      site + QStringLiteral("/windows-software/"), LinkRecord::kLink});
  }
}

void CPDFPreview::DrawAdvertPicture(QImage& canvas) {
  const QSizeF own = advert_.deviceIndependentSize();
  const int left = Centred(width(), own.width());
  const int right = left + static_cast<int>(own.width());
  const int bottom = height();
  // The advertisement sits bottom-centred, its bottom edge at the control's bottom.
  const int top = bottom - static_cast<int>(own.height());
  QPainter painter(&canvas);
  painter.drawImage(QRectF(left, top, own.width(), own.height()), advert_);
  links_.push_back({left, top, right, bottom, advertTarget_, LinkRecord::kLink});
  if (!hideSpotShown_) return;
  painter.drawImage(QPointF(right - 20, top), artwork::LoadBitmap(artwork::kAdvertHideSpot, canvas.devicePixelRatio()));
  // A 20x20 spot at the advertisement's top-right corner; it is recorded after the advertisement's
  // own link.
  links_.push_back({right - 20, top, right, top + 20, advertTarget_, LinkRecord::kHideSpot});
}

void CPDFPreview::paintEvent(QPaintEvent* /*event*/) {
  const QImage picture = PaintedPicture();
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), picture);
}

void CPDFPreview::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // Only vertical turns are sent; the delta is narrowed to 16 bits before the signal widens it to
  // int again.
  if (delta != 0) Q_EMIT WheelTurned(static_cast<qint16>(delta));
  event->accept();
}

void CPDFPreview::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // A left click on the welcome page tests its links; presses over a page or the locked picture go
  // to the tool.
  if (event->button() == Qt::LeftButton && !ShowsPage() && !locked_) {
    ClickWelcomePage(point);
  } else if (tool_ != nullptr && (ShowsPage() || locked_)) {
    if (event->button() == Qt::LeftButton) AfterTool(tool_->OnLButtonDown(point), true);
    if (event->button() == Qt::RightButton) AfterTool(tool_->OnRButtonDown(point), true);
  }
  QWidget::mousePressEvent(event);
}

void CPDFPreview::mouseReleaseEvent(QMouseEvent* event) {
  if (tool_ != nullptr && (ShowsPage() || locked_)) {
    if (event->button() == Qt::LeftButton) AfterTool(tool_->OnLButtonUp(event->position().toPoint()), true);
    // The context menu is offered over a shown page only, never over the locked picture.
    if (event->button() == Qt::RightButton && ShowsPage()) {
      Q_EMIT ContextMenuRequested(event->globalPosition().toPoint());
    }
  }
  QWidget::mouseReleaseEvent(event);
}

void CPDFPreview::AfterTool(bool repaint, bool stateChanged) {
  // The cursor is always taken from the tool, even when nothing repaints.
  setCursor(tool_->Cursor());
  if (repaint) this->repaint();
  if (stateChanged) Q_EMIT ToolStateChanged();
}

void CPDFPreview::ClickWelcomePage(QPoint point) {
  // The hide spot lies inside the advertisement: a click on it only hides
  // the advertisement and opens nothing.
  for (const LinkRecord& record : links_) {
    // The hide spot lies inside the advertisement's rectangle, so it is tested first; returning
    // keeps the advertisement from opening.
    if (record.kind == LinkRecord::kHideSpot && record.Contains(point)) {
      advert_ = QImage();
      advertTarget_.clear();
      hideSpotShown_ = false;
      // The choice is stored in the settings, so it lasts beyond this run.
      WriteSettingString(IsWow64(), u"Show Advertise", u"Hide");
      Q_EMIT AdvertHidden();
      repaint();
      return;
    }
  }
  // Every link record that holds the point opens, not only the first.
  for (const LinkRecord& record : links_) {
    // Only web pages open, whatever a downloaded record holds.
    if (record.kind == LinkRecord::kLink && record.Contains(point) && toolkit::IsWebAddress(record.target)) {
      shell_.OpenWebPage(record.target);
    }
  }
}

void CPDFPreview::mouseMoveEvent(QMouseEvent* event) {
  if (!ShowsPage() && !locked_) {
    const QPoint point = event->position().toPoint();
    bool overLink = false;
    // The hand cursor also shows over the hide spot, since every record is tested.
    for (const LinkRecord& record : links_) overLink = overLink || record.Contains(point);
    setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
  } else if (tool_ != nullptr && ShowsPage()) {
    const QPoint point = event->position().toPoint();
    // A move with the left button held is a drag; a plain hover does not signal ToolStateChanged.
    if (event->buttons() & Qt::LeftButton) {
      AfterTool(tool_->OnDrag(point), true);
    } else {
      AfterTool(tool_->UpdateHover(point), false);
    }
  }
  QWidget::mouseMoveEvent(event);
}
