// The plain dialogs of the main window: Qt's own widgets laid out in a
// QDialog and run through the prompter, so that tests fill their fields.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/dialog_launcher.h"
#include "app/toolkit/control_id.h"
#include "app/toolkit/prompter.h"
#include "app/toolkit/shell.h"

namespace {

// A dialog titled `title` with OK and Cancel (or OK alone) under its fields.
struct PlainDialog {
  QDialog dialog;
  // Owned by the dialog. The button box is always its last entry.
  QVBoxLayout* fields;

  PlainDialog(QWidget* owner, const QString& title, bool withCancel) : dialog(owner) {
    dialog.setWindowTitle(title);
    fields = new QVBoxLayout(&dialog);
    // The buttons are added first; Add then inserts every field above them.
    auto* buttons = new QDialogButtonBox(withCancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                                    : QDialogButtonBox::Ok,
                                         &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    fields->addWidget(buttons);
  }

  // Inserts `widget` above the buttons, named after `id`.
  template <typename T>
  T* Add(T* widget, int id = -1) {
    // A negative id leaves the widget unnamed.
    if (id >= 0) toolkit::SetControlId(*widget, id);
    // Inserting at count - 1 keeps the button box last, whatever the number of fields.
    fields->insertWidget(fields->count() - 1, widget);
    return widget;
  }

  QLabel* AddText(const QString& text) {
    auto* label = Add(new QLabel(text));
    label->setWordWrap(true);
    return label;
  }
};

class PlainDialogLauncher final : public DialogLauncher {
 public:
  PlainDialogLauncher(toolkit::Prompter& prompter, toolkit::Shell& shell) : prompter_(prompter), shell_(shell) {}

  // The dialog has only OK. It returns true only when OK was pressed with the box checked; closing
  // the dialog any other way, or leaving the box unchecked, returns false.
  bool ShowEncryptedNotice(QWidget* owner) override {
    PlainDialog notice(owner, QStringLiteral("Notice"), false);
    notice.AddText(QStringLiteral("You have imported open-password restricted PDF files,\nplease click the lock icon "
                                  "and enter the correct password \nto continue."));
    auto* dontShow = notice.Add(new QCheckBox(QStringLiteral("Do not show this message next time.")), 1030);
    return prompter_.RunModal(notice.dialog) == toolkit::kDialogOk && dontShow->isChecked();
  }

  // Cancel gives an empty optional, while OK with an empty field gives an empty string. The text
  // is taken and the field cleared before either return.
  std::optional<QString> AskPassword(QWidget* owner) override {
    PlainDialog prompt(owner, QStringLiteral("Input Password"), true);
    prompt.AddText(QStringLiteral("Password:"));
    auto* edit = prompt.Add(new QLineEdit, 1031);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(kPasswordLimit);
    const bool ok = prompter_.RunModal(prompt.dialog) == toolkit::kDialogOk;
    QString typed = edit->text().left(kPasswordLimit);
    edit->clear();
    if (!ok) return std::nullopt;
    return typed;
  }

  std::optional<OptionsChoice<ExcelOptions>> EditSpreadsheetOptions(QWidget* owner, const ExcelOptions& current,
                                                                    bool csv) override {
    PlainDialog options(owner, csv ? QStringLiteral("CSV Options") : QStringLiteral("Excel Options"), true);
    auto* method = options.Add(new QComboBox, kMethodId);
    method->addItems({QStringLiteral("Detect table base on table borders"),
                      QStringLiteral("Detect table base on data structures")});
    // Any method other than kDetectByBorders shows as the second entry.
    method->setCurrentIndex(current.detectionMethod == kDetectByBorders ? 0 : 1);
    auto* oneSheet = options.Add(new QCheckBox(QStringLiteral("Whole document in one sheet")), kOneSheetId);
    auto* keepFormatting = options.Add(new QCheckBox(QStringLiteral("Keep formatting")), kKeepFormattingId);
    auto* areasOnly = options.Add(new QCheckBox(QStringLiteral("Table areas only")), kAreasOnlyId);
    auto* toAll = options.Add(new QCheckBox(QStringLiteral("Apply to all imported files")), kApplyAllId);
    oneSheet->setChecked(current.oneSheet);
    keepFormatting->setChecked(current.keepFormatting);
    areasOnly->setChecked(current.tableAreasOnly);
    if (prompter_.RunModal(options.dialog) != toolkit::kDialogOk) return std::nullopt;
    // The choice starts as a copy of `current`, so option fields not shown here keep their values.
    // Combo index 0 maps back to kDetectByBorders, and any other index to kDetectByDataStructure.
    OptionsChoice<ExcelOptions> choice{current, toAll->isChecked()};
    choice.value.detectionMethod = method->currentIndex() == 0 ? kDetectByBorders : kDetectByDataStructure;
    choice.value.oneSheet = oneSheet->isChecked();
    choice.value.keepFormatting = keepFormatting->isChecked();
    choice.value.tableAreasOnly = areasOnly->isChecked();
    return choice;
  }

