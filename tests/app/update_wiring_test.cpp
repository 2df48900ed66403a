// The update check as the main window has it: made with the window and
// quiet at start; with no update server set, "Check for Update..." says so
// through the window's dialogs and offers the product page.
#include "update/update_dialog.h"
#include "window_fixture.h"

namespace {

using testsupport::WindowTest;

TEST_F(WindowTest, UpdateCheckIsQuietAtStartAndSaysWhenNoServerIsSet) {
  CPagewrightDlg& window = Open();
  auto* dialog = window.findChild<update::UpdateDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->page(), update::UpdatePage::kDisabled);

  prompter.messageAnswers.push_back(toolkit::MessageAnswer::Yes);
  window.OnCommand(CPagewrightDlg::kCheckForUpdate);
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("does not check for updates")));
  ASSERT_EQ(shell.openedWebPages.size(), 1);
  EXPECT_TRUE(shell.openedWebPages[0].endsWith(QStringLiteral("/sheetmill-converter.html")));
  EXPECT_FALSE(dialog->isVisible());
}

TEST(ShellUpdateDesktopTest, FolderGoesToTheShellAndThePictureIsKept) {
  testsupport::FakeShell shell;
  ShellUpdateDesktop desktop(shell);
  desktop.ShowFolder("/home/u/.cache/sheetmill/update");
  desktop.SetAdvertPicture("/home/u/.cache/sheetmill/update/advert-0123", u"https://www.example.com/offer");
  EXPECT_EQ(shell.openedFolders, QStringList{QStringLiteral("/home/u/.cache/sheetmill/update")});
  EXPECT_EQ(desktop.advertPicture(), QStringLiteral("/home/u/.cache/sheetmill/update/advert-0123"));
  EXPECT_EQ(desktop.advertLink(), QStringLiteral("https://www.example.com/offer"));
}

}  // namespace
