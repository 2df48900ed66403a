/*
 * Tests the file helpers inside a per-test folder from TempFolderTest. The helpers covered are
 * private temporary folders, whole-file writes, path checks, tree deletion, removal of folders
 * left by ended processes, temporary files, private folders, and pending outputs that appear only
 * on Commit. FileSizeLimit stands in for a full disk: inside its scope, writes past the limit
 * fail. Many tests count the folder's entries afterwards to show that a failed write leaves
 * nothing behind.
 */
#include "platform/files.h"
#include "platform/pending_output.h"
#include "platform/temp_folder.h"

#include <gtest/gtest.h>

#include "support/disk_full.h"
#include "support/temp_folder_test.h"
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using FilesTest = testsupport::TempFolderTest;

TEST_F(FilesTest, TempFolderIsPrivateAndGoesAwayWithItsContents) {
  fs::path kept;
  {
    // The TempFolder made here lives only until the closing brace, so the check after the block
    // sees whether destruction removed it.
    auto made = platform::TempFolder::Create("sheetmill-probe-");
    ASSERT_TRUE(made);
    kept = made->path();
    struct stat st;
    ASSERT_EQ(::stat(kept.c_str(), &st), 0);
    // Only the owner may read, write or enter the new folder (0700); group and other bits are all
    // clear.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_TRUE(platform::CreateFolder(kept / "sub"));
    ASSERT_TRUE(platform::WriteWholeFile(kept / "sub" / "f.txt", "x"));
  }
  // The folder is gone together with its subfolder and the file inside, so the removal is
  // recursive.
  EXPECT_FALSE(platform::PathExists(kept));
}

TEST_F(FilesTest, WriteReadAppend) {
  const fs::path file = dir() / "a.txt";
  ASSERT_TRUE(platform::WriteWholeFile(file, "one"));
  ASSERT_TRUE(platform::AppendToFile(file, "two"));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes, "onetwo");
  // A write into a folder that does not exist fails rather than creating the folder.
  EXPECT_FALSE(platform::WriteWholeFile(dir() / "missing" / "a.txt", "x"));
  EXPECT_FALSE(platform::ReadWholeFile(dir() / "nothing", bytes));
}

TEST_F(FilesTest, FullDiskIsAFailureAndLeavesNoFile) {
  // A file-size limit makes writes fail as a full disk would.
  testsupport::FileSizeLimit limit(1000);
  const fs::path file = dir() / "big.bin";
  // 100000 bytes exceed the 1000-byte limit, so the write fails and no partial file is left under
  // the name.
  EXPECT_FALSE(platform::WriteWholeFile(file, std::string(100000, 'x')));
  EXPECT_FALSE(platform::PathExists(file));
}

TEST_F(FilesTest, FailedOverwriteKeepsTheFileThatWasThere) {
  const fs::path file = dir() / "Page1.csv";
  ASSERT_TRUE(platform::WriteWholeFile(file, "old"));
  {
    // The limit is scoped to this block so that reading the old content afterwards is not limited.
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
  // Mode 0640 differs from what a freshly made file gets, so the check after the overwrite shows
  // the mode was carried over.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::path link = dir() / "link.txt";
  fs::create_symlink(file, link);

  // Writing through the link must change the file it points to and leave the link itself in place.
  ASSERT_TRUE(platform::WriteWholeFile(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes, "new");
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A path naming a folder is refused instead of being replaced.
  EXPECT_FALSE(platform::WriteWholeFile(dir(), "a folder is not a file"));
}

TEST_F(FilesTest, WrittenPieceByPieceOrNotAtAll) {
  const fs::path file = dir() / "pieces.txt";
  ASSERT_TRUE(platform::WriteWholeFile(file, "old"));
  // A producer that gives up leaves the file as it was, and nothing beside it.
  EXPECT_FALSE(platform::WriteWholeFileFrom(file, [](const platform::ByteSink& sink) {
    // The first piece is taken, then the producer returns false, which means it gave up; the old
    // content must survive.
    return sink("half") && false;
  }));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes, "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir()), fs::directory_iterator()), 1);

  ASSERT_TRUE(platform::WriteWholeFileFrom(file, [](const platform::ByteSink& sink) {
    // An empty piece is accepted and adds nothing, so the file holds "one, two".
    return sink("one, ") && sink("") && sink("two");
  }));
  ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes, "one, two");

  // A write that fails (a full disk) is reported to the producer and the caller.
  testsupport::FileSizeLimit limit(1000);
  bool sinkFailed = false;
  EXPECT_FALSE(platform::WriteWholeFileFrom(file, [&](const platform::ByteSink& sink) {
    // The sink itself returns false once the write runs past the size limit, so the producer
    // learns of the failure.
    sinkFailed = !sink(std::string(100000, 'x'));
    return !sinkFailed;
  }));
  EXPECT_TRUE(sinkFailed);
  ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes, "one, two");
}

