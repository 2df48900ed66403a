/*
 * Tests the export B style sheet: each cell format, with an optional look of plain text, becomes a
 * CellStyleB entry; CollectStyleTablesB merges equal fonts, fills and borders into tables and
 * gives each entry an xfRef into them; StylesBodyB with StylesXml then writes the styles part. The
 * fills and borders tables begin with two fixed entries, and two fixed cellXfs come before any
 * format, so indexes of collected items start after them. Most checks look for fragments of the
 * written XML, and the last runs xmllint on a written file to show the part parses.
 */
#include "export/spreadsheet/export_b/styles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export/spreadsheet/workbook/xlsx_parts.h"
#include "model/text_routines.h"
#include "platform/temp_folder.h"
#include "support/run_command.h"

using nsPDFData::CCellFmt;

namespace {

// Only the fill is set, with alpha 1; alignment, borders and font keep the CCellFmt defaults.
CCellFmt Solid(double red, double green, double blue) {
  CCellFmt format;
  format.fill.colour = {red, green, blue, 1.0};
  format.fill.pattern = nsPDFData::kFillSolid;
  return format;
}

// Sets every side to the one style, so the border's colours keep their defaults.
CCellFmt WithBorderStyles(int style) {
  CCellFmt format;
  format.border.style.fill(style);
  return format;
}

// Cell styles of the formats, none with a look of its own.
std::vector<CellStyleB> Styles(const std::vector<CCellFmt>& formats) {
  // Pairs each format with no look, so every style here uses the default font 0.
  std::vector<CellStyleB> styles;
  for (const CCellFmt& format : formats) styles.push_back({format, std::nullopt});
  return styles;
}

// Sets only the family; tests that need kept formatting set withFormatting themselves.
RunLookB Look(const char16_t* font) {
  RunLookB look;
  look.font = font;
  return look;
}

// The boundary falls between pale grey at contrast 1.43, which counts as unreadable, and light
// grey at 1.6, which does not; channels outside 0 to 1 are taken as white or black.
TEST(StylesBTest, TextColoursUnreadableOnWhite) {
  const struct {
    RgbaColour colour;
    bool unreadable;
  } cases[] = {
      {{1, 1, 1, 1}, true},          // white header text
      {{0.95, 0.95, 0.95, 1}, true},  // near white
      {{1, 1, 0, 1}, true},          // pure yellow
      {{0.85, 0.85, 0.85, 1}, true},  // pale grey: contrast 1.43
      {{0.8, 0.8, 0.8, 1}, false},    // light grey: contrast 1.6
      {{0, 0, 0, 1}, false},
      {{1, 0, 0, 1}, false},
      {{0, 0, 1, 1}, false},
      {{2, 2, 2, 1}, true},          // beyond white counts as white
      {{-1, -1, -1, 1}, false},      // below black counts as black
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsUnreadableOnWhite(c.colour), c.unreadable)
        << c.colour.red << " " << c.colour.green << " " << c.colour.blue;
  }
}

// The two fixed cellXfs hold indexes 0 and 1, so the first new style gets 2; a style equal to one
// already in the list returns that style's index and adds nothing.
TEST(StylesBTest, StyleIndexesCountFromTwoInFirstUseOrder) {
  std::vector<CellStyleB> styles;
  EXPECT_EQ(StyleIndexForFormatB(Solid(1, 0, 0), std::nullopt, styles), 2);
  EXPECT_EQ(StyleIndexForFormatB(CCellFmt(), std::nullopt, styles), 3);
  EXPECT_EQ(StyleIndexForFormatB(Solid(1, 0, 0), std::nullopt, styles), 2);
  // The format's own font takes no part; the look of a plain text does.
  CCellFmt otherFont = CCellFmt();
  otherFont.font.fontFamily = u"Arial";
  EXPECT_EQ(StyleIndexForFormatB(otherFont, std::nullopt, styles), 3);
  EXPECT_EQ(StyleIndexForFormatB(CCellFmt(), Look(u"Arial"), styles), 4);
  EXPECT_EQ(StyleIndexForFormatB(CCellFmt(), Look(u"Arial"), styles), 4);
  EXPECT_EQ(StyleIndexForFormatB(CCellFmt(), Look(u"Tahoma"), styles), 5);
  // Red fill, default, default with Arial, default with Tahoma: four entries for the six calls
  // that added or matched a style.
  EXPECT_EQ(styles.size(), 4u);
}

