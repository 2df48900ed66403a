// Entries written into an open archive from memory or piece by piece, and
// packages whose parts go into their archive directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/folder_listing.h"
#include "platform/zip_package.h"
#include "platform/zip_writer.h"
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

// A part of many of the deflater's 64 KB input blocks and output pieces, and
// a multiple of them.
constexpr size_t kLimit = 2 * 1024 * 1024;

// Hands `bytes` to the sink in pieces of `piece` bytes, as a writer does.
bool HandInPieces(const platform::ByteSink& sink, const std::string& bytes,
                  size_t piece = 64 * 1024) {
  for (size_t at = 0; at < bytes.size(); at += piece) {
    if (!sink(std::string_view(bytes).substr(at, piece))) return false;
  }
  return true;
}

// The compressed size of each entry, from CheckZipAgainstFolder's output.
std::map<std::string, long> CompressedSizes(const std::string& checked) {
  std::map<std::string, long> sizes;
  std::istringstream lines(checked);
  std::string name;
  long size = 0;
  while (lines >> name >> size) sizes[name] = size;
  return sizes;
}

class ZipEntryTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    if (HasFatalFailure()) return;
    expected_ = dir() / "expected";
    ASSERT_TRUE(platform::CreateFolder(expected_));
  }

  // Keeps what entry `name` must hold, for CheckZipAgainstFolder.
  void Expect(const std::string& name, const std::string& bytes) {
    const fs::path file = expected_ / name;
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(platform::WriteWholeFile(file, bytes));
  }

  // The names in the test's folder, sorted: an output and its leftovers.
  std::vector<std::string> NamesInDir() {
    std::vector<std::string> names;
    for (const auto& entry : platform::ListFolder(dir()).entries) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path expected_;
};

TEST_F(ZipEntryTest, EntriesFromMemoryAndFromPiecesReadBackIntact) {
  // Sizes at a multiple of the deflater's 64 KB input block and on both
  // sides of it; pieces of 64 KB + 7 bytes, which never line up with its
  // blocks; one piece of many blocks on its own.
  struct Case {
    const char* name;
    std::string bytes;
    size_t piece;
  };
  const Case cases[] = {
      {"empty.xml", "", 64 * 1024},
      {"small.xml", "<a>text</a>", 64 * 1024},
      {"noise.bin", Noise(70000), 64 * 1024 + 7},
      {"at-limit.xml", MarkupLikeText(kLimit), 64 * 1024 + 7},
      {"over-limit.xml", MarkupLikeText(kLimit + 1), 64 * 1024 + 7},
      {"far-over-limit.xml", MarkupLikeText(2 * kLimit + 5), 64 * 1024 + 7},
      {"noise-over-limit.bin", Noise(kLimit + 4096), 64 * 1024 + 7},
      {"one-large-piece.xml", MarkupLikeText(kLimit + 100), kLimit + 100},
  };
  const fs::path zip = dir() / "out.zip";
  {
    std::optional<platform::ZipHandle> archive = platform::OpenZipArchive(zip);
    ASSERT_TRUE(archive.has_value());
    platform::ZipEntryWriter entry;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string memory = std::string("memory/") + c.name;
      const std::string pieces = std::string("pieces/") + c.name;
      Expect(memory, c.bytes);
      Expect(pieces, c.bytes);
      EXPECT_EQ(platform::AddZipEntryFromMemory(*archive, memory, c.bytes), 0);
      ASSERT_EQ(entry.Open(*archive, pieces), 0);
      EXPECT_TRUE(HandInPieces(entry.Sink(), c.bytes, c.piece));
      EXPECT_TRUE(entry.Close()) << entry.error();
    }
    ASSERT_EQ(platform::CloseZipArchive(*archive), 0);
  }

  const auto test = RunCommand("unzip -tq " + ShellQuote(zip));
  EXPECT_EQ(test.exitCode, 0) << test.output;
  const auto checked = testsupport::CheckZipAgainstFolder(zip, expected_);
  ASSERT_EQ(checked.exitCode, 0) << checked.output;
  // Both ways give the same compressed entry, however the bytes came.
  const auto sizes = CompressedSizes(checked.output);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(sizes.contains(std::string("memory/") + c.name));
    EXPECT_EQ(sizes.at(std::string("memory/") + c.name), sizes.at(std::string("pieces/") + c.name));
  }
  EXPECT_EQ(sizes.size(), 2 * std::size(cases));
}

