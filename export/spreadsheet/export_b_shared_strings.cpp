/*
 * Builds the XML of shared-string entries for export B cells. SharedStringCellValueB appends one
 * entry per call to the caller's string and returns its index. SharedStringEntryB picks the
 * single-line or the multi-line path. Both paths turn words into runs through LineRunsB and
 * WordRunB, and LineBreakRunB adds runs of line feeds between lines. Run wraps each run's
 * properties and text, EntryOf wraps the runs in an si element, and keepFormatting in the shared
 * export state decides how much formatting each run carries.
 */
#include "export/spreadsheet/export_b_shared_strings.h"

#include "export/spreadsheet/export_b_cell_text.h"
#include "export/spreadsheet/export_b_state.h"
#include "export/spreadsheet/markup.h"
#include "export/spreadsheet/run_fonts.h"
#include "export/spreadsheet/styles_b.h"
#include "export/spreadsheet/xlsx_parts.h"
#include "model/text_routines.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

std::u16string Break(int depth) { return LineBreak(PartLayout::Indented, depth); }

std::u16string Element(std::u16string_view tag, std::u16string_view name,
                       std::u16string_view value) {
  return MakeElementWithAttribute(true, tag, name, value);
}

// A run: its properties (everything after the start of rPr) and its text.
std::u16string Run(const std::u16string& properties, const std::u16string& text) {
  const std::u16string runProperties = WithContent(MakeElement(u"rPr"), properties + Break(3));
  // xml:space preserve keeps the text's leading blanks and line feeds.
  const std::u16string textElement =
      WithContent(MakeElementWithAttribute(false, u"t", u"xml:space", u"preserve"), text);
  return Break(2) + WithContent(MakeElement(u"r"), Break(3) + runProperties + Break(3) +
                                                       textElement + Break(2));
}

// An entry without runs holds an empty text element: an "si" with no
// content at all is valid, but some readers skip it and then read every
// later entry one place off.
std::u16string EntryOf(const std::u16string& runs) {
  const std::u16string content = runs.empty() ? Break(2) + MakeEmptyElement(u"t") : runs;
  return Break(1) + WithContent(MakeElement(u"si"), content + Break(1));
}

}  // namespace

std::u16string WordRunB(const CTextWord& word, int blanks) {
  const TextAttributes& font = word.attributes;
  std::u16string properties;
  // Without keep formatting, a run carries only its font name.
  if (GetExcelExportState().keepFormatting == 1) {
    if (font.bold) properties += Break(4) + MakeEmptyElement(u"b");
    if (font.italic) properties += Break(4) + MakeEmptyElement(u"i");
    properties += Break(4) + Element(u"sz", u"val", IntToText(RunFontSize(font.size)));
    // Cells of export B have no fill: text that stood on a dark fill on the
    // page (white headers) takes the reader's automatic colour instead.
    properties += Break(4) + (IsUnreadableOnWhite(word.colour)
                                  ? Element(u"color", u"auto", u"1")
                                  : Element(u"color", u"rgb", ArgbText(word.colour)));
  }
  properties += Element(u"rFont", u"val", RunFontName(font.fontFamily));
  // A negative count is clamped to 0, since a negative size would wrap to a huge size_t.
  const std::u16string text = std::u16string(static_cast<size_t>(blanks > 0 ? blanks : 0), u' ') +
                              SharedStringText(word.text);
  return Run(properties, text);
}

std::u16string LineBreakRunB(const CTextLine& line, int count) {
  const std::u16string font =
      line.words.empty() ? std::u16string(kFallbackFont)
                         : RunFontName(line.words.front()->attributes.fontFamily);
  const std::u16string properties = Break(4) + Element(u"sz", u"val", u"10") + Break(4) +
                                    Element(u"color", u"rgb", u"FF000000") +
                                    Element(u"rFont", u"val", font);
  return Run(properties, std::u16string(static_cast<size_t>(count > 0 ? count : 0), u'\n'));
}

std::u16string LineRunsB(const std::vector<CTextWord*>& words, float firstReference,
                         bool afterText) {
  std::u16string runs;
  // Each word's blanks go into that word's own run, so they take its formatting.
  for (const SpacedWord& spaced : WordsInReadingOrder(words, firstReference, afterText))
    runs += WordRunB(*spaced.word, BlanksBefore(spaced));
  return runs;
}

std::u16string SingleLineEntryB(const CTextLine& content, int32_t& count) {
  ++count;
  return EntryOf(LineRunsB(content.words, content.box.x));
}

std::u16string MultiLineEntryB(const CTextLine& content, int32_t& count, float left, float top) {
  ++count;
  std::u16string runs;
  bool wroteWords = false;  // since the last line break
  const std::vector<const CTextLine*> lines = CellTextLines(content);
  for (size_t i = 0; i < lines.size(); ++i) {
    const CTextLine& line = *lines[i];
    const float upper = i == 0 ? top : lines[i - 1]->box.Bottom();
    const int feeds = WholeUnitsInGap(line.box.y - upper, kLineFeedPoints);
    if (feeds >= 1) {
      // After the first line, one more feed is needed to end the line above: if WholeUnitsInGap
      // counts 2, the first line gets 2 feeds and a later line gets 3.
      runs += LineBreakRunB(line, i == 0 ? feeds : feeds + 1);
      // A line after a break starts fresh, so its first word gets no forced blank.
      wroteWords = false;
    }
    // Without a break, wroteWords passes afterText, so a line joined to the one above gets at
    // least one blank between them.
    runs += LineRunsB(line.words, left, wroteWords);
    // A line with no words leaves the flag as it was.
    wroteWords = wroteWords || !line.words.empty();
  }
  return EntryOf(runs);
}

std::u16string SharedStringEntryB(const CTextLine& content, int32_t& count, float left,
                                  float top) {
  if (!content.children.empty()) return MultiLineEntryB(content, count, left, top);
  return SingleLineEntryB(content, count);
}

std::u16string SharedStringCellValueB(const nsPDFData::CShowCell& cell,
                                      std::u16string& sharedStrings, int32_t& counter, float left,
                                      float top) {
  if (cell.content) {
    sharedStrings += SharedStringEntryB(*cell.content, counter, left, top);
  } else {
    // A cell without content still takes an entry holding an empty text element, so the counter
    // still moves one step per cell.
    ++counter;
    sharedStrings += EntryOf(u"");
  }
  // The entry just appended has index counter - 1, so starting from 0 the first cell gets "0".
  return IntToText(counter - 1);
}
