/*
 * Builds the styles part of export B. StyleIndexForFormatB adds each distinct pair of cell format
 * and text look to the record's style list. CollectStyleTablesB then splits those styles into
 * deduplicated font, fill and border tables plus a reference set per style. StylesBodyB turns the
 * tables and styles into XML. Fixed entries come first in each table: fonts start with the default
 * font, fills with none and gray125, borders with none and a default border, and the cell formats
 * with two fixed formats. Each style's format therefore sits two places after its index in the
 * style list.
 */
#include "export/spreadsheet/export_b/styles.h"

#include <algorithm>
#include <cmath>

#include "export/spreadsheet/workbook/markup.h"
#include "export/spreadsheet/workbook/run_fonts.h"
#include "export/spreadsheet/workbook/xlsx_parts.h"
#include "model/text_routines.h"

using nsPDFData::CCellBorderAttr;
using nsPDFData::CCellFillAttr;
using nsPDFData::CCellFmt;

namespace {

constexpr PartLayout kLayout = PartLayout::Indented;

std::u16string Break(int depth) { return LineBreak(kLayout, depth); }

// A colour fraction as a channel 0 to 255, truncated; out of range values
// are clamped, and a value that is not a number counts as 0.
int Channel(double fraction) {
  const double value = fraction * 255.0;
  if (!(value > 0)) return 0;
  return value >= 255 ? 255 : static_cast<int>(value);
}

}  // namespace

std::u16string ArgbText(const RgbaColour& colour) {
  // The alpha byte is always FF; colour.alpha is not used.
  return u"FF" + ColorToHexText(Channel(colour.red), Channel(colour.green), Channel(colour.blue));
}

namespace {

// The index of the first entry that `matches`; when there is none, the
// entry `make` gives is appended (made only then).
template <typename Entry, typename Matches, typename Make>
int IndexOrMake(std::vector<Entry>& entries, Matches matches, Make make) {
  // A linear search that returns the first match; make runs only on a miss, so nothing is built
  // for entries already present.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (matches(entries[i])) return static_cast<int>(i);
  }
  entries.push_back(make());
  return static_cast<int>(entries.size()) - 1;
}

template <typename Entry, typename Equal>
int IndexOrAppend(std::vector<Entry>& entries, const Entry& entry, Equal equal) {
  return IndexOrMake(
      entries, [&](const Entry& known) { return equal(known, entry); }, [&] { return entry; });
}

std::u16string FillXml(const CCellFillAttr& fill) {
  // A solid fill carries its colour as the foreground colour; gray125 is written without colours,
  // and any other pattern is written as none.
  if (fill.pattern == nsPDFData::kFillSolid) {
    const std::u16string colours =
        MakeElementWithAttribute(true, u"fgColor", u"rgb", ArgbText(fill.colour)) +
        MakeElementWithAttribute(true, u"bgColor", u"indexed", u"64");
    return MakeElementWithContent(
        u"fill", WithContent(MakeElementWithAttribute(false, u"patternFill", u"patternType", u"solid"),
                             colours));
  }
  const char16_t* pattern = fill.pattern == nsPDFData::kFillGray125 ? u"gray125" : u"none";
  return MakeElementWithContent(u"fill",
                                MakeElementWithAttribute(true, u"patternFill", u"patternType", pattern));
}

std::u16string BorderXml(const CCellBorderAttr& border) {
  static constexpr const char16_t* kSideTags[nsPDFData::kCellSideCount] = {u"left", u"right",
                                                                           u"top", u"bottom"};
  std::vector<std::u16string> sides;
  for (int side = 0; side < nsPDFData::kCellSideCount; ++side) {
    // Each of the kCellSideCount sides is written, in kSideTags order. A side without a border
    // gets an empty element, and any other border style is written as thin in that side's colour.
    if (border.style[side] == nsPDFData::kBorderNone) {
      sides.push_back(MakeEmptyElement(kSideTags[side]));
    } else {
      sides.push_back(WithContent(
          MakeElementWithAttribute(false, kSideTags[side], u"style", u"thin"),
          MakeElementWithAttribute(true, u"color", u"rgb", ArgbText(border.colour[side]))));
    }
  }
  return WithContent(MakeElement(u"border"), ChildLines(kLayout, 3, sides));
}