TEST_F(ZipEntryTest, OneEntryIsOpenAtATimeAndANameIsAddedOnce) {
  Expect("a.xml", "<a/>");
  const fs::path zip = dir() / "out.zip";
  std::optional<platform::ZipHandle> archive = platform::OpenZipArchive(zip);
  ASSERT_TRUE(archive.has_value());
  {
    platform::ZipEntryWriter first;
    platform::ZipEntryWriter second;
    ASSERT_EQ(first.Open(*archive, "a.xml"), 0);
    EXPECT_EQ(second.Open(*archive, "b.xml"), EBUSY);
    EXPECT_EQ(first.Open(*archive, "b.xml"), EBUSY);
    EXPECT_EQ(platform::AddZipEntryFromMemory(*archive, "c.xml", "<c/>"), EBUSY);
    EXPECT_EQ(platform::AddZipEntry(*archive, "d.xml", expected_ / "a.xml",
                                    platform::ZipEntryKind::File),
              EBUSY);
    EXPECT_EQ(platform::AddZipEntry(*archive, "folder", {}, platform::ZipEntryKind::Folder),
              EBUSY);
    EXPECT_TRUE(first.Write("<a/>"));
    EXPECT_FALSE(second.Write("<b/>"));  // never opened
    ASSERT_TRUE(first.Close());
    EXPECT_FALSE(first.Close());  // closed already
  }
  // Every way of adding refuses a name that is in the archive.
  EXPECT_EQ(platform::AddZipEntryFromMemory(*archive, "a.xml", "<other/>"), EEXIST);
  EXPECT_EQ(platform::AddZipEntry(*archive, "a.xml", expected_ / "a.xml",
                                  platform::ZipEntryKind::File),
            EEXIST);
  EXPECT_EQ(platform::WriteZipEntryFrom(*archive, "a.xml",
                                        [](const platform::ByteSink& sink) { return sink("x"); }),
            EEXIST);
  EXPECT_EQ(platform::CloseZipArchive(*archive), 0);
  EXPECT_EQ(ZipEntryNames(zip), std::vector<std::string>{"a.xml"});
  const auto checked = testsupport::CheckZipAgainstFolder(zip, expected_);
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
}

TEST_F(ZipEntryTest, AnEntryLeftUnfinishedFailsTheArchive) {
  // Small or large, an entry that never closes could stand for a cut-off
  // part: the archive reports it.
  struct Case {
    const char* what;
    size_t size;
    bool closeArchiveFirst;
  };
  const Case cases[] = {
      {"small entry dropped", 100, false},
      {"large entry dropped", kLimit + 1, false},
      {"archive closed under a small entry", 100, true},
      {"archive closed under a large entry", kLimit + 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path zip = dir() / "out.zip";
    std::optional<platform::ZipHandle> archive = platform::OpenZipArchive(zip);
    ASSERT_TRUE(archive.has_value());
    ASSERT_EQ(platform::AddZipEntryFromMemory(*archive, "first.xml", "<first/>"), 0);
    {
      platform::ZipEntryWriter entry;
      ASSERT_EQ(entry.Open(*archive, "part.xml"), 0);
      EXPECT_TRUE(entry.Write(MarkupLikeText(c.size)));
      if (c.closeArchiveFirst) {
        EXPECT_EQ(platform::CloseZipArchive(*archive), ECANCELED);
        EXPECT_FALSE(entry.IsOpen());
        EXPECT_FALSE(entry.Write("more"));
        EXPECT_FALSE(entry.Close());
      }
    }
    EXPECT_EQ(platform::AddZipEntryFromMemory(*archive, "later.xml", "<later/>"),
              c.closeArchiveFirst ? EBADF : ECANCELED);
    EXPECT_EQ(platform::CloseZipArchive(*archive), c.closeArchiveFirst ? EBADF : ECANCELED);
    ASSERT_TRUE(fs::remove(zip));
  }
  // A producer that gives up fails the archive the same way.
  std::optional<platform::ZipHandle> archive = platform::OpenZipArchive(dir() / "out.zip");
  ASSERT_TRUE(archive.has_value());
  EXPECT_EQ(platform::WriteZipEntryFrom(*archive, "part.xml",
                                        [](const platform::ByteSink& sink) {
                                          sink("<part>");
                                          return false;
                                        }),
            ECANCELED);
  EXPECT_EQ(platform::CloseZipArchive(*archive), ECANCELED);
}

TEST_F(ZipEntryTest, APackageTakesTheRestOfItsFolderAndAppearsOnlyWhenFinished) {
  // The folder holds a stale copy of a part the writer put into the
  // archive itself: the archive keeps the writer's, once.
  const fs::path folder = dir() / "package";
  fs::create_directories(folder / "ppt" / "slides");
  fs::create_directories(folder / "_rels");
  ASSERT_TRUE(platform::WriteWholeFile(folder / "_rels" / ".rels", "<Relationships/>"));
  ASSERT_TRUE(platform::WriteWholeFile(folder / "ppt" / "slides" / "slide1.xml", "<stale/>"));
  Expect("_rels/.rels", "<Relationships/>");
  Expect("ppt/slides/slide1.xml", "<slide/>");
  Expect("ppt/slides/slide2.xml", MarkupLikeText(kLimit + 10));
  const fs::path output = dir() / "out.pptx";

  std::optional<platform::ZipPackage> package = platform::ZipPackage::Begin(output, {});
  ASSERT_TRUE(package.has_value());
  ASSERT_EQ(platform::AddZipEntryFromMemory(package->zip(), "ppt/slides/slide1.xml", "<slide/>"),
            0);
  ASSERT_EQ(platform::WriteZipEntryFrom(package->zip(), "ppt/slides/slide2.xml",
                                        [](const platform::ByteSink& sink) {
                                          return HandInPieces(sink, MarkupLikeText(kLimit + 10));
                                        }),
            0);
  EXPECT_FALSE(platform::PathExists(output));
  ASSERT_EQ(package->Finish(folder), 0);
  EXPECT_EQ(package->Finish(folder), EBADF);

  const auto names = ZipEntryNames(output);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ppt/slides/slide1.xml"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ppt/slides/"), 1);
  EXPECT_EQ(names.size(), 6u);  // three folders, three files
  const auto checked = testsupport::CheckZipAgainstFolder(output, expected_);
  EXPECT_EQ(checked.exitCode, 0) << checked.output;
  EXPECT_EQ(NamesInDir(), (std::vector<std::string>{"expected", "out.pptx", "package"}));
}

