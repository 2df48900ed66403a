/*
 * Builds the rich-text runs of export A's shared strings. RunStartA caches the opening markup of
 * the last run and rebuilds it only when a word's look changes. AppendWordRun writes one run per
 * word, with blanks sized to the gap before it, and the item functions wrap finished runs into
 * shared-string items on a spool. Measures come from the settings' measure callback; without one
 * every size is zero. The view Of returns points into its cache, so it must be used before the
 * next call to Of can rebuild it.
 */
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
// The underlineKind that Of writes as a double underline; any other kind with underline set
// becomes a single one.
constexpr int kDoubleUnderline = 2;

}  // namespace

MeasuredSize MeasureWordWithBlank(const XlsxRunSettings& settings, const CTextWord& word,
                                  bool addBlank) {
  MeasuredSize size;
  // With no measure callback the size stays zero, so a caller sizing gaps from it falls back to
  // one blank.
  if (!settings.measure) return size;
  const TextAttributes& font = word.attributes;
  // Every word but a line's last is measured with its blank: the text is
  // made in a buffer of the thread's rather than in a new string each time.
  thread_local std::u16string text;
  text.assign(word.text);
  if (addBlank) text += u' ';
  if (!settings.measure(text, font.fontFamily, font.size, font.bold, font.italic, size.width,
                        size.height)) {
    // A failed measure gives a zero size rather than whatever the callback left in the outputs.
    return MeasuredSize{};
  }
  return size;
}

GapBlanks BlanksForGap(float leftEdge, float previousRightEdge, float unitWidth) {
  GapBlanks blanks;
  blanks.gap = leftEdge - previousRightEdge;
  // A unit of zero (unmeasured) or a unit wider than the gap gives exactly one blank; only a gap
  // holding at least one whole unit is divided into units.
  blanks.count =
      unitWidth > 0 && unitWidth <= blanks.gap ? WholeUnitsInGap(blanks.gap, unitWidth) : 1;
  return blanks;
}

bool RunStartA::SameLook(const TextAttributes& font, const RgbaColour& colour,
                         bool keepFormatting, bool onWhiteCell) const {
  // A cache never filled never matches. Without keep formatting every run is size 10 and black, so
  // only the font family can tell two runs apart.
  if (!made_ || keepFormatting != keepFormatting_ || !(font.fontFamily == family_)) return false;
  if (!keepFormatting) return true;  // size 10, black
  return font.bold == bold_ && font.italic == italic_ && font.underline == underline_ &&
         (font.underlineKind == kDoubleUnderline) == doubleUnderline_ &&
         font.strikeThrough == strikeThrough_ && RunFontSize(font.size) == size_ &&
         colour.red == colour_.red && colour.green == colour_.green &&
         colour.blue == colour_.blue && colour.alpha == colour_.alpha &&
         onWhiteCell == onWhiteCell_;
}

std::string_view RunStartA::Of(const TextAttributes& font, const RgbaColour& colour,
                               bool keepFormatting, bool onWhiteCell) {
  if (SameLook(font, colour, keepFormatting, onWhiteCell)) return start_;
  made_ = true;
  family_ = font.fontFamily;
  keepFormatting_ = keepFormatting;
  bold_ = font.bold;
  italic_ = font.italic;
  underline_ = font.underline;
  doubleUnderline_ = font.underlineKind == kDoubleUnderline;
  strikeThrough_ = font.strikeThrough;
  // Size 10 also becomes the cached size when formatting is not kept, which keeps SameLook's size
  // test consistent.
  size_ = keepFormatting ? RunFontSize(font.size) : kPlainRunSize;
  colour_ = colour;
  onWhiteCell_ = onWhiteCell;

  std::string& run = start_;
  run.assign("<r><rPr>");
  std::u16string rgb = u"000000";
  if (keepFormatting) {
    if (bold_) run += "<b/>";
    if (italic_) run += "<i/>";
    if (underline_) run += doubleUnderline_ ? "<u val=\"double\"/>" : "<u/>";
    if (strikeThrough_) run += "<strike/>";
    // The colour's components are scaled by 255 for the hex triplet.
    rgb = RgbToHexTriplet(static_cast<float>(colour.red * 255),
                          static_cast<float>(colour.green * 255),
                          static_cast<float>(colour.blue * 255));
  }
  run += "<sz val=\"";
  AppendDecimal(run, size_);
  run += "\"/>";
  // A kept colour that IsUnreadableOnWhite rejects on a white cell is left for the application to
  // choose.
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
  return start_;
}

namespace {

void AppendRunEnd(std::string& run, bool lineBreakAfter) {
  // The break goes inside the text element, before it closes, so it becomes part of the cell's
  // text.
  if (lineBreakAfter) run += "\r\n";
  run += "</t></r>";
}

}  // namespace

float AppendWordRun(std::string& out, RunStartA& start, const XlsxRunSettings& settings,
                    const CTextWord& word, const CTextWord& previous, float gap, float unitAtLeast,
                    bool keepFormatting, bool firstOfLine, bool moreLinesFollow, bool lastOfLine,
                    bool onWhiteCell) {
  out += start.Of(word.attributes, word.colour, keepFormatting, onWhiteCell);
  float gapUsed = 0;
  // The first word of a line gets no blanks. Otherwise the returned gap equals the gap passed in,
  // since BlanksForGap is given a previous edge of 0.
  if (!firstOfLine) {
    // A gap narrower than the unit holds one blank, as BlanksForGap gives
    // it: where the unit is known to be wider, it is not measured.
    const GapBlanks blanks =
        gap < unitAtLeast
            ? GapBlanks{1, gap}
            : BlanksForGap(gap, 0, MeasureWordWithBlank(settings, previous, true).width);
    out.append(static_cast<size_t>(blanks.count), ' ');
    gapUsed = blanks.gap;
  }
  AppendSharedStringText(out, word.text);
  // A break is written only after a line's last word, and only when more lines follow.
  AppendRunEnd(out, moreLinesFollow && lastOfLine);
  return gapUsed;
}

std::string MakeRichTextRun(const TextAttributes& font, const RgbaColour& colour,
                            std::u16string_view text, bool keepFormatting, bool lineBreakAfter,
                            bool onWhiteCell) {
  // A fresh start object, so this run never reuses markup cached by another.
  RunStartA start;
  std::string run(start.Of(font, colour, keepFormatting, onWhiteCell));
  AppendUtf8Text(run, text);
  AppendRunEnd(run, lineBreakAfter);
  return run;
}

void AddSharedStringItem(TextSpool& items, std::string_view content) {
  std::string item(kSharedStringItemStart);
  item += content;
  EndSharedStringItem(items, item);
}

void EndSharedStringItem(TextSpool& items, std::string& item) {
  // An item with nothing after its start gets an empty text element so that it is never empty.
  if (item.size() == kSharedStringItemStart.size()) item += "<t/>";
  item += "</si>";
  items.Append(item);
}

bool HasHyperlinkForCell(std::u16string_view cellReference,
                         const std::vector<HyperlinkA>& hyperlinks) {
  // Cell references are compared exactly, so a reference in a different case does not match.
  return std::any_of(hyperlinks.begin(), hyperlinks.end(), [&](const HyperlinkA& hyperlink) {
    return hyperlink.cellReference == cellReference;
  });
}
