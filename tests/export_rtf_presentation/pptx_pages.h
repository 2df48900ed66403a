#pragma once
// Page models for the PPTX tests, laid out as the presentation layout
// leaves them: blocks (kind 5) of paragraph containers (kind 4) of lines
// (kind 1) or one table; graphic groups, pictures and floating blocks.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/rtf_presentation/pptx_slide_state.h"
#include "model/page_model.h"
#include "model/text_routines.h"
#include "support/model/word_lines.h"

namespace pptxtest {

using LinePtr = std::unique_ptr<nsPDFData::CTextLine>;

// Words and lines of words (support/model/word_lines.h): 12-point Arial,
// each character 6 points wide, words 4 points apart.
using testsupport::NewWord;
using testsupport::WordLine;

// While it lives, the writers' shared text measure is the fake measure
// (support/fake_measure.h).
class FakeSharedMeasure {
 public:
  FakeSharedMeasure();
  ~FakeSharedMeasure();
  FakeSharedMeasure(const FakeSharedMeasure&) = delete;
  FakeSharedMeasure& operator=(const FakeSharedMeasure&) = delete;

 private:
  TextMeasureCallback saved_;
};

// A container of `kind` holding the children; its box is their union.
LinePtr Container(int kind, nsPDFData::ObjectList children);

// A table on the boundaries with one empty cell per grid position,
// without borders or fill.
std::unique_ptr<nsPDFData::CLogicTable> GridTable(std::vector<float> columns, std::vector<float> rows);

// The cell at 1-based grid row and column, or null.
LogicTableCell* CellAt(nsPDFData::CLogicTable& table, int row, int column);

// Gives the cell one line of one word at its top-left corner.
void SetCellText(LogicTableCell& cell, const nsPDFData::CLogicTable& table, std::u16string_view text);

// The children as a vector (a braced list cannot hold move-only pointers).
template <typename... Children>
nsPDFData::ObjectList List(Children&&... children) {
  nsPDFData::ObjectList list;
  (list.push_back(std::forward<Children>(children)), ...);
  return list;
}

// A page of the size with the block holding the children.
std::unique_ptr<nsPDFData::CTextPage> PageWithBlock(
    nsPDFData::ObjectList blockChildren, float width = 612,
    float height = 792);

// A page larger than many pieces of a slide's buffer: `boxes` one-word
// text boxes, then a table of `rows` 2-point rows by two columns, each cell
// holding one word.
std::unique_ptr<nsPDFData::CTextPage> LongPage(int boxes, int rows);

// Where two long texts first differ (the shorter one's size when one
// begins the other; npos when they are equal), for comparing whole slides
// without a line-by-line report of megabytes.
std::size_t FirstDifference(std::string_view a, std::string_view b);

// A group of straight stroked segments through the points, in order; its
// box spans them.
std::unique_ptr<GraphicGroup> PathGroup(std::initializer_list<FloatPoint> points, int drawingNumber = 0);

// A picture of a small JPEG at `box`.
std::unique_ptr<ImageBox> Picture(FloatRect box, int drawingNumber = 0);

// Empty when xmllint accepts the markup inside a root declaring the a, p
// and r prefixes; else what it printed.
std::string SlideFragmentProblems(std::u16string_view fragment);

std::string Narrow(std::u16string_view text);

// The markup `write` appends to an empty buffer, read back from its UTF-8
// (an invalid byte sequence would show as U+FFFD).
template <typename Write>
std::u16string Written(Write write) {
  std::string out;
  write(out);
  return Utf8ToWide(out);
}

}  // namespace pptxtest
