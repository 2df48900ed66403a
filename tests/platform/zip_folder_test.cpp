/*
 * Tests platform::ZipFolder, and the lower-level OpenZipArchive, AddZipEntry and CloseZipArchive,
 * by packing a "package" folder built inside the fixture's temporary folder and checking the
 * result with outside readers (unzip, zipinfo) and the support checks. Each test fills package_
 * through Put and Folder, then calls ZipFolder with optional options and part makers. It then
 * compares entry names and order, extracted contents, whole-archive bytes, file sizes or the
 * returned error code. Most failure tests also check that no output file is left behind; the one
 * exception is an output path that is a folder which cannot be deleted.
 */
#include "platform/zip_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/disk_full.h"
#include "support/run_command.h"
#include "support/temp_folder_test.h"
#include "support/zip_checks.h"

namespace fs = std::filesystem;
using testsupport::MarkupLikeText;
using testsupport::Noise;
using testsupport::RunCommand;
using testsupport::ShellQuote;
using testsupport::ZipEntryNames;

namespace {

// A part of many of the deflater's 64 KB input blocks and output pieces.
constexpr size_t kLarge = 2 * 1024 * 1024;

// SetUp gives every test an empty package_ folder, and Put and Folder resolve their relative paths
// against it, so archive entry names match those paths.
class ZipFolderTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // If the base SetUp failed fatally, dir() may not name a usable folder, so nothing is created
    // under it.
    if (HasFatalFailure()) return;
    package_ = dir() / "package";
    ASSERT_TRUE(platform::CreateFolder(package_));
  }

  // ASSERT_TRUE in a void helper returns only from the helper, so a failed write is recorded but
  // the calling test goes on.
  void Put(const std::string& relative, const std::string& bytes) {
    ASSERT_TRUE(platform::WriteWholeFile(package_ / relative, bytes));
  }
  void Folder(const std::string& relative) {
    ASSERT_TRUE(platform::CreateFolder(package_ / relative));
  }

  // A missing name records a failure and returns names.size(), which is past every real index, so
  // an EXPECT_LT with a missing left-hand name fails too. When called on its own, it only asserts
  // that the name is present.
  static size_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) return i;
    }
    ADD_FAILURE() << name << " is not in the archive";
    return names.size();
  }

  fs::path package_;
};

// The eight entries are a.xml, _rels/, _rels/.rels, empty/, xl/, xl/worksheets/,
// xl/worksheets/_rels/ and xl/worksheets/sheet1.xml. Every folder, empty or not, gets its own
// entry ending in a slash.
TEST_F(ZipFolderTest, PacksEveryEntryWithFoldersBeforeTheirContents) {
  Put("a.xml", "<a/>");
  Folder("_rels");
  Put("_rels/.rels", "<Relationships/>");
  Folder("empty");
  Folder("xl");
  Folder("xl/worksheets");
  Folder("xl/worksheets/_rels");
  Put("xl/worksheets/sheet1.xml", std::string(5000, 'x'));
  const fs::path zip = dir() / "out.zip";

  ASSERT_EQ(platform::ZipFolder(zip, package_), 0);

  // unzip -t checks every entry's CRC-32, and exit code 0 means no entry failed.
  const auto test = RunCommand("unzip -tq " + ShellQuote(zip));
  EXPECT_EQ(test.exitCode, 0) << test.output;
  const auto names = ZipEntryNames(zip);
  EXPECT_EQ(names.size(), 8u);
  EXPECT_LT(IndexOf(names, "_rels/"), IndexOf(names, "_rels/.rels"));
  EXPECT_LT(IndexOf(names, "xl/"), IndexOf(names, "xl/worksheets/"));
  EXPECT_LT(IndexOf(names, "xl/worksheets/"), IndexOf(names, "xl/worksheets/_rels/"));
  EXPECT_LT(IndexOf(names, "xl/worksheets/"), IndexOf(names, "xl/worksheets/sheet1.xml"));
  IndexOf(names, "empty/");
  IndexOf(names, "a.xml");

  const auto content = RunCommand("unzip -p " + ShellQuote(zip) + " _rels/.rels");
  EXPECT_EQ(content.output, "<Relationships/>");
  // Deflate, and no Zip64 extra fields (zipinfo prints "defN" and no "zip64").
  const auto details = RunCommand("zipinfo -v " + ShellQuote(zip) + " xl/worksheets/sheet1.xml");
  EXPECT_NE(details.output.find("deflated"), std::string::npos) << details.output;
  EXPECT_EQ(details.output.find("Zip64"), std::string::npos) << details.output;
  // Each entry is expected to carry this fixed time, not the file's own modification time, which
  // is what lets equal folders give equal archives.
  EXPECT_NE(details.output.find("2000 Jan 1 00:00:00"), std::string::npos) << details.output;
}

