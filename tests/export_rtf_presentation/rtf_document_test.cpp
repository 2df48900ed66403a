// The RTF document object: its tables give each font and colour one number,
// it assembles the pieces in their fixed order, and it saves ASCII with CR
// LF line ends, reporting a save that failed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "export/rtf_presentation/rtf_document.h"
#include "platform/files.h"
#include "rtf_test_pages.h"
#include "support/temp_folder_test.h"

namespace {

using rtf::CRtfDocument;

using rtftest::kStylesheet;

TEST(RtfDocument, AnEmptyDocumentHasItsShellFontTableAndSettingsOnly) {
  const CRtfDocument document;
  EXPECT_EQ(document.Assemble(true), std::string("{\\rtf1\\ansi\\ansicpg1252 {\\fonttbl }") +
                                         kStylesheet + "\\jexpand\\dntblnsbdb\\viewkind1 }");
  EXPECT_EQ(document.Assemble(false),
            "{\\rtf1\\ansi\\ansicpg1252 {\\fonttbl }\\jexpand\\dntblnsbdb\\viewkind1 }");
}

// Only a document holding both a table and a section of several columns
// opens with the stop, placed before the font table.
TEST(RtfDocument, ATableAndColumnsTogetherOpenTheDocumentWithTheLookAheadStop) {
  const std::string stop = "{\\*\\sheetmilllookaheadstop \\bin1 }}";
  for (const auto& [table, columns] : {std::pair{false, false}, std::pair{true, false},
                                       std::pair{false, true}, std::pair{true, true}}) {
    CRtfDocument document;
    if (table) document.NoteTable();
    if (columns) document.NoteColumns();
    const std::string head = table && columns ? stop : std::string();
    EXPECT_EQ(document.Assemble(false), "{\\rtf1\\ansi\\ansicpg1252 " + head +
                                            "{\\fonttbl }\\jexpand\\dntblnsbdb\\viewkind1 }")
        << table << columns;
  }
}

TEST(RtfDocument, ColoursMatchOnlyTheSameScaledComponents) {
  const struct {
    bool fractions;
    double red;
    int index;
    bool found;
  } steps[] = {
      {true, 0.5, 0, false},   // stored as 127.5
      {false, 127, 1, false},  // 127 and 128 are other colours
      {false, 128, 2, false},
      {false, 127.5, 0, true},  // the scaled fraction matches
      {true, 0.5, 0, true},
      {true, 1, 3, false},
      {false, 255, 3, true},
  };
  CRtfDocument document;
  for (const auto& step : steps) {
    const rtf::ListPosition position = document.FindOrAddColor(step.fractions, step.red, 0, 0);
    EXPECT_EQ(position.index, step.index) << step.red;
    EXPECT_EQ(position.found, step.found) << step.red;
  }
  EXPECT_EQ(document.colorCount(), 4u);
  // A component that is not a number counts as 0 instead of adding an entry
  // on every call.
  EXPECT_EQ(document.FindOrAddColor(false, std::nan(""), 0, 0).index, 4);
  EXPECT_TRUE(document.FindOrAddColor(false, std::nan(""), 0, 0).found);
}

// The writer context asks the document's list: the same components on the
// other scale are another colour, and a colour asked again, right after
// itself or after others, keeps its position in the document asked.
TEST(RtfDocument, TheContextsColourPositionsFollowTheScaleAndTheDocumentAsked) {
  const struct {
    bool fractions;
    double red;
    int index;
  } steps[] = {
      {false, 0, 0}, {false, 0, 0}, {true, 0, 0}, {true, 1, 1},
      {false, 1, 2}, {false, 1, 2}, {true, 1, 1}, {false, 255, 1},
  };
  rtftest::RecordFixture record(rtf::RtfUnits::kRounded);
  for (const auto& step : steps) {
    EXPECT_EQ(record.context.ColorIndex(step.fractions, step.red, 0, 0), step.index)
        << step.fractions << " " << step.red;
  }
  EXPECT_EQ(record.document.colorCount(), 3u);
  CRtfDocument other;
  record.context.document = &other;
  EXPECT_EQ(record.context.ColorIndex(false, 255, 0, 0), 0);
  EXPECT_EQ(other.colorCount(), 1u);
}

TEST(RtfDocument, FontsDifferingInCaseAndPageSizesAreTheirOwnEntries) {
  CRtfDocument document;
  EXPECT_EQ(document.FindOrAddFont(u"Arial").index, 0);
  EXPECT_EQ(document.FindOrAddFont(u"arial").index, 1);
  EXPECT_TRUE(document.FindOrAddFont(u"Arial").found);
  EXPECT_FALSE(document.FindOrAddPageSize(612, 792).found);
  EXPECT_EQ(document.FindOrAddPageSize(842, 595).index, 1);
  EXPECT_TRUE(document.FindOrAddPageSize(612, 792).found);
  EXPECT_EQ(document.pageSizeCount(), 2u);
}

TEST(RtfDocument, TablesSettingsAndBodyStandInTheirOrder) {
  CRtfDocument document;
  document.AddFont("{\\f0\\fnil\\fcharset0 Arial;}");
  document.AddFont("{\\f1\\fnil\\fcharset0 Times New Roman;}");
  document.AppendSettings("\\paperw12240");
  document.AppendBody("\\sectd");
  EXPECT_EQ(document.Assemble(false),
            "{\\rtf1\\ansi\\ansicpg1252 {\\fonttbl {\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil"
            "\\fcharset0 Times New Roman;}}\\jexpand\\dntblnsbdb\\viewkind1\\paperw12240 \\sectd}");
  document.AddColorEntry("\\red255\\green0\\blue0;");
  EXPECT_NE(document.Assemble(false).find("}{\\colortbl ;\\red255\\green0\\blue0;}\\jexpand"),
            std::string::npos);
}

// The header names the code page of the document's text: the script its
// escaped characters mostly belong to, Western European for Latin text.
TEST(RtfDocument, TheHeaderNamesTheCodePageOfTheText) {
  const struct {
    const char* body;
    const char* font;
    int codePage;
  } cases[] = {
      {"Caf\\u233?", "Arial", 1252},
      {"\\ul plain \\\\u1575? text", "Arial", 1252},  // an underline, an escaped backslash
      // An escaped backslash before an escape, and control words and
      // symbols between escapes.
      {"\\\\\\u1575?\\b0\\u1604?\\{\\u1605? \\u233?", "Arial", 1256},
      {"\\u20013?\\u25991? and Latin words", "Arial", 936},
      {"Latin", "\\u23435?\\u20307?", 936},  // a font named in Chinese
      {"\\u1605?\\u1604?\\u1575? 12 \\u233?", "Arial", 1256},
      {"\\u1513?\\u1500?\\u1493?\\u1501?", "Arial", 1255},
      {"\\u1055?\\u1088?\\u1080?", "Arial", 1251},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    CRtfDocument document;
    document.AddFont(std::string("{\\f0\\fnil\\fcharset0 ") + c.font + ";}");
    document.AppendBody(c.body);
    EXPECT_TRUE(document.Assemble(false).starts_with("{\\rtf1\\ansi\\ansicpg" +
                                                     std::to_string(c.codePage) + " {"));
    // The body comes in pieces; an escape split between two counts as one.
    CRtfDocument inPieces;
    inPieces.AddFont(std::string("{\\f0\\fnil\\fcharset0 ") + c.font + ";}");
    for (const char* at = c.body; *at != 0; ++at) inPieces.AppendBody(std::string_view(at, 1));
    EXPECT_EQ(inPieces.Assemble(false), document.Assemble(false));
  }
}

// Escapes and escaped backslashes counted right wherever they stand in a
// body of two pieces: six Arabic escapes against five Cyrillic ones (one
// Arabic escape missed makes a tie, which the lower code page wins), the
// Arabic ones real or with their backslash escaped, after 0 to 16 letters.
TEST(RtfDocument, TheCodePageCountsEveryEscapeWhereverItStandsInTheBody) {
  const std::string cyrillic = "\\u1055?\\u1088? words \\b0 ";
  const struct {
    std::string arabic;
    int codePage;
  } cases[] = {
      {"\\u1575?\\u1604? \\u1605?", 1256},
      {"\\\\u1575?\\\\u1604? \\\\u1605?", 1251},  // escaped backslashes: plain text
      {"\\\\\\u1575?\\\\\\u1604?\\\\\\u1605?", 1256},  // an escaped backslash, then an escape
  };
  for (const auto& c : cases) {
    for (std::size_t letters = 0; letters <= 16; ++letters) {
      const std::string body = std::string(letters, 'a') + c.arabic + cyrillic + c.arabic;
      SCOPED_TRACE(body);
      CRtfDocument document;
      document.AppendBody(body);
      document.AppendBody(std::string(letters, 'b') + cyrillic + "\\u1080?\\");
      EXPECT_TRUE(document.Assemble(false).starts_with("{\\rtf1\\ansi\\ansicpg" +
                                                       std::to_string(c.codePage) + " {"));
    }
  }
}

class RtfDocumentSaveTest : public testsupport::TempFolderTest {};

TEST_F(RtfDocumentSaveTest, SavesCrLfAndReportsAFileThatCannotBeWritten) {
  CRtfDocument document;
  document.AppendBody("\n{\\shp }\n");
  ASSERT_TRUE(document.Save(dir() / "out.rtf", false));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(dir() / "out.rtf", bytes));
  EXPECT_EQ(bytes, rtf::WithCrLf(document.Assemble(false)));
  EXPECT_NE(bytes.find(" \r\n{\\shp }\r\n}"), std::string::npos);

  EXPECT_FALSE(document.Save(dir() / "missing" / "out.rtf", false));
  EXPECT_FALSE(platform::PathExists(dir() / "missing"));
}

TEST_F(RtfDocumentSaveTest, ALongBodyWaitsOnDiskAndIsSavedWhole) {
  CRtfDocument document;
  std::string body = " ";
  for (int line = 0; body.size() < (std::size_t{3} << 20); ++line) {
    const std::string text = "\\pard line " + std::to_string(line) + " \\u1055?\\par\n";
    document.AppendBody(text);
    body += text;
  }
  ASSERT_TRUE(document.Save(dir() / "long.rtf", false));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(dir() / "long.rtf", bytes));
  const std::string expected =
      "{\\rtf1\\ansi\\ansicpg1251 {\\fonttbl }\\jexpand\\dntblnsbdb\\viewkind1" + body + "}";
  EXPECT_EQ(document.Assemble(false), expected);
  EXPECT_EQ(bytes, rtf::WithCrLf(expected));
}

}  // namespace
