// The Help menu under the title-bar Help button, the language commands and
// closing the window.
#include <QCloseEvent>
#include <QMenu>

#include "app/main_window.h"
#include "app/toolkit/hover_button.h"
#include "platform/settings_store.h"

namespace {

struct LanguageCommand {
  int command;
  const char* title;
  const char16_t* value;
};

const LanguageCommand kLanguages[] = {
    {CPagewrightDlg::kLanguageEnglish, "&English", u"1033"},
    {CPagewrightDlg::kLanguageChineseSimplified, "Chinese (&Simplified)", u"2052"},
    {CPagewrightDlg::kLanguageChineseTraditional, "Chinese (&Traditional)", u"3076"},
};

}  // namespace

void CPagewrightDlg::OnHelpMenu() {
  QMenu menu(this);
  auto add = [&](QMenu& into, const QString& title, int command) {
    QAction* action = into.addAction(title);
    action->setData(command);
    return action;
  };
  add(menu, QStringLiteral("&Technical Support"), kTechnicalSupport);
  add(menu, QStringLiteral("&Visit Product Page"), kVisitProductPage);
  menu.addSeparator();
  add(menu, QStringLiteral("&Check for Update..."), kCheckForUpdate);
  menu.addSeparator();
  add(menu, QStringLiteral("Show &FAQ"), kShowFaq);
  add(menu, QStringLiteral("&About"), kAbout);
  menu.addSeparator();
  // The texts of this build are English; the choice is kept for the next
  // start.
  QMenu* languages = menu.addMenu(QStringLiteral("&Language"));
  const std::u16string stored = ReadSettingString(u"Language", false);
  for (const LanguageCommand& language : kLanguages) {
    QAction* action = add(*languages, QString::fromUtf8(language.title), language.command);
    action->setCheckable(true);
    action->setChecked(stored == language.value || (stored.empty() && language.command == kLanguageEnglish));
  }
  const QAction* chosen = menu.exec(m_btnHelp->mapToGlobal(QPoint(0, m_btnHelp->height())));
  if (chosen != nullptr) OnCommand(chosen->data().toInt());
}

void CPagewrightDlg::OnCommand(int command) {
  const QString site = QString::fromLatin1(kMakerSite);
  switch (command) {
    case kTechnicalSupport:
      shell_.OpenWebPage(site + QStringLiteral("/product-tutorials/how-to-extract-data-from-sheetmill.html"));
      return;
    case kVisitProductPage:
      shell_.OpenWebPage(site + QStringLiteral("/sheetmill-converter.html"));
      return;
    case kCheckForUpdate:
      // With no update server set, the dialogs say so and offer the product page.
      if (update_ && update_->enabled()) {
        update_->CheckNow();
      } else {
        dialogs_.CheckForUpdate(this);
      }
      return;
    case kShowFaq:
      dialogs_.ShowFaq(this, false);
      return;
    case kAbout:
      dialogs_.ShowAbout(this);
      return;
    default:
      break;
  }
  for (const LanguageCommand& language : kLanguages) {
    if (language.command != command) continue;
    WriteSettingString(false, u"Language", language.value);
    m_bRelaunch = true;
    close();
    return;
  }
}

void CPagewrightDlg::closeEvent(QCloseEvent* event) {
  // A language command starts the program again as this one ends.
  if (m_bRelaunch) {
    m_bRelaunch = false;
    shell_.RestartProgram();
  }
  QDialog::closeEvent(event);
}
