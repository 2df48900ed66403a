#include "export/wordprocessing/docx_paragraphs_a.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

#include "export/wordprocessing/docx_paragraph_pieces.h"
#include "export/wordprocessing/docx_runs_a.h"
#include "export/wordprocessing/docx_table_writer.h"
#include "export/wordprocessing/markup_composer.h"
#include "export/wordprocessing/stretch_spacing.h"
#include "export/wordprocessing/wordprocessing_markup.h"
#include "export/wordprocessing/written_line.h"
#include "model/text_routines.h"

namespace docx_a {

// Literals appended with their length known: a page appends hundreds of
// thousands of them.
using namespace std::string_view_literals;

namespace {

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

// Line rules of a flow paragraph.
constexpr int kSingleLines = 1;
constexpr int kExactLines = 2;
constexpr int kProportionalLines = 3;

// The height of the spacer paragraph that carries a column break in front
// of a table opening a later column.
constexpr float kBreakCarrierHeight = 1;

// Markup of at least this many units is handed on after a paragraph: a
// page of text then never holds its half a megabyte of markup whole, and
// what is handed on is converted while it is still in the cache.
constexpr std::size_t kParagraphsHandedOnUnits = std::size_t{16} << 10;

const CTextLine* AsLine(const CTextBase& object) { return nsPDFData::AsTextLine(&object); }

// A table is made with the table kind and keeps it, so no other kind needs
// the cast: every paragraph and cell of a page is asked.
const nsPDFData::CLogicTable* AsTable(const CTextBase* object) {
  if (object == nullptr || object->kind != nsPDFData::kKindTable) return nullptr;
  return dynamic_cast<const nsPDFData::CLogicTable*>(object);
}

bool IsSpacer(const CTextBase& object) {
  const CTextLine* line = AsLine(object);
  return line && line->spacer;
}

// A spacer's height: its line value, or its box when that is not set.
float SpacerHeight(const CTextLine& spacer) {
  return spacer.lineValue > 0 ? spacer.lineValue : spacer.box.height;
}

// The paragraph's spacing and indents are composed with the rest of its
// start: a dense page has thousands of paragraphs, one per table cell line.
void ComposeSpacingElement(docx::MarkupComposer& spacing, const CTextLine& paragraph) {
  int before = NonNegativeTwips(paragraph.spaceBefore);
  int line = 0;
  std::u16string_view rule = u"auto"sv;
  switch (paragraph.lineRule) {
    case kSingleLines:
      line = 240;
      break;
    case kExactLines:
      if (!(paragraph.spaceBefore > 0)) before = 0;
      line = NonNegativeTwips(paragraph.lineValue);
      rule = u"exact"sv;
      break;
    case kProportionalLines:
      line = NonNegativeTwips(paragraph.lineValue);
      break;
    default:
      return;
  }
  spacing << u"<w:spacing w:before=\""sv << before << u"\" w:after=\"0\" w:line=\""sv << line
          << u"\" w:lineRule=\""sv << rule << u"\"/>"sv;
}

void ComposeIndentElement(docx::MarkupComposer& indent, const CTextLine& paragraph) {
  const int firstLine = PointsToTwips(paragraph.firstLineIndent);
  indent << u"<w:ind w:left=\""sv << PointsToTwips(paragraph.leftIndent) << u"\" w:right=\""sv
         << PointsToTwips(paragraph.rightIndent);
  if (firstLine < 0) {
    indent << u"\" w:hanging=\""sv << -static_cast<long long>(firstLine);
  } else {
    indent << u"\" w:firstLine=\""sv << firstLine;
  }
  indent << u"\"/>"sv;
}

}  // namespace

const nsPDFData::CLogicTable* ParagraphTable(const CTextBase& paragraph) {
  if (const auto* table = AsTable(&paragraph)) return table;
  const CTextLine* line = AsLine(paragraph);
  if (!line || paragraph.kind == nsPDFData::kKindLine || line->children.size() != 1) return nullptr;
  return AsTable(line->children.front().get());
}

void AppendBlockParagraphs(std::u16string& out, const CTextBase& column, bool multiColumn,
                           bool firstColumn, bool inTextBox, DocumentState& state) {
  bool first = true;
  docx::ForEachParagraph(column, [&](const CTextBase& child) {
    const bool columnBreak = first && multiColumn && !firstColumn;
    if (IsSpacer(child)) {
      const CTextLine& spacer = *AsLine(child);
      out += WriteSpacerParagraph(SpacerHeight(spacer), spacer.leftIndent, columnBreak);
    } else {
      AppendParagraph(out, child, columnBreak, inTextBox, state);
    }
    if (state.partWritten && out.size() >= kParagraphsHandedOnUnits) state.partWritten(out);
    first = false;
  });
}

void AppendParagraph(std::u16string& out, const CTextBase& paragraph, bool columnBreak,
                     bool inTextBox, DocumentState& state) {
  const nsPDFData::CLogicTable* table = ParagraphTable(paragraph);
  if (!table) {
    AppendTextParagraph(out, paragraph, columnBreak, state);
    return;
  }
  // A table has no paragraph of its own to carry the break of the column it
  // opens: a thin spacer does.
  if (columnBreak) out += WriteSpacerParagraph(kBreakCarrierHeight, 0, true);
  AppendDocxTable(
      out, *table,
      [&state](std::u16string& markup, const LogicTableCell& cell) {
        AppendCellContent(markup, cell, state);
      },
      inTextBox, state.tableLeftOffset, state.partWritten);
}

std::u16string WriteTextParagraph(const CTextBase& paragraph, bool columnBreak,
                                  DocumentState& state) {
  std::u16string text;
  AppendTextParagraph(text, paragraph, columnBreak, state);
  return text;
}

void AppendTextParagraph(std::u16string& out, const CTextBase& paragraph, bool columnBreak,
                         DocumentState& state) {
  constexpr std::u16string_view kStart = u"<w:p><w:pPr>"sv;
  // The tab stops lead the properties but are known only once the runs
  // are written: they go in afterwards, when there are any.
  const std::size_t tabsAt = out.size() + kStart.size();
  {
    docx::MarkupComposer start(out);
    start << kStart;
    if (const CTextLine* formatted = AsLine(paragraph)) {
      ComposeSpacingElement(start, *formatted);
      ComposeIndentElement(start, *formatted);
    }
    start << u" </w:pPr>"sv;
    if (columnBreak) start << docx::kColumnBreakRun;
  }
  std::vector<int> tabStops;
  docx::ForEachLine(paragraph, [&](const CTextBase& line) {
    if (const CTextLine* words = AsLine(line)) AppendLineRuns(out, *words, tabStops, state);
  });
  if (!tabStops.empty()) out.insert(tabsAt, docx::TabsElement(tabStops));
  out += u"</w:p>"sv;
}

std::u16string WriteSpacerParagraph(float height, float left, bool columnBreak) {
  return docx::SpacerParagraph(height, left, columnBreak ? docx::kColumnBreakRun : u"");
}

void AppendLineRuns(std::u16string& out, const CTextLine& line, std::vector<int>& tabStops,
                    DocumentState& state) {
  // Every line of a document comes here: the lists are kept from line to
  // line.
  thread_local std::vector<docx::WrittenWord> words;
  docx::WrittenWords(
      line,
      [](const nsPDFData::CTextWord& left, const nsPDFData::CTextWord&) {
        return left.blanksAfter < 0;
      },
      words);
  thread_local std::vector<docx::WordSpacingTwips> spacings;
  LineRunSpacings(words, state.runLooks, spacings);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const docx::WrittenWord& written = words[i];
    const nsPDFData::CTextWord& gap = *written.gap;
    const nsPDFData::CTextWord* next = i + 1 < words.size() ? words[i + 1].word : nullptr;
    if (written.opensRightToLeft) out += WriteDirectionRun(*written.word, docx::kRightToLeftEmbedding);
    AppendRun(out, *written.word, state, spacings[i].characters);
    if (written.closesRightToLeft) out += WriteDirectionRun(*written.word, docx::kPopDirection);
    if (gap.blanksAfter > 0) {
      AppendGapRun(out, gap, next, spacings[i].blanks, state.runLooks);
    } else if (gap.blanksAfter < 0) {
      tabStops.push_back(PointsToTwips(gap.tabPosition));
      out += docx::WriteTabRun();
    }
  }
}

