/*
 * Builds the page models used by the PPTX tests: containers whose box is their children's union,
 * grid tables with one cell per 1-based grid position, cells holding one word, straight-segment
 * graphic groups and JPEG pictures. `FakeSharedMeasure` swaps the writers' shared measure callback
 * for the fake one for as long as it lives. Small helpers compare long texts, check slide
 * fragments as XML and narrow UTF-16 for failure messages.
 */
#include "pptx_pages.h"

#include <algorithm>

#include "model/text_routines.h"
#include "platform/shared_text_measure.h"
#include "support/conversion/test_jpeg.h"
#include "support/fake_measure.h"
#include "support/markup_checks.h"

namespace pptxtest {

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

// Keeps the current callback so the destructor can put it back; nested instances restore in
// reverse order of creation.
FakeSharedMeasure::FakeSharedMeasure() : saved_(GetSharedTextMeasure().measure) {
  GetSharedTextMeasure().measure = testsupport::FakeMeasureText;
}

FakeSharedMeasure::~FakeSharedMeasure() { GetSharedTextMeasure().measure = saved_; }

namespace {

// The smallest rectangle covering both, taking x and y as the left and top edges.
FloatRect Union(const FloatRect& a, const FloatRect& b) {
  const float x = std::min(a.x, b.x);
  const float y = std::min(a.y, b.y);
  return {x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

}  // namespace

LinePtr Container(int kind, nsPDFData::ObjectList children) {
  auto container = std::make_unique<CTextLine>(kind);
  for (auto& child : children) {
    // The first child's box is taken as it is, so the new container's own starting box never
    // enters the union.
    container->box = container->children.empty() ? child->box : Union(container->box, child->box);
    container->children.push_back(std::move(child));
  }
  return container;
}

// Both vectors need at least one entry, since the box is taken from their first and last values.
// With n boundaries there are n - 1 rows, so columns {72, 172, 272} and rows {130, 150, 170} give
// box {72, 130, 200, 40} and four 1×1 cells.
std::unique_ptr<CLogicTable> GridTable(std::vector<float> columns, std::vector<float> rows) {
  auto table = std::make_unique<CLogicTable>();
  table->box = {columns.front(), rows.front(), columns.back() - columns.front(),
                rows.back() - rows.front()};
  for (int r = 1; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 1; c < static_cast<int>(columns.size()); ++c) {
      auto cell = std::make_unique<LogicTableCell>();
      cell->rowStart = cell->rowEnd = r;
      cell->colStart = cell->colEnd = c;
      table->cells.push_back(std::move(cell));
    }
  }
  // The boundaries are moved in only after the box has been read from them.
  table->columnBoundaries = std::move(columns);
  table->rowBoundaries = std::move(rows);
  return table;
}

// A linear search on each cell's start row and column, so a spanning cell is found only at its
// first position.
LogicTableCell* CellAt(CLogicTable& table, int row, int column) {
  for (auto& cell : table.cells) {
    if (cell->rowStart == row && cell->colStart == column) return cell.get();
  }
  return nullptr;
}

void SetCellText(LogicTableCell& cell, const CLogicTable& table, std::u16string_view text) {
  // Grid positions are 1-based and boundaries 0-based: cell (1, 1) starts at the first column and
  // row boundary.
  const float x = table.columnBoundaries[static_cast<std::size_t>(cell.colStart) - 1];
  const float y = table.rowBoundaries[static_cast<std::size_t>(cell.rowStart) - 1];
  auto content = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindParagraph);
  content->SetOwnsWords(true);
  auto line = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindLine);
  line->SetOwnsWords(true);
  // The word is 6 points per character wide and 12 high, so "Alpha" spans 30 points.
  line->words.push_back(NewWord(text, {x, y, 6.0f * static_cast<float>(text.size()), 12}));
  line->box = line->words.front()->box;
  content->box = line->box;
  content->children.push_back(std::move(line));
  cell.content = std::move(content);
}

