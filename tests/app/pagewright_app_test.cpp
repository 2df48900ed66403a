// Start-up and shut-down: the application runs the main window until it
// closes, by its Close button, a close request or a request from outside,
// and ends whatever the window answered.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>

#include <csignal>

#include "app/main_window.h"
#include "app/pagewright_app.h"
#include "app/toolkit/control_id.h"
#include "app/toolkit/hover_button.h"
#include "support/app/fake_prompter.h"
#include "support/app/fake_shell.h"

namespace {

// Bundles the fake shell and prompter with an application built over them. Members are constructed
// in declaration order, so both fakes already exist when `app` receives them. `shown` records
// whether the window was visible when the hook ran.
struct Start {
  testsupport::FakeShell shell;
  testsupport::FakePrompter prompter;
  CPagewrightApp app{shell, prompter};
  bool shown = false;

  // Runs the application, closing the main window with `close` once shown.
  bool Run(const std::function<void(CPagewrightDlg&)>& close) {
    // The hook runs once the main window is shown, so `close` always acts on a live, visible
    // window.
    app.SetOnMainWindowShown([&](CPagewrightDlg& window) {
      shown = window.isVisible();
      close(window);
    });
    // InitInstance returns only after the window has closed, and the tests expect it to return
    // false.
    return app.InitInstance();
  }
};

TEST(Application, MainWindowOpensAtTheScreenOriginWithItsTitle) {
  Start start;
  QRect geometry;
  QString title;
  start.Run([&](CPagewrightDlg& window) {
    geometry = window.geometry();
    title = window.windowTitle();
    window.close();
  });
  EXPECT_TRUE(start.shown);
  EXPECT_EQ(geometry, QRect(0, 0, CPagewrightDlg::kStartWidth, CPagewrightDlg::kStartHeight));
  EXPECT_EQ(title, QStringLiteral("Sheetmill"));
}

TEST(Application, EndsWhicheverWayTheMainWindowCloses) {
  struct Case {
    const char* name;
    std::function<void(CPagewrightDlg&)> close;
    int result;
  };
  // Each case closes the window a different way. Only the Close button ends with Accepted;
  // `close()` and a raised SIGTERM both end with Rejected.
  const Case cases[] = {
      {"Close button",
       [](CPagewrightDlg& window) {
         auto* button = toolkit::FindControl<toolkit::CHoverButtonEx>(window, CPagewrightDlg::kCloseButtonId);
         ASSERT_NE(button, nullptr);
         QTest::mouseClick(button, Qt::LeftButton);
       },
       QDialog::Accepted},
      {"close request", [](CPagewrightDlg& window) { window.close(); }, QDialog::Rejected},
      {"termination signal", [](CPagewrightDlg&) { std::raise(SIGTERM); }, QDialog::Rejected},
  };
  for (const Case& c : cases) {
    // A fresh Start for each case, so the shell's restart count and the application's result never
    // carry over between cases.
    Start start;
    EXPECT_FALSE(start.Run(c.close)) << c.name;
    EXPECT_TRUE(start.shown) << c.name;
    EXPECT_EQ(start.app.MainWindowResult(), c.result) << c.name;
    EXPECT_EQ(start.app.ExitInstance(), 0);
    // No way of closing may ask the shell to restart the program.
    EXPECT_EQ(start.shell.restarts, 0) << c.name;
  }
}

TEST(Application, EscapeAndEnterNeverCloseTheMainWindow) {
  Start start;
  bool stillShown = false;
  start.Run([&](CPagewrightDlg& window) {
    // Escape and Return are the keys a QDialog ends on by default. Here the window must stay
    // visible after both.
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Return);
    stillShown = window.isVisible();
    window.close();
  });
  EXPECT_TRUE(stillShown);
}

}  // namespace