void LineRunSpacings(const std::vector<docx::WrittenWord>& words, RunLooks& looks,
                     std::vector<docx::WordSpacingTwips>& spacings) {
  // Every line of a document comes here: the list is kept from line to line.
  thread_local std::vector<docx::SpacedWord> spaced;
  spaced.assign(words.size(), docx::SpacedWord{});
  for (std::size_t i = 0; i < words.size(); ++i) {
    const nsPDFData::CTextWord& word = *words[i].word;
    const nsPDFData::CTextWord& gap = *words[i].gap;
    const docx::WrittenWord* next = i + 1 < words.size() ? &words[i + 1] : nullptr;
    docx::SpacedWord& entry = spaced[i];
    entry.characters = static_cast<int>(word.text.size());
    entry.characterTwips = SpacingTwips(word.characterSpacing);
    entry.blanks = gap.blanksAfter > 0 ? GapBlankCount(gap) : 0;
    entry.blankTwips = SpacingTwips(gap.blankSpacing);
    entry.tabAfter = gap.blanksAfter < 0;
    // A gap run has no colour, so it never runs on with a word's run; two
    // touching words do when written alike (links kept apart), unless a
    // direction mark stands between them.
    entry.lastRunFormattedLikeNext = entry.blanks == 0 && next && !words[i].closesRightToLeft &&
                                     !next->opensRightToLeft && word.linkKind == kNoLink &&
                                     next->word->linkKind == kNoLink &&
                                     looks.SameWordProperties(word, *next->word);
  }
  docx::SpreadLineSpacing(spaced, spacings);
}

std::u16string WriteCellContent(const LogicTableCell& cell, DocumentState& state) {
  std::u16string text;
  AppendCellContent(text, cell, state);
  return text;
}

void AppendCellContent(std::u16string& out, const LogicTableCell& cell, DocumentState& state) {
  if (!cell.content) {
    out += kEmptyDocxParagraph;
    return;
  }
  // A table inside the cell hands nothing on after its rows: the cell's
  // markup is incomplete until the cell ends.
  struct RowHookPause {
    DocumentState& state;
    std::function<void(std::u16string&)> paused = std::exchange(state.partWritten, nullptr);
    ~RowHookPause() { state.partWritten = std::move(paused); }
  } pause{state};
  const std::size_t contentAt = out.size();
  AppendBlockParagraphs(out, *cell.content, false, true, false, state);
  if (!EndsWithParagraph(std::u16string_view(out).substr(contentAt))) out += kEmptyDocxParagraph;
}

}  // namespace docx_a