// Styles 0 and 1: vertically centred, without and with the thin border.
std::u16string FixedCellXf(int border) {
  const std::u16string alignment =
      u"<alignment" + MakeAttribute(u"vertical", u"center") + u" />";
  return WithContent(MakeElementWithAttributes(false, u"xf",
                                               MakeAttributes({{u"fontId", u"0"},
                                                               {u"fillId", u"0"},
                                                               {u"borderId", IntToText(border)},
                                                               {u"xfId", u"0"}})),
                     ChildLines(kLayout, 3, std::vector{alignment}));
}

const char16_t* HorizontalName(int horizontal) {
  // Any value other than centre or end, start included, maps to left.
  if (horizontal == nsPDFData::kAlignCenter) return u"center";
  if (horizontal == nsPDFData::kAlignEnd) return u"right";
  return u"left";
}

const char16_t* VerticalName(int vertical) {
  // Any value other than centre or end maps to top.
  if (vertical == nsPDFData::kAlignCenter) return u"center";
  if (vertical == nsPDFData::kAlignEnd) return u"bottom";
  return u"top";
}

std::u16string FormatCellXf(const CellXfRefB& ref, const CCellFmt& format) {
  std::u16string attributes = MakeAttributes({{u"numFmtId", IntToText(ref.numberFormat)},
                                              {u"fontId", IntToText(ref.font)},
                                              {u"fillId", IntToText(ref.fill)},
                                              {u"borderId", IntToText(ref.border)},
                                              {u"xfId", u"0"}});
  // Each apply flag is added only for a non-zero id. Alignment is always applied, because every
  // format carries its own horizontal and vertical alignment.
  if (ref.font != 0) attributes += MakeAttribute(u"applyFont", u"1");
  if (ref.fill != 0) attributes += MakeAttribute(u"applyFill", u"1");
  if (ref.border != 0) attributes += MakeAttribute(u"applyBorder", u"1");
  if (ref.numberFormat != 0) attributes += MakeAttribute(u"applyNumberFormat", u"1");
  attributes += MakeAttribute(u"applyAlignment", u"1");
  std::u16string alignment = MakeAttributes(
      {{u"horizontal", HorizontalName(format.alignment.horizontal)},
       {u"vertical", VerticalName(format.alignment.vertical)}});
  if (format.alignment.wrapText) alignment += MakeAttribute(u"wrapText", u"1");
  return WithContent(MakeElementWithAttributes(false, u"xf", attributes),
                     MakeElementWithAttributes(true, u"alignment", alignment));
}

// Font 0: Verdana, 10 points.
std::u16string DefaultFontXml() {
  return WithContent(
      MakeElement(u"font"),
      ChildLines(kLayout, 3,
                 std::vector{MakeElementWithAttribute(true, u"sz", u"val", u"10"),
                             MakeElementWithAttribute(true, u"name", u"val", kFallbackFont)}));
}

}  // namespace

// Children follow the same order as the shared strings' run properties: bold, italic, size,
// colour, name. The size is always written; bold, italic and colour only with formatting. An empty
// colour is written as automatic.
std::u16string FontXmlB(const RunLookB& look) {
  std::vector<std::u16string> children;
  if (look.withFormatting) {
    if (look.bold) children.push_back(MakeEmptyElement(u"b"));
    if (look.italic) children.push_back(MakeEmptyElement(u"i"));
  }
  children.push_back(MakeElementWithAttribute(true, u"sz", u"val", IntToText(look.size)));
  if (look.withFormatting) {
    children.push_back(look.colour.empty()
                           ? MakeElementWithAttribute(true, u"color", u"auto", u"1")
                           : MakeElementWithAttribute(true, u"color", u"rgb", look.colour));
  }
  children.push_back(MakeElementWithAttribute(true, u"name", u"val", look.font));
  return WithContent(MakeElement(u"font"), ChildLines(kLayout, 3, children));
}

