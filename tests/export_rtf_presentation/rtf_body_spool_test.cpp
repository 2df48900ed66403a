// The file a long RTF body waits in: it holds the body compressed, gives it
// back exactly, in pieces of at most 64 KB, and refuses a file that was
// damaged or could not be written whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "export/rtf_presentation/rtf_body_spool.h"
#include "platform/files.h"
#include "support/disk_full.h"

namespace {

using rtf::RtfBodySpool;

// Body text as the writers make it: paragraphs of runs, 4 MB or so.
std::string LongBody() {
  std::string body;
  // The loop stops at the first line that takes the body to 4 MB (4 << 20 = 4194304 bytes) or
  // more. The changing indent and row number keep the lines from all being the same.
  for (int line = 0; body.size() < (std::size_t{4} << 20); ++line) {
    body += "\\pard\\li" + std::to_string(line % 200) + "\\f1\\fs20\\cf2\\b0\\i0\\charscalex100" +
            "\\expnd-2\\expndtw-9 row " + std::to_string(line * 7919 % 100003) + "\\cell\\par\n";
  }
  return body;
}

// Writes `body` in pieces of growing size and closes the spool.
bool WriteAndClose(RtfBodySpool& spool, std::string_view body) {
  // Pieces grow as 1, 3, 7, 15 bytes and so on, starting at 0, 1, 4, 11, so their edges fall at
  // many offsets. substr clamps the last piece to what remains.
  for (std::size_t at = 0, piece = 1; at < body.size(); at += piece, piece = piece * 2 + 1) {
    spool.Write(body.substr(at, piece));
  }
  return spool.Close();
}

std::string ReadAll(const RtfBodySpool& spool, bool& ok) {
  std::string text;
  std::size_t largest = 0;
  // Each piece is appended and the largest size is tracked. Returning true asks for the next
  // piece, and ok takes Read's own result.
  ok = spool.Read([&text, &largest](std::string_view piece) {
    text += piece;
    largest = std::max(largest, piece.size());
    return true;
  });
  EXPECT_LE(largest, std::size_t{65536});
  return text;
}

TEST(RtfBodySpool, KeepsTheBodyCompressedAndGivesItBackWhole) {
  const std::string body = LongBody();
  RtfBodySpool spool;
  // Opened() stays false until Open succeeds. After Close, IsOpen() turns false while Opened()
  // stays true.
  EXPECT_FALSE(spool.Opened());
  ASSERT_TRUE(spool.Open());
  EXPECT_TRUE(spool.IsOpen());
  bool ok = false;
  ReadAll(spool, ok);
  EXPECT_FALSE(ok) << "read before the stream was closed";
  ASSERT_TRUE(WriteAndClose(spool, body));
  EXPECT_FALSE(spool.IsOpen());
  EXPECT_TRUE(spool.Opened());
  std::string file;
  ASSERT_TRUE(platform::ReadWholeFile(spool.FilePath(), file));
  // The file on disk must be under an eighth of the body, about 512 KB for 4 MB.
  EXPECT_LT(file.size(), body.size() / 8);
  EXPECT_EQ(ReadAll(spool, ok), body);
  EXPECT_TRUE(ok);
  // A second read must give the same body, so reading does not use the file up.
  EXPECT_EQ(ReadAll(spool, ok), body) << "read a second time";
  EXPECT_TRUE(ok);
}

TEST(RtfBodySpool, RefusesAFileThatNoLongerHoldsWhatWasWritten) {
  const std::string body = LongBody();
  const auto flip = [](std::string& file, std::size_t at, char bits) {
    // XOR with a non-zero mask always changes the byte.
    file[at] = static_cast<char>(file[at] ^ bits);
  };
  const struct {
    const char* damage;
    std::function<void(std::string& file)> apply;
  } cases[] = {
      {"cut short", [](std::string& file) { file.resize(file.size() - 100); }},
      {"a byte changed in the middle",
       [&flip](std::string& file) { flip(file, file.size() / 2, 0x10); }},
      {"a byte changed near the end",
       [&flip](std::string& file) { flip(file, file.size() - 3, 1); }},
      {"emptied", [](std::string& file) { file.clear(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    RtfBodySpool spool;
    ASSERT_TRUE(spool.Open());
    ASSERT_TRUE(WriteAndClose(spool, body));
    std::string file;
    ASSERT_TRUE(platform::ReadWholeFile(spool.FilePath(), file));
    c.apply(file);
    ASSERT_TRUE(platform::WriteWholeFile(spool.FilePath(), file));
    // ok starts true, so only Read can make it false.
    bool ok = true;
    ReadAll(spool, ok);
    EXPECT_FALSE(ok);
  }
}

TEST(RtfBodySpool, AFullDiskFailsTheCloseAndEveryRead) {
  const std::string body = LongBody();
  RtfBodySpool spool;
  ASSERT_TRUE(spool.Open());
  {
    // The size limit lasts only for this scope, so the reads below run without it and must still
    // fail.
    const testsupport::FileSizeLimit limit(4096);
    EXPECT_FALSE(WriteAndClose(spool, body));
  }
  bool ok = true;
  ReadAll(spool, ok);
  EXPECT_FALSE(ok);
}

}  // namespace
