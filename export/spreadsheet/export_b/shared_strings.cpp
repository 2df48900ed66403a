#include "export/spreadsheet/export_b/shared_strings.h"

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

void AppendRun(std::string& out, const RunB& run) {
  out += "\n\t\t<r>\n\t\t\t<rPr>";
  AppendRunProperties(out, run.look);
  out += "\n\t\t\t</rPr>\n\t\t\t<t xml:space=\"preserve\">";
  out += run.text;
  out += "</t>\n\t\t</r>";
}

// An entry without runs holds an empty text element: an "si" with no
// content at all is valid, but some readers skip it and then read every
// later entry one place off.
constexpr std::string_view kEmptyEntry = "\n\t<si>\n\t\t<t/>\n\t</si>";

}  // namespace

RunB WordRunB(const CTextWord& word, int blanks) {
  const TextAttributes& font = word.attributes;
  RunB run;
  run.look.font = RunFontName(font.fontFamily);
  if (GetExcelExportState().keepFormatting == 1) {
    run.look.withFormatting = true;
    run.look.bold = font.bold;
    run.look.italic = font.italic;
    run.look.size = RunFontSize(font.size);
    // Cells of export B have no fill: text that stood on a dark fill on the
    // page (white headers) takes the reader's automatic colour instead.
    if (!IsUnreadableOnWhite(word.colour)) run.look.colour = ArgbText(word.colour);
  }
  run.text.assign(static_cast<size_t>(blanks > 0 ? blanks : 0), ' ');
  AppendUtf8(run.text, SharedStringText(word.text));
  return run;
}

RunB LineBreakRunB(const CTextLine& line, int count) {
  RunB run;
  run.look.font = line.words.empty() ? std::u16string(kFallbackFont)
                                     : RunFontName(line.words.front()->attributes.fontFamily);
  run.look.withFormatting = true;
  run.look.size = 10;
  run.look.colour = u"FF000000";
  run.text.assign(static_cast<size_t>(count > 0 ? count : 0), '\n');
  return run;
}

void LineRunsB(const nsPDFData::WordList& words, float firstReference, std::vector<RunB>& runs,
               bool afterText) {
  for (const SpacedWord& spaced : WordsInReadingOrder(words, firstReference, afterText))
    runs.push_back(WordRunB(*spaced.word, BlanksBefore(spaced)));
}

SharedStringItemB SharedStringItemOf(const std::vector<RunB>& runs) {
  // Neighbouring runs of one look become one.
  std::vector<RunB> joined;
  for (const RunB& run : runs) {
    if (!joined.empty() && joined.back().look == run.look) {
      joined.back().text += run.text;
    } else {
      joined.push_back(run);
    }
  }
  SharedStringItemB item;
  if (joined.empty()) {
    item.xml = kEmptyEntry;
  } else if (joined.size() == 1) {
    item.xml = "\n\t<si>\n\t\t<t xml:space=\"preserve\">" + joined.front().text + "</t>\n\t</si>";
    item.plainLook = std::move(joined.front().look);
  } else {
    item.xml = "\n\t<si>";
    for (const RunB& run : joined) AppendRun(item.xml, run);
    item.xml += "\n\t</si>";
  }
  return item;
}

SharedStringItemB SingleLineEntryB(const CTextLine& content, int32_t& count) {
  ++count;
  std::vector<RunB> runs;
  LineRunsB(content.words, content.box.x, runs);
  return SharedStringItemOf(runs);
}

SharedStringItemB MultiLineEntryB(const CTextLine& content, int32_t& count, float left, float top,
                                  bool stacked) {
  ++count;
  std::vector<RunB> runs;
  for (const WrittenWordB& written : MultiLineWordsB(content, left, top, stacked)) {
    if (written.lineFeeds >= 1) runs.push_back(LineBreakRunB(*written.line, written.lineFeeds));
    if (written.word) runs.push_back(WordRunB(*written.word, written.blanks));
  }
  return SharedStringItemOf(runs);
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
