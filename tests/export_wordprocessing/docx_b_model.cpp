/*
 * Builds the page models and the scripted measure that writer B's tests use. Lines, containers and
 * tables are put together bottom-up from words made by NewWord, and each box is the union of its
 * parts' boxes. ScriptedMeasureText reads one MeasureScript shared by the whole process. Tests
 * fill that script through ScopedMeasureScript, and MeasuredState installs the measure in a
 * DocumentState.
 */
#include "docx_b_model.h"

#include <algorithm>

#include "docx_model.h"
#include "model/text_routines.h"

namespace docxtest {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

// Gives the smallest rectangle holding both; for a = {0, 0, 10, 10} and b = {5, 5, 10, 10} it
// gives {0, 0, 15, 15}.
FloatRect Union(const FloatRect& a, const FloatRect& b) {
  const float left = std::min(a.x, b.x);
  const float top = std::min(a.y, b.y);
  return {left, top, std::max(a.Right(), b.Right()) - left, std::max(a.Bottom(), b.Bottom()) - top};
}

}  // namespace

MeasureScript& CurrentMeasureScript() {
  // A function-local static, so every caller shares one script until exit; tests reset it by
  // assigning a fresh MeasureScript.
  static MeasureScript script;
  return script;
}

bool ScriptedMeasureText(const std::u16string& text, const std::u16string& fontFamily,
                         float sizePoints, bool /*bold*/, bool /*italic*/, float& width,
                         float& height) {
  const MeasureScript& script = CurrentMeasureScript();
  // Both sizes are zeroed first, so a failing family returns false with width and height at 0.
  width = 0;
  height = 0;
  if (script.failingFamilies.count(fontFamily) != 0) return false;
  // For "first" at 10 points: 0.5 x 10 x 5 = 25 wide and 1.2 x 10 = 12 high.
  width = 0.5f * sizePoints * static_cast<float>(text.size());
  height = 1.2f * sizePoints;
  // Only a text of exactly one space takes the scripted width, and only when that width is not
  // negative; the default -1 keeps the formula's value.
  if (text == u" " && script.blankWidth >= 0) width = script.blankWidth;
  if (const auto found = script.heights.find(text); found != script.heights.end()) {
    height = found->second;
  }
  return true;
}

docx_b::DocumentState MeasuredState(int layoutMode) {
  docx_b::DocumentState state;
  state.measure = ScriptedMeasureText;
  state.layoutMode = layoutMode;
  return state;
}

std::unique_ptr<CTextLine> BLine(std::initializer_list<WordAt> words, float y, float height,
                                 float size) {
  auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
  for (const WordAt& word : words) {
    line->words.push_back(NewWord(word.text, {word.x, y, word.width, height}, size));
    // The first word's box replaces the line's starting box rather than joining it, so the line
    // box is the union of the words alone.
    line->box = line->words.size() == 1 ? line->words.back()->box
                                        : Union(line->box, line->words.back()->box);
  }
  // A line without words still keeps its y and height, with zero width at x 0.
  if (line->words.empty()) line->box = {0, y, 0, height};
  return line;
}

std::unique_ptr<CTextLine> BContainer(int kind, std::vector<std::unique_ptr<CTextLine>> children) {
  auto container = std::make_unique<CTextLine>(kind);
  for (auto& child : children) {
    // The child's box is read before the child is moved into the list; as in BLine, the first box
    // is taken whole.
    container->box = container->children.empty() ? child->box : Union(container->box, child->box);
    container->children.push_back(std::move(child));
  }
  return container;
}

std::unique_ptr<nsPDFData::CLogicTable> BTable(std::vector<float> columns,
                                               std::vector<float> rows) {
  auto table = std::make_unique<nsPDFData::CLogicTable>();
  table->columnBoundaries = columns;
  table->rowBoundaries = rows;
  // Both vectors need at least one boundary, since front and back are read; the box spans from the
  // first boundary to the last.
  table->box = {columns.front(), rows.front(), columns.back() - columns.front(),
                rows.back() - rows.front()};
  // Indices start at 1, so cell (r, c) lies between boundaries r-1 and r. For {100, 200, 300} by
  // {100, 125, 150} this gives four cells, and r2c2 puts its word at (202, 127).
  for (std::size_t r = 1; r < rows.size(); ++r) {
    for (std::size_t c = 1; c < columns.size(); ++c) {
      auto cell = std::make_unique<LogicTableCell>();
      cell->rowStart = cell->rowEnd = static_cast<int>(r);
      cell->colStart = cell->colEnd = static_cast<int>(c);
      auto content = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindParagraph);
      content->SetOwnsWords(true);
      auto line = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindLine);
      line->SetOwnsWords(true);
      const std::u16string text =
          u"r" + IntToText(static_cast<int>(r)) + u"c" + IntToText(static_cast<int>(c));
      line->words.push_back(NewWord(text, {columns[c - 1] + 2, rows[r - 1] + 2, 20, 10}, 10));
      line->box = line->words.back()->box;
      content->box = line->box;
      content->children.push_back(std::move(line));
      cell->content = std::move(content);
      table->cells.push_back(std::move(cell));
    }
  }
  return table;
}

}  // namespace docxtest