  std::optional<OptionsChoice<bool>> EditTextOptions(QWidget* owner, bool showPageNumbers) override {
    PlainDialog options(owner, QStringLiteral("Text Options"), true);
    auto* pageNumbers = options.Add(new QCheckBox(QStringLiteral("Show page numbers")), kPageNumbersId);
    auto* toAll = options.Add(new QCheckBox(QStringLiteral("Apply to all imported files")), kApplyAllId);
    pageNumbers->setChecked(showPageNumbers);
    if (prompter_.RunModal(options.dialog) != toolkit::kDialogOk) return std::nullopt;
    // Cancel gives an empty optional, and the caller's flag stays as it was.
    return OptionsChoice<bool>{pageNumbers->isChecked(), toAll->isChecked()};
  }

  void ShowFaq(QWidget* owner, bool showOnceLine) override {
    QString text = QStringLiteral("More FAQ and tutorials, please visit our official website: ") +
                   QString::fromLatin1(kMakerSite);
    // The extra line is added only when showOnceLine is true; the Help menu passes false.
    if (showOnceLine) text += QStringLiteral("\n\nThis window shows only once, you can show this FAQ in Help menu.");
    prompter_.ShowMessage(owner, text, QStringLiteral("Frequently asked questions (FAQ)"),
                          toolkit::MessageButtons::Ok, toolkit::MessageIcon::Information);
  }

  void ShowAbout(QWidget* owner) override {
    prompter_.ShowMessage(owner, QStringLiteral("Quillmoor Sheetmill\nConverts PDF files into spreadsheets."),
                          QStringLiteral("About Quillmoor Sheetmill"), toolkit::MessageButtons::Ok,
                          toolkit::MessageIcon::Information);
  }

  void CheckForUpdate(QWidget* owner) override {
    // No update check in this build: the product page tells of new releases.
    if (prompter_.ShowMessage(owner,
                              QStringLiteral("This build does not check for updates. Open the product page to see "
                                             "the latest release?"),
                              QStringLiteral("Check for Update"), toolkit::MessageButtons::YesNo,
                              toolkit::MessageIcon::Question) == toolkit::MessageAnswer::Yes) {
      // Yes opens the same product page as the menu's Visit Product Page command.
      shell_.OpenWebPage(QString::fromLatin1(kMakerSite) + QStringLiteral("/sheetmill-converter.html"));
    }
  }

  // The ids the option dialogs' fields carry.
  static constexpr int kMethodId = 1, kOneSheetId = 2, kKeepFormattingId = 3, kAreasOnlyId = 4, kApplyAllId = 5,
                       kPageNumbersId = 6;
  static constexpr int kPasswordLimit = 258;

 private:
  toolkit::Prompter& prompter_;
  toolkit::Shell& shell_;
};

}  // namespace

// The returned launcher keeps references to `prompter` and `shell`, so both must outlive it.
std::unique_ptr<DialogLauncher> MakePlainDialogLauncher(toolkit::Prompter& prompter, toolkit::Shell& shell) {
  return std::make_unique<PlainDialogLauncher>(prompter, shell);
}
