#include "capture/extraction/font_names.h"

#include <gtest/gtest.h>

#include "platform/unicode.h"

namespace {

TEST(FontNames, TableHoldsEveryRowInOrder) {
  const auto& rows = FontNameRows();
  ASSERT_EQ(rows.size(), 110u);
  EXPECT_EQ(rows.front().firstName, u"Aharoni");
  EXPECT_EQ(rows.back().outputFamily, u"Vrinda");
  for (const FontNameRow& row : rows) {
    EXPECT_EQ(row.regularFace, row.outputFamily);
    for (const auto* face : {&row.boldFace, &row.italicFace, &row.boldItalicFace}) {
      EXPECT_TRUE(face->empty() || *face == row.outputFamily)
          << platform::Utf16ToUtf8Lenient(row.outputFamily);
    }
  }
  const auto mapper = BuildFontNameTable();
  EXPECT_EQ(mapper->rows.size(), 110u);
  EXPECT_EQ(mapper->defaultLatinFamily, u"Times New Roman");
  EXPECT_EQ(mapper->defaultCjkFamily, u"Arial Unicode MS");
  EXPECT_EQ(mapper->defaultMonospaceFamily, u"Courier New");
}

// One word through MapFontName: its font, text and flags before, and the
// family and flags expected after.
struct MappingCase {
  std::u16string pdfName;
  std::u16string wordText;
  bool bold, italic;
  std::u16string family;
  bool boldAfter, italicAfter;
  FontLook look = FontLook::Serif;
};

void ExpectMappings(const std::vector<MappingCase>& cases) {
  const auto mapper = BuildFontNameTable();
  for (const MappingCase& c : cases) {
    bool bold = c.bold;
    bool italic = c.italic;
    std::u16string second = u"old";
    const std::u16string family =
        MapFontName(*mapper, c.pdfName, c.wordText, bold, italic, second, c.look);
    SCOPED_TRACE(platform::Utf16ToUtf8Lenient(c.pdfName));
    EXPECT_EQ(family, c.family);
    EXPECT_EQ(second, c.family);
    EXPECT_EQ(bold, c.boldAfter);
    EXPECT_EQ(italic, c.italicAfter);
  }
}

TEST(FontNames, MapFontName) {
  ExpectMappings({
      {u"ABCDEF+Arial-BoldMT", u"x", true, false, u"Arial", true, false},
      {u"ArialMT", u"x", false, false, u"Arial", false, false},
      {u"Arial,Bold", u"x", true, false, u"Arial", true, false},
      // Row "Arial Black" has no bold face but an italic one.
      {u"Arial-Black", u"x", true, false, u"Arial Black", false, false},
      {u"Arial-Black", u"x", false, true, u"Arial Black", false, true},
      // Bold and italic together are both dropped without a bold italic face.
      {u"Impact", u"x", true, true, u"Impact", false, false},
      {u"Latha", u"x", false, true, u"Latha", false, false},
      {u"TimesNewRomanPS-BoldItalicMT", u"x", true, true, u"Times New Roman", true, true},
      {u"Lucida Console", u"x", true, false, u"Lucida Console", false, false},
      // No row matches: the defaults, flags untouched.
      {u"Optima", u"Total", true, true, u"Times New Roman", true, true},
      {u"Optima", u"\u5408\u8ba1", false, true, u"Arial Unicode MS", false, true},
      {u"Optima", u"\u2fff", false, false, u"Times New Roman", false, false},
      {u"Optima", u"\u3000", false, false, u"Arial Unicode MS", false, false},
      {u"Optima", u"\U00020000", false, false, u"Arial Unicode MS", false, false},
      // A font of fixed pitch that no row names: the monospace default,
      // unless its text is wide; a row that names it still wins.
      {u"LMMono10-Regular", u"x", false, true, u"Courier New", false, true, FontLook::Monospace},
      {u"Inconsolata-Bold", u"x", true, false, u"Courier New", true, false, FontLook::Monospace},
      {u"LMMono10-Regular", u"\u5408", false, false, u"Arial Unicode MS", false, false, FontLook::Monospace},
      {u"LucidaConsole", u"x", false, false, u"Lucida Console", false, false, FontLook::Monospace},
      // A sans-serif font that no row names: the sans-serif default; a row
      // that names it still wins.
      {u"LucidaSans", u"x", true, false, u"Arial", true, false, FontLook::SansSerif},
      {u"Gotham-Light", u"\u5408", false, false, u"Arial Unicode MS", false, false,
       FontLook::SansSerif},
      {u"Georgia", u"x", false, false, u"Georgia", false, false, FontLook::SansSerif},
      // The search is case-sensitive.
      {u"ARIAL", u"x", false, false, u"Times New Roman", false, false},
      // A seven-character name ending in "+" is not stripped; a "+" in the
      // eighth place is no prefix, and the name still contains "Arial".
      {u"ABCDEF+", u"x", false, false, u"Times New Roman", false, false},
      {u"ABCDEFG+Arial", u"x", false, false, u"Arial", false, false},
      // Longer names are tried before the names they contain.
      {u"MiriamFixed", u"x", false, false, u"Miriam Fixed", false, false},
      {u"SimplifiedArabic-Bold", u"x", true, false, u"Simplified Arabic", true, false},
      // Segoe UI Symbol is matched by its own name only.
      {u"SegoeUI-Bold", u"x", true, false, u"Segoe UI", true, false},
      {u"SegoeUI", u"x", false, false, u"Segoe UI", false, false},
      {u"Segoe UI", u"x", false, false, u"Segoe UI", false, false},
      {u"SegoeUISymbol", u"x", true, false, u"Segoe UI Symbol", false, false},
      {u"Segoe UI Symbol", u"x", false, true, u"Segoe UI Symbol", false, true},
  });
}

// The standard PDF fonts and the free faces that stand in for them are
// written as the Windows family they replace, whatever their pitch flag, with
// their style flags kept.
TEST(FontNames, StandardAndFreeFacesMapToTheFamilyTheyReplace) {
  ExpectMappings({
      {u"Helvetica", u"x", false, false, u"Arial", false, false},
      {u"ABCDEF+Helvetica-Bold", u"x", true, false, u"Arial", true, false},
      {u"Helvetica-BoldOblique", u"x", true, true, u"Arial", true, true},
      {u"Helvetica-Narrow", u"x", false, false, u"Arial", false, false},
      {u"HelveticaNeueLTStd-Md", u"x", false, false, u"Arial", false, false},
      {u"Times-Roman", u"x", false, false, u"Times New Roman", false, false},
      {u"Times-BoldItalic", u"x", true, true, u"Times New Roman", true, true},
      {u"TimesNewRomanPSMT", u"x", false, false, u"Times New Roman", false, false},
      {u"Courier", u"x", false, false, u"Courier New", false, false},
      {u"Courier-BoldOblique", u"x", true, true, u"Courier New", true, true, FontLook::Monospace},
      {u"CourierNewPS-BoldMT", u"x", true, false, u"Courier New", true, false},
      {u"ABCDEF+LiberationSans-Bold", u"x", true, false, u"Arial", true, false},
      {u"BAAAAA+LiberationSerif", u"x", false, false, u"Times New Roman", false, false},
      {u"LiberationMono-Italic", u"x", false, true, u"Courier New", false, true, FontLook::Monospace},
      {u"Liberation Sans Narrow", u"x", false, false, u"Arial", false, false},
      {u"Arimo-BoldItalic", u"x", true, true, u"Arial", true, true},
      {u"Tinos", u"x", false, false, u"Times New Roman", false, false},
      {u"Cousine-Bold", u"x", true, false, u"Courier New", true, false},
      {u"NimbusSanL-Regu", u"x", false, false, u"Arial", false, false},
      {u"NimbusSans-Bold", u"x", true, false, u"Arial", true, false},
      {u"NimbusRomNo9L-MediItal", u"x", true, true, u"Times New Roman", true, true},
      {u"NimbusRoman-Regular", u"x", false, false, u"Times New Roman", false, false},
      {u"NimbusMonL-Regu", u"x", false, false, u"Courier New", false, false},
      {u"NimbusMonoPS-Regular", u"x", false, false, u"Courier New", false, false},
      {u"TeXGyreHeros-Regular", u"x", false, false, u"Arial", false, false},
      {u"TeXGyreTermes-Bold", u"x", true, false, u"Times New Roman", true, false},
      {u"TeXGyreCursor-Italic", u"x", false, true, u"Courier New", false, true},
      {u"FreeSans", u"x", false, false, u"Arial", false, false},
      {u"FreeSerifBoldItalic", u"x", true, true, u"Times New Roman", true, true},
      {u"FreeMonoOblique", u"x", false, true, u"Courier New", false, true},
      {u"DejaVuSans-Bold", u"x", true, false, u"Verdana", true, false},
      {u"DejaVuSansCondensed", u"x", false, false, u"Verdana", false, false},
      {u"DejaVuSansMono-Oblique", u"x", false, true, u"Courier New", false, true, FontLook::Monospace},
      {u"DejaVuSerif-Italic", u"x", false, true, u"Georgia", false, true},
  });
}

// Longer names come before the names they contain: a font named exactly as a
// row's first or second name reaches that row's family, not an earlier row's.
TEST(FontNames, EveryRowIsReachableByItsOwnNames) {
  const auto mapper = BuildFontNameTable();
  for (const FontNameRow& row : mapper->rows) {
    for (const std::u16string& name : {row.firstName, row.secondName}) {
      SCOPED_TRACE(platform::Utf16ToUtf8Lenient(name));
      const FontNameRow* found = FindFontNameRow(*mapper, name);
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->outputFamily, row.outputFamily);
    }
  }
}

