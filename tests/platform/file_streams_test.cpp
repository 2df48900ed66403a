#include "platform/file_streams.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "support/disk_full.h"
#include "support/temp_folder_test.h"

namespace {

using FileStreamsTest = testsupport::TempFolderTest;

TEST_F(FileStreamsTest, PiecesOfEverySizeComeBackInOrder) {
  // Small pieces, and pieces larger than the buffers on either side.
  const std::string small = "abc";
  const std::string large(3 << 20, 'x');
  platform::FileWriter writer;
  ASSERT_TRUE(writer.Open(dir() / "spool"));
  writer.Write(small);
  writer.Write(large);
  writer.Write("");
  writer.Write(small);
  ASSERT_TRUE(writer.Close());

  platform::FileReader reader;
  ASSERT_TRUE(reader.Open(dir() / "spool"));
  std::string piece;
  ASSERT_TRUE(reader.Read(3, piece));
  EXPECT_EQ(piece, small);
  ASSERT_TRUE(reader.Read(large.size(), piece));
  EXPECT_EQ(piece, large);
  ASSERT_TRUE(reader.Read(0, piece));
  EXPECT_EQ(piece, "");
  ASSERT_TRUE(reader.Read(3, piece));
  EXPECT_EQ(piece, small);
  EXPECT_FALSE(reader.Read(1, piece));  // nothing is left
}

TEST_F(FileStreamsTest, PiecesWrittenNowAndReadIntoRoomKeepTheirOrder) {
  // Buffered pieces and pieces written at once interleave in the order
  // they came; the reader hands out what it buffered first, then reads
  // straight into the caller's room, up to its size.
  platform::FileWriter writer;
  ASSERT_TRUE(writer.Open(dir() / "spool"));
  writer.Write("buffered ");
  writer.WriteNow("now ");
  writer.Write("later ");
  writer.WriteNow(std::string(200000, 'z'));
  ASSERT_TRUE(writer.Close());
  const std::string expected = "buffered now later " + std::string(200000, 'z');

  platform::FileReader reader;
  ASSERT_TRUE(reader.Open(dir() / "spool"));
  std::string piece;
  ASSERT_TRUE(reader.Read(9, piece));
  std::string text = piece;
  std::string room(70000, '\0');
  for (ptrdiff_t read; (read = reader.ReadSome(room.data(), room.size())) > 0;) {
    ASSERT_LE(read, static_cast<ptrdiff_t>(room.size()));
    text.append(room, 0, static_cast<size_t>(read));
  }
  EXPECT_EQ(text, expected);
  EXPECT_EQ(reader.ReadSome(room.data(), room.size()), 0);  // the end
  reader.Close();
  EXPECT_EQ(reader.ReadSome(room.data(), room.size()), -1);  // not open
}

TEST_F(FileStreamsTest, AFileGrowingPieceByPieceComesBackWhole) {
  // Numbered pieces of odd sizes: the writer's room grows many times over
  // and the full buffer is written out twice on the way.
  std::string expected;
  platform::FileWriter writer;
  ASSERT_TRUE(writer.Open(dir() / "part"));
  for (int piece = 0; expected.size() < (5u << 19); ++piece) {
    const std::string bytes = std::to_string(piece) + std::string(piece % 1500, 'a' + piece % 26);
    writer.Write(bytes);
    expected += bytes;
  }
  ASSERT_TRUE(writer.Close());
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(dir() / "part", bytes));
  EXPECT_EQ(bytes, expected);
}

TEST_F(FileStreamsTest, OpeningEmptiesAFileAndAFullDiskIsReportedAtTheClose) {
  ASSERT_TRUE(platform::WriteWholeFile(dir() / "spool", "old content"));
  {
    platform::FileWriter writer;
    ASSERT_TRUE(writer.Open(dir() / "spool"));
    ASSERT_TRUE(writer.Close());
  }
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(dir() / "spool", bytes));
  EXPECT_EQ(bytes, "");

  platform::FileWriter writer;
  ASSERT_TRUE(writer.Open(dir() / "full"));
  {
    testsupport::FileSizeLimit full(1000);
    writer.Write(std::string(5000, 'y'));
    EXPECT_FALSE(writer.Close());
  }
  EXPECT_FALSE(writer.Close());  // closed already
}

TEST_F(FileStreamsTest, MissingFilesAndFoldersFailToOpen) {
  platform::FileWriter writer;
  EXPECT_FALSE(writer.Open(dir() / "missing" / "spool"));
  writer.Write("lost");
  EXPECT_FALSE(writer.Close());
  platform::FileReader reader;
  EXPECT_FALSE(reader.Open(dir() / "absent"));
  std::string bytes;
  EXPECT_FALSE(reader.Read(1, bytes));
}

}  // namespace
