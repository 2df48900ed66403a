/*
 * Writes a page's text as RTF: a section per block of the page, columns inside a block, paragraphs
 * inside a column and runs for each line. AppendRtfSections walks the blocks and hands each to the
 * caller's writer, which uses AppendColumns; that writes the column definitions and then each
 * column's paragraphs through AppendColumnBody and AppendParagraph. A paragraph's lines and tables
 * come from flattening its containers; a table becomes an RTF table, or, inside a table cell,
 * plain paragraphs. The context carries the state shared across calls: the page number and size,
 * whether the last block had several columns, and the run state that AppendLineRuns resets after
 * every line.
 */
#include "export/rtf_presentation/rtf_sections.h"

#include "export/rtf_presentation/rtf_runs.h"
#include "export/rtf_presentation/rtf_tables.h"
#include "export/wordprocessing/text_structure.h"
#include "model/text_routines.h"

namespace rtf {

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

// Every paragraph and item of a page is asked what it is: its kind answers
// without the library's walk through its classes (only a table is made
// with the table kind, and no object's kind changes once it is made).
const CTextLine* AsLine(const CTextBase& object) { return nsPDFData::AsTextLine(&object); }

// Any other kind returns null at once, without the cast.
const CLogicTable* AsTable(const CTextBase& object) {
  if (object.kind != nsPDFData::kKindTable) return nullptr;
  return dynamic_cast<const CLogicTable*>(&object);
}

// A spacer is a line flagged as one, never a table; it is written as an empty paragraph.
bool IsSpacer(const CTextBase& object) {
  const CTextLine* line = AsLine(object);
  return line && line->spacer && object.kind != nsPDFData::kKindTable;
}

// A line object whose kind is neither a line nor a table only holds other objects, whose items are
// taken instead.
bool IsContainer(const CTextBase& object) {
  return AsLine(object) && object.kind != nsPDFData::kKindLine &&
         object.kind != nsPDFData::kKindTable;
}

// Depth first, in child order, skipping null children: a container holding a line and a container
// of a line and a table gives the line, the line, the table.
void AppendFlowItems(const CTextBase& object, std::vector<const CTextBase*>& items) {
  if (!IsContainer(object)) {
    items.push_back(&object);
    return;
  }
  for (const auto& child : AsLine(object)->children) {
    if (child) AppendFlowItems(*child, items);
  }
}

// A table inside a table cell: the paragraphs of its cells, row by row, so
// that its text stays in the cell.
std::string WriteTableAsCellParagraphs(RtfWriterContext& context, const CLogicTable& table,
                                       bool inTextBox) {
  // Each cell's paragraphs are written as in a cell, none of them ending the cell, so every line
  // ends with "\par"; null cells and cells without content are skipped.
  std::string text;
  for (const auto& cell : table.cells) {
    if (cell && cell->content) text += WriteColumnBody(context, true, inTextBox, *cell->content, false);
  }
  return text;
}

// Whether the block lays out fewer than two columns (a spacer, a line, a
// table, or a block of one column).
bool SectionBlockHasOneColumn(const CTextBase& block) {
  return IsSpacer(block) || docx::ParagraphsOf(block).size() < 2;
}

// Whether the first thing the block's first column holds is a table.
bool SectionBlockOpensWithTable(const CTextBase& block) {
  // Looks only at the first flow item of the first paragraph of the first column; an empty block,
  // column or paragraph counts as not opening with a table.
  if (IsSpacer(block)) return false;
  const std::vector<const CTextBase*> columns = docx::ParagraphsOf(block);
  if (columns.empty()) return false;
  const std::vector<const CTextBase*> paragraphs = docx::ParagraphsOf(*columns.front());
  if (paragraphs.empty()) return false;
  std::vector<const CTextBase*> items;
  AppendFlowItems(*paragraphs.front(), items);
  return !items.empty() && AsTable(*items.front()) != nullptr;
}

}  // namespace