std::unique_ptr<nsPDFData::CTextPage> PageWithBlock(nsPDFData::ObjectList blockChildren,
                                                    float width, float height) {
  auto page = std::make_unique<nsPDFData::CTextPage>();
  page->box = {0, 0, width, height};
  // With no children the page has no text objects at all, rather than an empty block.
  if (!blockChildren.empty()) {
    page->textObjects.push_back(Container(nsPDFData::kKindBlock, std::move(blockChildren)));
  }
  return page;
}

std::unique_ptr<nsPDFData::CTextPage> LongPage(int boxes, int rows) {
  nsPDFData::ObjectList children;
  for (int i = 0; i < boxes; ++i) {
    // Words are "boxa" to "boxz", then start again at "boxa"; box i sits at x 72 and y 1 + i.
    const std::u16string word = u"box" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26));
    children.push_back(Container(nsPDFData::kKindParagraph,
                                 List(WordLine({word}, 72, static_cast<float>(1 + i)))));
  }
  std::vector<float> boundaries;
  // Boundaries 0, 2, …, 2·rows give `rows` rows that are 2 points high.
  for (int r = 0; r <= rows; ++r) boundaries.push_back(static_cast<float>(r) * 2);
  auto table = GridTable({0, 100, 200}, boundaries);
  for (auto& cell : table->cells) SetCellText(*cell, *table, u"cell");
  children.push_back(Container(nsPDFData::kKindParagraph, List(std::move(table))));
  return PageWithBlock(std::move(children));
}

std::size_t FirstDifference(std::string_view a, std::string_view b) {
  if (a == b) return std::string_view::npos;
  const std::size_t common = std::min(a.size(), b.size());
  // When one text begins the other, mismatch stops at the end of the common range, so the result
  // is the shorter size.
  return static_cast<std::size_t>(
      std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(common), b.begin()).first -
      a.begin());
}

std::unique_ptr<GraphicGroup> PathGroup(std::initializer_list<FloatPoint> points, int drawingNumber) {
  auto group = std::make_unique<GraphicGroup>();
  group->filled = false;
  group->fillAlpha = 0;
  group->drawingNumber = drawingNumber;
  const FloatPoint* previous = nullptr;
  // The list must hold at least one point. A single point gives no elements and a zero-size box.
  float left = points.begin()->x, top = points.begin()->y, right = left, bottom = top;
  for (const FloatPoint& point : points) {
    left = std::min(left, point.x);
    top = std::min(top, point.y);
    right = std::max(right, point.x);
    bottom = std::max(bottom, point.y);
    if (previous) {
      auto element = std::make_unique<GraphicElement>();
      // Both controls equal the start, which marks the segment as straight. Each segment is opaque
      // and 1 point wide.
      element->start = element->firstControl = element->secondControl = *previous;
      element->end = point;
      element->paint.alpha = 255;
      element->strokeWidth = 1;
      group->elements.push_back(std::move(element));
    }
    // Points into the initializer list, which outlives the loop.
    previous = &point;
  }
  group->box = {left, top, right - left, bottom - top};
  return group;
}

std::unique_ptr<ImageBox> Picture(FloatRect box, int drawingNumber) {
  auto picture = std::make_unique<ImageBox>();
  picture->box = box;
  picture->drawingNumber = drawingNumber;
  picture->bytes = testsupport::TwoColourJpeg();
  return picture;
}

std::string SlideFragmentProblems(std::u16string_view fragment) {
  // Wraps the fragment in a root that declares the a, r and p prefixes, so slide markup using them
  // parses.
  return testsupport::XmlFragmentProblems(
      fragment,
      u"xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
      u" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
      u" xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"");
}

// UTF-8 form of the text, used in failure messages.
std::string Narrow(std::u16string_view text) { return WideToUtf8(text); }

}  // namespace pptxtest
