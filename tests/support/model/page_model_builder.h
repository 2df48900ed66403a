#pragma once
// Page models made in code for tests: blocks of paragraphs of lines of
// words, table lines, and detected tables waiting in the table-region list.
// Missing containers are made as needed: a word with no current line starts
// one (and a paragraph and a block when there is none). Finish() gives each
// line, paragraph and block the union of what it holds, each line the first
// order of its first word, and the page the fake measure. After Finish()
// the builder starts a new page of the same size, with orders from 0.
//
//   PageModelBuilder builder(600, 800);
//   builder.Block().Word("Hello", {100, 100, 25, 10}).Word("world", {130, 100, 25, 10});
//   BuiltPage built = builder.Finish();
//
// Tables with cells, as the ruling-line analysis leaves them in a paragraph:
//
//   builder.Table({100, 120, 140}, {72, 172, 272})
//       .Cell({.rowStart = 1, .colStart = 1}).Word("Name", {80, 105, 25, 10})
//       .Cell({.rowStart = 1, .colStart = 2, .rowEnd = 2}).Word("x", {180, 105, 5, 10})
//       .Line().Word("y", {180, 125, 5, 10});   // a second line in the same cell
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"
#include "model/table_region.h"

namespace testsupport {

struct WordSpec {
  std::string text;  // UTF-8
  FloatRect box;
  int order = -1;  // -1: the next order in the order words are added
  float size = 10;
  std::string font = "Arial";
  bool bold = false;
  bool italic = false;
  // A preset measure cache (0: measured by the page's measure on demand).
  float measuredWidth = 0;
  float measuredHeight = 0;
  int linkKind = kNoLink;
  std::string linkTarget{};  // UTF-8
};

// A cell of a table made in code: its 1-based first row and column, its
// last ones (0: the same as the first), borders and fill (0 to 255, alpha 0
// for none).
struct CellSpec {
  int rowStart = 1;
  int colStart = 1;
  int rowEnd = 0;
  int colEnd = 0;
  CellBorders borders{};
  RgbaColour fill{};
};

struct BuiltPage {
  std::unique_ptr<nsPDFData::CTextPage> page;
  // The records the page's table-region list points at; the page does not
  // own them.
  std::vector<std::unique_ptr<TableRegion>> regions;
};

class PageModelBuilder {
 public:
  explicit PageModelBuilder(float width = 612, float height = 792);

  PageModelBuilder& Block();
  PageModelBuilder& Paragraph();
  PageModelBuilder& Line();
  // A word with one character box per character, the box split evenly.
  PageModelBuilder& Word(const WordSpec& spec);
  PageModelBuilder& Word(std::string_view text, FloatRect box);
  // A table line (an empty CLogicTable) in the current paragraph.
  PageModelBuilder& TableLine(FloatRect box);
  // A detected table with the box in the page's table-region list.
  PageModelBuilder& TableRegion(FloatRect box);
  // A table with its row and column boundaries (its box spans them) in the
  // current paragraph; Cell() adds its cells.
  PageModelBuilder& Table(std::vector<float> rowBoundaries, std::vector<float> columnBoundaries);
  // A cell of the current table. The words after it go into its content
  // (a paragraph of lines), Line() starting its next line, until the next
  // Cell(), Table(), TableLine(), Paragraph() or Block().
  PageModelBuilder& Cell(const CellSpec& spec);

  BuiltPage Finish();

 private:
  nsPDFData::CTextLine& CurrentBlock();
  nsPDFData::CTextLine& CurrentParagraph();
  nsPDFData::CTextLine& CurrentLine();
  void StartPage();

  float width_;
  float height_;
  std::unique_ptr<nsPDFData::CTextPage> page_;
  std::vector<std::unique_ptr<::TableRegion>> regions_;
  nsPDFData::CTextLine* block_ = nullptr;
  nsPDFData::CTextLine* paragraph_ = nullptr;
  nsPDFData::CTextLine* line_ = nullptr;
  nsPDFData::CLogicTable* table_ = nullptr;
  LogicTableCell* cell_ = nullptr;
  int nextOrder_ = 0;
};

// The page's text object at `index` as a block (line).
nsPDFData::CTextLine& BlockAt(const BuiltPage& built, std::size_t index);

// A new table with the box and one cell holding one line of the words
// (each 10 wide, with the given sizes), for the table passes.
std::unique_ptr<nsPDFData::CLogicTable> TableWithWordSizes(FloatRect box,
                                                           const std::vector<float>& sizes);

}  // namespace testsupport
