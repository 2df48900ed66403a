/*
 * Holds the shared look of the dialogs: a button style sheet built from the style's colours, the
 * panel ground and font, and helpers. The helpers make labels, radios, check boxes and the closing
 * buttons, tag each with a control id and append it to a box layout. A dialog builds its layout
 * with these helpers first and calls SetDialogLook last, because that step fixes the size of
 * whatever layout the dialog has at that moment.
 */
#include "app/dialogs/dialog_look.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/artwork/style.h"
#include "app/toolkit/control_id.h"

namespace dialogs {

namespace {

// The buttons of the dialogs in the style of the window's own faces:
// white with a blue-grey border, pale blue under the pointer, darker when
// pressed, the default button outlined in the accent colour.
QString ButtonSheet() {
  using namespace artwork::colour;
  // The placeholders take the colours in order, and %6 appears twice, so the pressed border and
  // the default button's outline share the accent colour.
  return QStringLiteral(
             "QPushButton { background: white; color: %1; border: 1px solid %2; border-radius: 3px;"
             " padding: 4px 16px; min-width: 60px; }"
             "QPushButton:hover { background: %3; border-color: %4; }"
             "QPushButton:pressed { background: %5; border-color: %6; }"
             "QPushButton:default { border-color: %6; }"
             "QPushButton:disabled { background: %7; color: %8; }")
      .arg(kText.name(), kBorder.name(), kAccentPale.name(), kAccentLight.name(), kAccentPressed.name(),
           kAccent.name(), kDisabledFace.name(), kDisabled.name());
}

}  // namespace

// This is plain concatenation, so `path` has to begin with a slash to become a separate part of
// the address.
QString MakerPage(const QString& path) { return QString::fromLatin1(kMakerSite) + path; }

QVBoxLayout* NewDialogLayout(QDialog& dialog) {
  auto* layout = new QVBoxLayout(&dialog);
  layout->setSpacing(6);
  layout->setContentsMargins(18, 14, 18, 14);
  return layout;
}

QColor PanelGround() { return artwork::colour::kPanel; }

void SetDialogLook(QDialog& dialog, const QString& title, const QColor& ground) {
  dialog.setWindowTitle(title);
  dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  dialog.setFont(artwork::StyleFont(13));
  QPalette colours = dialog.palette();
  colours.setColor(QPalette::Window, ground);
  colours.setColor(QPalette::WindowText, artwork::colour::kText);
  dialog.setPalette(colours);
  // Without auto-fill, the Window colour set above would not be painted behind the controls.
  dialog.setAutoFillBackground(true);
  // A style sheet set on the dialog cascades to every button inside it, including the closing
  // buttons added by AddClosingButtons.
  dialog.setStyleSheet(ButtonSheet());
  // Only a dialog that already has its layout gets the fixed size; a dialog with none keeps a free
  // size.
  if (dialog.layout()) dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QLabel* AddLabel(QBoxLayout& layout, const QString& text, int id, bool wrap) {
  auto* label = new QLabel(text);
  if (id != -1) toolkit::SetControlId(*label, id);
  label->setWordWrap(wrap);
  // Plain text stops Qt from guessing rich text, so a text holding angle brackets is shown exactly
  // as typed.
  label->setTextFormat(Qt::PlainText);
  layout.addWidget(label);
  return label;
}

QLabel* AddHeading(QBoxLayout& layout, const QString& text, int id) {
  QLabel* label = AddLabel(layout, text, id);
  label->setFont(artwork::StyleFont(13, true));
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, artwork::colour::kAccentDark);
  label->setPalette(colours);
  return label;
}

QRadioButton* AddRadio(QBoxLayout& layout, int id, const QString& text) {
  auto* radio = new QRadioButton(text);
  toolkit::SetControlId(*radio, id);
  layout.addWidget(radio);
  return radio;
}

QCheckBox* AddCheck(QBoxLayout& layout, int id, const QString& text) {
  auto* check = new QCheckBox(text);
  toolkit::SetControlId(*check, id);
  layout.addWidget(check);
  return check;
}

void AddClosingButtons(QDialog& dialog, QBoxLayout& layout, bool withCancel, const QString& okText) {
  auto* row = new QHBoxLayout;
  // The stretch comes first, so it pushes the buttons to the right edge of the row.
  row->addStretch(1);
  auto* ok = new QPushButton(okText);
  toolkit::SetControlId(*ok, 1);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  row->addWidget(ok);
  if (withCancel) {
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    toolkit::SetControlId(*cancel, 2);
    // With auto-default off, giving Cancel the focus does not make it the default button, so Enter
    // keeps accepting through OK.
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row->addWidget(cancel);
  }
  layout.addSpacing(6);
  layout.addLayout(row);
}

}  // namespace dialogs