// The two packings run at different moments but must match byte for byte, so nothing time- or
// run-dependent may reach the archive.
TEST_F(ZipFolderTest, EqualFoldersGiveEqualArchives) {
  Folder("docProps");
  Put("docProps/core.xml", "<core/>");
  ASSERT_EQ(platform::ZipFolder(dir() / "one.zip", package_), 0);
  ASSERT_EQ(platform::ZipFolder(dir() / "two.zip", package_), 0);
  std::string one, two;
  ASSERT_TRUE(platform::ReadWholeFile(dir() / "one.zip", one));
  ASSERT_TRUE(platform::ReadWholeFile(dir() / "two.zip", two));
  EXPECT_EQ(one, two);
}

TEST_F(ZipFolderTest, AFasterCompressionLevelKeepsTheBytesInALargerArchive) {
  // A part of a few input blocks and one of many, each against a level
  // that packs it smaller.
  struct Case {
    size_t size;
    int fast;
    int smaller;
  };
  // 200000 bytes is three full 64 KB blocks plus a partial one; kLarge + 1 is 32 full blocks plus
  // 1 byte. Levels 0 to 3 are accepted here, while -1 and 4 are rejected below.
  const Case cases[] = {{200000, 1, 3}, {kLarge + 1, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes, level " << c.fast << " against "
                                    << c.smaller);
    const std::string text = MarkupLikeText(c.size);
    Put("sheet.xml", text);
    const fs::path fast = dir() / "fast.zip";
    const fs::path smaller = dir() / "smaller.zip";

    ASSERT_EQ(platform::ZipFolder(fast, package_, {.level = c.fast}), 0);
    ASSERT_EQ(platform::ZipFolder(smaller, package_, {.level = c.smaller}), 0);

    EXPECT_EQ(RunCommand("unzip -p " + ShellQuote(fast) + " sheet.xml").output, text);
    EXPECT_EQ(RunCommand("unzip -p " + ShellQuote(smaller) + " sheet.xml").output, text);
    // The comparison is strict: the faster level must give a larger file, not merely one no
    // smaller.
    EXPECT_GT(fs::file_size(fast), fs::file_size(smaller));
    // fs::remove returns true only when the file existed, so this also confirms that both archives
    // were written.
    ASSERT_TRUE(fs::remove(fast));
    ASSERT_TRUE(fs::remove(smaller));
  }
  // A level the deflater does not have makes no archive.
  for (const int level : {-1, 4}) {
    EXPECT_EQ(platform::ZipFolder(dir() / "bad.zip", package_, {.level = level}),
              platform::kZipCannotCreateOrList);
    EXPECT_FALSE(platform::PathExists(dir() / "bad.zip"));
  }
}

// The sizes sit at kLarge and just over it, so entries on both sides of that boundary are checked.
// Noise does not compress, which tests stored-size growth, and the empty file tests a zero-length
// entry.
TEST_F(ZipFolderTest, SmallAndLargeEntriesReadBackIntact) {
  // An independent reader checks every entry's CRC-32 and sizes and finds
  // the package's bytes, Deflate-compressed, with no Zip64 extra field.
  constexpr size_t kLimit = kLarge;
  Put("empty.xml", "");
  Put("small.xml", "<a>text</a>");
  Put("noise.bin", Noise(70000));
  Folder("big");
  Put("big/at-limit.xml", MarkupLikeText(kLimit));
  Put("big/over-limit.xml", MarkupLikeText(kLimit + 1));
  Put("big/noise-over-limit.bin", Noise(kLimit + 4096));
  const fs::path zip = dir() / "out.zip";
  ASSERT_EQ(platform::ZipFolder(zip, package_), 0);

  const auto test = RunCommand("unzip -tq " + ShellQuote(zip));
  EXPECT_EQ(test.exitCode, 0) << test.output;
  const auto checked = testsupport::CheckZipAgainstFolder(zip, package_);
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
  for (const char* name : {"empty.xml", "small.xml", "noise.bin", "big/at-limit.xml",
                           "big/over-limit.xml", "big/noise-over-limit.bin"}) {
    EXPECT_NE(checked.output.find(std::string(name) + " "), std::string::npos) << name;
  }
}

