#pragma once
// Page models for the word-processing tests, laid out as the flow layout
// leaves them: blocks (kind 5) of columns (kind 4) of flow paragraphs and
// spacers (kind 2) of lines (kind 1) or one table.
#include <initializer_list>
#include <memory>
#include <string_view>

#include "model/page_model.h"
#include "support/model/word_lines.h"

namespace docxtest {

using LinePtr = std::unique_ptr<nsPDFData::CTextLine>;

// A word of `size` points in Arial at `box`, one blank after it.
using testsupport::NewWord;

// A line (kind 1) holding a word per text, side by side from x.
inline LinePtr Line(std::initializer_list<std::u16string_view> words, float x = 72, float y = 72) {
  return testsupport::WordLine(words, x, y);
}

// A flow paragraph (kind 2) of the children, with line rule and value,
// space before and the three indents.
LinePtr FlowParagraph(std::vector<LinePtr> children, int lineRule = 1, float lineValue = 12,
                      float spaceBefore = 0, float left = 0, float right = 0, float firstLine = 0);

// A spacer (kind 2 with the spacer flag) of exact height `height`.
LinePtr Spacer(float height, float leftIndent = 0);

// A column (kind 4) at x with the width, holding the children.
LinePtr Column(float x, float width, std::vector<LinePtr> children);

// A block (kind 5) of the columns; its box is their union.
LinePtr Block(std::vector<LinePtr> columns);

// A table with the boundaries and one plain cell per grid position, each
// holding one line with the word "rRcC".
std::unique_ptr<nsPDFData::CLogicTable> GridTable(std::vector<float> columns,
                                                  std::vector<float> rows);

// The children as a vector (a braced list cannot hold move-only pointers).
template <typename... Children>
std::vector<LinePtr> List(Children&&... children) {
  std::vector<LinePtr> list;
  (list.push_back(std::forward<Children>(children)), ...);
  return list;
}

}  // namespace docxtest