std::string WriteRtfSectionStart(int pageNumber, float pageWidth, float pageHeight,
                                 RtfUnits units) {
  // The first page opens a section with no break and no paper size; a later page ends the previous
  // section, starts a new page and gives its size in twips, as with "\paperw12240" for a width of
  // 612 points.
  if (pageNumber < 2) return "\\sectd\\sbknone";
  return "\\sect\\sectd\\sbkpage\\paperw" + Number(Twips(pageWidth, units)) + "\\paperh" +
         Number(Twips(pageHeight, units));
}

void AppendRtfSections(std::string& text, const RtfWriterContext& context,
                       const nsPDFData::CTextPage& page, const RtfBlockWriter& content,
                       bool tableContinuesSection) {
  // The index counts only the non-null blocks written; the first one opens the page's section, so
  // previous is set whenever the index is above 0.
  int index = 0;
  const CTextBase* previous = nullptr;
  for (const auto& block : page.textObjects) {
    if (!block) continue;
    if (index == 0) {
      text += WriteRtfSectionStart(context.pageNumber, context.pageWidth, context.pageHeight,
                                   context.units);
    } else if (!(tableContinuesSection && SectionBlockHasOneColumn(*previous) && SectionBlockHasOneColumn(*block) &&
                 SectionBlockOpensWithTable(*block))) {
      text += "\\sect\\sectd\\sbknone";
    }
    content(text, *block, index);
    previous = block.get();
    ++index;
  }
}

std::string WriteRtfColumnReset(RtfWriterContext& context, int childCount) {
  // Only a block of fewer than two columns that follows a multi-column one on a page after the
  // first gets the reset: one column as wide as the page.
  if (context.pageNumber <= 1 || !context.multiColumn || childCount >= 2) return {};
  context.multiColumn = false;
  return "\\cols1\\colno1\\colw" + Number(PointsToTwips(context.pageWidth));
}

std::string WriteRtfColumnCount(RtfWriterContext& context, int count) {
  // Only counts of two or more are noted in the document.
  if (context.document && count >= 2) context.document->NoteColumns();
  return "\\cols" + Number(count);
}

RtfParagraphFormat ParagraphFormatOf(const CTextBase& paragraph) {
  RtfParagraphFormat format;
  const CTextLine* line = AsLine(paragraph);
  // Objects that are not lines, and tables, keep the default format; spaceAfter is never taken
  // from the line here.
  if (!line || paragraph.kind == nsPDFData::kKindTable) return format;
  format.lineRule = line->lineRule;
  format.spaceBefore = line->spaceBefore;
  format.leftIndent = line->leftIndent;
  format.rightIndent = line->rightIndent;
  format.firstLineIndent = line->firstLineIndent;
  format.lineValue = line->lineValue;
  return format;
}

std::string WriteRtfParagraphStart(const RtfParagraphFormat& format, bool inTable) {
  std::string text;
  AppendRtfParagraphStart(text, format, inTable);
  return text;
}

// Spacings and indents of 0 are not written. Line rule 1 writes no line spacing; rule 2 an exact
// height (a negative "\sl" with "\slmult0", so 12 points give "\sl-240\slmult0"); rule 3 "\sl"
// with "\slmult1"; any other rule a negative "\sl" with "\slmult1".
void AppendRtfParagraphStart(std::string& out, const RtfParagraphFormat& format, bool inTable) {
  out += inTable ? "\\pard\\intbl" : "\\pard";
  const auto word = [&out](std::string_view name, float points) {
    if (points != 0) AppendRtfControl(out, name, PointsToTwips(points));
  };
  word("\\li", format.leftIndent);
  word("\\ri", format.rightIndent);
  word("\\sa", format.spaceAfter);
  word("\\sb", format.spaceBefore);
  word("\\fi", format.firstLineIndent);
  if (format.lineRule == 1) return;
  const int value = PointsToTwips(format.lineValue);
  switch (format.lineRule) {
    case 2:
      AppendRtfControl(out, "\\sl-", value);
      out += "\\slmult0";
      break;
    case 3:
      AppendRtfControl(out, "\\sl", value);
      out += "\\slmult1";
      break;
    default:
      AppendRtfControl(out, "\\sl-", value);
      out += "\\slmult1";
      break;
  }
}

