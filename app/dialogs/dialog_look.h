#pragma once
// What every dialog of the window shares: the maker's web addresses, the
// look (the style's font and colours over the panel ground), and small
// helpers that make a control carrying its id and add it to a layout.
#include <QColor>
#include <QString>

#include "app/toolkit/shell.h"

class QBoxLayout;
class QCheckBox;
class QDialog;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace dialogs {

using toolkit::kMakerSite;
using toolkit::kSupportMail;

// The address of `path` ("/faq/...") on the maker's web site.
QString MakerPage(const QString& path);

// Gives `dialog` its title, the window's look and a fixed size once laid
// out; `ground` is the colour behind the controls.
void SetDialogLook(QDialog& dialog, const QString& title, const QColor& ground);

// The dialog's own column of controls, with the dialogs' margins.
QVBoxLayout* NewDialogLayout(QDialog& dialog);

// The panel colour most dialogs stand on.
QColor PanelGround();

// A text line (word-wrapped when `wrap`), named by `id` when it is not -1,
// appended to `layout`.
QLabel* AddLabel(QBoxLayout& layout, const QString& text, int id = -1, bool wrap = false);

// A section heading in the style's accent colour, bold.
QLabel* AddHeading(QBoxLayout& layout, const QString& text, int id = -1);

QRadioButton* AddRadio(QBoxLayout& layout, int id, const QString& text);
QCheckBox* AddCheck(QBoxLayout& layout, int id, const QString& text);

// The dialog's closing buttons at the bottom right: OK (id 1, the default
// button, accepting) and, when `withCancel`, Cancel (id 2, rejecting).
// `okText` names the first button.
void AddClosingButtons(QDialog& dialog, QBoxLayout& layout, bool withCancel,
                       const QString& okText = QStringLiteral("OK"));

}  // namespace dialogs
