// dialogshow NAME: shows the dialog NAME at the top-left corner of the
// screen, filled with sample values, prints "shown WIDTHxHEIGHT" (screen
// pixels) once it is on the screen, and runs until the dialog is closed or the process ends.
// NAME is one of the names `dialogshow` alone lists.
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/dialogs/about_dialog.h"
#include "app/dialogs/excel_option_dialog.h"
#include "app/dialogs/faq_dialog.h"
#include "app/dialogs/notice_dialogs.h"
#include "app/dialogs/option_dialogs.h"
#include "app/toolkit/desktop_shell.h"
#include "app/toolkit/dialog_prompter.h"

namespace {

struct Services {
  toolkit::DesktopShell shell;
  toolkit::DialogPrompter prompter;
};

using Maker = std::function<std::unique_ptr<QDialog>(Services&)>;

const std::map<std::string, Maker>& Dialogs() {
  static const std::map<std::string, Maker> dialogs = {
      {"excel", [](Services&) { return std::make_unique<dialogs::CExcelOptionDlg>(ExcelOptions{}); }},
      {"csv", [](Services&) { return std::make_unique<dialogs::CExcelOptionDlg>(ExcelOptions{}, true); }},
      {"text", [](Services&) { return std::make_unique<dialogs::CTextOptionDlg>(true); }},
      {"image", [](Services&) { return std::make_unique<dialogs::CImageOptionDlg>(144); }},
      {"ocr", [](Services& s) { return std::make_unique<dialogs::OCROptionDlg>(s.shell, true, false, 1); }},
      {"font",
       [](Services&) {
         return std::make_unique<dialogs::CFontSettingDlg>(
             QStringList{"Liberation Serif", "Liberation Sans", "Liberation Mono"});
       }},
      {"encrypted-notice", [](Services&) { return std::make_unique<dialogs::CEncryptTipDlg>(); }},
      {"password", [](Services& s) { return std::make_unique<dialogs::CInputPasswordDlg>(s.prompter); }},
      {"modify-tips", [](Services&) { return std::make_unique<dialogs::CModifyTipsDlg>(); }},
      {"grid-tips", [](Services& s) { return std::make_unique<dialogs::CGridTipsDlg>(s.shell); }},
      {"faq", [](Services& s) { return std::make_unique<dialogs::CDlgShowFAQ>(s.shell, false); }},
      {"about", [](Services&) { return std::make_unique<dialogs::CAboutDlg>(); }},
  };
  return dialogs;
}

}  // namespace

int main(int argc, char** argv) {
  const auto found = argc == 2 ? Dialogs().find(argv[1]) : Dialogs().end();
  if (found == Dialogs().end()) {
    std::fprintf(stderr, "usage: dialogshow NAME\nnames:");
    for (const auto& [name, maker] : Dialogs()) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  int qtArgumentCount = 1;
  QApplication application(qtArgumentCount, argv);
  Services services;
  std::unique_ptr<QDialog> dialog = found->second(services);
  dialog->move(0, 0);
  dialog->show();
  QTimer::singleShot(300, [&dialog] {
    // In the screen's own pixels, which a scale factor multiplies.
    const QSize size = dialog->frameGeometry().size() * dialog->devicePixelRatio();
    std::printf("shown %dx%d\n", size.width(), size.height());
    std::fflush(stdout);
  });
  dialog->exec();
  return 0;
}
