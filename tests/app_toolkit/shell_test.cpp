// What the shell opens: web pages and mail addresses only, so a link can
// never start a program or open a local file; files and folders only when
// they are there.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/toolkit/desktop_shell.h"
#include "app/toolkit/shell.h"

namespace {

TEST(Shell, OpensOnlyWebAndMailAddresses) {
  const std::pair<const char*, bool> cases[] = {
      {"https://www.quillmoor.example/sheetmill-converter.html", true},
      {"http://www.quillmoor.example/", true},
      {"HTTPS://WWW.QUILLMOOR.EXAMPLE/FAQ", true},
      {"mailto:support@quillmoor.example", true},
      {"", false},
      {"http://", false},
      {"mailto:", false},
      {"www.quillmoor.example", false},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"javascript:alert(1)", false},
      {"ftp://files.example/a.zip", false},
      {"smb://server/share", false},
  };
  for (const auto& [address, accepted] : cases) {
    EXPECT_EQ(toolkit::IsWebOrMailAddress(QString::fromUtf8(address)), accepted) << address;
  }
}

// The desktop shell starts nothing for what is not there or not allowed:
// each case here is refused before any program would be started.
TEST(DesktopShell, RefusesMissingFilesFoldersAndOtherAddresses) {
  toolkit::DesktopShell shell;
  const QString missing = QStringLiteral("/nonexistent-sheetmill-test/out.xlsx");
  EXPECT_FALSE(shell.OpenFile(missing));
  EXPECT_FALSE(shell.OpenFile(QStringLiteral("/")));  // a folder is not a file
  EXPECT_FALSE(shell.OpenFolder(missing));
  EXPECT_FALSE(shell.OpenFolder(QCoreApplication::applicationFilePath()));  // a file is not a folder
  EXPECT_FALSE(shell.OpenWebPage(QStringLiteral("file:///etc/passwd")));
  EXPECT_FALSE(shell.OpenWebPage(QStringLiteral("/usr/bin/xterm")));
}

}  // namespace
