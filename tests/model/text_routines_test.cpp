/*
 * Tests the model's text routines through tables of cases: conversions between UTF-16, UTF-8, the
 * narrow Chs code page and the system locale, number, colour and twip text, XML escaping,
 * font-name style tests, and file writers. Each table records what happens on empty, NUL-bearing,
 * invalid and out-of-range input, which differs from routine to routine. The file tests run in a
 * temporary folder and read results back as bytes, a missing file being told apart from an empty
 * one.
 */
#include "model/text_routines.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "support/disk_full.h"
#include "support/temp_folder_test.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Lone surrogates, one code unit each, for input that is not valid UTF-16.
const std::u16string kUnpairedHigh(1, char16_t(0xD800));
const std::u16string kUnpairedLow(1, char16_t(0xDC00));

// ---- Conversions -----------------------------------------------------------

TEST(TextRoutines, Utf8ToWide) {
  struct Case {
    std::string input;
    std::u16string before;
    std::u16string expected;
  };
  const std::vector<Case> cases = {
      {"abc", u"old", u"abc"},
      {"\xE4\xB8\xAD\xE6\x96\x87 \xE2\x80\xA2", u"", u"\u4e2d\u6587 \u2022"},
      {"\xF0\x9F\x98\x80", u"", u"\U0001F600"},
      // The whole input is decoded, the output ends at the first NUL.
      {"a\0b"s, u"old", u"a"},
      {"\0b"s, u"old", u""},
      // An empty input leaves the output as it was.
      {"", u"old", u"old"},
      // An invalid sequence becomes U+FFFD, the rest comes through.
      {"a\xFF" "b", u"", u"a\uFFFDb"},
  };
  // Each case runs through the form that fills a string, seeded with before to show whether it is
  // cleared, and the form that returns one.
  for (const auto& c : cases) {
    std::u16string out = c.before;
    Utf8ToWide(c.input, out);
    EXPECT_EQ(out, c.expected) << c.input;
    // The returning form is skipped for empty input, where the filling form keeps the old text;
    // the call after the loop covers it.
    if (!c.input.empty()) {
      EXPECT_EQ(Utf8ToWide(c.input), c.expected) << c.input;
    }
  }
  EXPECT_EQ(Utf8ToWide(""), u"");
}

TEST(TextRoutines, WideToUtf8) {
  struct Case {
    std::u16string input;
    std::string before;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {u"abc", "old", "abc"},
      {u"\u4e2d\u2022\U0001F600", "", "\xE4\xB8\xAD\xE2\x80\xA2\xF0\x9F\x98\x80"},
      {u"a\0b"s, "old", "a"},
      {u"", "old", "old"},
      {u"x" + kUnpairedHigh + u"y", "", "x\xEF\xBF\xBDy"},
  };
  // Same rules as decoding: empty input keeps the old output, a NUL ends it, and an unpaired
  // surrogate is replaced while the text around it is kept.
  for (const auto& c : cases) {
    std::string out = c.before;
    WideToUtf8(c.input, out);
    EXPECT_EQ(out, c.expected);
    if (!c.input.empty()) {
      EXPECT_EQ(WideToUtf8(c.input), c.expected);
    }
  }
}

TEST(TextRoutines, WideToNarrowChs) {
  struct Case {
    std::u16string input;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {u"plain, text\n", "plain, text\n"},
      {u"a\u4e2d\u6587", "a\xD6\xD0\xCE\xC4"},
      {u"\u00b7", "\xA1\xA4"},
      // Characters the code page lacks become "?", the rest is kept.
      {u"x\u0e01y\u4e2d", "x?y\xD6\xD0"},
      {u"\U0001F600!", "?!"},
      {u"\u0e01\u0e02\u0e03", "???"},
      {kUnpairedLow + u"z", "?z"},
      {u"ab\0cd"s, "ab"},
      {u"", ""},
  };
  // Here the output is overwritten in every case, so empty input gives an empty string, and a
  // surrogate pair the code page lacks becomes one ?, not two.
  for (const auto& c : cases) {
    std::string out = "old";
    WideToNarrowChs(c.input, out);
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(WideToNarrowChs(c.input), c.expected);
  }
}