// A PDF font name, with or without a subset prefix, finds the first row
// whose first or second name occurs in it, as a plain walk over the rows
// finds it.
TEST(FontNames, FindFontNameRowTakesTheFirstRowNamedInTheFontName) {
  const auto mapper = BuildFontNameTable();
  const auto firstRowNamedIn = [&](std::u16string_view pdfName) -> const FontNameRow* {
    const std::u16string name = StripSubsetPrefix(pdfName);
    for (const FontNameRow& row : mapper->rows) {
      if (name.find(row.firstName) != std::u16string::npos ||
          name.find(row.secondName) != std::u16string::npos)
        return &row;
    }
    return nullptr;
  };
  for (const std::u16string name :
       {u"ABCDEF+Arial-BoldMT", u"Arial-Black", u"ABCDEF+TimesNewRomanPS-ItalicMT", u"Times-Roman",
        u"ABCDEF+Helvetica", u"ABCDEFG+Cambria", u"ABCDEF+", u"F1", u"ABCDEF+MinionPro-It",
        u"SegoeUISymbol", u"SegoeUI-Bold", u"Courier"}) {
    SCOPED_TRACE(platform::Utf16ToUtf8Lenient(name));
    EXPECT_EQ(FindFontNameRow(*mapper, name), firstRowNamedIn(name));
  }
  EXPECT_EQ(FindFontNameRow(*mapper, u"ABCDEF+MinionPro-It"), nullptr);
  EXPECT_EQ(FindFontNameRow(*mapper, u"ABCDEF+Arial-Black")->outputFamily, u"Arial Black");
}

