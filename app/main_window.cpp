#include "app/main_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"
#include "app/toolkit/control_id.h"
#include "app/toolkit/hover_button.h"

CPagewrightDlg::CPagewrightDlg(toolkit::Shell& shell, toolkit::Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint), shell_(shell), prompter_(prompter) {
  setWindowTitle(QStringLiteral("Sheetmill"));
  setWindowIcon(artwork::ApplicationIcon());
  setAutoFillBackground(false);
  // The window opens at the top-left corner of the screen, at its layout's size.
  setGeometry(0, 0, kStartWidth, kStartHeight);

  m_hCornerBitmap = artwork::LoadBitmap(artwork::kWindowCorners);

  m_btnClose = new toolkit::CHoverButtonEx(this);
  toolkit::SetControlId(*m_btnClose, kCloseButtonId);
  m_btnClose->setGeometry(1001, 6, 1, 1);
  m_btnClose->LoadBitmap(artwork::kCloseButton);
  m_btnClose->SetTooltipText(QStringLiteral("Close"));
  connect(m_btnClose, &QAbstractButton::clicked, this, &CPagewrightDlg::OnCloseButton);

  SetWindowShape(kStartWidth, kStartHeight);
}

void CPagewrightDlg::OnCloseButton() { accept(); }

void CPagewrightDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(244, 244, 244));
  // The preview area, white until the preview paints its pages there.
  painter.fillRect(QRect(QPoint(468, 127), QPoint(width() - 7, height() - 23)), Qt::white);
  PaintSkinFrame(painter, size(), true);
}

void CPagewrightDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (width() == 0 && height() == 0) return;
  SetWindowShape(width(), height());
  // The window buttons keep their distance to the right edge.
  m_btnClose->move(width() - (kStartWidth - 1001), 6);
}

void CPagewrightDlg::keyPressEvent(QKeyEvent* event) {
  // Esc and Enter never close the window nor press a button.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CPagewrightDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && event->position().y() < kCaptionRows) {
    // The window system moves the window where it can; otherwise follow the
    // pointer ourselves.
    if (!(windowHandle() && windowHandle()->startSystemMove())) {
      dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    event->accept();
    return;
  }
  QDialog::mousePressEvent(event);
}

void CPagewrightDlg::mouseMoveEvent(QMouseEvent* event) {
  if (dragOffset_ && (event->buttons() & Qt::LeftButton)) {
    move(event->globalPosition().toPoint() - *dragOffset_);
    event->accept();
    return;
  }
  QDialog::mouseMoveEvent(event);
}

void CPagewrightDlg::mouseReleaseEvent(QMouseEvent* event) {
  dragOffset_.reset();
  QDialog::mouseReleaseEvent(event);
}
