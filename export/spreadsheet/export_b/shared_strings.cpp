#include "export/spreadsheet/export_b/shared_strings.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "export/spreadsheet/export_b/state.h"
#include "export/spreadsheet/table_rebuild/cell_text.h"
#include "export/spreadsheet/workbook/run_fonts.h"
#include "export/spreadsheet/workbook/xlsx_parts.h"
#include "model/text_routines.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

void AppendUtf8(std::string& out, std::u16string_view text) { out += WideToUtf8(text); }

// The run's properties: with formatting "b" and "i"; always "sz" (without
// formatting the 10 points of the sheet's own font: a run naming no size
// shows in the reader's default of 11 points, larger than the text the
// columns and rows were sized for); with formatting "color"; each on a line
// of its own, then "rFont" on the line of the last one.
void AppendRunProperties(std::string& out, const RunLookB& look) {
  if (look.withFormatting) {
    if (look.bold) out += "\n\t\t\t\t<b/>";
    if (look.italic) out += "\n\t\t\t\t<i/>";
  }
  out += "\n\t\t\t\t<sz val=\"";
  out += std::to_string(look.size);
  out += "\"/>";
  if (look.withFormatting) {
    out += "\n\t\t\t\t<color ";
    if (look.colour.empty()) {
      out += "auto=\"1\"";
    } else {
      out += "rgb=\"";
      AppendUtf8(out, look.colour);
      out += '"';
    }
    out += "/>";
  }
  out += "<rFont val=\"";
  AppendUtf8(out, look.font);
  out += "\"/>";
}

void AppendRun(std::string& out, const RunLookB& look, std::string_view text) {
  out += "\n\t\t<r>\n\t\t\t<rPr>";
  AppendRunProperties(out, look);
  out += "\n\t\t\t</rPr>\n\t\t\t<t xml:space=\"preserve\">";
  out += text;
  out += "</t>\n\t\t</r>";
}

// An entry without runs holds an empty text element: an "si" with no
// content at all is valid, but some readers skip it and then read every
// later entry one place off.
constexpr std::string_view kEmptyEntry = "\n\t<si>\n\t\t<t/>\n\t</si>";

// `blanks` blanks, then the word's text as shared-string text (UTF-8).
void AppendWordText(std::string& out, const CTextWord& word, int blanks) {
  out.append(static_cast<size_t>(blanks > 0 ? blanks : 0), ' ');
  AppendSharedStringText(out, word.text);
}

void AppendLineFeeds(std::string& out, int count) {
  out.append(static_cast<size_t>(count > 0 ? count : 0), '\n');
}

// The look of the words met last, kept between words: the words of a page
// mostly share a few fonts and colours, so a run's font name is escaped
// and cut, and its colour judged and written, anew only when they change;
// the look itself is filled in place.
class WordLooks {
 public:
  // A word's look: its font and, with keep formatting, its bold, italic,
  // size and colour. Valid until the next call.
  const RunLookB& Of(const CTextWord& word) {
    const TextAttributes& font = word.attributes;
    look_.font = FontName(font.fontFamily);
    look_.withFormatting = GetExcelExportState().keepFormatting == 1;
    look_.bold = look_.withFormatting && font.bold;
    look_.italic = look_.withFormatting && font.italic;
    look_.size = look_.withFormatting ? RunFontSize(font.size) : 10;
    if (look_.withFormatting) {
      look_.colour = Colour(word.colour);
    } else {
      look_.colour.clear();
    }
    return look_;
  }

  // The look of a run of line feeds: size 10, black, in the font of the
  // line's first word.
  const RunLookB& OfLineBreak(const CTextLine& line) {
    look_.font = line.words.empty() ? std::u16string_view(kFallbackFont)
                                    : FontName(line.words.front()->attributes.fontFamily);
    look_.withFormatting = true;
    look_.bold = false;
    look_.italic = false;
    look_.size = 10;
    look_.colour = u"FF000000";
    return look_;
  }

 private:
  const std::u16string& FontName(const std::u16string& family) {
    if (!named_ || family != family_) {
      fontName_ = RunFontName(family);
      family_ = family;
      named_ = true;
    }
    return fontName_;
  }