// A match needs both the same look (an absent look matches only an absent look) and an equal
// format. The index is offset by kFirstFormatStyleB.
int StyleIndexForFormatB(const CCellFmt& format, const std::optional<RunLookB>& textLook,
                         std::vector<CellStyleB>& styles) {
  // Compared with the format and look as they are: a style is copied only
  // when it is new.
  return kFirstFormatStyleB + IndexOrMake(
                                  styles,
                                  [&](const CellStyleB& known) {
                                    return known.textLook == textLook &&
                                           nsPDFData::CellFmtEquals(known.format, format);
                                  },
                                  [&] { return CellStyleB{format, textLook}; });
}

StyleTablesB CollectStyleTablesB(const std::vector<CellStyleB>& styles) {
  StyleTablesB tables;
  CCellFillAttr gray;
  gray.pattern = nsPDFData::kFillGray125;
  // The fills start with none and gray125, so a style whose fill equals either one reuses index 0
  // or 1.
  tables.fills = {CCellFillAttr(), gray};
  CCellBorderAttr none;
  none.style.fill(nsPDFData::kBorderNone);
  tables.borders = {none, CCellBorderAttr()};
  for (const CellStyleB& style : styles) {
    CellXfRefB ref;
    // tables.fonts leaves out the default font, which StylesBodyB puts first; hence the offset of
    // 1. A style without a text look keeps the font id CellXfRefB starts with.
    if (style.textLook) {
      ref.font = 1 + IndexOrAppend(tables.fonts, *style.textLook,
                                   [](const RunLookB& a, const RunLookB& b) { return a == b; });
    }
    ref.fill = IndexOrAppend(tables.fills, style.format.fill, nsPDFData::CellFillEquals);
    ref.border = IndexOrAppend(tables.borders, style.format.border, nsPDFData::CellBorderEquals);
    ref.numberFormat = style.format.numberFormat;
    tables.xfRefs.push_back(ref);
  }
  return tables;
}

std::u16string StylesBodyB(const StyleTablesB& tables, const std::vector<CellStyleB>& styles,
                           const std::vector<std::u16string>& numberFormatElements) {
  std::vector<std::u16string> fonts = {DefaultFontXml()};
  for (const RunLookB& look : tables.fonts) fonts.push_back(FontXmlB(look));
  std::vector<std::u16string> fills;
  for (const CCellFillAttr& fill : tables.fills) fills.push_back(FillXml(fill));
  std::vector<std::u16string> borders;
  for (const CCellBorderAttr& border : tables.borders) borders.push_back(BorderXml(border));
  std::vector<std::u16string> cellXfs = {FixedCellXf(0), FixedCellXf(1)};
  // xfRefs made by CollectStyleTablesB from the same styles has the same length; the double bound
  // keeps the two lists paired index by index.
  for (size_t i = 0; i < tables.xfRefs.size() && i < styles.size(); ++i) {
    cellXfs.push_back(FormatCellXf(tables.xfRefs[i], styles[i].format));
  }

  auto counted = [](const char16_t* tag, size_t count, const std::vector<std::u16string>& children) {
    return WithContent(MakeElementWithAttribute(false, tag, u"count", IntToText(static_cast<int>(count))),
                       ChildLines(kLayout, 2, children));
  };
  const std::u16string numberFormats =
      numberFormatElements.empty()
          ? std::u16string()
          : Break(1) + counted(u"numFmts", numberFormatElements.size(), numberFormatElements);
  // The sections follow the order SpreadsheetML requires in a style sheet: numFmts, fonts, fills,
  // borders, cellStyleXfs, cellXfs. numFmts is omitted when there are no number formats.
  return numberFormats + Break(1) + counted(u"fonts", fonts.size(), fonts) + Break(1) +
         counted(u"fills", fills.size(), fills) + Break(1) +
         counted(u"borders", borders.size(), borders) + Break(1) + CellStyleXfsXml(kLayout) +
         Break(1) + counted(u"cellXfs", cellXfs.size(), cellXfs);
}
