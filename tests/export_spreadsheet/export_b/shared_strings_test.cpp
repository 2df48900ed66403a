#include "export/spreadsheet/export_b/shared_strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/spreadsheet/export_b/state.h"
#include "export_spreadsheet/export_b/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "model/text_routines.h"
#include "platform/shared_text_measure.h"
#include "support/model/page_model_builder.h"

using nsPDFData::CTextLine;
using namespace sheetmill_test;

namespace {

bool BlankThreeWide(const std::u16string&, const std::u16string&, float, bool, bool, float& width,
                    float& height) {
  width = 3;
  height = 12;
  return true;
}

bool BlankZeroWide(const std::u16string&, const std::u16string&, float, bool, bool, float& width,
                   float& height) {
  width = 0;
  height = 0;
  return true;
}

bool CannotMeasure(const std::u16string&, const std::u16string&, float, bool, bool, float&,
                   float&) {
  return false;
}

class SharedStringsTest : public ExportBStateTest {};

TEST_F(SharedStringsTest, OneWordGivesOnePlainEntryWhoseLookIsItsFont) {
  testsupport::BuiltPage built = OneLinePage(100, 12, {{"Total", 50, 30}});
  CTextLine& line = FirstLine(*built.page);
  int32_t count = 4;
  const SharedStringItemB item = SharedStringEntryB(line, count, 0, 0);
  EXPECT_EQ(item.xml,
            "\n\t<si>"
            "\n\t\t<t xml:space=\"preserve\">Total</t>"
            "\n\t</si>");
  ASSERT_TRUE(item.plainLook.has_value());
  EXPECT_EQ(item.plainLook->font, u"Arial");
  EXPECT_FALSE(item.plainLook->withFormatting);
  EXPECT_EQ(count, 5);
}

TEST_F(SharedStringsTest, KeptFormattingCarriesBoldItalicSizeAndColour) {
  testsupport::BuiltPage built = OneLinePage(100, 12, {{"Total", 50, 30}, {"sum", 81, 20}}, 9.5f);
  CTextLine& line = FirstLine(*built.page);
  nsPDFData::CTextWord& word = *line.words.front();
  word.attributes.bold = true;
  word.colour = {1, 0, 0, 1};
  int32_t count = 0;

  // Without kept formatting a bold red word shows only its font, as the
  // plain word beside it does: one plain text.
  const SharedStringItemB plain = SharedStringEntryB(line, count, 0, 0);
  EXPECT_EQ(RunTexts(plain.xml), (std::vector<std::string>{"Total sum"}));
  ASSERT_TRUE(plain.plainLook.has_value());
  EXPECT_EQ(plain.plainLook->font, u"Arial");

  // With it the two words differ: a run each.
  GetExcelExportState().keepFormatting = 1;
  const SharedStringItemB rich = SharedStringEntryB(line, count, 0, 0);
  EXPECT_FALSE(rich.plainLook.has_value());
  EXPECT_EQ(rich.xml,
            "\n\t<si>"
            "\n\t\t<r>"
            "\n\t\t\t<rPr>"
            "\n\t\t\t\t<b/>"
            "\n\t\t\t\t<sz val=\"9\"/>"
            "\n\t\t\t\t<color rgb=\"FFff0000\"/><rFont val=\"Arial\"/>"
            "\n\t\t\t</rPr>"
            "\n\t\t\t<t xml:space=\"preserve\">Total</t>"
            "\n\t\t</r>"
            "\n\t\t<r>"
            "\n\t\t\t<rPr>"
            "\n\t\t\t\t<sz val=\"9\"/>"
            "\n\t\t\t\t<color rgb=\"FF000000\"/><rFont val=\"Arial\"/>"
            "\n\t\t\t</rPr>"
            "\n\t\t\t<t xml:space=\"preserve\"> sum</t>"
            "\n\t\t</r>"
            "\n\t</si>");

  // Text a white cell would hide (white header text that stood on a dark
  // fill) takes the automatic colour.
  word.colour = {1, 1, 1, 1};
  const std::string white = SharedStringEntryB(line, count, 0, 0).xml;
  EXPECT_NE(white.find("<color auto=\"1\"/><rFont val=\"Arial\"/>\n\t\t\t</rPr>\n\t\t\t<t "
                       "xml:space=\"preserve\">Total"),
            std::string::npos)
      << white;

  // The look of a plain text carries the same, and sizes stay within what a
  // workbook accepts.
  testsupport::BuiltPage alone = OneLinePage(100, 12, {{"Total", 50, 30}});
  CTextLine& single = FirstLine(*alone.page);
  nsPDFData::CTextWord& lone = *single.words.front();
  lone.attributes.bold = true;
  lone.colour = {1, 1, 1, 1};
  for (const auto& [size, expected] : {std::pair{0.4f, 1}, {500.0f, 409}, {11.9f, 11}}) {
    lone.attributes.size = size;
    const SharedStringItemB item = SharedStringEntryB(single, count, 0, 0);
    ASSERT_TRUE(item.plainLook.has_value()) << size;
    EXPECT_TRUE(item.plainLook->withFormatting && item.plainLook->bold);
    EXPECT_FALSE(item.plainLook->italic);
    EXPECT_EQ(item.plainLook->size, expected) << size;
    EXPECT_EQ(item.plainLook->colour, u"") << size;  // white: automatic
  }
}

TEST_F(SharedStringsTest, NeighbouringRunsOfOneLookJoinAndDifferingLooksStayRuns) {
  testsupport::BuiltPage built =
      OneLinePage(100, 12, {{"one", 0, 20}, {"two", 21, 20}, {"three", 42, 30}, {"four", 73, 25}});
  CTextLine& line = FirstLine(*built.page);
  line.words[2]->attributes.fontFamily = u"Courier New";
  int32_t count = 0;
  const SharedStringItemB item = SharedStringEntryB(line, count, 0, 0);
  EXPECT_FALSE(item.plainLook.has_value());
  EXPECT_EQ(RunTexts(item.xml), (std::vector<std::string>{"one two", " three", " four"}));
  // Without kept formatting a run names its font in the sheet's 10 points.
  EXPECT_NE(item.xml.find("<rPr>\n\t\t\t\t<sz val=\"10\"/><rFont val=\"Courier New\"/>\n\t\t\t</rPr>"),
            std::string::npos)
      << item.xml;
}

TEST_F(SharedStringsTest, GapsBecomeWholeBlankUnits) {
  struct Case {
    const char* what;
    TextMeasureCallback measure;
    float secondLeft;  // the first word ends at 10
    float size;
    size_t blanks;
  };
  const Case cases[] = {
      {"13 points, blank 3 wide: 13 / 2.4", BlankThreeWide, 23, 10, 5},
      {"2 points, blank 3 wide: still one, words never join", BlankThreeWide, 12, 10, 1},
      {"5.9 points, under two blanks: one word space", BlankThreeWide, 15.9f, 10, 1},
      {"6 points, two blanks wide: 6 / 2.4", BlankThreeWide, 16, 10, 2},
      {"touching: still one", BlankThreeWide, 10, 10, 1},
      {"overlapping: still one", BlankThreeWide, 4, 10, 1},
      {"blank measures 0: unit 0.2 x size", BlankZeroWide, 23, 10, 6},
      {"no measure: unit 0.2 x size", CannotMeasure, 23, 10, 6},
      {"size 0 and blank 0: no unit, one blank", BlankZeroWide, 23, 0, 1},
      {"a vast gap is bounded", BlankZeroWide, 1e9f, 0.0001f, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GetSharedTextMeasure().measure = c.measure;
    testsupport::BuiltPage built = OneLinePage(100, 12, {{"a", 0, 10}, {"b", c.secondLeft, 5}}, c.size);
    CTextLine& line = FirstLine(*built.page);
    int32_t count = 0;
    // The two words share their look: one text.
    const std::vector<std::string> runs = RunTexts(SharedStringEntryB(line, count, 0, 0).xml);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], "a" + std::string(c.blanks, ' ') + "b");
  }
}

