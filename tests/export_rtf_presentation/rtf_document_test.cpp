// The RTF document object: its tables give each font and colour one number,
// it assembles the pieces in their fixed order, and it saves ASCII with CR
// LF line ends, reporting a save that failed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "export/rtf_presentation/rtf_document.h"
#include "platform/files.h"
#include "support/temp_folder_test.h"

namespace {

using rtf::CRtfDocument;

constexpr const char* kStylesheet =
    "{\\stylesheet{\\sqformat\\spriority1 Normal}{\\s1\\sbasedon0\\sqformat\\spriority1 Body "
    "Text}{\\s2\\sbasedon0\\sqformat\\spriority1 List Paragraph}{\\s3\\sbasedon0\\sqformat"
    "\\spriority1 Table Paragraph}}";

TEST(RtfDocument, AnEmptyDocumentHasItsShellFontTableAndSettingsOnly) {
  const CRtfDocument document;
  EXPECT_EQ(document.Assemble(true), std::string("{\\rtf1\\ansi\\ansicpg936 {\\fonttbl }") +
                                         kStylesheet + "\\jexpand\\dntblnsbdb\\viewkind1 }");
  EXPECT_EQ(document.Assemble(false),
            "{\\rtf1\\ansi\\ansicpg936 {\\fonttbl }\\jexpand\\dntblnsbdb\\viewkind1 }");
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
            "{\\rtf1\\ansi\\ansicpg936 {\\fonttbl {\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil"
            "\\fcharset0 Times New Roman;}}\\jexpand\\dntblnsbdb\\viewkind1\\paperw12240 \\sectd}");
  document.AddColorEntry("\\red255\\green0\\blue0;");
  EXPECT_NE(document.Assemble(false).find("}{\\colortbl ;\\red255\\green0\\blue0;}\\jexpand"),
            std::string::npos);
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

}  // namespace
