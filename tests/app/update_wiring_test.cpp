// The update check as the main window has it: made with the window and
// quiet at start; with no update server set, "Check for Update..." says so
// through the window's dialogs and offers the product page.
#include <QFile>
#include <QImage>
#include <QTest>

#include <fstream>

#include "app/preview_window/preview_pane.h"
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

struct AdvertCase {
  const char* name;
  std::string file;  // in the test's folder; "" for a file that is not there
  std::u16string link;
  bool shown;
};

class AdvertTest : public testsupport::TempFolderTest {};

TEST_F(AdvertTest, ReadablePicturesWithAWebLinkReachTheWelcomePage) {
  // A picture of the size of the update server's, one that would take more
  // memory than the limit once read (2,500 x 2,500 pixels of 4 bytes: 25 MB,
  // a small file), and a file that is no picture.
  QImage offer(468, 60, QImage::Format_RGB32);
  offer.fill(Qt::darkBlue);
  ASSERT_TRUE(offer.save(QString::fromStdString((dir() / "offer.png").string())));
  QImage large(2500, 2500, QImage::Format_RGB32);
  large.fill(Qt::white);
  ASSERT_TRUE(large.save(QString::fromStdString((dir() / "large.png").string())));
  std::ofstream(dir() / "broken.png") << "\x89PNG not a picture";
  const std::vector<AdvertCase> cases = {
      {"https", "offer.png", u"https://www.example.com/offer", true},
      {"http", "offer.png", u"http://www.example.com/offer", true},
      {"script link", "offer.png", u"javascript:alert(1)", false},
      {"file link", "offer.png", u"file:///bin/sh", false},
      {"no picture", "broken.png", u"https://www.example.com/offer", false},
      {"missing", "", u"https://www.example.com/offer", false},
      {"over the limit", "large.png", u"https://www.example.com/offer", false},
  };
  for (const AdvertCase& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::FakeShell shell;
    PreviewPane pane(shell);
    pane.resize(560, 600);
    ShellUpdateDesktop desktop(shell);
    desktop.SetAdvertShow([&pane](const QImage& picture, const QString& link) { pane.SetAdvertPicture(picture, link); });
    desktop.SetAdvertPicture(c.file.empty() ? dir() / "gone.png" : dir() / c.file, c.link);
    EXPECT_EQ(pane.Preview().HasAdvert(), c.shown);
    if (!c.shown) continue;
    // The welcome page shows it at the bottom, and a click on it opens its
    // link.
    pane.Preview().grab();
    const LinkRecord& record = pane.Preview().LinkRecords().at(2);
    EXPECT_EQ(record.bottom - record.top, 60);
    EXPECT_EQ(record.right - record.left, 468);
    QTest::mouseClick(&pane.Preview(), Qt::LeftButton, {}, QPoint(record.left + 10, record.bottom - 10));
    EXPECT_EQ(shell.openedWebPages, QStringList{QString::fromStdU16String(c.link)});
  }
}

}  // namespace