TEST_F(FilesTest, PathExistsSeesFilesFoldersAndDanglingLinks) {
  // An empty path never counts as existing.
  EXPECT_FALSE(platform::PathExists(""));
  EXPECT_TRUE(platform::PathExists(dir()));
  EXPECT_FALSE(platform::PathExists(dir() / "none"));
  fs::create_symlink(dir() / "none", dir() / "dangling");
  // The link counts as existing even though its target does not, so the check looks at the link
  // itself.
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
  // A link inside the tree points to a folder outside it; deleting the tree must remove the link
  // only, not the files it leads to.
  fs::create_directory_symlink(outside, tree / "link");
  platform::DeleteTree(tree);
  EXPECT_FALSE(platform::PathExists(tree));
  EXPECT_TRUE(platform::PathExists(outside / "keep.txt"));
  // Deleting a missing tree reports nothing and raises nothing.
  platform::DeleteTree(dir() / "does-not-exist");  // silent
}

// The id of a process that has ended (and been reaped).
pid_t EndedProcessId() {
  // The child exits at once; waitpid reaps it, so the returned id belongs to no process still
  // alive from this test.
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST_F(FilesTest, PrivateFoldersNameTheirProcess) {
  const auto made = platform::TempFolder::Create("sheetmill-probe-", dir());
  ASSERT_TRUE(made);
  const std::string name = made->path().filename().string();
  const std::string owner = "sheetmill-probe-" + std::to_string(::getpid()) + "-";
  EXPECT_EQ(name.rfind(owner, 0), 0u) << name;
  // After the prefix and the process id with its dash come exactly six more characters.
  EXPECT_EQ(name.size(), owner.size() + 6);
}

// A folder is removed only when its name has a known shape, ends in a dash and six characters,
// carries the id of an ended process, and has owner-only mode. Each kept case breaks exactly one
// of these: a live id, a five-character tail, an unknown prefix, an extra suffix, a plain file, or
// a group-readable mode.
TEST_F(FilesTest, FoldersOfEndedProcessesAreRemovedAndNothingElse) {
  const std::string ended = std::to_string(EndedProcessId());
  const std::string alive = std::to_string(::getpid());
  const struct {
    std::string name;
    bool folder;
    fs::perms mode;
    bool removed;
  } cases[] = {
      {"sheetmill-pages-" + ended + "-a1B2c3", true, fs::perms::owner_all, true},
      {"sheetmill-xlsx-" + ended + "-Zz9900", true, fs::perms::owner_all, true},
      {".report.xlsx." + ended + "-q1w2e3", true, fs::perms::owner_all, true},
      // A process still at work keeps its folders.
      {"sheetmill-pages-" + alive + "-a1B2c3", true, fs::perms::owner_all, false},
      {".report.xlsx." + alive + "-q1w2e3", true, fs::perms::owner_all, false},
      // What is not a private folder of the program stays.
      {"sheetmill-pages-" + ended + "-a1B2c", true, fs::perms::owner_all, false},
      {"notes-" + ended + "-a1B2c3", true, fs::perms::owner_all, false},
      {".report.xlsx." + ended + "-q1w2e3.kept", true, fs::perms::owner_all, false},
      {"sheetmill-pages-" + ended + "-b1B2c3", false, fs::perms::owner_all, false},
      {".shared." + ended + "-q1w2e3", true, fs::perms::owner_all | fs::perms::group_read, false},
  };
  for (const auto& c : cases) {
    const fs::path path = dir() / c.name;
    if (c.folder) {
      ASSERT_TRUE(platform::CreateFolder(path));
      ASSERT_TRUE(platform::WriteWholeFile(path / "inside.txt", "x"));
    } else {
      ASSERT_TRUE(platform::WriteWholeFile(path, "x"));
    }
    // The mode is set after the contents are written; for folders, owner_all gives 0700.
    fs::permissions(path, c.mode);
  }
  // A link named as a private folder is never followed nor removed.
  const fs::path target = dir() / "target";
  ASSERT_TRUE(platform::CreateFolder(target));
  ASSERT_TRUE(platform::WriteWholeFile(target / "keep.txt", "keep"));
  // The link's name matches a removable folder of an ended process, yet it must stay, and so must
  // the files behind it.
  fs::create_directory_symlink(target, dir() / ("sheetmill-link-" + ended + "-l1n2k3"));

  platform::RemoveAbandonedPrivateFolders(dir());
  for (const auto& c : cases) {
    EXPECT_EQ(platform::PathExists(dir() / c.name), !c.removed) << c.name;
  }
  EXPECT_TRUE(platform::PathExists(dir() / ("sheetmill-link-" + ended + "-l1n2k3")));
  EXPECT_TRUE(platform::PathExists(target / "keep.txt"));
  // A folder that does not exist is skipped without error.
  platform::RemoveAbandonedPrivateFolders(dir() / "missing");  // silent
}

TEST_F(FilesTest, MakeTempFileHonoursPrefixAndSuffix) {
  // The file name must start with the prefix and end with the suffix, and the file must already
  // exist on disk.
  const auto file = platform::MakeTempFile(dir(), "cpc", ".jpg");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->filename().string().rfind("cpc", 0), 0u);
  EXPECT_EQ(file->extension(), ".jpg");
  EXPECT_TRUE(platform::PathExists(*file));
  EXPECT_FALSE(platform::MakeTempFile(dir() / "missing", "cpc", ".jpg"));
}