// The italic face: by the name, or by the engine's reading of a font whose
// name is no known family's.
TEST(FontNames, IsItalicFace) {
  const struct {
    bool engineItalic;
    const char* engineName;
    const char* pdfName;
    bool italic;
  } cases[] = {
      {true, "Helvetica", "SLDRUJ+Helvetica", false},  // an angle on the plain face
      {true, "TimesNewRomanPSMT", "TimesNewRomanPSMT", false},
      {false, "Helvetica-Oblique", "Helvetica-Oblique", true},
      {false, "Arial", "ABCDEF+Arial,Italic", true},
      {true, "F1", "F1", true},  // a name that says nothing
      {true, "Minion", "ABCDEF+MinionPro-It", true},
      {false, "F1", "F1", false},
      {false, "Helvetica", "Helvetica", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pdfName);
    EXPECT_EQ(IsItalicFace(c.engineItalic, c.engineName, c.pdfName), c.italic);
  }
}

// The kind of face of a font no row names, from the engine's flags and the
// descriptor's.
TEST(FontNames, FontLookOf) {
  constexpr int kFixed = 1, kSerif = 2, kSymbolic = 4, kNonsymbolic = 32, kItalic = 64;
  const struct {
    bool engineSerif, engineMonospaced;
    int flags;
    FontLook look;
  } cases[] = {
      {true, false, kNonsymbolic | kSerif, FontLook::Serif},  // Lucida Bright's descriptor
      {true, false, kNonsymbolic, FontLook::SansSerif},       // Lucida Sans's
      {true, false, kNonsymbolic | kItalic, FontLook::SansSerif},
      {false, false, kNonsymbolic | kSerif, FontLook::SansSerif},  // the font's family class
      {false, false, 0, FontLook::SansSerif},
      // A symbolic subset's missing serif flag tells nothing.
      {true, false, kSymbolic, FontLook::Serif},
      {true, false, kSymbolic | kNonsymbolic, FontLook::Serif},
      {true, false, 0, FontLook::Serif},  // no descriptor
      {true, true, kNonsymbolic | kSerif, FontLook::Monospace},
      // A descriptor's fixed pitch alone, as a CJK font declares it, and
      // its serif flag beside it say nothing (MS Mincho's descriptor).
      {true, false, kFixed | kSymbolic, FontLook::Serif},
      {true, false, kFixed | kNonsymbolic, FontLook::Serif},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(FontLookOf(c.engineSerif, c.engineMonospaced, c.flags), c.look);
  }
}

TEST(FontNames, StripSubsetPrefix) {
  EXPECT_EQ(StripSubsetPrefix(u"ABCDEF+Arial"), u"Arial");
  EXPECT_EQ(StripSubsetPrefix(u"ABCDEF+"), u"ABCDEF+");
  EXPECT_EQ(StripSubsetPrefix(u"ABCDEF+X"), u"X");
  EXPECT_EQ(StripSubsetPrefix(u"ABCDEFG+Arial"), u"ABCDEFG+Arial");
  EXPECT_EQ(StripSubsetPrefix(u""), u"");
}

}  // namespace
