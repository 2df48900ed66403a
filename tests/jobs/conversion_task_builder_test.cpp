// The task of a queued file, built from its item.
#include <gtest/gtest.h>

#include "jobs/conversion_task_builder.h"
#include "platform/files.h"
#include "support/temp_folder_test.h"

namespace {

class ConversionTaskBuilderTest : public testsupport::TempFolderTest {
 protected:
  // The base fixture is set up first; the page count of 5 bounds every page range in the tests
  // below.
  void SetUp() override {
    TempFolderTest::SetUp();
    item.SetSourcePath("/in/report.pdf");
    item.number = 4;
    item.SetPageCount(5);
  }

  PdfFileItem item;
};

TEST_F(ConversionTaskBuilderTest, CopiesTheItemsSettingsForItsOutputType) {
  item.pageRange = u"2-4";
  item.xlsxOptions = {kDetectByBorders, true, false, true};
  item.csvOptions = {kDetectByDataStructure, false, true, false};
  item.ocr = true;
  item.ocrLanguage = 3;
  item.fontName = u"Arial";
  item.autoDetection = false;

  // The default output type is xlsx, so the task takes `xlsxOptions`; building also stores the
  // chosen output path back on the item.
  const ConversionTask xlsx = BuildConversionTask(item, dir());
  EXPECT_EQ(xlsx.inputPath, "/in/report.pdf");
  EXPECT_EQ(xlsx.outputPath, dir() / "report.xlsx");
  EXPECT_EQ(item.OutputPath(), dir() / "report.xlsx");
  EXPECT_EQ(xlsx.pages, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(xlsx.fileNumber, 4);
  EXPECT_EQ(xlsx.spreadsheet.detectionMethod, kDetectByBorders);
  EXPECT_TRUE(xlsx.spreadsheet.tableAreasOnly);
  EXPECT_TRUE(xlsx.ocr);
  EXPECT_EQ(xlsx.ocrLanguage, "deu");
  EXPECT_EQ(xlsx.fontName, u"Arial");
  EXPECT_FALSE(xlsx.autoDetection);
  // Zero for a spreadsheet output, even though the item's own resolution keeps its default.
  EXPECT_EQ(xlsx.imageResolution, 0);

  item.outputType = kOutputCsv;
  // CSV takes `csvOptions`, and its output path is the stem without an extension.
  const ConversionTask csv = BuildConversionTask(item, dir());
  EXPECT_EQ(csv.outputPath, dir() / "report");
  EXPECT_EQ(csv.spreadsheet.detectionMethod, kDetectByDataStructure);
  EXPECT_TRUE(csv.spreadsheet.keepFormatting);

  item.outputType = kOutputPageImages;
  item.imageResolution = 150;
  const ConversionTask images = BuildConversionTask(item, dir());
  EXPECT_FALSE(images.ocr);  // never OCR for page images
  EXPECT_EQ(images.imageResolution, 150);
}

TEST_F(ConversionTaskBuilderTest, PasswordsOnlyForAFileThatNeedsThemAndAtMostPageCountPages) {
  item.userPassword = u"p\u00e4ss";
  item.ownerPassword = u"p\u00e4ss";
  // Stored passwords are dropped while the item does not need a password.
  EXPECT_TRUE(BuildConversionTask(item, dir()).userPassword.empty());
  item.needsPassword = true;
  const ConversionTask task = BuildConversionTask(item, dir());
  // Converted from UTF-16 to UTF-8, so the one character "ä" becomes the two bytes C3 A4.
  EXPECT_EQ(task.userPassword, "p\xc3\xa4ss");
  EXPECT_EQ(task.ownerPassword, "p\xc3\xa4ss");

  item.pageRange = u"1-3-5,5";  // never stored by the window, but bounded all the same
  // Each page appears once and none beyond 5: the duplicate 5 collapses and the chained range
  // stays within the page count.
  EXPECT_EQ(BuildConversionTask(item, dir()).pages, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ConversionTaskBuilderTest, ASecondFileOfTheSameNameGetsTheNextCounter) {
  ASSERT_TRUE(platform::WriteWholeFile(dir() / "report.xlsx", "x"));
  // An existing `report.xlsx` pushes the task to the "(1)" counter, and the item's output name
  // follows it.
  EXPECT_EQ(BuildConversionTask(item, dir()).outputPath, dir() / "report(1).xlsx");
  EXPECT_EQ(item.OutputName(), u"report(1).xlsx");
}

}  // namespace
