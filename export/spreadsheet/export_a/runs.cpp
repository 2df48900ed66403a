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
// About what a run's markup around its text takes, so that its string is
// made once.
constexpr size_t kRunMarkupBytes = 160;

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

std::string MakeRichTextRun(const TextAttributes& font, const RgbaColour& colour,
                            std::u16string_view text, bool keepFormatting, bool lineBreakAfter,
                            bool onWhiteCell) {
  std::string run;
  run.reserve(kRunMarkupBytes + 3 * text.size());
  run += "<r><rPr>";
  std::u16string rgb = u"000000";
  if (keepFormatting) {
    if (font.bold) run += "<b/>";
    if (font.italic) run += "<i/>";
    if (font.underline) run += font.underlineKind == kDoubleUnderline ? "<u val=\"double\"/>" : "<u/>";
    if (font.strikeThrough) run += "<strike/>";
    rgb = RgbToHexTriplet(static_cast<float>(colour.red * 255),
                          static_cast<float>(colour.green * 255),
                          static_cast<float>(colour.blue * 255));
  }
  run += "<sz val=\"";
  AppendDecimal(run, keepFormatting ? RunFontSize(font.size) : kPlainRunSize);
  run += "\"/>";
  if (keepFormatting && onWhiteCell && IsUnreadableOnWhite(colour)) {
    run += "<color auto=\"1\"/>";
  } else {
    run += "<color rgb=\"FF";
    AppendUtf8Text(run, rgb);
    run += "\"/>";
  }
  run += "<rFont val=\"";
  AppendUtf8Text(run, RunFontName(font.fontFamily));
  run += "\"/></rPr><t xml:space=\"preserve\">";
  AppendUtf8Text(run, text);
  if (lineBreakAfter) run += "\r\n";
  run += "</t></r>";
  return run;
}

void AddSharedStringItem(TextSpool& items, std::string_view content) {
  if (content.empty()) {
    items.Append("<si><t/></si>");
    return;
  }
  items.Append("<si>");
  items.Append(content);
  items.Append("</si>");
}

bool HasHyperlinkForCell(std::u16string_view cellReference,
                         const std::vector<HyperlinkA>& hyperlinks) {
  return std::any_of(hyperlinks.begin(), hyperlinks.end(), [&](const HyperlinkA& hyperlink) {
    return hyperlink.cellReference == cellReference;
  });
}