std::string WriteRtfEmptyParagraph(const RtfParagraphFormat& format, bool inTable) {
  std::string text;
  AppendRtfEmptyParagraph(text, format, inTable);
  return text;
}

void AppendRtfEmptyParagraph(std::string& out, const RtfParagraphFormat& format, bool inTable) {
  AppendRtfParagraphStart(out, format, inTable);
  out += "\\par";
}

std::string WriteColumns(RtfWriterContext& context, const CTextBase& block) {
  std::string text;
  AppendColumns(text, context, block);
  return text;
}

// The reset is written before multiColumn takes this block's value, since the reset tests the
// previous block's.
void AppendColumns(std::string& text, RtfWriterContext& context, const CTextBase& block) {
  const std::vector<const CTextBase*> columns = docx::ParagraphsOf(block);
  const int count = static_cast<int>(columns.size());
  text += WriteRtfColumnReset(context, count);
  context.multiColumn = count >= 2;
  if (context.multiColumn) {
    text += WriteRtfColumnCount(context, count);
    // The column definitions come before the columns' text, which is
    // appended behind them.
    float previousRight = 0;
    for (int i = 0; i < count; ++i) {
      const CTextBase& column = *columns[static_cast<std::size_t>(i)];
      // The space between a column and the one before it is written as the earlier column's right
      // space: columns at x 50 and 280, each 200 wide, give
      // "\cols2\colno1\colw4000\colsr600\colno2\colw4000".
      if (i > 0) text += "\\colsr" + Number(PointsToTwips(column.box.x - previousRight));
      text += "\\colno" + Number(i + 1) + "\\colw" + Number(PointsToTwips(column.box.width));
      previousRight = column.box.Right();
    }
  }
  for (int i = 0; i < count; ++i) {
    AppendColumnBody(text, context, false, false, *columns[static_cast<std::size_t>(i)]);
    // "\column" separates columns only: none after the last one and none for a single column.
    if (context.multiColumn && i + 1 < count) text += "\\column";
  }
}

std::string WriteColumnBody(RtfWriterContext& context, bool inTableCell, bool inTextBox,
                            const CTextBase& container, bool endsCell) {
  std::string text;
  AppendColumnBody(text, context, inTableCell, inTextBox, container, endsCell);
  return text;
}

void AppendColumnBody(std::string& text, RtfWriterContext& context, bool inTableCell,
                      bool inTextBox, const CTextBase& container, bool endsCell) {
  // Only the container's last paragraph can end a cell, and only when endsCell is set; spacers
  // become empty paragraphs.
  const std::vector<const CTextBase*> paragraphs = docx::ParagraphsOf(container);
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    const CTextBase& paragraph = *paragraphs[i];
    if (IsSpacer(paragraph)) {
      AppendRtfEmptyParagraph(text, ParagraphFormatOf(paragraph), inTableCell);
    } else {
      AppendParagraph(text, context, inTableCell, inTextBox, paragraph,
                      endsCell && i + 1 == paragraphs.size());
    }
  }
}

std::string WriteParagraph(RtfWriterContext& context, bool inTableCell, bool inTextBox,
                           const CTextBase& paragraph, bool lastInContainer) {
  std::string text;
  AppendParagraph(text, context, inTableCell, inTextBox, paragraph, lastInContainer);
  return text;
}