TEST(TextRoutines, NarrowToWideSystemLocale) {
  // The system code page is UTF-8; text that is not valid UTF-8 gives an
  // empty result.
  struct Case {
    std::string input;
    std::u16string expected;
  };
  const std::vector<Case> cases = {
      {"Arial,Bold", u"Arial,Bold"},
      {"12", u"12"},
      {"\xE5\xAE\x8B\xE4\xBD\x93", u"\u5b8b\u4f53"},
      {"ab\0cd"s, u"ab"},
      {"", u""},
      {"\xCB\xCE\xCC\xE5", u""},  // code page 936 bytes, not UTF-8
      {"ok\xFF", u""},
  };
  // Unlike Utf8ToWide, one bad byte empties the whole result instead of being replaced.
  for (const auto& c : cases) {
    std::u16string out = u"old";
    NarrowToWideSystemLocale(c.input, out);
    EXPECT_EQ(out, c.expected) << c.input;
    EXPECT_EQ(NarrowToWideSystemLocale(c.input), c.expected) << c.input;
  }
}

TEST(TextRoutines, MultiByteToWString) {
  struct Case {
    const char* source;
    std::size_t maxCount;
    std::u16string expected;
  };
  const std::vector<Case> cases = {
      {"http://example.com/a b", 1024, u"http://example.com/a b"},
      // The maximum count does not limit the conversion.
      {"abcdef", 2, u"abcdef"},
      {"\xC3\xA9t\xC3\xA9", 0, u"\u00e9t\u00e9"},
      {"", 10, u""},
      {nullptr, 10, u""},
      {"bad\xFF", 10, u""},
  };
  // Null and invalid sources both leave an empty string in place of the old text.
  for (const auto& c : cases) {
    std::u16string out = u"old";
    MultiByteToWString(c.source, out, c.maxCount);
    EXPECT_EQ(out, c.expected) << (c.source ? c.source : "(null)");
  }
}

TEST(TextRoutines, WideToMultiByteBuffer) {
  const std::u16string badSource = u"a" + kUnpairedHigh;
  struct Case {
    const char16_t* source;
    bool withBuffer;
    std::size_t bufferSize;
    int expectedResult;
    std::string expectedBuffer;  // the first bytes of a zeroed 16-byte buffer
  };
  const std::vector<Case> cases = {
      {u"/opt/app/", true, 16, 0, "/opt/app/"},
      // The text fits exactly: no terminator is written.
      {u"\u00e9abc", true, 5, 0, "\xC3\xA9" "abc"},
      // Too small, or no buffer: the byte count plus one, nothing written.
      {u"\u00e9abc", true, 4, 6, ""},
      {u"abc", false, 16, 4, ""},
      {u"", true, 16, 0, ""},
      {nullptr, true, 16, -1, ""},
      {badSource.c_str(), true, 16, -1, ""},
  };
  for (const auto& c : cases) {
    // Zeroed so the string read back stops after the written bytes, since an exact fit writes no
    // terminator.
    char buffer[16] = {};
    const int result = WideToMultiByteBuffer(c.source, c.withBuffer ? buffer : nullptr, c.bufferSize);
    EXPECT_EQ(result, c.expectedResult);
    EXPECT_EQ(std::string(buffer), c.expectedBuffer);
  }
}

TEST(TextRoutines, PathFromWide) {
  // The native path is the UTF-8 form, with an unpaired surrogate replaced rather than failing.
  EXPECT_EQ(PathFromWide(u"/tmp/\u4e2d.csv").native(), "/tmp/\xE4\xB8\xAD.csv");
  EXPECT_EQ(PathFromWide(u"a" + kUnpairedLow).native(), "a\xEF\xBF\xBD");
  EXPECT_TRUE(PathFromWide(u"").empty());
}

// ---- Number and colour text --------------------------------------------------

TEST(TextRoutines, IntToText) {
  struct Case {
    int value;
    int radix;
    std::u16string expected;
  };
  const std::vector<Case> cases = {
      {0, 10, u"0"},          {42, 10, u"42"},        {-7, 10, u"-7"},
      {-10, 16, u"-a"},       {255, 16, u"ff"},       {0, 16, u"0"},
      {4096, 16, u"1000"},    {INT_MAX, 10, u"2147483647"},
      {INT_MIN, 10, u"-2147483648"},                   {INT_MIN, 16, u"-80000000"},
  };
  // Radix 16 uses lower-case digits and a leading minus; INT_MIN comes out in full in both
  // radixes.
  for (const auto& c : cases) {
    EXPECT_EQ(IntToText(c.value, c.radix), c.expected) << c.value << " radix " << c.radix;
  }
  EXPECT_EQ(IntToText(123), u"123");
}

