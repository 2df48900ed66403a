// Plain-text output: the text of one page, appended to the document body
// page after page and written as one UTF-8 file by the converter.
#include <algorithm>
#include <vector>

#include "export/wordprocessing/docx_writer_b.h"
#include "model/line_joins.h"
#include "model/reading_order.h"
#include "model/text_routines.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr std::u16string_view kBannerStars = u"****************************";

// The running text of an item: its own words, then the running text of each
// of its children, all joined by one blank (a word or a line without text
// still counts, so the blanks around it stay), except two lines meeting in
// a script written without blanks (Chinese, Japanese), which join directly.
// A table among them gives its cells' running texts in the table's order.
void AppendRunningText(const CTextBase& item, std::u16string& out);

bool IsTextLine(const CTextBase& item) {
  return dynamic_cast<const CTextLine*>(&item) != nullptr &&
         dynamic_cast<const CLogicTable*>(&item) == nullptr;
}

void AppendJoined(const std::vector<const CTextBase*>& items, std::u16string& out) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i == 0) {
      AppendRunningText(*items[i], out);
      continue;
    }
    std::u16string next;
    AppendRunningText(*items[i], next);
    const bool lineBreak = IsTextLine(*items[i - 1]) && IsTextLine(*items[i]);
    if (!lineBreak || !JoinsWithoutBlank(out, next)) out += u' ';
    out += next;
  }
}

// The cells of a table with content, row by row and left to right.
std::vector<const LogicTableCell*> CellsInReadingOrder(const CLogicTable& table) {
  std::vector<const LogicTableCell*> cells;
  for (const auto& cell : table.cells) {
    if (cell && cell->content) cells.push_back(cell.get());
  }
  std::stable_sort(cells.begin(), cells.end(), [](const LogicTableCell* a, const LogicTableCell* b) {
    return a->rowStart != b->rowStart ? a->rowStart < b->rowStart : a->colStart < b->colStart;
  });
  return cells;
}

// The line's words as a reader meets them: left to right, or, on a line
// that reads from right to left (Arabic, Hebrew), from right to left with
// its runs of left-to-right words kept in their order.
void AppendWordsInReadingOrder(const CTextLine& line, std::vector<const CTextBase*>& parts) {
  std::vector<const nsPDFData::CTextWord*> words;
  std::u16string lineText;
  for (const auto* word : line.words) {
    if (word == nullptr) continue;
    words.push_back(word);
    lineText += word->text;
  }
  if (!ReadsRightToLeft(lineText)) {
    parts.insert(parts.end(), words.begin(), words.end());
    return;
  }
  std::vector<std::u16string_view> texts;
  for (const auto* word : words) texts.push_back(word->text);
  for (const std::size_t index : RightToLeftWordOrder(texts)) parts.push_back(words[index]);
}

void AppendRunningText(const CTextBase& item, std::u16string& out) {
  std::vector<const CTextBase*> parts;
  if (const auto* table = dynamic_cast<const CLogicTable*>(&item)) {
    for (const LogicTableCell* cell : CellsInReadingOrder(*table)) parts.push_back(cell->content.get());
  } else if (const auto* line = dynamic_cast<const CTextLine*>(&item)) {
    AppendWordsInReadingOrder(*line, parts);
    for (const auto& child : line->children) {
      if (child) parts.push_back(child.get());
    }
  } else if (const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(&item)) {
    out += word->text;
    return;
  }
  AppendJoined(parts, out);
}

// A table on lines of its own: one line per row, the cells of a row
// separated by a tab. A table without content gives one empty line.
void AppendTableRows(const CLogicTable& table, std::u16string& out) {
  const std::vector<const LogicTableCell*> cells = CellsInReadingOrder(table);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += cells[i]->rowStart != cells[i - 1]->rowStart ? kLineEnd : u"\t";
    AppendRunningText(*cells[i]->content, out);
  }
  out += kLineEnd;
}

// One paragraph: its lines joined by one blank on one line, ended by CR LF
// (an empty paragraph too). A table among the lines stands on lines of its
// own between the text before and after it.
void AppendParagraph(const CTextBase& paragraph, std::u16string& out) {
  if (const auto* table = dynamic_cast<const CLogicTable*>(&paragraph)) {
    AppendTableRows(*table, out);
    return;
  }
  const auto* container = dynamic_cast<const CTextLine*>(&paragraph);
  if (container == nullptr || container->children.empty()) {
    AppendRunningText(paragraph, out);
    out += kLineEnd;
    return;
  }
  std::vector<const CTextBase*> run(container->words.begin(), container->words.end());
  bool endsWithTable = false;
  for (const auto& child : container->children) {
    if (!child) continue;
    if (const auto* table = dynamic_cast<const CLogicTable*>(child.get())) {
      if (!run.empty()) {
        AppendJoined(run, out);
        out += kLineEnd;
        run.clear();
      }
      AppendTableRows(*table, out);
      endsWithTable = true;
    } else {
      run.push_back(child.get());
      endsWithTable = false;
    }
  }
  if (!run.empty() || !endsWithTable) {
    AppendJoined(run, out);
    out += kLineEnd;
  }
}

// One block: each paragraph, then an empty line. A text object that is not
// a block counts as a block of one paragraph.
void AppendBlock(const CTextBase& object, std::u16string& out) {
  const auto* block = dynamic_cast<const CTextLine*>(&object);
  if (block != nullptr && block->kind == nsPDFData::kKindBlock) {
    for (const auto& child : block->children) {
      if (child) AppendParagraph(*child, out);
    }
  } else {
    AppendParagraph(object, out);
  }
  out += kLineEnd;
}

}  // namespace

std::u16string CDocxOcrWriter::PageToText(const nsPDFData::CTextPage& page, int ordinal) const {
  std::u16string text;
  if (showPageNumber_) {
    text += kBannerStars;
    text += u" Page ";
    text += IntToText(ordinal);
    text += kBannerStars;
    text += kLineEnd;
  }
  for (const auto& object : page.textObjects) {
    if (object) AppendBlock(*object, text);
  }
  for (const auto& floating : page.floatingBlocks) {
    if (floating && floating->block) AppendParagraph(*floating->block, text);
  }
  return text;
}