TEST_F(ZipEntryTest, APackageThatFailsOrIsDroppedLeavesNothing) {
  // The disk fills up in the first entry, inside a streamed entry, in the
  // folder's entries at the end and in the central directory; a package
  // dropped unfinished; an output name taken while the package was made.
  const fs::path folder = dir() / "package";
  fs::create_directories(folder / "docProps");
  ASSERT_TRUE(platform::WriteWholeFile(folder / "docProps" / "app.xml", Noise(20000)));
  const fs::path output = dir() / "out.docx";
  auto make = [&](bool finish) {
    std::optional<platform::ZipPackage> package = platform::ZipPackage::Begin(output, {});
    if (!package) return -1;
    int result = platform::AddZipEntryFromMemory(package->zip(), "[Content_Types].xml",
                                                 Noise(3000));
    if (result == 0) {
      result = platform::WriteZipEntryFrom(package->zip(), "word/document.xml",
                                           [](const platform::ByteSink& sink) {
                                             return HandInPieces(sink, Noise(kLimit + 5000));
                                           });
    }
    return finish ? package->Finish(folder) : result;
  };
  ASSERT_EQ(make(true), 0);
  const auto whole = static_cast<rlim_t>(fs::file_size(output));
  ASSERT_TRUE(fs::remove(output));
  for (const rlim_t bytes : {rlim_t{0}, rlim_t{40}, rlim_t{4000}, whole / 2, whole - 20500,
                             whole - 40}) {
    SCOPED_TRACE(bytes);
    int result = 0;
    {
      testsupport::FileSizeLimit limit(bytes);
      result = make(true);
    }
    EXPECT_EQ(result, EFBIG);
    EXPECT_EQ(NamesInDir(), (std::vector<std::string>{"expected", "package"}));
  }
  EXPECT_EQ(make(false), 0);
  EXPECT_EQ(NamesInDir(), (std::vector<std::string>{"expected", "package"}));

  std::optional<platform::ZipPackage> package = platform::ZipPackage::Begin(output, {});
  ASSERT_TRUE(package.has_value());
  ASSERT_TRUE(platform::WriteWholeFile(output, "someone else's"));
  EXPECT_EQ(package->Finish(folder), EEXIST);
  std::string kept;
  ASSERT_TRUE(platform::ReadWholeFile(output, kept));
  EXPECT_EQ(kept, "someone else's");
  EXPECT_EQ(NamesInDir(), (std::vector<std::string>{"expected", "out.docx", "package"}));
}

}  // namespace
