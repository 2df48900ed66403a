// The file list: numbers, removal, and the options applied to every file.
#include <gtest/gtest.h>

#include <memory>

#include "jobs/file_list.h"

namespace {

// Three items numbered 1 to 3 are appended; removal and lookup both go by an item's number, not by
// its place in the list.
TEST(FileListTest, RemovingTheSecondOfThreeAndRenumbering) {
  PdfFileList list;
  // An empty list finds nothing for any number.
  EXPECT_EQ(list.FindItemByIndex(1), nullptr);
  for (int number = 1; number <= 3; ++number) {
    auto item = std::make_unique<PdfFileItem>();
    item->number = number;
    item->SetSourcePath("/in/" + std::to_string(number) + ".pdf");
    list.AppendItem(std::move(item));
  }
  // No item has number 4 or 0, so these two removals change nothing and the count stays 3.
  list.RemoveItemAt(4);
  list.RemoveItemAt(0);
  EXPECT_EQ(list.Count(), 3u);
  list.RemoveItemAt(2);
  EXPECT_EQ(list.Count(), 2u);
  // Removing number 2 leaves numbers 1 and 3, so a lookup of 2 finds nothing until RenumberItems
  // closes the gap.
  EXPECT_EQ(list.FindItemByIndex(2), nullptr);  // the gap stays until renumbering
  list.RenumberItems();
  ASSERT_NE(list.FindItemByIndex(2), nullptr);
  // After renumbering, 3.pdf carries number 2 and 1.pdf keeps 1. The list's order is kept, and
  // SourceName gives the file name of the path set above.
  EXPECT_EQ(list.FindItemByIndex(2)->SourceName(), u"3.pdf");
  EXPECT_EQ(list.FindItemByIndex(1)->SourceName(), u"1.pdf");
  list.ClearItems();
  EXPECT_EQ(list.Count(), 0u);
}

TEST(FileListTest, AppliesOptionsToEveryFile) {
  PdfFileList list;
  for (int number = 1; number <= 2; ++number) {
    auto item = std::make_unique<PdfFileItem>();
    item->number = number;
    list.AppendItem(std::move(item));
  }
  // Item 2 turns to page images before OCR is applied. ApplyOcrOptionsToAll leaves that item
  // alone, so its ocr stays off and its language stays at 1.
  list.FindItemByIndex(2)->outputType = kOutputPageImages;
  list.ApplyOcrOptionsToAll(3, true);
  EXPECT_TRUE(list.FindItemByIndex(1)->ocr);
  EXPECT_EQ(list.FindItemByIndex(1)->ocrLanguage, 3);
  EXPECT_FALSE(list.FindItemByIndex(2)->ocr);  // page images keep theirs
  EXPECT_EQ(list.FindItemByIndex(2)->ocrLanguage, 1);

  // Excel and CSV options are stored apart. Applying the CSV options afterwards leaves every
  // item's xlsxOptions as set here, and its csvOptions get oneSheet off and tableAreasOnly on.
  ExcelOptions options{kDetectByBorders, true, true, true};
  list.ApplyExcelOptionsToAll(options);
  list.ApplyCsvOptionsToAll({kDetectByDataStructure, false, false, true});
  for (int number = 1; number <= 2; ++number) {
    EXPECT_EQ(list.FindItemByIndex(number)->xlsxOptions.detectionMethod, kDetectByBorders);
    EXPECT_TRUE(list.FindItemByIndex(number)->xlsxOptions.oneSheet);
    EXPECT_FALSE(list.FindItemByIndex(number)->csvOptions.oneSheet);
    EXPECT_TRUE(list.FindItemByIndex(number)->csvOptions.tableAreasOnly);
  }
}

TEST(FileListTest, StoringPasswordsUnlocksTheFileAndGivesItPages) {
  PdfFileList list;
  auto item = std::make_unique<PdfFileItem>();
  item->number = 1;
  item->needsPassword = true;
  // AppendItem hands back a pointer to the item the list now owns, so the test can check the item
  // after the list changes it.
  PdfFileItem* locked = list.AppendItem(std::move(item));
  EXPECT_TRUE(locked->IsLocked());
  // Number 2 matches no item, so nothing changes. Number 1 is then unlocked, and it takes the last
  // argument, 5, as its page count.
  list.SetItemPasswords(2, u"x", u"x", 5);  // no such file
  list.SetItemPasswords(1, u"secret", u"secret", 5);
  EXPECT_FALSE(locked->IsLocked());
  EXPECT_EQ(locked->PageCount(), 5);
}

}  // namespace