// Three decimals are kept by truncation, not rounding: 25.14f is stored just under 25.14 and gives
// 25.139. Results that truncate to zero lose the sign, as -0.0005f shows, and NaN, infinities and
// 1e20f are clamped to the int range.
TEST(TextRoutines, FloatToText) {
  struct Case {
    float value;
    std::u16string expected;
  };
  const std::vector<Case> cases = {
      {12.5f, u"12.500"},  {12.05f, u"12.050"}, {1.05f, u"1.049"},   {8.38f, u"8.380"},
      {25.14f, u"25.139"}, {13.5f, u"13.500"},  {27.0f, u"27.000"},  {0.0f, u"0.000"},
      {-1.5f, u"-1.500"},  {-0.25f, u"-0.250"}, {0.0005f, u"0.000"}, {3.05f, u"3.049"},
      {7.001f, u"7.000"},  {-0.0f, u"0.000"},   {-12.05f, u"-12.050"}, {-0.0005f, u"0.000"},
      // 10.056f is stored as 10.0559998: the truncation gives 55 thousandths.
      {10.056f, u"10.055"},
      // Out-of-range and non-finite values never reach an int conversion.
      {std::numeric_limits<float>::quiet_NaN(), u"0.000"},
      {std::numeric_limits<float>::infinity(), u"2147483647.000"},
      {-std::numeric_limits<float>::infinity(), u"-2147483648.000"},
      {1e20f, u"2147483647.000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatToText(c.value), c.expected) << c.value;
  }
}

// Each part is written in lower-case hex to at least two digits; a negative part gives 00 and a
// part above 255 keeps all its digits (300 gives 12c), so the text can pass six characters.
TEST(TextRoutines, ColorToHexText) {
  struct Case {
    int red, green, blue;
    std::u16string expected;
  };
  const std::vector<Case> cases = {
      {255, 0, 16, u"ff0010"},   {0, 0, 0, u"000000"},     {255, 255, 255, u"ffffff"},
      {1, 10, 15, u"010a0f"},    {-5, 300, 9, u"0012c09"}, {INT_MIN, 0, 4096, u"00001000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorToHexText(c.red, c.green, c.blue), c.expected);
  }
}

// A point is 20 twips and fractions of a twip are dropped: 0.04 points is 0.8 twips and gives 0,
// 12.5 gives 250. NaN gives 0 and values beyond the int range clamp to INT_MAX or INT_MIN.
TEST(TextRoutines, PointsToTwips) {
  struct Case {
    float points;
    int expected;
  };
  const std::vector<Case> cases = {
      {12.5f, 250}, {0.05f, 1},     {-1.0f, -20},   {0.04f, 0},   {0.0f, 0},
      {-0.05f, -1}, {72.0f, 1440},  {11.25f, 225},
      // 0.0499f + 0.0001 stored as a float rounds up to 0.05f: one twip.
      {0.0499f, 1},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {1e12f, INT_MAX},
      {-std::numeric_limits<float>::infinity(), INT_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PointsToTwips(c.points), c.expected) << c.points;
  }
}

// ---- Text tests and escaping ------------------------------------------------

TEST(TextRoutines, EscapeXmlText) {
  struct Case {
    std::u16string input;
    std::u16string expected;
  };
  // Only the XML special characters are replaced, and an existing entity is escaped again;
  // characters outside the dropped set, DEL, U+0085 and private use included, pass through.
  const std::vector<Case> cases = {
      {u"a<b&c", u"a&lt;b&amp;c"},
      {u"x > y", u"x &gt; y"},
      {u"", u""},
      // Quotes are escaped too, so the text is safe in attribute values.
      {u"say \"hi\" it's", u"say &quot;hi&quot; it&apos;s"},
      {u"&amp;", u"&amp;amp;"},
      // The user's characters are never replaced: a bullet stays a bullet.
      {u"\u2022 item \u00b7 \u4e2d \U0001F600", u"\u2022 item \u00b7 \u4e2d \U0001F600"},
      // Tab, line feed and carriage return stay; other C0 controls, NUL
      // included, U+FFFE, U+FFFF and unpaired surrogates are dropped.
      {u"a\tb\nc\rd", u"a\tb\nc\rd"},
      {u"a\u0001b\u001fc\0d"s, u"abcd"},
      {u"a\ufffe\uffffb\ufffd", u"ab\ufffd"},
      {u"a" + kUnpairedHigh + u"b" + kUnpairedLow + u"c" + kUnpairedHigh, u"abc"},
      {kUnpairedLow + kUnpairedHigh, u""},
      {u"\u007f\u0085\ue000", u"\u007f\u0085\ue000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeXmlText(c.input), c.expected);
  }
}

TEST(TextRoutines, IsBoldFontName) {
  struct Case {
    const char* name;
    bool expected;
  };
  // Text up to a '+' does not count, so ABCDBD+X is not bold, while Bold or Bd after it, or in a
  // name with no '+', is found in any letter case, as times-bold and BDX show.
  const std::vector<Case> cases = {
      {"ABCDEF+Arial-BoldMT", true}, {"HelveticaBd", true},  {"ABDEFG+Arial", false},
      {"Arial", false},              {"times-bold", true},   {"XYZABC+ArialBd", true},
      {"ABDEFG+Bold", true},         {"BDX", true},          {"ABCDE+Bd", true},
      {"ABCDBD+X", false},           {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsBoldFontName(c.name), c.expected) << c.name;
  }
}

TEST(TextRoutines, IsItalicFontName) {
  struct Case {
    const char* name;
    bool expected;
  };
  // Unlike the bold test, text before '+' counts (ABITAL+Arial is italic); Ital or Obliqu in any
  // case is enough, while Obli alone is too short.
  const std::vector<Case> cases = {
      {"Times-Oblique", true}, {"Arial-ItalicMT", true}, {"Arial", false},
      {"courier-obliqu", true}, {"ABITAL+Arial", true},  {"Italianno", true},
      {"Obli", false},          {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsItalicFontName(c.name), c.expected) << c.name;
  }
}

// ---- Files -------------------------------------------------------------------

class TextFileTest : public testsupport::TempFolderTest {
 protected:
  // Gives nullopt when the file cannot be read, so a missing file and an empty one compare
  // differently.
  static std::optional<std::string> Read(const fs::path& path) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) return std::nullopt;
    return bytes;
  }
};

TEST_F(TextFileTest, WriteUtf8TextFile) {
  struct Case {
    std::u16string text;
    bool expectedResult;
    std::optional<std::string> expectedBytes;
  };
  // Unlike WriteNarrowTextFile, an empty text is a failure and leaves no file; text is written as
  // UTF-8 with no mark and line ends unchanged.
  const std::vector<Case> cases = {
      {u"<a>\u4e2d</a>\r\n", true, "<a>\xE4\xB8\xAD</a>\r\n"},
      {u"line\nline", true, "line\nline"},
      // An empty text creates no file.
      {u"", false, std::nullopt},
  };
  int n = 0;
  for (const auto& c : cases) {
    const fs::path file = dir() / ("u" + std::to_string(n++) + ".xml");
    EXPECT_EQ(WriteUtf8TextFile(file, c.text), c.expectedResult);
    EXPECT_EQ(Read(file), c.expectedBytes);
  }
  // An existing file is replaced; a missing folder is a failure.
  const fs::path file = dir() / "replace.xml";
  ASSERT_TRUE(WriteUtf8TextFile(file, u"a much longer first text"));
  ASSERT_TRUE(WriteUtf8TextFile(file, u"short"));
  EXPECT_EQ(Read(file), "short");
  EXPECT_FALSE(WriteUtf8TextFile(dir() / "missing" / "a.xml", u"x"));
  // A path given as wide text.
  EXPECT_TRUE(WriteUtf8TextFile(PathFromWide((dir() / "\xE4\xB8\xAD.xml").u16string()), u"x"));
  EXPECT_EQ(Read(dir() / "\xE4\xB8\xAD.xml"), "x");
}

TEST_F(TextFileTest, WriteNarrowTextFile) {
  struct Case {
    std::string name;
    std::u16string text;
    bool expectedResult;
    std::optional<std::string> expectedBytes;
  };
  // Characters the code page lacks are written as ?, as in WideToNarrowChs.
  const std::vector<Case> cases = {
      {"a.csv", u"a,\u4e2d\n1,2\n", true, "a,\xD6\xD0\n1,2\n"},
      {"b.csv", u"\u0e01,x", true, "?,x"},
      // An empty text gives an empty file.
      {"c.csv", u"", true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteNarrowTextFile(dir() / c.name, c.text), c.expectedResult) << c.name;
    EXPECT_EQ(Read(dir() / c.name), c.expectedBytes) << c.name;
  }
  // An empty path fails, as does a folder that does not exist.
  EXPECT_FALSE(WriteNarrowTextFile(fs::path(), u"x"));
  EXPECT_FALSE(WriteNarrowTextFile(dir() / "missing" / "a.csv", u"x"));
}

TEST_F(TextFileTest, AppendUtf8WithBom) {
  const std::string bom = "\xEF\xBB\xBF";
  const fs::path file = dir() / "out.txt";
  // The mark starts a new file and is not repeated by later appends.
  ASSERT_TRUE(AppendUtf8WithBom(file, u"one\r\n"));
  ASSERT_TRUE(AppendUtf8WithBom(file, u"\u4e2d"));
  EXPECT_EQ(Read(file), bom + "one\r\n\xE4\xB8\xAD");

  // An existing empty file gets the mark; one with data does not.
  const fs::path empty = dir() / "empty.txt";
  ASSERT_TRUE(platform::WriteWholeFile(empty, ""));
  ASSERT_TRUE(AppendUtf8WithBom(empty, u"x"));
  EXPECT_EQ(Read(empty), bom + "x");
  const fs::path full = dir() / "full.txt";
  ASSERT_TRUE(platform::WriteWholeFile(full, "data"));
  ASSERT_TRUE(AppendUtf8WithBom(full, u"x"));
  EXPECT_EQ(Read(full), "datax");

  EXPECT_FALSE(AppendUtf8WithBom(dir() / "missing" / "a.txt", u"x"));
  EXPECT_FALSE(AppendUtf8WithBom(dir(), u"x"));
}

TEST_F(TextFileTest, WriteBytesToFile) {
  // Holds NUL bytes, so the s suffix keeps the full length and the writer must go by count, not a
  // terminator.
  const std::string jpeg = "\xFF\xD8\xFF\xE0\0\x10JFIF\0"s;
  struct Case {
    std::string name;
    const void* bytes;
    std::size_t count;
    bool expectedResult;
    std::optional<std::string> expectedBytes;
  };
  // A null source with a zero count gives an empty file; with a nonzero count it fails before any
  // file is made.
  const std::vector<Case> cases = {
      {"a.jpeg", jpeg.data(), jpeg.size(), true, jpeg},
      {"b.jpeg", jpeg.data(), 4, true, jpeg.substr(0, 4)},
      {"c.jpeg", nullptr, 0, true, ""},
      {"d.jpeg", nullptr, 4, false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteBytesToFile(dir() / c.name, c.bytes, c.count), c.expectedResult) << c.name;
    EXPECT_EQ(Read(dir() / c.name), c.expectedBytes) << c.name;
  }
  EXPECT_FALSE(WriteBytesToFile(dir() / "missing" / "a.jpeg", jpeg.data(), jpeg.size()));
}

TEST_F(TextFileTest, FullDiskIsReportedAndLeavesNothingBehind) {
  const std::u16string big(20000, u'x');
  const fs::path kept = dir() / "kept.txt";
  ASSERT_TRUE(platform::WriteWholeFile(kept, "data"));
  // Each write below is larger than the 1000 given to the limit, so each must report failure and
  // no new file may remain.
  testsupport::FileSizeLimit limit(1000);
  EXPECT_FALSE(WriteUtf8TextFile(dir() / "u.xml", big));
  EXPECT_FALSE(WriteNarrowTextFile(dir() / "n.csv", big));
  EXPECT_FALSE(WriteBytesToFile(dir() / "b.bin", big.data(), big.size() * 2));
  EXPECT_FALSE(AppendUtf8WithBom(dir() / "new.txt", big));
  EXPECT_FALSE(AppendUtf8WithBom(kept, big));
  for (const char* name : {"u.xml", "n.csv", "b.bin", "new.txt"}) {
    EXPECT_FALSE(platform::PathExists(dir() / name)) << name;
  }
  // A failed append takes back what reached the file.
  EXPECT_EQ(Read(kept), "data");
}

TEST_F(TextFileTest, DeleteFolderTree) {
  const fs::path outside = dir() / "outside";
  ASSERT_TRUE(platform::CreateFolder(outside));
  ASSERT_TRUE(platform::WriteWholeFile(outside / "keep.txt", "keep"));
  const fs::path tree = dir() / "TempCreateDir";
  ASSERT_TRUE(platform::CreateFolder(tree));
  ASSERT_TRUE(platform::CreateFolder(tree / "xl"));
  ASSERT_TRUE(platform::CreateFolder(tree / "xl" / "worksheets"));
  ASSERT_TRUE(platform::WriteWholeFile(tree / "xl" / "worksheets" / "sheet1.xml", "x"));
  ASSERT_TRUE(platform::WriteWholeFile(tree / ".hidden", "x"));
  // Links to a folder and file outside the tree: deletion must remove the links, not follow them,
  // so keep.txt survives.
  fs::create_directory_symlink(outside, tree / "link");
  fs::create_symlink(outside / "keep.txt", tree / "file_link");

  DeleteFolderTree(tree);
  EXPECT_FALSE(platform::PathExists(tree));
  EXPECT_EQ(Read(outside / "keep.txt"), "keep");

  // A folder that does not exist: nothing happens.
  DeleteFolderTree(dir() / "none");
  EXPECT_TRUE(platform::PathExists(outside));
}

}  // namespace
