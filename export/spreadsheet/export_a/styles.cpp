/*
 * Collects the fonts, fills, borders, number formats and cell formats of export A's workbook as
 * deduplicated lists, rendering each entry's XML when it is added. An entry's position is the id
 * the style sheet and the cells refer to. Each Add method reuses the index of an equal entry and
 * appends only when none exists; fonts and cell formats test the entry matched last before
 * scanning. The constructor seeds the entries the later calls rely on. StylesBodyA joins the lists
 * into the styles part's body in the schema's order.
 */
#include "export/spreadsheet/export_a/styles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "export/spreadsheet/workbook/markup.h"
#include "export/spreadsheet/workbook/run_fonts.h"
#include "export/spreadsheet/workbook/xlsx_parts.h"
#include "model/text_routines.h"

namespace {

// Fills 0 and 1 are these two patterns, the pair spreadsheet readers expect at the head of the
// fill list, so solid fills start at index 2.
constexpr std::u16string_view kNoFill = u"none";
constexpr std::u16string_view kGrayFill = u"gray125";

std::u16string FontXml(std::u16string_view name, std::u16string_view size, bool bold,
                       bool italic) {
  std::u16string children;
  // Bold and italic precede sz and name, the order of the font element's children. The name passes
  // through RunFontName before it is written.
  if (bold) children += MakeEmptyElement(u"b");
  if (italic) children += MakeEmptyElement(u"i");
  children += MakeElementWithAttribute(true, u"sz", u"val", size) +
              MakeElementWithAttribute(true, u"name", u"val", RunFontName(name));
  return MakeElementWithContent(u"font", children);
}

std::u16string PatternFillXml(std::u16string_view pattern) {
  return MakeElementWithContent(
      u"fill", MakeElementWithAttribute(true, u"patternFill", u"patternType", pattern));
}

// A solid fill; the colour is opaque ARGB, as the schema asks.
std::u16string SolidFillXml(std::u16string_view rgb) {
  // The colour always gets an FF alpha prefix, so a half-transparent fill is written fully opaque.
  const std::u16string colours =
      MakeElementWithAttribute(true, u"fgColor", u"rgb", u"FF" + std::u16string(rgb)) +
      MakeElementWithAttribute(true, u"bgColor", u"indexed", u"64");
  return MakeElementWithContent(
      u"fill",
      WithContent(MakeElementWithAttribute(false, u"patternFill", u"patternType", u"solid"),
                  colours));
}

// Only red, green and blue enter the key, so fill colours that differ only in alpha share one
// entry.
std::u16string ColourKey(const RgbaColour& colour) {
  return RgbToHexTriplet(static_cast<float>(colour.red), static_cast<float>(colour.green),
                         static_cast<float>(colour.blue));
}

// A side is drawn when its colour has an alpha (0 means no line).
bool Drawn(RgbaBytes colour) { return colour.alpha > 0; }

// One side's tag, colour, dash class and width, letting the four sides share one writing loop.
struct BorderSide {
  const char16_t* tag;
  RgbaBytes colour;
  int dash;
  float width;
};

std::u16string BorderXml(const CellBorders& borders) {
  // Listed left, right, top, bottom, the order the border element's children take.
  const std::array<BorderSide, 4> sides = {{
      {u"left", borders.leftColour, borders.leftDash, borders.leftWidth},
      {u"right", borders.rightColour, borders.rightDash, borders.rightWidth},
      {u"top", borders.topColour, borders.topDash, borders.topWidth},
      {u"bottom", borders.bottomColour, borders.bottomDash, borders.bottomWidth},
  }};
  std::u16string content;
  for (const BorderSide& side : sides) {
    // An undrawn side still gets an empty element. A drawn one gets a style from its dash and
    // width, and an opaque colour with its alpha dropped.
    if (!Drawn(side.colour)) {
      content += MakeEmptyElement(side.tag);
    } else {
      content += WithContent(
          MakeElementWithAttribute(false, side.tag, u"style",
                                   BorderStyleNameA(side.dash, side.width)),
          MakeElementWithAttribute(true, u"color", u"rgb",
                                   u"FF" + ColourKey(ToRgbaColour(side.colour))));
    }
  }
  return MakeElementWithContent(u"border", content);
}

// Whether two border colours are one entry's: every channel the same.
bool SameColour(RgbaBytes a, RgbaBytes b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

bool SameBorders(const CellBorders& a, const CellBorders& b) {
  // Widths compare with ==, so borders that differ by any fraction of a point become separate
  // entries.
  return SameColour(a.leftColour, b.leftColour) && SameColour(a.rightColour, b.rightColour) &&
         SameColour(a.topColour, b.topColour) && SameColour(a.bottomColour, b.bottomColour) &&
         a.leftDash == b.leftDash && a.rightDash == b.rightDash && a.topDash == b.topDash &&
         a.bottomDash == b.bottomDash && a.leftWidth == b.leftWidth &&
         a.rightWidth == b.rightWidth && a.topWidth == b.topWidth && a.bottomWidth == b.bottomWidth;
}

std::u16string Counted(std::u16string_view tag, const std::vector<std::u16string>& entries) {
  std::u16string content;
  for (const std::u16string& entry : entries) content += entry;
  return WithContent(
      MakeElementWithAttribute(false, tag, u"count", IntToText(static_cast<int>(entries.size()))),
      content);
}

template <typename Entry>
int PositionOf(const std::vector<Entry>& entries, const Entry& entry) {
  const auto found = std::find(entries.begin(), entries.end(), entry);
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

}  // namespace

std::u16string BorderStyleNameA(int dashClass, float width) {
  // 0 thin, 1 medium, 2 thick.
  const int weight = !(width >= kMediumBorderWidth) ? 0 : width < kThickBorderWidth ? 1 : 2;
  switch (dashClass) {
    case kDashSolid:
      return weight == 0 ? u"thin" : weight == 1 ? u"medium" : u"thick";
    case kDashDashed:
      return u"dashed";
    case kDashDotted:
      return u"dotted";
    case kDashDashDot:
      return weight == 0 ? u"dashDot" : u"mediumDashDot";
    case kDashDashDotDot:
      return weight == 0 ? u"dashDotDot" : u"mediumDashDotDot";
    default:
      return u"thin";
  }
}

// Order matters: the fallback font, both pattern fills and border 0 must exist before cell style 0
// names index 0 of each.
XlsxStylesA::XlsxStylesA() {
  AddFontA(kFallbackFont, 10);
  for (std::u16string_view pattern : {kNoFill, kGrayFill}) {
    fills_.emplace_back(pattern);
    fillXml_.push_back(PatternFillXml(pattern));
  }
  // Border 0 is written with four empty sides. AddBorderA never compares against it, yet returns 0
  // for any request with no drawn side.
  borders_.push_back(CellBorders{});
  borderXml_.push_back(MakeElementWithContent(
      u"border", MakeEmptyElement(u"left") + MakeEmptyElement(u"right") + MakeEmptyElement(u"top") +
                     MakeEmptyElement(u"bottom")));
  // Only each side's alpha is set to 255, so all four sides count as drawn, and a request equal to
  // this entry gets index 1.
  CellBorders black;
  for (RgbaBytes* side :
       {&black.leftColour, &black.rightColour, &black.topColour, &black.bottomColour}) {
    side->alpha = 255;
  }
  borders_.push_back(black);
  borderXml_.push_back(BorderXml(black));
  AddCellStyleA(0, 0, 0, u"center", u"left", false);
}

int XlsxStylesA::AddFontA(std::u16string_view fontName, int size, bool bold, bool italic) {
  // Sizes are clamped before comparing, so all sizes above kMaxFontSize share one entry.
  const int shownSize = std::clamp(size, kMinFontSize, kMaxFontSize);
  const auto same = [&](const FontEntry& font) {
    return font.size == shownSize && font.bold == bold && font.italic == italic &&
           font.name == fontName;
  };
  // The last match is tested first because neighbouring words mostly share a font. The bound check
  // covers a cache index that points at no entry.
  if (lastFont_ < fonts_.size() && same(fonts_[lastFont_])) return static_cast<int>(lastFont_);
  const auto found = std::find_if(fonts_.begin(), fonts_.end(), same);
  if (found != fonts_.end()) {
    lastFont_ = static_cast<size_t>(found - fonts_.begin());
    return static_cast<int>(lastFont_);
  }
  fonts_.push_back({std::u16string(fontName), shownSize, bold, italic});
  fontXml_.push_back(FontXml(fontName, IntToText(shownSize), bold, italic));
  lastFont_ = fonts_.size() - 1;
  return static_cast<int>(lastFont_);
}

int XlsxStylesA::AddFillA(double red, double green, double blue, double alpha) {
  // An alpha of 0 or below, or NaN, gives fill 0 (none). The first visible colour appends at index
  // 2, and the same colour at another positive alpha returns 2 again.
  if (!(alpha > 0)) return 0;
  const std::u16string key = ColourKey({red, green, blue, alpha});
  const int found = PositionOf(fills_, key);
  if (found >= 0) return found;
  fills_.push_back(key);
  fillXml_.push_back(SolidFillXml(key));
  return static_cast<int>(fills_.size()) - 1;
}

int XlsxStylesA::AddBorderA(const CellBorders& borders) {
  // The scan starts at 1, past the empty border 0. Every entry from 1 on has a drawn side, so a
  // request without one never matches here and gets 0 below.
  for (size_t i = 1; i < borders_.size(); ++i) {
    if (SameBorders(borders_[i], borders)) return static_cast<int>(i);
  }
  if (!Drawn(borders.leftColour) && !Drawn(borders.rightColour) && !Drawn(borders.topColour) &&
      !Drawn(borders.bottomColour)) {
    return 0;
  }
  borders_.push_back(borders);
  borderXml_.push_back(BorderXml(borders));
  return static_cast<int>(borders_.size()) - 1;
}

int XlsxStylesA::AddNumberFormatA(std::u16string_view numberText) {
  // numberFormats_ hands out the ids and also supplies the numFmts elements StylesBodyA writes.
  return numberFormats_.IdForNumberText(numberText);
}

int XlsxStylesA::AddCellStyleA(int font, int fill, int border, std::u16string_view vertical,
                               std::u16string_view horizontal, bool wrap, int numberFormat) {
  const auto same = [&](const CellStyleEntry& style) {
    return style.font == font && style.fill == fill && style.border == border &&
           style.wrap == wrap && style.numberFormat == numberFormat &&
           style.vertical == vertical && style.horizontal == horizontal;
  };
  if (lastCellStyle_ < cellStyles_.size() && same(cellStyles_[lastCellStyle_])) {
    return static_cast<int>(lastCellStyle_);
  }
  const auto found = std::find_if(cellStyles_.begin(), cellStyles_.end(), same);
  if (found != cellStyles_.end()) {
    lastCellStyle_ = static_cast<size_t>(found - cellStyles_.begin());
    return static_cast<int>(lastCellStyle_);
  }

  std::u16string attributes;
  // Format 0 is the built-in general format, so numFmtId and applyNumberFormat are left out for
  // it.
  if (numberFormat != 0) attributes += MakeAttribute(u"numFmtId", IntToText(numberFormat));
  attributes += MakeAttributes({{u"fontId", IntToText(font)},
                                {u"fillId", IntToText(fill)},
                                {u"borderId", IntToText(border)},
                                {u"xfId", u"0"}});
  if (border != 0) attributes += MakeAttribute(u"applyBorder", u"1");
  // applyFill is set only for solid fills, which start at index 2.
  if (fill != 0 && fill != 1) attributes += MakeAttribute(u"applyFill", u"1");
  if (numberFormat != 0) attributes += MakeAttribute(u"applyNumberFormat", u"1");
  // applyAlignment is always set, and an alignment element is always written, even without wrap or
  // alignment values.
  attributes += MakeAttribute(u"applyAlignment", u"1");
  std::u16string alignment;
  if (wrap) alignment += MakeAttribute(u"wrapText", u"1");
  if (!horizontal.empty()) alignment += MakeAttribute(u"horizontal", horizontal);
  if (!vertical.empty()) alignment += MakeAttribute(u"vertical", vertical);
  cellStyles_.push_back(
      {font, fill, border, std::u16string(vertical), std::u16string(horizontal), wrap, numberFormat});
  cellStyleXml_.push_back(WithContent(MakeElementWithAttributes(false, u"xf", attributes),
                                      MakeElementWithAttributes(true, u"alignment", alignment)));
  lastCellStyle_ = cellStyles_.size() - 1;
  return static_cast<int>(lastCellStyle_);
}

std::u16string XlsxStylesA::StylesBodyA() const {
  const std::vector<std::u16string> numberFormats = numberFormats_.CustomFormatElements();
  // numFmts is left out when there are no custom formats. cellStyleXfs sits between borders and
  // cellXfs because every cell format names xfId 0.
  return (numberFormats.empty() ? std::u16string() : Counted(u"numFmts", numberFormats)) +
         Counted(u"fonts", fontXml_) + Counted(u"fills", fillXml_) +
         Counted(u"borders", borderXml_) + CellStyleXfsXml(PartLayout::Compact) +
         Counted(u"cellXfs", cellStyleXml_);
}