TEST(StylesBTest, TheLooksOfPlainTextsBecomeFontsOfTheirStyles) {
  RunLookB bold = Look(u"Arial");
  bold.withFormatting = true;
  bold.bold = true;
  bold.size = 9;
  bold.colour = u"FFff0000";
  RunLookB automatic = Look(u"Arial");
  automatic.withFormatting = true;
  // Plain Arial matches across different fills and gets one font; bold and automatic differ from
  // it by withFormatting and by their fields, so each gets its own.
  const std::vector<CellStyleB> styles = {
      {CCellFmt(), Look(u"Arial")},   // font 1
      {CCellFmt(), std::nullopt},     // font 0
      {Solid(1, 0, 0), Look(u"Arial")},  // font 1 again
      {CCellFmt(), bold},              // font 2
      {CCellFmt(), automatic},         // font 3
      // A plain Verdana text gets a font of its own, written as font 0 is.
      {CCellFmt(), Look(u"Verdana")},  // font 4
  };
  const StyleTablesB tables = CollectStyleTablesB(styles);
  // Four collected fonts while the part counts five: the default font 0 is written apart from the
  // table, and collected fonts are numbered from 1.
  ASSERT_EQ(tables.fonts.size(), 4u);
  std::vector<int> fonts;
  for (const CellXfRefB& ref : tables.xfRefs) fonts.push_back(ref.font);
  EXPECT_EQ(fonts, (std::vector<int>{1, 0, 1, 2, 3, 4}));

  const std::string part =
      WideToUtf8(StylesXml(PartLayout::Indented, StylesBodyB(tables, styles)));
  auto has = [&](const std::string& text) {
    EXPECT_NE(part.find(text), std::string::npos) << text << "\n" << part;
  };
  // Without kept formatting a font names its family in the sheet's 10
  // points, as the run of a word does: a font without a size shows larger
  // in readers than the text the sheet was sized for.
  has("<fonts count=\"5\">\n\t\t<font>\n\t\t\t<sz val=\"10\"/>\n\t\t\t<name val=\"Verdana\"/>"
      "\n\t\t</font>\n\t\t<font>\n\t\t\t<sz val=\"10\"/>\n\t\t\t<name val=\"Arial\"/>"
      "\n\t\t</font>");
  has("<font>\n\t\t\t<b/>\n\t\t\t<sz val=\"9\"/>\n\t\t\t<color rgb=\"FFff0000\"/>"
      "\n\t\t\t<name val=\"Arial\"/>\n\t\t</font>");
  // The automatic look has no colour string and is written with the automatic colour.
  has("<color auto=\"1\"/>");
  // The Arial style names font 1 and adds applyFont; the style without a look keeps font 0 and
  // leaves applyFont out.
  has("<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyFont=\"1\" "
      "applyBorder=\"1\" applyAlignment=\"1\">");
  has("<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyBorder=\"1\" "
      "applyAlignment=\"1\">");
}