TEST_F(SharedStringsTest, LinesOfACellAreSeparatedByLineFeedsPerTenPoints) {
  GetSharedTextMeasure().measure = BlankThreeWide;
  struct Case {
    float secondTop;  // the first line spans 300 to 312, from x 400
    float secondLeft;
    std::vector<std::string> runs;
  };
  const Case cases[] = {
      {316, 400, {"side note"}},               // 4 points apart: joined by a blank
      {327, 400, {"side", "\n\n", "note"}},    // 15 points apart: two line feeds
      {340, 400, {"side", "\n\n\n", "note"}},  // 28 points apart: three
      // Joined lines read as running text: one blank, whatever the indent.
      {316, 430, {"side note"}},
      // The first line set in from the cell's edge (a centred line over a
      // wider one) starts the text without blanks.
      {316, 370, {"side note"}},
      // After a line feed a line keeps its indent: 30 points are 12 blanks.
      {327, 430, {"side", "\n\n", "            note"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.secondTop << " " << c.secondLeft);
    testsupport::PageModelBuilder lines;
    AddLine(lines, 300, 12, {{"side", 400, 30}});
    AddLine(lines, c.secondTop, 12, {{"note", c.secondLeft, 30}});
    testsupport::BuiltPage source = lines.Finish();
    // A floating block: block -> paragraph -> lines; each line is measured
    // from the content's own left and top.
    nsPDFData::CTextPage page;
    CTextLine& content = AddFloatingBlock(page, *source.page);
    nsPDFData::CShowCell cell;
    cell.content = &content;
    TextSpool sharedStrings;
    int32_t counter = 7;
    EXPECT_EQ(
        SharedStringCellValueB(cell, sharedStrings, counter, content.box.x, content.box.y).index, 7);
    EXPECT_EQ(counter, 8);
    EXPECT_EQ(RunTexts(SpooledText(sharedStrings)), c.runs);
  }
}

// A word broken over two lines, and lines of a script written without
// blanks, read on without a blank.
TEST_F(SharedStringsTest, AWordBrokenWithAHyphenAtALineEndReadsWhole) {
  GetSharedTextMeasure().measure = BlankThreeWide;
  struct Case {
    const char* upper;  // the last word of the first line, 300 to 312
    const char* lower;  // the first word of the second line
    float lowerTop;
    std::vector<std::string> runs;
  };
  const Case cases[] = {
      {"Preva-", "lence", 316, {"Preva-lence"}},
      {"non-", "hazardous", 316, {"non-hazardous"}},
      {"G\u2010", "1/Lot", 316, {"G\u20101/Lot"}},
      // A lone dash, a hyphen before a sign and a line feed between the
      // lines keep the blank or the break.
      {"-", "lence", 316, {"- lence"}},
      {"Preva-", "(x)", 316, {"Preva- (x)"}},
      {"Preva-", "lence", 327, {"Preva-", "\n\n", "lence"}},
      // Chinese and Japanese part no words with blanks: their lines join
      // directly; a Latin word on either side keeps the blank.
      {"\u682a\u4e3b\u8cc7\u672c", "\u306e\u5909\u52d5", 316,
       {"\u682a\u4e3b\u8cc7\u672c\u306e\u5909\u52d5"}},
      {"\u682a\u4e3b", "Tokyo", 316, {"\u682a\u4e3b Tokyo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upper);
    testsupport::PageModelBuilder lines;
    AddLine(lines, 300, 12, {{c.upper, 400, 30}});
    AddLine(lines, c.lowerTop, 12, {{c.lower, 400, 40}});
    testsupport::BuiltPage source = lines.Finish();
    nsPDFData::CTextPage page;
    CTextLine& content = AddFloatingBlock(page, *source.page);
    int32_t count = 0;
    EXPECT_EQ(RunTexts(SharedStringEntryB(content, count, content.box.x, content.box.y).xml),
              c.runs);
  }
}

TEST_F(SharedStringsTest, AFirstLineFarBelowTheTopStartsWithLineFeeds) {
  testsupport::PageModelBuilder builder;
  builder.Block().Paragraph().Line().Word("low", {0, 25, 20, 12}).Line().Word("lower", {0, 40, 20, 12});
  testsupport::BuiltPage built = builder.Finish();
  auto& paragraph =
      dynamic_cast<CTextLine&>(*dynamic_cast<CTextLine&>(*built.page->textObjects[0]).children[0]);
  paragraph.box = {0, 0, 100, 60};
  int32_t count = 0;
  EXPECT_EQ(RunTexts(SharedStringEntryB(paragraph, count, 0, 0).xml),
            (std::vector<std::string>{"\n\n", "low lower"}));
}

TEST_F(SharedStringsTest, TextIsEscapedAndAnEmptyContentStillTakesAnIndex) {
  testsupport::BuiltPage built = OneLinePage(100, 12, {{"a<b", 0, 10}, {"&", 10, 5}, {"c\x01\"", 15, 5}});
  CTextLine& line = FirstLine(*built.page);
  line.words[0]->attributes.fontFamily = u"A&B \"Sans\"";
  int32_t count = 0;
  const std::string entry = SharedStringEntryB(line, count, 0, 0).xml;
  EXPECT_NE(entry.find(">a&lt;b</t>"), std::string::npos) << entry;
  EXPECT_NE(entry.find("> &amp; c&quot;</t>"), std::string::npos) << entry;
  EXPECT_NE(entry.find("<rFont val=\"A&amp;B &quot;Sans&quot;\"/>"), std::string::npos) << entry;

  // A text that looks like a character escape of the shared strings reads
  // back as written.
  line.words[1]->text = u"_x0041_x_x00e9_";
  const std::string escapes = SharedStringEntryB(line, count, 0, 0).xml;
  EXPECT_NE(escapes.find("> _x005F_x0041_x_x005F_x00e9_ c&quot;</t>"), std::string::npos) << escapes;

  nsPDFData::CTextLine empty(nsPDFData::kKindLine);
  const SharedStringItemB nothing = SharedStringEntryB(empty, count, 0, 0);
  EXPECT_EQ(nothing.xml, "\n\t<si>\n\t\t<t/>\n\t</si>");
  EXPECT_FALSE(nothing.plainLook.has_value());
  EXPECT_EQ(count, 3);
}

TEST_F(SharedStringsTest, FontNamesAreKeptWithinWhatAWorkbookAccepts) {
  testsupport::BuiltPage built = OneLinePage(100, 12, {{"x", 0, 10}, {"y", 12, 10}});
  CTextLine& line = FirstLine(*built.page);
  line.words[0]->attributes.fontFamily = u"";
  line.words[1]->attributes.fontFamily = std::u16string(40, u'F');
  int32_t count = 0;
  const std::string entry = SharedStringEntryB(line, count, 0, 0).xml;
  EXPECT_NE(entry.find("<rFont val=\"Verdana\"/>"), std::string::npos);
  EXPECT_NE(entry.find("<rFont val=\"" + std::string(31, 'F') + "\"/>"), std::string::npos);
}

}  // namespace