// The expected archive is packed first from the real file, so the maker's output can be compared
// against it byte for byte.
TEST_F(ZipFolderTest, APartMadeAtPackingTakesItsPlaceholdersPlace) {
  // The maker's bytes, in pieces of any size, go where the placeholder
  // would: the same archive as with the whole part written as that file.
  const std::string text = MarkupLikeText(kLarge + 7);
  Put("a.xml", "<a/>");
  Folder("xl");
  Put("xl/strings.xml", text);
  Put("xl/z.xml", "<z/>");
  const fs::path written = dir() / "written.zip";
  ASSERT_EQ(platform::ZipFolder(written, package_), 0);

  // The file left in the folder is empty; the packed entry must take its bytes from the maker, at
  // the same position between a.xml and xl/z.xml.
  Put("xl/strings.xml", "");
  int made = 0;
  const platform::PartsMadeAtPacking makers = {
      {"xl/strings.xml", [&](const platform::ByteSink& sink) {
         ++made;
         // Piece sizes vary with the offset. At offset 0 the piece is 1000 bytes, then 2000 at
         // 1000, 4000 at 3000, 8000 at 7000 and so on. At 127000 the piece is 1000 + 49223 =
         // 50223, and substr clips the last piece to the bytes that remain.
         for (size_t at = 0; at < text.size(); at += 1000 + at % 77777) {
           // A false return from the sink stops the maker, which reports the failure to the
           // packer.
           if (!sink(std::string_view(text).substr(at, 1000 + at % 77777))) return false;
         }
         return true;
       }}};
  const fs::path packed = dir() / "made.zip";
  ASSERT_EQ(platform::ZipFolder(packed, package_, {}, makers), 0);
  // The maker must run exactly once for its part.
  EXPECT_EQ(made, 1);
  std::string one, two;
  ASSERT_TRUE(platform::ReadWholeFile(written, one));
  ASSERT_TRUE(platform::ReadWholeFile(packed, two));
  // Comparing with EXPECT_TRUE keeps a mismatch from printing two multi-megabyte archives.
  EXPECT_TRUE(one == two);

  // A maker that fails fails the packing, and no archive is left.
  const platform::PartsMadeAtPacking failing = {
      {"xl/strings.xml", [](const platform::ByteSink& sink) { return sink("<cut") && false; }}};
  const fs::path failed = dir() / "failed.zip";
  // This maker hands "<cut" to the sink and then returns false whatever the sink answered, so the
  // entry is left partly written and the whole packing must fail.
  EXPECT_NE(platform::ZipFolder(failed, package_, {}, failing), 0);
  EXPECT_FALSE(platform::PathExists(failed));
}

// The stale "old bytes" file must be replaced outright, leaving a readable archive that holds only
// a.xml.
TEST_F(ZipFolderTest, ReplacesAnExistingOutputFile) {
  Put("a.xml", "<a/>");
  const fs::path zip = dir() / "out.zip";
  ASSERT_TRUE(platform::WriteWholeFile(zip, "old bytes"));
  ASSERT_EQ(platform::ZipFolder(zip, package_), 0);
  EXPECT_EQ(ZipEntryNames(zip), std::vector<std::string>{"a.xml"});
}

// One link points to a file outside the package, and the other to the temporary folder, which
// itself contains the package. Both must be left out, not followed.
TEST_F(ZipFolderTest, SymbolicLinksAreNotFollowed) {
  ASSERT_TRUE(platform::WriteWholeFile(dir() / "secret.txt", "secret"));
  Put("a.xml", "<a/>");
  fs::create_symlink(dir() / "secret.txt", package_ / "link.xml");
  fs::create_directory_symlink(dir(), package_ / "linked-folder");
  const fs::path zip = dir() / "out.zip";
  ASSERT_EQ(platform::ZipFolder(zip, package_), 0);
  EXPECT_EQ(ZipEntryNames(zip), std::vector<std::string>{"a.xml"});
}

