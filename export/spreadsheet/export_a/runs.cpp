#include "export/spreadsheet/export_a/runs.h"

#include <algorithm>

#include "export/spreadsheet/table_rebuild/gap_units.h"
#include "export/spreadsheet/workbook/markup.h"
#include "export/spreadsheet/workbook/run_fonts.h"
#include "export/spreadsheet/workbook/xlsx_parts.h"
#include "model/text_routines.h"

using nsPDFData::CTextWord;

namespace {

// The size of a run without keep formatting.
constexpr int kPlainRunSize = 10;
constexpr int kDoubleUnderline = 2;

std::u16string Element(std::u16string_view tag, std::u16string_view name,
                       std::u16string_view value) {
  return MakeElementWithAttribute(true, tag, name, value);
}

}  // namespace

MeasuredSize MeasureWordWithBlank(const XlsxRunSettings& settings, const CTextWord& word,
                                  bool addBlank) {
  MeasuredSize size;
  if (!settings.measure) return size;
  const TextAttributes& font = word.attributes;
  const std::u16string text = addBlank ? word.text + u" " : word.text;
  if (!settings.measure(text, font.fontFamily, font.size, font.bold, font.italic, size.width,
                        size.height)) {
    return MeasuredSize{};
  }
  return size;
}

GapBlanks BlanksForGap(float leftEdge, float previousRightEdge, float unitWidth) {
  GapBlanks blanks;
  blanks.gap = leftEdge - previousRightEdge;
  blanks.count =
      unitWidth > 0 && unitWidth <= blanks.gap ? WholeUnitsInGap(blanks.gap, unitWidth) : 1;
  return blanks;
}

WordRun BuildWordRun(const XlsxRunSettings& settings, const CTextWord& word,
                     const CTextWord& previous, float gap, bool keepFormatting, bool firstOfLine,
                     bool moreLinesFollow, bool lastOfLine, bool onWhiteCell) {
  WordRun result;
  std::u16string text;
  if (!firstOfLine) {
    const float unit = MeasureWordWithBlank(settings, previous, true).width;
    const GapBlanks blanks = BlanksForGap(gap, 0, unit);
    text.assign(static_cast<size_t>(blanks.count), u' ');
    result.gap = blanks.gap;
  }
  text += SharedStringText(word.text);
  result.run = MakeRichTextRun(word.attributes, word.colour, text, keepFormatting,
                               moreLinesFollow && lastOfLine, onWhiteCell);
  return result;
}

std::u16string MakeRichTextRun(const TextAttributes& font, const RgbaColour& colour,
                               std::u16string_view text, bool keepFormatting, bool lineBreakAfter,
                               bool onWhiteCell) {
  std::u16string properties;
  std::u16string rgb = u"000000";
  if (keepFormatting) {
    if (font.bold) properties += MakeEmptyElement(u"b");
    if (font.italic) properties += MakeEmptyElement(u"i");
    if (font.underline) {
      properties += font.underlineKind == kDoubleUnderline ? Element(u"u", u"val", u"double")
                                                           : MakeEmptyElement(u"u");
    }
    if (font.strikeThrough) properties += MakeEmptyElement(u"strike");
    rgb = RgbToHexTriplet(static_cast<float>(colour.red * 255),
                          static_cast<float>(colour.green * 255),
                          static_cast<float>(colour.blue * 255));
  }
  const int size = keepFormatting ? RunFontSize(font.size) : kPlainRunSize;
  properties += Element(u"sz", u"val", IntToText(size));
  const bool automatic = keepFormatting && onWhiteCell && IsUnreadableOnWhite(colour);
  properties +=
      automatic ? Element(u"color", u"auto", u"1") : Element(u"color", u"rgb", u"FF" + rgb);
  properties += Element(u"rFont", u"val", RunFontName(font.fontFamily));

  std::u16string content(text);
  if (lineBreakAfter) content += u"\r\n";
  return MakeElementWithContent(
      u"r",
      MakeElementWithContent(u"rPr", properties) +
          WithContent(MakeElementWithAttribute(false, u"t", u"xml:space", u"preserve"), content));
}

void AddSharedStringItem(TextSpool& items, std::u16string_view content) {
  items.Append(WideToUtf8(MakeElementWithContent(
      u"si", content.empty() ? MakeEmptyElement(u"t") : std::u16string(content))));
}

bool HasHyperlinkForCell(std::u16string_view cellReference,
                         const std::vector<HyperlinkA>& hyperlinks) {
  return std::any_of(hyperlinks.begin(), hyperlinks.end(), [&](const HyperlinkA& hyperlink) {
    return hyperlink.cellReference == cellReference;
  });
}
