#include "analysis/ruled_tables/frame_notes.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "analysis/grid/table_grid.h"
#include "analysis/layout/layout_model.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

// A grid line lies at an edge when it is this close to it.
constexpr float kNotesEdgeTolerance = 2;

// The words under `line` (nested lines included) whose middle lies in `r`.
void WordsOfNotesCell(const CTextLine& line, const FloatRect& r, std::vector<const CTextWord*>& words) {
  for (const CTextWord* word : line.words) {
    const float x = word->box.x + word->box.width * 0.5f;
    const float y = word->box.y + word->box.height * 0.5f;
    if (x > r.x && x < r.Right() && y > r.y && y < r.Bottom()) words.push_back(word);
  }
  for (const auto& child : line.children) {
    const CTextLine* inner = analysis::AsLine(child.get());
    if (inner != nullptr && !analysis::IsTableLine(inner)) WordsOfNotesCell(*inner, r, words);
  }
}

// Whether the word opens a note: a numbered or lettered mark in brackets
// ("(1)", "1)", "(a)"), a reference sign, or the word "Note(s)" or
// "Source(s)" with or without a colon.
bool IsNoteMark(std::u16string_view text) {
  if (text.empty()) return false;
  if (text.back() == u':') text.remove_suffix(1);
  for (const std::u16string_view name : {u"Note", u"Notes", u"NOTE", u"NOTES", u"Source", u"Sources", u"SOURCE"}) {
    if (text == name) return true;
  }
  if (text.find_first_not_of(u"*\u2020\u2021") == std::u16string_view::npos) return true;
  std::u16string_view mark = text;
  if (mark.front() == u'(') mark.remove_prefix(1);
  if (mark.size() < 2 || mark.back() != u')') return false;
  mark.remove_suffix(1);
  const bool digits = mark.find_first_not_of(u"0123456789") == std::u16string_view::npos;
  const bool letter = mark.size() == 1 && ((mark[0] >= u'a' && mark[0] <= u'z') || (mark[0] >= u'A' && mark[0] <= u'Z'));
  return (digits && mark.size() <= 2) || (letter && text.front() == u'(');
}

// Whether the top line of the words starts with a note mark, read from
// either end (notes set right to left start on the right).
bool StartsWithNoteMark(std::vector<const CTextWord*> words) {
  if (words.empty()) return false;
  const auto top = std::min_element(words.begin(), words.end(), [](const CTextWord* a, const CTextWord* b) {
    return a->box.y < b->box.y;
  });
  const float middle = (*top)->box.y + (*top)->box.height * 0.5f;
  std::erase_if(words, [&](const CTextWord* word) { return word->box.y > middle || word->box.Bottom() < middle; });
  const auto [left, right] = std::minmax_element(
      words.begin(), words.end(), [](const CTextWord* a, const CTextWord* b) { return a->box.x < b->box.x; });
  return IsNoteMark((*left)->text) || IsNoteMark((*right)->text);
}

}  // namespace

std::optional<float> NotesRowTop(const CLogicTable& table, AreaBlocks& blocks) {
  const int rows = static_cast<int>(table.rowBoundaries.size()) - 1;
  const int columns = static_cast<int>(table.columnBoundaries.size()) - 1;
  if (rows < 3 || columns < 2) return std::nullopt;
  const auto spansEveryColumn = [columns](const LogicTableCell& cell) {
    return cell.colStart == 1 && cell.colEnd == columns;
  };
  // Most tables end in a row of several cells. The cells come row by row,
  // so that a look from the last cell back finds one of them at once,
  // before the walk over every cell below reads them all.
  const bool lastRowApart = std::any_of(table.cells.rbegin(), table.cells.rend(), [&](const auto& cell) {
    return cell->rowEnd == rows && !(spansEveryColumn(*cell) && cell->rowStart == rows);
  });
  if (lastRowApart) return std::nullopt;
  const LogicTableCell* notes = nullptr;
  int wholeRows = 0;
  for (const auto& cell : table.cells) {
    const bool whole = spansEveryColumn(*cell);
    if (!whole) continue;
    if (cell->rowEnd == rows) {
      notes = cell.get();
    } else {
      ++wholeRows;
    }
  }
  // A grid of wide rows (a form of text boxes, a frame of paragraphs) keeps
  // its last box: only a table of cells over it has notes under it.
  if (notes == nullptr || wholeRows * 2 >= rows - 1) return std::nullopt;
  std::vector<const CTextWord*> words;
  const FloatRect r = CellRect(table, *notes);
  for (AreaBlock& block : blocks) {
    ReadAsCopy(block);
    WordsOfNotesCell(*TextOf(block), r, words);
  }
  if (!StartsWithNoteMark(std::move(words))) return std::nullopt;
  return table.rowBoundaries[static_cast<std::size_t>(rows - 1)];
}

bool EndRegionAt(TableRegion& region, float bottom) {
  auto& horizontal = region.horizontalGridLines;
  const auto rule = std::find_if(horizontal.begin(), horizontal.end(), [&](const auto& line) {
    return std::fabs(line->rect.y - bottom) <= kNotesEdgeTolerance;
  });
  if (rule == horizontal.end()) return false;
  region.bottomBorder = rule->get();
  std::erase_if(horizontal, [&](const auto& line) { return line->rect.y > bottom + kNotesEdgeTolerance; });
  for (auto& line : region.verticalGridLines) {
    FloatRect& r = line->rect;
    if (r.Bottom() > bottom) r.height = std::max(0.0f, bottom - r.y);
  }
  std::erase_if(region.verticalGridLines, [](const auto& line) { return line->rect.height <= 0; });
  region.rect.height = bottom - region.rect.y;
  return true;
}