// A missing package folder or output folder gives kZipCannotCreateOrList. An output path under the
// file a.xml gives ENOTDIR.
TEST_F(ZipFolderTest, FailuresLeaveNoArchive) {
  Put("a.xml", "<a/>");
  struct Case {
    const char* what;
    fs::path output;
    fs::path folder;
    int expected;
  };
  const Case cases[] = {
      {"missing package folder", dir() / "out.zip", dir() / "missing", platform::kZipCannotCreateOrList},
      {"missing output folder", dir() / "missing" / "out.zip", package_, platform::kZipCannotCreateOrList},
      {"output folder is a file", dir() / "package" / "a.xml" / "out.zip", package_, ENOTDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::ZipFolder(c.output, c.folder), c.expected);
    EXPECT_FALSE(platform::PathExists(c.output));
  }
}

// The output path is a non-empty folder, so it can be neither replaced nor removed. The packing
// reports EISDIR, and the folder's contents survive.
TEST_F(ZipFolderTest, AnOutputThatCannotBeDeletedIsReportedAndKept) {
  Put("a.xml", "<a/>");
  const fs::path taken = dir() / "taken.zip";
  ASSERT_TRUE(platform::CreateFolder(taken));
  ASSERT_TRUE(platform::WriteWholeFile(taken / "keep.txt", "keep"));
  EXPECT_EQ(platform::ZipFolder(taken, package_), EISDIR);
  EXPECT_TRUE(platform::PathExists(taken / "keep.txt"));
}

TEST_F(ZipFolderTest, FullDiskIsReportedAndLeavesNoArchive) {
  // Bytes that do not compress, so that the archive outgrows the limit,
  // after small entries and folders; a small entry and a large one.
  Folder("a");
  Put("a/first.xml", "<first/>");
  Put("a/second.xml", "<second/>");
  Put("noise.bin", Noise(64 * 1024));
  Put("streamed-noise.bin", Noise(kLarge + 1));
  const fs::path zip = dir() / "out.zip";
  ASSERT_EQ(platform::ZipFolder(zip, package_), 0);
  // The size of a successful archive lets the limits below be placed inside the streamed data and
  // near the central directory at the end.
  const auto whole = static_cast<rlim_t>(fs::file_size(zip));
  ASSERT_TRUE(fs::remove(zip));
  // The disk fills up in the first entry's header, in a later entry's
  // header (the library has allocated it by then: nothing of it may be
  // left behind), inside the data (the streamed entry's is most of the
  // archive) and in the central directory at the end.
  const rlim_t limits[] = {0, 10, 90, 200, 16 * 1024, whole / 2, whole - 40};
  for (const rlim_t bytes : limits) {
    SCOPED_TRACE(bytes);
    int result = 0;
    {
      // The block confines the size limit to the packing call, before PathExists and the next case
      // run.
      testsupport::FileSizeLimit limit(bytes);
      result = platform::ZipFolder(zip, package_);
    }
    // EFBIG is the errno POSIX gives for a write past the process file size limit.
    EXPECT_EQ(result, EFBIG);
    EXPECT_FALSE(platform::PathExists(zip));
  }
}

// This uses the entry-by-entry API directly, so each source error code can be checked on its own.
// A missing file gives ENOENT, a link gives ELOOP because it is not followed, and a folder added
// as a File gives EISDIR.
TEST_F(ZipFolderTest, AnEntryWhoseSourceCannotBeReadIsReported) {
  Put("a.xml", "<a/>");
  Folder("folder");
  fs::create_symlink(package_ / "a.xml", package_ / "link.xml");
  struct Case {
    const char* what;
    fs::path source;
    int expected;
  };
  const Case cases[] = {
      {"missing", package_ / "missing.xml", ENOENT},
      {"a symbolic link", package_ / "link.xml", ELOOP},
      {"a folder, which cannot be read", package_ / "folder", EISDIR},
  };
  // One handle serves every case, so each failed add must leave the archive usable for the next.
  std::optional<platform::ZipHandle> zip = platform::OpenZipArchive(dir() / "out.zip");
  ASSERT_TRUE(zip.has_value());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(platform::AddZipEntry(*zip, "entry.xml", c.source, platform::ZipEntryKind::File),
              c.expected);
  }
  // After three failed adds, a good entry is still accepted.
  EXPECT_EQ(platform::AddZipEntry(*zip, "a.xml", package_ / "a.xml", platform::ZipEntryKind::File),
            0);
  EXPECT_EQ(platform::CloseZipArchive(*zip), 0);
  // A source that failed left no entry behind.
  EXPECT_EQ(ZipEntryNames(dir() / "out.zip"), std::vector<std::string>{"a.xml"});
}

}  // namespace
