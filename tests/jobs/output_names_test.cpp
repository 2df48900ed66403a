// Output type names and extensions, and the choice of a free output name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "jobs/output_names.h"
#include "model/output_types.h"
#include "platform/files.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;

namespace {

struct TypeCase {
  int type;
  std::u16string name;
  std::u16string extension;
  bool folder;
};

TEST(OutputNamesTest, NameExtensionAndKindOfEveryType) {
  const std::vector<TypeCase> cases = {
      {kOutputDocx, u"docx", u".docx", false}, {kOutputPptx, u"pptx", u".pptx", false},
      {kOutputXlsx, u"xlsx", u".xlsx", false}, {kOutputCsv, u"csv", u"", true},
      {kOutputTxt, u"txt", u".txt", false},    {kOutputEpub, u"epub", u".epub", false},
      {kOutputHtml, u"Html", u"", true},       {kOutputPageImages, u"image", u"", true},
      {kOutputRtf, u"rtf", u".rtf", false},    {kOutputDoc, u"doc", u".doc", false},
      {0, u"", u"", false},                    {11, u"", u"", false},
      {-3, u"", u"", false},
  };
  for (const TypeCase& c : cases) {
    EXPECT_EQ(OutputTypeName(c.type), c.name) << c.type;
    EXPECT_EQ(OutputTypeExtension(c.type), c.extension) << c.type;
    EXPECT_EQ(IsFolderOutput(c.type), c.folder) << c.type;
  }
}

class ChooseOutputPathTest : public testsupport::TempFolderTest {
 protected:
  void Touch(const std::string& name) { ASSERT_TRUE(platform::WriteWholeFile(dir() / name, "x")); }
};

// With report.xlsx and report(1).xlsx both present, the plain name and the first count are taken,
// so the choice is report(2).xlsx. Counting starts at (1) after the plain name, and other base
// names or extensions are unaffected.
TEST_F(ChooseOutputPathTest, CountsUpWhileTheNameIsTaken) {
  EXPECT_EQ(ChooseOutputPath(dir(), u"report.pdf", kOutputXlsx), dir() / "report.xlsx");
  Touch("report.xlsx");
  Touch("report(1).xlsx");
  EXPECT_EQ(ChooseOutputPath(dir(), u"report.pdf", kOutputXlsx), dir() / "report(2).xlsx");
  EXPECT_EQ(ChooseOutputPath(dir(), u"a.pdf", kOutputXlsx), dir() / "a.xlsx");
  EXPECT_EQ(ChooseOutputPath(dir(), u"report.pdf", kOutputTxt), dir() / "report.txt");
}

// Anything at the candidate path counts as taken: a plain file where a folder output would go, a
// dangling link that an existence check following links would miss, and a folder named like a file
// output. Choosing a name never creates it.
TEST_F(ChooseOutputPathTest, AnythingOfTheNameCountsAsTakenAndNothingIsCreated) {
  // A file where a CSV folder would go, and a dangling link.
  Touch("report");
  // symlink returns 0 on success. The target is left missing on purpose, so the link dangles.
  ASSERT_EQ(::symlink("nowhere", (dir() / "report(1)").c_str()), 0);
  EXPECT_EQ(ChooseOutputPath(dir(), u"report.pdf", kOutputCsv), dir() / "report(2)");
  EXPECT_FALSE(platform::PathExists(dir() / "report(2)"));
  fs::create_directory(dir() / "scan.docx");
  EXPECT_EQ(ChooseOutputPath(dir(), u"scan.pdf", kOutputDocx), dir() / "scan(1).docx");
}

// The ".pdf" suffix is removed whatever its case. A name without it simply gets the new extension.
// A backslash stays an ordinary character, and UTF-16 input comes back as UTF-8 bytes in the path.
TEST_F(ChooseOutputPathTest, TakesOffThePdfExtensionInAnyCaseAndKeepsOtherNames) {
  EXPECT_EQ(ChooseOutputPath(dir(), u"Report.PDF", kOutputXlsx), dir() / "Report.xlsx");
  EXPECT_EQ(ChooseOutputPath(dir(), u"notes", kOutputXlsx), dir() / "notes.xlsx");
  EXPECT_EQ(ChooseOutputPath(dir(), u"a\\b.pdf", kOutputXlsx), dir() / "a\\b.xlsx");
  EXPECT_EQ(ChooseOutputPath(dir(), u"r\u00e9sum\u00e9.pdf", kOutputXlsx),
            dir() / "r\xc3\xa9sum\xc3\xa9.xlsx");
}

}  // namespace
