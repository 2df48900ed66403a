// window_tour OUTDIR CORPUS [WIDTHxHEIGHT]: opens the main window on the
// display in $DISPLAY with a private home, takes it through a conversion of
// two corpus files (one unlocked by its password) and saves a picture of
// the window's screen area at each step: window-empty, window-files,
// window-converting, window-done (PNG, named with the size and the screen's
// device pixel ratio). A developer tool for the pictures in docs/.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/dialog_launcher.h"
#include "app/file_list/file_list_ctrl.h"
#include "app/main_window.h"
#include "app/preview_window/preview_pane.h"
#include "app/toolkit/bitmap_progress.h"
#include "app/toolkit/control_id.h"
#include "app/toolkit/desktop_shell.h"
#include "app/toolkit/dialog_prompter.h"
#include "platform/settings_store.h"

namespace {

// The plain dialogs, with the password prompt answered by the tour.
class TourDialogs final : public DialogLauncher {
 public:
  TourDialogs(toolkit::Prompter& prompter, toolkit::Shell& shell) : plain_(MakePlainDialogLauncher(prompter, shell)) {}
  bool ShowEncryptedNotice(QWidget*) override { return false; }
  std::optional<QString> AskPassword(QWidget*) override { return QStringLiteral("userpass"); }
  std::optional<OptionsChoice<ExcelOptions>> EditSpreadsheetOptions(QWidget* owner, const ExcelOptions& current,
                                                                    bool csv) override {
    return plain_->EditSpreadsheetOptions(owner, current, csv);
  }
  std::optional<OptionsChoice<bool>> EditTextOptions(QWidget* owner, bool pageNumbers) override {
    return plain_->EditTextOptions(owner, pageNumbers);
  }
  void ShowFaq(QWidget*, bool) override {}
  void ShowAbout(QWidget*) override {}
  void CheckForUpdate(QWidget*) override {}

 private:
  std::unique_ptr<DialogLauncher> plain_;
};

template <typename Condition>
bool RunUntil(Condition done, int milliseconds) {
  QDeadlineTimer deadline(milliseconds);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return true;
}

void Settle(int milliseconds) {
  RunUntil([] { return false; }, milliseconds);
}

bool Shoot(CPagewrightDlg& window, const QString& folder, const QString& step) {
  // The preview's pages come from a thread of their own (and wait while a
  // conversion reads a page): the picture is taken once they are shown.
  if (const PreviewPane* preview = window.findChild<PreviewPane*>()) {
    RunUntil([preview] { return !preview->RenderPending(); }, 20000);
  }
  Settle(400);
  QScreen* screen = window.screen();
  const QPixmap shot = screen->grabWindow(0, window.x(), window.y(), window.width(), window.height());
  const QString name = QStringLiteral("%1/window-%2-%3x%4%5.png")
                           .arg(folder, step)
                           .arg(window.width())
                           .arg(window.height())
                           .arg(screen->devicePixelRatio() > 1 ? QStringLiteral("-ratio2") : QString());
  const bool saved = shot.save(name, "PNG");
  std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "saved" : "cannot save", name.toLocal8Bit().constData());
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_tour OUTDIR CORPUS [WIDTHxHEIGHT]\n");
    return 2;
  }
  const QString outFolder = QString::fromLocal8Bit(argv[1]);
  const std::filesystem::path corpus = argv[2];
  int width = CPagewrightDlg::kStartWidth, height = CPagewrightDlg::kStartHeight;
  if (argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) != 2) return 2;

  // A private home: fresh settings, the outputs in its own folder.
  std::string home = (std::filesystem::temp_directory_path() / "window-tour-XXXXXX").string();
  if (mkdtemp(home.data()) == nullptr) return 1;
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  WriteSettingString(false, u"ShowEncryptedTip", u"NO");

  int qtArgumentCount = 1;
  QApplication qt(qtArgumentCount, argv);
  QDir().mkpath(outFolder);
  toolkit::DesktopShell shell;
  toolkit::DialogPrompter prompter;
  TourDialogs dialogs(prompter, shell);
  int status = 0;
  {
    CPagewrightDlg window(shell, prompter, &dialogs);
    window.show();
    window.resize(width, height);
    if (!Shoot(window, outFolder, QStringLiteral("empty"))) status = 1;

    window.OnDropFiles({QString::fromStdString((corpus / "tabula-schools.pdf").string()),
                        QString::fromStdString((corpus / "camelot-health_protected.pdf").string()),
                        QString::fromStdString((corpus / "tabula-spreadsheet_no_bounding_frame.pdf").string())});
    window.OnFileRowClicked(1, 0);
    window.SelectFileRow(0);
    if (!Shoot(window, outFolder, QStringLiteral("files"))) status = 1;

    window.OnConvert();
    auto* progress = toolkit::FindControl<toolkit::CBmpProgCtrl>(window, CPagewrightDlg::kProgressId);
    RunUntil([&] { return window.IsConverting() && progress->GetPos() >= 20; }, 120000);
    if (!Shoot(window, outFolder, QStringLiteral("converting"))) status = 1;
    RunUntil([&] { return !window.IsConverting(); }, 300000);
    window.SelectFileRow(0);
    if (!Shoot(window, outFolder, QStringLiteral("done"))) status = 1;
  }
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return status;
}