void AppendParagraph(std::string& text, RtfWriterContext& context, bool inTableCell,
                     bool inTextBox, const CTextBase& paragraph, bool lastInContainer) {
  const std::vector<const CTextBase*> items = FlowItemsOf(paragraph);
  AppendRtfParagraphStart(text, ParagraphFormatOf(paragraph), inTableCell);
  AppendParagraphTabStops(text, items);
  // Tracks whether a "\par" is due before a table, so a table never takes in text written before
  // it.
  bool openText = false;  // runs written since the last paragraph mark
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CTextBase& item = *items[i];
    if (const auto* table = AsTable(item)) {
      if (inTableCell) {
        if (openText) text += "\\par";
        text += WriteTableAsCellParagraphs(context, *table, inTextBox);
      } else {
        // A table's rows must not take in the runs before it.
        if (openText) text += "\\par";
        // In a text box the table is offset by its own x; elsewhere by 0. The "\pard" after it
        // resets paragraph properties so what follows is not read as part of the table.
        AppendTable(text, context, *table, inTextBox, inTextBox ? table->box.x : 0);
        text += "\\pard";
      }
      openText = false;
      continue;
    }
    const CTextLine* line = AsLine(item);
    if (!line) continue;
    AppendLineRuns(text, context, *line);
    openText = true;
    // Outside a cell the lines of a paragraph join in one RTF paragraph, ended after its last
    // item. Inside a cell every line ends with "\par", except in the paragraph that ends the cell,
    // whose lines get none.
    const bool paragraphEnds = inTableCell ? !lastInContainer : i + 1 == items.size();
    if (paragraphEnds) {
      text += "\\par";
      openText = false;
    }
  }
}

// The stops of every line of the paragraph are written together with the paragraph's formatting,
// before any run.
void AppendParagraphTabStops(std::string& text, const std::vector<const CTextBase*>& items) {
  for (const CTextBase* item : items) {
    const CTextLine* line = AsLine(*item);
    if (!line) continue;
    for (const auto* word : line->words) {
      if (word) AppendRtfTabStop(text, word->tabPosition);
    }
  }
}

std::string WriteLineRuns(RtfWriterContext& context, const CTextLine& line) {
  std::string text;
  AppendLineRuns(text, context, line);
  return text;
}

// Attributes are looked up before spacings are spread, and both before any run is written; the run
// state must start a new line afterwards, or the next line would compare against this line's last
// run.
void AppendLineRuns(std::string& text, RtfWriterContext& context, const CTextLine& line) {
  // Every line of a document comes here: the lists are kept from line to
  // line.
  thread_local std::vector<docx::WrittenWord> words;
  docx::WrittenWords(
      line,
      [](const nsPDFData::CTextWord& left, const nsPDFData::CTextWord&) {
        return left.tabPosition > 0;
      },
      words);
  thread_local std::vector<RtfRunAttributes> attributes;
  thread_local std::vector<RtfWordSpacing> spacings;
  LineRunAttributes(context, words, attributes);
  LineWordSpacings(words, attributes, spacings);
  const int count = static_cast<int>(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    AppendRtfWord(text, context.runState, words[i], attributes[i], count, spacings[i]);
  }
  context.runState.StartLine();
}

std::vector<const CTextBase*> FlowItemsOf(const CTextBase& paragraph) {
  std::vector<const CTextBase*> items;
  AppendFlowItems(paragraph, items);
  return items;
}

std::string WriteTable(RtfWriterContext& context, const CLogicTable& table, bool inTextBox,
                       float offsetX) {
  std::string text;
  AppendTable(text, context, table, inTextBox, offsetX);
  return text;
}

void AppendTable(std::string& out, RtfWriterContext& context, const CLogicTable& table,
                 bool inTextBox, float offsetX) {
  // Tables written here always take rounded border units; each cell's content goes through
  // AppendColumnBody as cell text.
  RtfTableOptions options;
  options.inTextBox = inTextBox;
  options.offsetX = offsetX;
  options.borderUnits = RtfUnits::kRounded;
  AppendRtfTable(out, context, table, options,
                 [&context, inTextBox](std::string& text, const LogicTableCell& cell) {
                   AppendColumnBody(text, context, true, inTextBox, *cell.content);
                 });
}

}  // namespace rtf
