// Which addresses the shell opens: web pages and mail addresses only, so a
// link can never start a program or open a local file.
#include <gtest/gtest.h>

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

}  // namespace