  // Cells of export B have no fill: text that stood on a dark fill on the
  // page (white headers) takes the reader's automatic colour (no colour
  // text) instead.
  const std::u16string& Colour(const RgbaColour& colour) {
    if (!coloured_ || colour.red != colour_.red || colour.green != colour_.green ||
        colour.blue != colour_.blue || colour.alpha != colour_.alpha) {
      colourText_ = IsUnreadableOnWhite(colour) ? std::u16string() : ArgbText(colour);
      colour_ = colour;
      coloured_ = true;
    }
    return colourText_;
  }

  RunLookB look_;
  std::u16string family_;
  std::u16string fontName_;
  bool named_ = false;
  RgbaColour colour_;
  std::u16string colourText_;
  bool coloured_ = false;
};

WordLooks& SharedWordLooks() {
  thread_local WordLooks looks;
  return looks;
}

// An entry built run by run: neighbouring runs of one look are joined as
// they come; the entry is plain text when one look is all there was.
class EntryBuilder {
 public:
  // Starts a run of `look`, or goes on with the open run when it has the
  // same look; returns the text to append the run's text to.
  std::string& Add(const RunLookB& look) {
    if (open_ && look == look_) return text_;
    if (open_) {
      if (closedRuns_ == 0) xml_ = "\n\t<si>";
      AppendRun(xml_, look_, text_);
      ++closedRuns_;
    }
    look_ = look;
    text_.clear();
    open_ = true;
    return text_;
  }

  SharedStringItemB Finish() {
    SharedStringItemB item;
    if (!open_) {
      item.xml = kEmptyEntry;
    } else if (closedRuns_ == 0) {
      // Made in room made for it at once.
      constexpr std::string_view kPlainStart = "\n\t<si>\n\t\t<t xml:space=\"preserve\">";
      constexpr std::string_view kPlainEnd = "</t>\n\t</si>";
      item.xml.reserve(kPlainStart.size() + text_.size() + kPlainEnd.size());
      item.xml += kPlainStart;
      item.xml += text_;
      item.xml += kPlainEnd;
      item.plainLook = std::move(look_);
    } else {
      AppendRun(xml_, look_, text_);
      xml_ += "\n\t</si>";
      item.xml = std::move(xml_);
    }
    return item;
  }

 private:
  RunLookB look_;     // of the open run
  std::string text_;  // of the open run
  bool open_ = false;
  int closedRuns_ = 0;
  std::string xml_;  // "<si>" and the closed runs
};

}  // namespace

SharedStringItemB SingleLineEntryB(const CTextLine& content, int32_t& count) {
  ++count;
  EntryBuilder entry;
  WordLooks& looks = SharedWordLooks();
  // The words' list keeps its room from entry to entry.
  thread_local std::vector<SpacedWord> words;
  WordsInReadingOrder(content.words, content.box.x, false, words);
  for (const SpacedWord& spaced : words)
    AppendWordText(entry.Add(looks.Of(*spaced.word)), *spaced.word, BlanksBefore(spaced));
  return entry.Finish();
}

SharedStringItemB MultiLineEntryB(const CTextLine& content, int32_t& count, float left, float top,
                                  bool stacked) {
  ++count;
  EntryBuilder entry;
  WordLooks& looks = SharedWordLooks();
  for (const WrittenWordB& written : MultiLineWordsB(content, left, top, stacked)) {
    if (written.lineFeeds >= 1)
      AppendLineFeeds(entry.Add(looks.OfLineBreak(*written.line)), written.lineFeeds);
    if (written.word)
      AppendWordText(entry.Add(looks.Of(*written.word)), *written.word, written.blanks);
  }
  return entry.Finish();
}

SharedStringItemB SharedStringEntryB(const CTextLine& content, int32_t& count, float left,
                                     float top, bool stacked) {
  if (!content.children.empty()) return MultiLineEntryB(content, count, left, top, stacked);
  return SingleLineEntryB(content, count);
}

CellSharedStringB SharedStringCellValueB(const nsPDFData::CShowCell& cell, TextSpool& sharedStrings,
                                         int32_t& counter, float left, float top) {
  CellSharedStringB value;
  if (cell.content) {
    SharedStringItemB item =
        SharedStringEntryB(*cell.content, counter, left, top, cell.stackedLines);
    sharedStrings.Append(item.xml);
    value.plainLook = std::move(item.plainLook);
  } else {
    ++counter;
    sharedStrings.Append(kEmptyEntry);
  }
  value.index = counter - 1;
  return value;
}
