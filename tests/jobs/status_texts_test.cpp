// Status texts, shortened output names and size texts of the file rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobs/file_item.h"
#include "jobs/status_texts.h"

namespace {

// Below 1024 bytes the size is shown in BYTE, and below 1 MB in whole KB rounded down (1536 gives
// 1 KB). From 1 MB it is shown in MB to one decimal: 10380902 bytes is 9.8999 MB, which shows as
// 9.9. There is no larger unit, so 5 GiB shows as 5120.0 MB.
TEST(StatusTextsTest, SizeTexts) {
  const std::vector<std::pair<std::uint64_t, std::u16string>> cases = {
      {0, u"0 BYTE"},          {1023, u"1023 BYTE"},     {1024, u"1 KB"},
      {1536, u"1 KB"},         {1048575, u"1023 KB"},    {1048576, u"1.0 MB"},
      {1572864, u"1.5 MB"},    {10380902, u"9.9 MB"},    {5368709120ULL, u"5120.0 MB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FileSizeText(bytes), text) << bytes;
  PdfFileItem item;
  FormatFileSize(item, 2048);
  EXPECT_EQ(item.sizeText, u"2 KB");
}

// A name of up to 18 UTF-16 units is kept. A longer one keeps its first 8 and last 10 units around
// "...": 19 units become 8 + 3 + 10 = 21.
TEST(StatusTextsTest, ShortensNamesOfMoreThanEighteenCharacters) {
  PdfFileItem item;
  item.SetOutputPath("/out/abcdefghijklm.xlsx");  // 18 characters
  EXPECT_EQ(ShortenFileName(item), u"abcdefghijklm.xlsx");
  item.SetOutputPath("/out/abcdefghijklmn.xlsx");  // 19
  EXPECT_EQ(ShortenFileName(item), u"abcdefgh...jklmn.xlsx");
  EXPECT_EQ(ShortenFileName(item).size(), 21u);
  // A character of two UTF-16 units across a cut stays whole.
  item.SetOutputPath("/out/abcdefg\xF0\x9F\x98\x80xxxxxxxxxxxx.xlsx");
  EXPECT_EQ(ShortenFileName(item), u"abcdefg\U0001F600...xxxxx.xlsx");
}

// Argument 0 shows the output type's name and argument 5 the output file's name. Arguments 2 and 3
// both read "Skipped".
TEST(StatusTextsTest, SetsTheTextOfEachStatus) {
  PdfFileItem item;
  item.outputType = kOutputCsv;
  item.SetOutputPath("/out/report(1)");
  const std::vector<std::pair<int, std::u16string>> cases = {
      {0, u"csv"},     {1, u"Waiting..."}, {2, u"Skipped"}, {3, u"Skipped"},
      {4, u"Converting"}, {5, u"report(1)"}, {6, u"Failed"},
  };
  for (const auto& [argument, text] : cases) {
    EXPECT_TRUE(SetItemStatus(item, argument));
    EXPECT_EQ(item.statusText, text) << argument;
  }
  // Arguments outside 0 to 6 return false and leave the previous text in place.
  EXPECT_FALSE(SetItemStatus(item, 7));
  EXPECT_FALSE(SetItemStatus(item, -1));
  EXPECT_EQ(item.statusText, u"Failed");
}

}  // namespace
