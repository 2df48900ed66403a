/*
 * Tests the settings store's reads and writes of named UTF-16 strings, with XDG_CONFIG_HOME
 * pointed for each test at a config folder that does not exist yet. The settings file is expected
 * two levels below that folder. The tests cover round trips of awkward values, file layout,
 * preserving lines written by hand, concurrent writers, and the small system queries.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;

namespace {

// Points XDG_CONFIG_HOME at a private folder (holding a "config" folder that
// does not exist yet) for the length of one test.
class SettingsStoreTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // If the base fixture failed to make its folder, dir() cannot be used, so the variable is left
    // alone.
    if (HasFatalFailure()) return;
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
    ASSERT_EQ(::setenv("XDG_CONFIG_HOME", config().c_str(), 1), 0);
  }
  void TearDown() override {
    // The variable is restored, or unset if it was unset before, so later tests see the
    // environment as it was.
    if (saved_) {
      ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
  }
  fs::path config() const { return dir() / "config"; }
  fs::path settingsFile() const { return config() / "Quillmoor Software" / "Sheetmill.conf"; }

  // Empty when XDG_CONFIG_HOME was not set; TearDown then unsets it instead of restoring it.
  std::optional<std::string> saved_;
};

TEST_F(SettingsStoreTest, MissingValueReadsEmptyAndCreatesNothing) {
  // Whichever way the second argument is set, a missing name reads as empty, and reading creates
  // no folder.
  EXPECT_EQ(ReadSettingString(u"Table Detect Method", false), u"");
  EXPECT_EQ(ReadSettingString(u"Table Detect Method", true), u"");
  EXPECT_FALSE(platform::PathExists(config()));

  ASSERT_TRUE(WriteSettingString(false, u"Show FAQ", u"NO"));
  EXPECT_EQ(ReadSettingString(u"Table Detect Method", false), u"");
}

TEST_F(SettingsStoreTest, ValuesRoundTripWhole) {
  // The values hold '=', line breaks, backslashes, non-ASCII text and a character beyond the
  // 16-bit range; the name used below contains " = " and a backslash too.
  const std::u16string values[] = {
      u"2",
      u"a=b==c",
      u"line one\nline two\r\nthree",
      u"C:\\Users\\x\\ end with backslash\\",
      u"/home/\u00E9l\u00E8ve/\u8F6C\u6362 \U0001F600",
      u"=\\n is not a newline",
      std::u16string(1000, u'x'),  // far beyond the old 260-character limit
  };
  for (const std::u16string& value : values) {
    ASSERT_TRUE(WriteSettingString(false, u"Output Dir = x\\y", value));
    EXPECT_EQ(ReadSettingString(u"Output Dir = x\\y", false), value);
  }
  EXPECT_TRUE(platform::PathExists(settingsFile()));
}

TEST_F(SettingsStoreTest, NamesAreKeptApartAndOverwritten) {
  ASSERT_TRUE(WriteSettingString(false, u"Show FAQ", u"NO"));
  ASSERT_TRUE(WriteSettingString(true, u"Show Modify Tips", u"0"));
  ASSERT_TRUE(WriteSettingString(false, u"Show FAQ", u"YES"));
  EXPECT_EQ(ReadSettingString(u"Show FAQ", false), u"YES");
  EXPECT_EQ(ReadSettingString(u"Show Modify Tips", false), u"0");
  // A name that is only the start of a stored name does not match it.
  EXPECT_EQ(ReadSettingString(u"Show", false), u"");

  std::string text;
  ASSERT_TRUE(platform::ReadWholeFile(settingsFile(), text));
  // A value written with true is read back with false, and the file keeps one name=value line per
  // name, in the order first written, each ended by "\n".
  EXPECT_EQ(text, "Show FAQ=YES\nShow Modify Tips=0\n");
}

TEST_F(SettingsStoreTest, TextStopsAtItsFirstNul) {
  std::u16string buffer = u"NO";
  // The buffer is "NO" followed by eight NULs; only the text before the first NUL is stored.
  buffer.resize(10, u'\0');
  ASSERT_TRUE(WriteSettingString(false, u"ShowEncryptedTip", buffer));
  EXPECT_EQ(ReadSettingString(u"ShowEncryptedTip", false), u"NO");
}

TEST_F(SettingsStoreTest, LinesWrittenByHandSurviveAWrite) {
  ASSERT_TRUE(platform::CreateFolder(config()));
  ASSERT_TRUE(platform::CreateFolder(settingsFile().parent_path()));
  // A comment line and CRLF endings are written by hand; after a write, both lines are kept with
  // "\n" endings and the new name is appended.
  ASSERT_TRUE(platform::WriteWholeFile(settingsFile(), "# my note\r\nLanguage=fr\r\n"));
  EXPECT_EQ(ReadSettingString(u"Language", false), u"fr");
  ASSERT_TRUE(WriteSettingString(false, u"Skip Version", u"2.1"));
  std::string text;
  ASSERT_TRUE(platform::ReadWholeFile(settingsFile(), text));
  EXPECT_EQ(text, "# my note\nLanguage=fr\nSkip Version=2.1\n");
}

TEST_F(SettingsStoreTest, WriteFailsWhenTheFolderCannotBeMade) {
  // A file where the configuration folder should be.
  ASSERT_TRUE(platform::WriteWholeFile(config(), "not a folder"));
  // A file where the config folder should be makes the write fail, and the name still reads as
  // empty.
  EXPECT_FALSE(WriteSettingString(false, u"Language", u"de"));
  EXPECT_EQ(ReadSettingString(u"Language", false), u"");
}

TEST_F(SettingsStoreTest, ConcurrentWritersKeepEveryValue) {
  constexpr int kThreads = 8;
  constexpr int kWritesEach = 20;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Thread t writes its own name 20 times with values of growing length, so the final value is
    // 20 copies of its digit; a shorter value means a write was lost.
    threads.emplace_back([t] {
      for (int i = 0; i < kWritesEach; ++i) {
        const std::u16string name = u"Value " + std::u16string(1, u'A' + t);
        WriteSettingString(false, name, std::u16string(i + 1, u'0' + t));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    const std::u16string name = u"Value " + std::u16string(1, u'A' + t);
    EXPECT_EQ(ReadSettingString(name, false), std::u16string(kWritesEach, u'0' + t));
  }
  // No temporary file is left beside the settings.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(settingsFile().parent_path())) {
    ++entries;
  }
  // Only the settings file remains; no temporary file from the concurrent writes is left behind.
  EXPECT_EQ(entries, 1);
}

TEST_F(SettingsStoreTest, SystemQueries) {
  // IsWow64 reports false in this environment.
  EXPECT_FALSE(IsWow64());
  EXPECT_FALSE(FileExists(u""));
  // A folder counts as existing; a file whose name has accented letters does too.
  EXPECT_TRUE(FileExists(dir().u16string()));
  ASSERT_TRUE(platform::WriteWholeFile(dir() / "\u00E9t\u00E9.txt", "x"));
  EXPECT_TRUE(FileExists((dir() / "\u00E9t\u00E9.txt").u16string()));
  EXPECT_FALSE(FileExists((dir() / "missing.txt").u16string()));
}

}  // namespace
