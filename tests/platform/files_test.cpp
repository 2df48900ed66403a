#include "platform/files.h"
#include "platform/pending_output.h"
#include "platform/temp_folder.h"

#include <gtest/gtest.h>

#include "support/disk_full.h"
#include "support/temp_folder_test.h"
#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using FilesTest = testsupport::TempFolderTest;

TEST_F(FilesTest, TempFolderIsPrivateAndGoesAwayWithItsContents) {
  fs::path kept;
  {
    auto made = platform::TempFolder::Create("sheetmill-probe-");
    ASSERT_TRUE(made);
    kept = made->path();
    struct stat st;
    ASSERT_EQ(::stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_TRUE(platform::CreateFolder(kept / "sub"));
    ASSERT_TRUE(platform::WriteWholeFile(kept / "sub" / "f.txt", "x"));
  }
  EXPECT_FALSE(platform::PathExists(kept));
}

TEST_F(FilesTest, WriteReadAppend) {
  const fs::path file = dir() / "a.txt";
  ASSERT_TRUE(platform::WriteWholeFile(file, "one"));
  ASSERT_TRUE(platform::AppendToFile(file, "two"));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes, "onetwo");
  EXPECT_FALSE(platform::WriteWholeFile(dir() / "missing" / "a.txt", "x"));
  EXPECT_FALSE(platform::ReadWholeFile(dir() / "nothing", bytes));
}

TEST_F(FilesTest, FullDiskIsAFailureAndLeavesNoFile) {
  // A file-size limit makes writes fail as a full disk would.
  testsupport::FileSizeLimit limit(1000);
  const fs::path file = dir() / "big.bin";
  EXPECT_FALSE(platform::WriteWholeFile(file, std::string(100000, 'x')));
  EXPECT_FALSE(platform::PathExists(file));
}

TEST_F(FilesTest, FailedOverwriteKeepsTheFileThatWasThere) {
  const fs::path file = dir() / "Page1.csv";
  ASSERT_TRUE(platform::WriteWholeFile(file, "old"));
  {
    testsupport::FileSizeLimit limit(1000);
    EXPECT_FALSE(platform::WriteWholeFile(file, std::string(100000, 'x')));
  }
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes, "old");
  // Nothing of the failed write is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir()), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, OverwriteKeepsPermissionsAndSymbolicLinks) {
  const fs::path file = dir() / "kept.txt";
  ASSERT_TRUE(platform::WriteWholeFile(file, "old"));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::path link = dir() / "link.txt";
  fs::create_symlink(file, link);

  ASSERT_TRUE(platform::WriteWholeFile(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes, "new");
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(platform::WriteWholeFile(dir(), "a folder is not a file"));
}

TEST_F(FilesTest, PathExistsSeesFilesFoldersAndDanglingLinks) {
  EXPECT_FALSE(platform::PathExists(""));
  EXPECT_TRUE(platform::PathExists(dir()));
  EXPECT_FALSE(platform::PathExists(dir() / "none"));
  fs::create_symlink(dir() / "none", dir() / "dangling");
  EXPECT_TRUE(platform::PathExists(dir() / "dangling"));
}

TEST_F(FilesTest, DeleteTreeNeverFollowsSymbolicLinks) {
  const fs::path outside = dir() / "outside";
  ASSERT_TRUE(platform::CreateFolder(outside));
  ASSERT_TRUE(platform::WriteWholeFile(outside / "keep.txt", "keep"));
  const fs::path tree = dir() / "tree";
  ASSERT_TRUE(platform::CreateFolder(tree));
  ASSERT_TRUE(platform::CreateFolder(tree / "inner"));
  ASSERT_TRUE(platform::WriteWholeFile(tree / "inner" / "f", "f"));
  fs::create_directory_symlink(outside, tree / "link");
  platform::DeleteTree(tree);
  EXPECT_FALSE(platform::PathExists(tree));
  EXPECT_TRUE(platform::PathExists(outside / "keep.txt"));
  platform::DeleteTree(dir() / "does-not-exist");  // silent
}

TEST_F(FilesTest, MakeTempFileHonoursPrefixAndSuffix) {
  const auto file = platform::MakeTempFile(dir(), "cpc", ".jpg");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->filename().string().rfind("cpc", 0), 0u);
  EXPECT_EQ(file->extension(), ".jpg");
  EXPECT_TRUE(platform::PathExists(*file));
  EXPECT_FALSE(platform::MakeTempFile(dir() / "missing", "cpc", ".jpg"));
}

TEST_F(FilesTest, PendingFileAppearsOnlyOnCommit) {
  const fs::path target = dir() / "out.xlsx";
  {
    auto pending = platform::PendingOutput::Begin(target, platform::PendingOutput::Kind::File);
    ASSERT_TRUE(pending);
    ASSERT_TRUE(platform::WriteWholeFile(pending->temp_path(), "data"));
    EXPECT_FALSE(platform::PathExists(target));
    EXPECT_EQ(pending->temp_path().parent_path(), dir());
  }
  // Abandoned: nothing left at all.
  EXPECT_TRUE(fs::is_empty(dir()));

  auto pending = platform::PendingOutput::Begin(target, platform::PendingOutput::Kind::File);
  ASSERT_TRUE(pending);
  ASSERT_TRUE(platform::WriteWholeFile(pending->temp_path(), "data"));
  ASSERT_TRUE(pending->Commit());
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(target, bytes));
  EXPECT_EQ(bytes, "data");
}

TEST_F(FilesTest, PendingOutputNeverReplacesAnExistingTarget) {
  const fs::path target = dir() / "taken";
  ASSERT_TRUE(platform::WriteWholeFile(target, "old"));
  for (auto kind : {platform::PendingOutput::Kind::File, platform::PendingOutput::Kind::Folder}) {
    auto pending = platform::PendingOutput::Begin(target, kind);
    ASSERT_TRUE(pending);
    EXPECT_FALSE(pending->Commit());
  }
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(target, bytes));
  EXPECT_EQ(bytes, "old");
  EXPECT_FALSE(platform::PendingOutput::Begin(dir() / "missing" / "x", platform::PendingOutput::Kind::File));
}

TEST_F(FilesTest, PendingFolderCommitsWithItsContents) {
  const fs::path target = dir() / "csv";
  auto pending = platform::PendingOutput::Begin(target, platform::PendingOutput::Kind::Folder);
  ASSERT_TRUE(pending);
  ASSERT_TRUE(platform::WriteWholeFile(pending->temp_path() / "Page1.csv", "a"));
  ASSERT_TRUE(pending->Commit());
  EXPECT_TRUE(platform::PathExists(target / "Page1.csv"));
}

}  // namespace
