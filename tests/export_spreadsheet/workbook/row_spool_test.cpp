#include "export/spreadsheet/workbook/row_spool.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "support/disk_full.h"
#include "support/temp_folder_test.h"

namespace {

using RowSpoolTest = testsupport::TempFolderTest;
using SpooledRows = std::vector<std::pair<std::string, uint32_t>>;

SpooledRows Drained(RowSpool& spool, bool& drained) {
  SpooledRows rows;
  drained = spool.Drain([&rows](std::string_view text, uint32_t positions) {
    rows.emplace_back(std::string(text), positions);
    return true;
  });
  return rows;
}

size_t FilesIn(const std::filesystem::path& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST_F(RowSpoolTest, RowsComeBackInOrderFromMemoryAndFromTheFileBeyondTheLimit) {
  // A limit of 10 bytes: the first rows stay in memory until the third
  // would pass it, then they and every row after them go to a file; empty
  // rows keep their place.
  RowSpool spool(dir(), 10);
  const SpooledRows rows = {{"first row", 3}, {"", 0}, {"second, longer row", 7}, {"tail", 1}};
  for (const auto& [text, positions] : rows) spool.Append(text, positions);
  EXPECT_EQ(spool.RowCount(), 4u);
  EXPECT_EQ(FilesIn(dir()), 1u);
  bool drained = false;
  EXPECT_EQ(Drained(spool, drained), rows);
  EXPECT_TRUE(drained);
  // Drained: empty, and its file is gone.
  EXPECT_EQ(spool.RowCount(), 0u);
  EXPECT_EQ(FilesIn(dir()), 0u);
  // Used again.
  spool.Append("again", 2);
  EXPECT_EQ(Drained(spool, drained), (SpooledRows{{"again", 2}}));
}

TEST_F(RowSpoolTest, TextComesBackWholeHoweverManyPiecesItHad) {
  // A hundred thousand pieces, more than a megabyte: most of it goes into
  // the file.
  TextSpool spool(dir());
  std::string expected;
  for (int i = 0; i < 100000; ++i) {
    const std::string piece = "<si>" + std::to_string(i) + "</si>";
    spool.Append(piece);
    expected += piece;
  }
  EXPECT_EQ(FilesIn(dir()), 1u);
  std::string text;
  EXPECT_TRUE(spool.Drain([&text](std::string_view piece) {
    text += piece;
    return true;
  }));
  EXPECT_EQ(text, expected);
  EXPECT_EQ(FilesIn(dir()), 0u);
}

std::string DrainedText(TextSpool& spool, bool& drained) {
  std::string text;
  drained = spool.Drain([&text](std::string_view piece) {
    text += piece;
    return true;
  });
  return text;
}

TEST_F(RowSpoolTest, TextStaysInMemoryUpToTheLimitAndTheSpoolServesAgainOnceDrained) {
  // A limit of 10 bytes: "0123456789" fits; the next piece sends it to the
  // file, and a piece longer than the limit waits in memory until the next.
  TextSpool spool(dir(), 10);
  spool.Append("01234");
  spool.Append("56789");
  EXPECT_EQ(FilesIn(dir()), 0u);
  spool.Append("a piece longer than the limit");
  EXPECT_EQ(FilesIn(dir()), 1u);
  spool.Append("!");
  bool drained = false;
  EXPECT_EQ(DrainedText(spool, drained), "0123456789a piece longer than the limit!");
  EXPECT_TRUE(drained);
  EXPECT_EQ(FilesIn(dir()), 0u);
  spool.Append("next sheet");
  EXPECT_EQ(DrainedText(spool, drained), "next sheet");
  EXPECT_TRUE(drained);
}

TEST_F(RowSpoolTest, WithoutAFolderEveryRowStaysInMemory) {
  RowSpool spool({}, 4);
  spool.Append("more than four bytes", 1);
  spool.Append("and more", 2);
  bool drained = false;
  EXPECT_EQ(Drained(spool, drained), (SpooledRows{{"more than four bytes", 1}, {"and more", 2}}));
  EXPECT_TRUE(drained);
}

// Either spool: the folder is missing, or the disk is full.
template <typename Spool>
void ExpectSpoolThatCannotKeepItsTextToFailItsDrain(const std::filesystem::path& folder) {
  const auto keepAll = [](auto...) { return true; };
  {
    Spool spool(folder / "missing", 4);
    spool.Append("more than four bytes");
    spool.Append("the first goes to a file now");
    EXPECT_TRUE(spool.Failed());
    EXPECT_FALSE(spool.Drain(keepAll));
  }
  {
    Spool spool(folder, 4);
    testsupport::FileSizeLimit full(100);
    for (int i = 0; i < 100; ++i) spool.Append(std::string(50, 'x'));
    EXPECT_FALSE(spool.Drain(keepAll));
  }
  EXPECT_EQ(FilesIn(folder), 0u);
}

TEST_F(RowSpoolTest, RowsThatCannotBeKeptMakeTheDrainFailAndLeaveNothing) {
  ExpectSpoolThatCannotKeepItsTextToFailItsDrain<RowSpool>(dir());
  ExpectSpoolThatCannotKeepItsTextToFailItsDrain<TextSpool>(dir());
  {
    // A visitor that stops the walk.
    RowSpool spool;
    spool.Append("a");
    spool.Append("b");
    int seen = 0;
    EXPECT_FALSE(spool.Drain([&seen](std::string_view, uint32_t) { return ++seen < 1; }));
    EXPECT_EQ(seen, 1);
  }
  {
    // The same in text read back from the file.
    TextSpool spool(dir(), 4);
    spool.Append("first");
    spool.Append("second");
    EXPECT_FALSE(spool.Drain([](std::string_view) { return false; }));
    EXPECT_EQ(FilesIn(dir()), 0u);
  }
}

}  // namespace