TEST_F(FilesTest, PrivateFolderIsMadeOrTightenedAndNeverALink) {
  struct stat st;
  const fs::path made = dir() / "cache" / "sheetmill" / "update";
  // The missing parents, cache and sheetmill, are created along the way; the last folder ends with
  // mode 0700.
  ASSERT_TRUE(platform::EnsurePrivateFolder(made));
  ASSERT_EQ(::lstat(made.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);

  const fs::path loose = dir() / "loose";
  ASSERT_EQ(::mkdir(loose.c_str(), 0755), 0);
  // An existing folder with mode 0755 is tightened to 0700 rather than refused.
  ASSERT_TRUE(platform::EnsurePrivateFolder(loose));
  ASSERT_EQ(::lstat(loose.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);

  const fs::path link = dir() / "link";
  fs::create_directory_symlink(made, link);
  // A link to a private folder is refused; lstat is used above so that the mode read is the
  // folder's own, never a link's.
  EXPECT_FALSE(platform::EnsurePrivateFolder(link));
  platform::WriteWholeFile(dir() / "file", "x");
  // A regular file at the path is refused, not replaced.
  EXPECT_FALSE(platform::EnsurePrivateFolder(dir() / "file"));
}

TEST_F(FilesTest, PendingFileAppearsOnlyOnCommit) {
  const fs::path target = dir() / "out.xlsx";
  {
    // Before Commit, the content lives at temp_path, which is beside the target in the same
    // folder, and the target does not exist yet.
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
    // Commit refuses to replace an existing target, for both kinds, and the old content stays.
    EXPECT_FALSE(pending->Commit());
  }
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(target, bytes));
  EXPECT_EQ(bytes, "old");
  // Begin fails when the target's folder does not exist.
  EXPECT_FALSE(platform::PendingOutput::Begin(dir() / "missing" / "x", platform::PendingOutput::Kind::File));
}

TEST_F(FilesTest, PendingFolderCommitsWithItsContents) {
  const fs::path target = dir() / "csv";
  auto pending = platform::PendingOutput::Begin(target, platform::PendingOutput::Kind::Folder);
  ASSERT_TRUE(pending);
  // For the Folder kind, temp_path is a folder; files written into it arrive under the target on
  // Commit.
  ASSERT_TRUE(platform::WriteWholeFile(pending->temp_path() / "Page1.csv", "a"));
  ASSERT_TRUE(pending->Commit());
  EXPECT_TRUE(platform::PathExists(target / "Page1.csv"));
}

}  // namespace