// Fills start as none and gray125, and borders as empty and thin on every side, so the default
// format maps to fill 0 and border 1 without adding to either table.
TEST(StylesBTest, FillsAndBordersAreCollectedOnce) {
  CCellFmt centred = Solid(1, 0, 0);
  centred.alignment.horizontal = nsPDFData::kAlignCenter;
  CCellFmt gray;
  gray.fill.pattern = nsPDFData::kFillGray125;
  struct Case {
    const char* what;
    std::vector<CCellFmt> formats;
    std::vector<std::pair<int, int>> fillAndBorder;  // per format
    size_t fills;
    size_t borders;
  };
  // Fill equality ignores alignment and tolerates a 1e-11 difference; solid black still differs
  // from the empty fill, the gray pattern reuses fill 1, and kBorderNone on every side reuses the
  // empty border 0.
  const Case cases[] = {
      {"no formats", {}, {}, 2, 2},
      {"default format", {CCellFmt()}, {{0, 1}}, 2, 2},
      {"one solid colour twice", {Solid(1, 0, 0), centred}, {{2, 1}, {2, 1}}, 3, 2},
      {"solid black is not the empty fill", {Solid(0, 0, 0)}, {{2, 1}}, 3, 2},
      {"colours 1e-11 apart", {Solid(0.5, 0.5, 0.5), Solid(0.5 + 1e-11, 0.5, 0.5)},
       {{2, 1}, {2, 1}}, 3, 2},
      {"gray pattern", {gray}, {{1, 1}}, 2, 2},
      {"no lines", {WithBorderStyles(nsPDFData::kBorderNone)}, {{0, 0}}, 2, 2},
      {"another line style", {WithBorderStyles(2), WithBorderStyles(2)}, {{0, 2}, {0, 2}}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const StyleTablesB tables = CollectStyleTablesB(Styles(c.formats));
    EXPECT_EQ(tables.fills.size(), c.fills);
    EXPECT_EQ(tables.borders.size(), c.borders);
    ASSERT_EQ(tables.xfRefs.size(), c.fillAndBorder.size());
    for (size_t i = 0; i < tables.xfRefs.size(); ++i) {
      // No format sets a number format, so every xf stays on 0.
      EXPECT_EQ(tables.xfRefs[i].numberFormat, 0);
      EXPECT_EQ(tables.xfRefs[i].fill, c.fillAndBorder[i].first) << i;
      EXPECT_EQ(tables.xfRefs[i].border, c.fillAndBorder[i].second) << i;
    }
  }
}

// Runs the same path a workbook takes: collect the tables, then write the body inside the part.
std::u16string StylesPart(const std::vector<CCellFmt>& formats) {
  const std::vector<CellStyleB> styles = Styles(formats);
  return StylesXml(PartLayout::Indented, StylesBodyB(CollectStyleTablesB(styles), styles));
}

// The fixed entries alone: one Verdana font, two fills, two borders and two cellXfs, which differ
// only in borderId, without border and with thin borders.
TEST(StylesBTest, TheStyleSheetWithoutFormats) {
  const std::u16string expected =
      u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      u"<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">\n"
      u"\t<fonts count=\"1\">\n"
      u"\t\t<font>\n\t\t\t<sz val=\"10\"/>\n\t\t\t<name val=\"Verdana\"/>\n\t\t</font>\n"
      u"\t</fonts>\n"
      u"\t<fills count=\"2\">\n"
      u"\t\t<fill><patternFill patternType=\"none\"/></fill>\n"
      u"\t\t<fill><patternFill patternType=\"gray125\"/></fill>\n"
      u"\t</fills>\n"
      u"\t<borders count=\"2\">\n"
      u"\t\t<border>\n\t\t\t<left/>\n\t\t\t<right/>\n\t\t\t<top/>\n\t\t\t<bottom/>\n\t\t</border>\n"
      u"\t\t<border>\n"
      u"\t\t\t<left style=\"thin\"><color rgb=\"FF000000\"/></left>\n"
      u"\t\t\t<right style=\"thin\"><color rgb=\"FF000000\"/></right>\n"
      u"\t\t\t<top style=\"thin\"><color rgb=\"FF000000\"/></top>\n"
      u"\t\t\t<bottom style=\"thin\"><color rgb=\"FF000000\"/></bottom>\n"
      u"\t\t</border>\n"
      u"\t</borders>\n"
      u"\t<cellStyleXfs count=\"2\">\n"
      u"\t\t<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\">"
      u"<alignment vertical=\"center\"/></xf>\n"
      u"\t\t<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" applyNumberFormat=\"0\" "
      u"applyFill=\"0\" applyBorder=\"0\" applyAlignment=\"0\" applyProtection=\"0\">"
      u"<alignment vertical=\"top\"/><protection locked=\"0\"/></xf>\n"
      u"\t</cellStyleXfs>\n"
      u"\t<cellXfs count=\"2\">\n"
      u"\t\t<xf fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\">\n"
      u"\t\t\t<alignment vertical=\"center\" />\n\t\t</xf>\n"
      u"\t\t<xf fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\">\n"
      u"\t\t\t<alignment vertical=\"center\" />\n\t\t</xf>\n"
      u"\t</cellXfs>\n"
      u"\t<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
      u"</cellStyles>\n"
      u"\t<dxfs count=\"0\"/>\n"
      u"\t<tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
      u"defaultPivotStyle=\"PivotStyleLight16\"/>\n"
      u"</styleSheet>";
  EXPECT_EQ(WideToUtf8(StylesPart({})), WideToUtf8(expected));
}

TEST(StylesBTest, FormatEntriesAndColours) {
  CCellFmt red = Solid(1, 0, 0);
  // Clearing the alignment first leaves only what is set here; the end alignment is written as
  // "right".
  red.alignment = {};
  red.alignment.horizontal = nsPDFData::kAlignEnd;
  red.alignment.vertical = nsPDFData::kAlignCenter;
  // Style 2 on the left is written as a thin blue line, and the right side set to none gives an
  // empty right element.
  red.border.style[nsPDFData::kSideLeft] = 2;
  red.border.colour[nsPDFData::kSideLeft] = {0, 0, 1, 1};
  red.border.style[nsPDFData::kSideRight] = nsPDFData::kBorderNone;
  // Channels out of range or not numbers still give an 8-digit ARGB colour.
  const CCellFmt wild = Solid(1.5, -0.2, NAN);
  CCellFmt gray;
  gray.fill.pattern = nsPDFData::kFillGray125;
  gray.border.style.fill(nsPDFData::kBorderNone);
  // A copy of gray that differs only in wrapText: it shares fill 1 and border 0 but gets its own
  // xf.
  CCellFmt wrapped = gray;
  wrapped.alignment.wrapText = true;

  const std::string part = WideToUtf8(StylesPart({red, wild, gray, wrapped}));
  auto has = [&](const std::string& text) {
    EXPECT_NE(part.find(text), std::string::npos) << text << "\n" << part;
  };
  has("<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFff0000\"/>"
      "<bgColor indexed=\"64\"/></patternFill></fill>");
  has("<left style=\"thin\"><color rgb=\"FF0000ff\"/></left>\n\t\t\t<right/>");
  // Six cellXfs are the two fixed ones and one per format; four fills are the two fixed ones, red
  // and wild, with gray reusing fill 1.
  has("<cellXfs count=\"6\">");
  has("<fills count=\"4\">");
  has("<xf numFmtId=\"0\" fontId=\"0\" fillId=\"2\" borderId=\"2\" xfId=\"0\" applyFill=\"1\" "
      "applyBorder=\"1\" applyAlignment=\"1\"><alignment horizontal=\"right\" "
      "vertical=\"center\"/></xf>");
  // wild uses fill 3 and the default thin border, and a format with default alignment is written
  // as left and top.
  has("<xf numFmtId=\"0\" fontId=\"0\" fillId=\"3\" borderId=\"1\" xfId=\"0\" applyFill=\"1\" "
      "applyBorder=\"1\" applyAlignment=\"1\"><alignment horizontal=\"left\" vertical=\"top\"/></xf>");
  has("<xf numFmtId=\"0\" fontId=\"0\" fillId=\"1\" borderId=\"0\" xfId=\"0\" applyFill=\"1\" "
      "applyAlignment=\"1\"><alignment horizontal=\"left\" vertical=\"top\"/></xf>");
  // Text that wraps within its cell.
  has("<xf numFmtId=\"0\" fontId=\"0\" fillId=\"1\" borderId=\"0\" xfId=\"0\" applyFill=\"1\" "
      "applyAlignment=\"1\"><alignment horizontal=\"left\" vertical=\"top\" wrapText=\"1\"/></xf>");

  // xmllint --noout prints nothing for a well-formed file and exits with 0, so its output serves
  // only as the failure message.
  auto temp = platform::TempFolder::Create("sheetmill-styles-test-");
  ASSERT_TRUE(temp);
  const auto file = temp->path() / "styles.xml";
  ASSERT_TRUE(WriteUtf8TextFile(file, StylesPart({red, wild, gray})));
  const auto lint = testsupport::RunCommand("xmllint --noout " + testsupport::ShellQuote(file));
  EXPECT_EQ(lint.exitCode, 0) << lint.output;
}

}  // namespace
