/*
 * Tests the copying of a template folder into a package folder. The whole tree arrives, with
 * hidden files and empty folders, and a _rels file named temp.rels is renamed .rels. A second copy
 * overwrites the first. A missing template fails and changes nothing, a file blocking a needed
 * folder fails the copy, and symbolic links are left out. Each test builds its own "template" and
 * "package" folders inside a fresh temporary folder.
 */
#include "export/spreadsheet/workbook/resource_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export_spreadsheet/workbook/package_checks.h"
#include "platform/files.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;
using sheetmill_test::ReadText;
using sheetmill_test::TreeOf;

namespace {

class ResourceFolderTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // After a fatal failure in the base setup, dir() cannot be relied on, so no folders are made.
    if (HasFatalFailure()) return;
    source_ = dir() / "template";
    destination_ = dir() / "package";
    ASSERT_TRUE(platform::CreateFolder(source_));
    ASSERT_TRUE(platform::CreateFolder(destination_));
  }
  // Put and Folder work relative to the template. Their ASSERTs end only the helper on failure,
  // not the test that calls it.
  void Put(const std::string& relative, const std::string& bytes) {
    ASSERT_TRUE(platform::WriteWholeFile(source_ / relative, bytes));
  }
  void Folder(const std::string& relative) {
    ASSERT_TRUE(platform::CreateFolder(source_ / relative));
  }

  fs::path source_;
  fs::path destination_;
};

TEST_F(ResourceFolderTest, CopiesTheTreeAndRenamesTempRels) {
  Folder("_rels");
  Put("_rels/temp.rels", "root rels");
  Folder("docProps");
  Put("docProps/Temp.rels", "keeps its name");
  Put("docProps/temp.rels.bak", "keeps its name too");
  Put(".hidden", "hidden");
  Folder("xl");
  Folder("xl/worksheets");
  Folder("xl/worksheets/_rels");

  ASSERT_TRUE(CopyResourceFolder(source_, destination_));

  // Only _rels/temp.rels is renamed. "Temp.rels" and "temp.rels.bak" differ from that name in
  // letter case or suffix, so they keep their names. The three empty worksheet folders are copied
  // too.
  const std::vector<std::string> expected = {
      ".hidden",   "_rels",   "_rels/.rels",           "docProps", "docProps/Temp.rels",
      "docProps/temp.rels.bak", "xl", "xl/worksheets", "xl/worksheets/_rels"};
  EXPECT_EQ(TreeOf(destination_), expected);
  EXPECT_EQ(ReadText(destination_ / "_rels/.rels"), "root rels");
}

TEST_F(ResourceFolderTest, ASecondCopyOverwritesTheFirst) {
  Put("a.xml", "first");
  ASSERT_TRUE(CopyResourceFolder(source_, destination_));
  // The file has the same name and new content, so the second copy must replace an existing file,
  // not skip it.
  Put("a.xml", "second");
  ASSERT_TRUE(CopyResourceFolder(source_, destination_));
  EXPECT_EQ(ReadText(destination_ / "a.xml"), "second");
}

TEST_F(ResourceFolderTest, AMissingTemplateIsAFailureAndChangesNothing) {
  ASSERT_TRUE(platform::WriteWholeFile(destination_ / "kept.xml", "kept"));
  // A failing copy must leave the destination untouched: it still holds only the file put there
  // beforehand.
  EXPECT_FALSE(CopyResourceFolder(dir() / "missing", destination_));
  EXPECT_EQ(TreeOf(destination_), std::vector<std::string>{"kept.xml"});
}

TEST_F(ResourceFolderTest, AFolderThatCannotBeMadeIsAFailure) {
  Folder("xl");
  Put("xl/a.xml", "a");
  // A file stands where the copy needs the folder "xl".
  ASSERT_TRUE(platform::WriteWholeFile(destination_ / "xl", "in the way"));
  // Only the reported failure is checked, not what the copy left in the destination.
  EXPECT_FALSE(CopyResourceFolder(source_, destination_));
}

TEST_F(ResourceFolderTest, SymbolicLinksInTheTemplateAreLeftOut) {
  ASSERT_TRUE(platform::WriteWholeFile(dir() / "elsewhere.txt", "elsewhere"));
  Put("a.xml", "a");
  // fs::create_symlink throws on failure, so a file system without links fails this test by
  // exception.
  fs::create_symlink(dir() / "elsewhere.txt", source_ / "link.xml");
  ASSERT_TRUE(CopyResourceFolder(source_, destination_));
  // The link is neither copied nor followed: only the regular file arrives.
  EXPECT_EQ(TreeOf(destination_), std::vector<std::string>{"a.xml"});
}

}  // namespace
