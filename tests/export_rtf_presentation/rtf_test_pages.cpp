/*
 * Builds the page models for the RTF writer tests by hand: words in one fixed style, lines whose
 * boxes are the union of their words, tables given by their row and column boundaries, cells
 * holding a one-word paragraph, and pages holding blocks. It also checks the writers' output text
 * and sets up a writer record whose context points at the fixture's own document, measures with
 * the fake measure and numbers shape ids from 1. A cell is placed from its table's boundaries, so
 * Table must come before any Cell for that table.
 */
#include "rtf_test_pages.h"

#include <algorithm>

#include "model/geometry.h"
#include "support/fake_measure.h"

namespace rtftest {

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

std::unique_ptr<CTextWord> Word(std::u16string text, FloatRect box, float size) {
  auto word = std::make_unique<CTextWord>();
  word->text = std::move(text);
  word->box = box;
  word->attributes.fontFamily = u"Arial";
  word->attributes.size = size;
  word->colour = {0, 0, 0, 255};
  word->blanksAfter = 0;
  return word;
}

std::unique_ptr<CTextLine> Line(std::vector<std::unique_ptr<CTextWord>> words) {
  auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The first word's box starts the union, so a line with no words keeps its default box.
    line->box = i == 0 ? words[i]->box : UnionRects(line->box, words[i]->box);
    // release hands each word over to the line's list of raw pointers.
    line->words.push_back(words[i].release());
  }
  return line;
}

std::unique_ptr<CTextLine> WordLine(std::u16string text, FloatRect box, float size) {
  std::vector<std::unique_ptr<CTextWord>> words;
  words.push_back(Word(std::move(text), box, size));
  return Line(std::move(words));
}

std::unique_ptr<nsPDFData::CLogicTable> Table(std::vector<float> rows, std::vector<float> columns) {
  auto table = std::make_unique<nsPDFData::CLogicTable>();
  // rows are y boundaries and columns are x boundaries. Each list needs at least one value,
  // because front and back are read. Table({0, 20}, {0, 50}) gives the box {0, 0, 50, 20}.
  table->box = {columns.front(), rows.front(), columns.back() - columns.front(),
                rows.back() - rows.front()};
  table->rowBoundaries = std::move(rows);
  table->columnBoundaries = std::move(columns);
  return table;
}

LogicTableCell& Cell(nsPDFData::CLogicTable& table, int rowStart, int colStart, int rowEnd,
                     int colEnd, const std::u16string& text) {
  auto cell = std::make_unique<LogicTableCell>();
  cell->rowStart = rowStart;
  cell->colStart = colStart;
  cell->rowEnd = rowEnd;
  cell->colEnd = colEnd;
  if (!text.empty()) {
    // Damaged indexes place the text at the nearest boundary.
    const auto at = [](const std::vector<float>& boundaries, int index) {
      // Indexes are 1-based, so index - 1 is clamped into the boundary range. With columns {0, 50,
      // 100}, colStart 7 reads index 2 (x 100), and rowStart 0 reads index 0.
      return boundaries[static_cast<std::size_t>(
          std::clamp(index, 0, static_cast<int>(boundaries.size()) - 1))];
    };
    // The word sits 2 points inside the cell's top left and is 6 points wide per character, so
    // "First" is 30 points wide.
    const float x = at(table.columnBoundaries, colStart - 1) + 2;
    const float y = at(table.rowBoundaries, rowStart - 1) + 2;
    auto content = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindParagraph);
    content->SetOwnsWords(true);
    auto line = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindLine);
    line->SetOwnsWords(true);
    line->words.push_back(Word(text, {x, y, 6.0f * static_cast<float>(text.size()), 12}).release());
    line->box = line->words.front()->box;
    content->box = line->box;
    content->children.push_back(std::move(line));
    cell->content = std::move(content);
  }
  table.cells.push_back(std::move(cell));
  // The reference points to the cell on the heap, so it stays valid when later cells grow the
  // list.
  return *table.cells.back();
}

std::unique_ptr<nsPDFData::CTextPage> Page(float width, float height,
                                           nsPDFData::ObjectList blocks) {
  auto page = std::make_unique<nsPDFData::CTextPage>();
  page->box = {0, 0, width, height};
  page->textObjects = std::move(blocks);
  return page;
}

bool Before(std::string_view text, std::string_view first, std::string_view second) {
  const std::size_t at = text.find(first);
  // second is searched for only after the end of first's first occurrence, so the two never
  // overlap.
  return at != std::string_view::npos && text.find(second, at + first.size()) != std::string_view::npos;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr stops at the end of the text, so a text shorter than the prefix compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

int BraceBalance(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 4) == "\\bin") {
      // Binary data: the count's bytes after the word's delimiter.
      std::size_t end = i + 4;
      std::size_t count = 0;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        count = count * 10 + static_cast<std::size_t>(text[end++] - '0');
      }
      if (end < text.size() && text[end] == ' ') ++end;
      // For "\bin2 {{" the digits give 2 and the blank is stepped over. i lands on the last data
      // byte, so the loop's ++i resumes after both braces.
      i = end + count - 1;
    } else if (text[i] == '\\') {
      ++i;  // an escaped brace or backslash
    } else if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}') {
      --depth;
    }
  }
  return depth;
}

rtf::RtfShapeIdSource CountingIds() {
  auto next = std::make_shared<int>(0);
  // The counter lives in a shared_ptr, so every copy of the source draws from one sequence; the
  // first call returns 1.
  return [next] { return ++*next; };
}

RecordFixture::RecordFixture(rtf::RtfUnits units, float pageWidth, float pageHeight) {
  context.units = units;
  context.pageWidth = pageWidth;
  context.pageHeight = pageHeight;
  context.pageNumber = 1;
  context.measure = testsupport::FakeMeasureTextAtSize;
  // The context points at this fixture's own document, which is why the header deletes the copy
  // constructor.
  context.document = &document;
  context.shapeIds = CountingIds();
}

}  // namespace rtftest
