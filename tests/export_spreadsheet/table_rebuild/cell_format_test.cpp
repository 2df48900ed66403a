/*
 * Checks the cell format types. A default CCellFmt has no fill, a thin opaque border on every side
 * and number format 0. CellFmtEquals tells formats apart by fill, alignment, wrapping, number
 * format and border, and ignores font family and size. Colour parts count as equal within a
 * tolerance that 5e-11 stays inside and 2e-10 exceeds.
 */
#include "export/spreadsheet/table_rebuild/cell_format.h"

#include <gtest/gtest.h>

#include <functional>

using nsPDFData::CCellBorderAttr;
using nsPDFData::CCellFillAttr;
using nsPDFData::CCellFmt;

namespace {

// Every case starts from this solid fill, so fill colour and pattern are compared on formats that
// carry a fill.
CCellFmt GreyFilled(double red) {
  CCellFmt format;
  format.fill.colour = {red, 0.5, 0.5, 1.0};
  format.fill.pattern = nsPDFData::kFillSolid;
  return format;
}

TEST(CellFormatTest, DefaultsAreABlackThinBorderWithoutFill) {
  const CCellFmt format;
  EXPECT_EQ(format.fill.pattern, nsPDFData::kFillNone);
  EXPECT_EQ(format.fill.colour.alpha, 1.0);
  for (int side = 0; side < nsPDFData::kCellSideCount; ++side) {
    EXPECT_EQ(format.border.style[side], nsPDFData::kBorderThin);
    EXPECT_EQ(format.border.colour[side].alpha, 1.0);
  }
  // The defaults also match freshly built border and fill attributes through the per-part
  // comparisons.
  EXPECT_TRUE(nsPDFData::CellBorderEquals(format.border, CCellBorderAttr()));
  EXPECT_TRUE(nsPDFData::CellFillEquals(format.fill, CCellFillAttr()));
  EXPECT_EQ(format.numberFormat, 0);
}

TEST(CellFormatTest, Equality) {
  struct Case {
    const char* what;
    std::function<void(CCellFmt&)> change;  // applied to the second of two equal formats
    bool equal;
  };
  const Case cases[] = {
      {"fill within 5e-11", [](CCellFmt& f) { f.fill.colour.red += 5e-11; }, true},
      {"fill off by 2e-10", [](CCellFmt& f) { f.fill.colour.red += 2e-10; }, false},
      {"fill alpha off by 2e-10", [](CCellFmt& f) { f.fill.colour.alpha += 2e-10; }, false},
      {"fill pattern", [](CCellFmt& f) { f.fill.pattern = nsPDFData::kFillGray125; }, false},
      {"font name and size", [](CCellFmt& f) { f.font.fontFamily = u"Arial"; f.font.size = 14; }, true},
      {"wrap text", [](CCellFmt& f) { f.alignment.wrapText = true; }, false},
      {"number format", [](CCellFmt& f) { f.numberFormat = 1; }, false},
      {"horizontal", [](CCellFmt& f) { f.alignment.horizontal = nsPDFData::kAlignCenter; }, false},
      {"vertical", [](CCellFmt& f) { f.alignment.vertical = nsPDFData::kAlignEnd; }, false},
      {"border colour within 5e-11",
       [](CCellFmt& f) { f.border.colour[nsPDFData::kSideBottom].blue += 5e-11; }, true},
      {"border colour off by 2e-10",
       [](CCellFmt& f) { f.border.colour[nsPDFData::kSideBottom].blue += 2e-10; }, false},
      {"one side without line",
       [](CCellFmt& f) { f.border.style[nsPDFData::kSideTop] = nsPDFData::kBorderNone; }, false},
  };
  // Each case builds two fresh equal formats, so the changes never add up across cases.
  for (const Case& c : cases) {
    const CCellFmt first = GreyFilled(0.5);
    CCellFmt second = GreyFilled(0.5);
    c.change(second);
    EXPECT_EQ(nsPDFData::CellFmtEquals(first, second), c.equal) << c.what;
    // Both orders are checked, so the result must not depend on which format comes first.
    EXPECT_EQ(nsPDFData::CellFmtEquals(second, first), c.equal) << c.what;
  }
}

TEST(CellFormatTest, ABorderWithoutLinesDiffersFromTheDefaultWhateverItsColours) {
  CCellBorderAttr none;
  none.style.fill(nsPDFData::kBorderNone);
  // Setting every side to no line makes the border differ from the default thin one.
  EXPECT_FALSE(nsPDFData::CellBorderEquals(none, CCellBorderAttr()));
  CCellBorderAttr recoloured = none;
  recoloured.colour[nsPDFData::kSideLeft] = {1, 0, 0, 1};
  // With no line drawn on any side, a changed side colour still makes two borders differ.
  EXPECT_FALSE(nsPDFData::CellBorderEquals(none, recoloured));
}

}  // namespace
