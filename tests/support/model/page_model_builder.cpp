/*
 * Builds page models for tests with a fluent builder that keeps a cursor of the current block,
 * paragraph, line, table and cell. Each add call attaches under the current container and clears
 * the deeper cursors. A missing parent is made on demand, so a lone Word call yields a block,
 * paragraph and line. Finish computes container boxes bottom-up, hands over the page and its table
 * regions, and starts a fresh page.
 */
#include "support/model/page_model_builder.h"

#include "model/geometry.h"
#include "platform/unicode.h"
#include "support/fake_measure.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace testsupport {
namespace {

CTextWord* NewWord(const WordSpec& spec, int order) {
  auto* word = new CTextWord;
  word->text = platform::Utf8ToUtf16Lenient(spec.text);
  word->box = spec.box;
  word->order = order;
  word->attributes.fontFamily = platform::Utf8ToUtf16Lenient(spec.font);
  word->attributes.size = spec.size;
  word->attributes.bold = spec.bold;
  word->attributes.italic = spec.italic;
  // Every built word is opaque black, whatever the spec says.
  word->colour = RgbaColour{0, 0, 0, 255};
  word->measuredWidth = spec.measuredWidth;
  word->measuredHeight = spec.measuredHeight;
  word->linkKind = spec.linkKind;
  word->SetLinkTarget(platform::Utf8ToUtf16Lenient(spec.linkTarget));
  // Characters are counted as code points, so a surrogate pair gets one box. A three-character
  // word 30 wide at x 10 gets boxes at 10, 20 and 30, each 10 wide.
  const std::u32string characters = platform::Utf16ToCodePoints(word->text);
  if (!characters.empty()) {
    const float width = spec.box.width / static_cast<float>(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
      word->AppendCharacterBox(
          CharBox{spec.box.x + width * static_cast<float>(i), spec.box.y, width, spec.box.height});
    }
  }
  return word;
}

// Gives every container the union of what it holds, bottom up, and every
// line the order of its first word. Returns whether it holds anything.
bool FinishBoxes(CTextLine& line, FloatRect& box) {
  // A table keeps its own box as given rather than one derived from its cells; its cell contents
  // still get their boxes, and a table always counts as holding something.
  if (auto* table = dynamic_cast<CLogicTable*>(&line)) {
    for (auto& cell : table->cells) {
      FloatRect contentBox;
      if (cell && cell->content) FinishBoxes(*cell->content, contentBox);
    }
    box = line.box;
    return true;
  }
  bool any = false;
  for (const CTextWord* word : line.words) {
    // The first word's box seeds the union, so the incoming default box never widens it.
    box = any ? UnionRects(box, word->box) : word->box;
    any = true;
  }
  if (!line.words.empty()) line.firstOrder = line.words.front()->order;
  for (auto& child : line.children) {
    auto* childLine = dynamic_cast<CTextLine*>(child.get());
    FloatRect childBox;
    // A child that is not a line, or holds nothing, leaves the box alone.
    if (childLine == nullptr || !FinishBoxes(*childLine, childBox)) continue;
    box = any ? UnionRects(box, childBox) : childBox;
    any = true;
  }
  // A line that holds nothing keeps the box it already had.
  if (any) line.box = box;
  return any;
}

}  // namespace

PageModelBuilder::PageModelBuilder(float width, float height) : width_(width), height_(height) {
  StartPage();
}

void PageModelBuilder::StartPage() {
  page_ = std::make_unique<CTextPage>();
  page_->box = FloatRect{0, 0, width_, height_};
  page_->measureCallback = FakeMeasureText;
  // With every cursor cleared, the next add call rebuilds the block, paragraph and line chain on
  // the new page.
  block_ = paragraph_ = line_ = nullptr;
  table_ = nullptr;
  cell_ = nullptr;
  nextOrder_ = 0;
}

PageModelBuilder& PageModelBuilder::Block() {
  auto block = std::make_unique<CTextLine>(nsPDFData::kKindBlock);
  block_ = block.get();
  paragraph_ = nullptr;
  line_ = nullptr;
  table_ = nullptr;
  cell_ = nullptr;
  page_->textObjects.push_back(std::move(block));
  return *this;
}

PageModelBuilder& PageModelBuilder::Paragraph() {
  CTextLine& block = CurrentBlock();
  auto paragraph = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
  paragraph_ = paragraph.get();
  line_ = nullptr;
  table_ = nullptr;
  cell_ = nullptr;
  block.children.push_back(std::move(paragraph));
  return *this;
}

PageModelBuilder& PageModelBuilder::Line() {
  // Inside a cell, lines go into the cell's content paragraph rather than the current paragraph,
  // and firstOrder is not set to -1.
  if (cell_ != nullptr) {
    auto line = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindLine);
    line_ = line.get();
    cell_->content->children.push_back(std::move(line));
    return *this;
  }
  CTextLine& paragraph = CurrentParagraph();
  auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
  line->firstOrder = -1;
  line_ = line.get();
  paragraph.children.push_back(std::move(line));
  return *this;
}

PageModelBuilder& PageModelBuilder::Word(const WordSpec& spec) {
  // An explicit order moves the counter: after order 7, the next word without one gets 8, and a
  // lower explicit order can make later orders repeat.
  const int order = spec.order >= 0 ? spec.order : nextOrder_;
  nextOrder_ = order + 1;
  CurrentLine().words.push_back(NewWord(spec, order));
  return *this;
}

PageModelBuilder& PageModelBuilder::Word(std::string_view text, FloatRect box) {
  WordSpec spec;
  spec.text = std::string(text);
  spec.box = box;
  return Word(spec);
}

// The table is not made current, so a following Cell call starts a new, empty table.
PageModelBuilder& PageModelBuilder::TableLine(FloatRect box) {
  auto table = std::make_unique<CLogicTable>();
  table->box = box;
  CurrentParagraph().children.push_back(std::move(table));
  line_ = nullptr;
  table_ = nullptr;
  cell_ = nullptr;
  return *this;
}

PageModelBuilder& PageModelBuilder::Table(std::vector<float> rowBoundaries,
                                          std::vector<float> columnBoundaries) {
  auto table = std::make_unique<CLogicTable>();
  // Without boundaries the table keeps its default box.
  if (!rowBoundaries.empty() && !columnBoundaries.empty()) {
    table->box = FloatRect{columnBoundaries.front(), rowBoundaries.front(),
                           columnBoundaries.back() - columnBoundaries.front(),
                           rowBoundaries.back() - rowBoundaries.front()};
  }
  table->rowBoundaries = std::move(rowBoundaries);
  table->columnBoundaries = std::move(columnBoundaries);
  CLogicTable* added = table.get();
  CurrentParagraph().children.push_back(std::move(table));
  table_ = added;
  cell_ = nullptr;
  line_ = nullptr;
  return *this;
}

PageModelBuilder& PageModelBuilder::Cell(const CellSpec& spec) {
  // A cell with no current table gets an empty table in the current paragraph.
  if (table_ == nullptr) Table({}, {});
  auto cell = std::make_unique<LogicTableCell>();
  cell->rowStart = spec.rowStart;
  cell->colStart = spec.colStart;
  // A zero end means a single row or column: rowStart 2 with rowEnd 0 gives rows 2 to 2.
  cell->rowEnd = spec.rowEnd != 0 ? spec.rowEnd : spec.rowStart;
  cell->colEnd = spec.colEnd != 0 ? spec.colEnd : spec.colStart;
  cell->borders = spec.borders;
  SetCellFillColour(*cell, ToRgbaBytes(spec.fill));
  auto content = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindParagraph);
  content->SetOwnsWords(true);
  cell->content = std::move(content);
  cell_ = cell.get();
  table_->cells.push_back(std::move(cell));
  line_ = nullptr;
  return *this;
}

PageModelBuilder& PageModelBuilder::TableRegion(FloatRect box) {
  // The page keeps only a raw pointer; the builder owns the region in regions_ until Finish hands
  // it over.
  auto region = std::make_unique<::TableRegion>();
  region->rect = box;
  region->table = std::make_unique<CLogicTable>();
  region->table->box = box;
  page_->tableRegions.push_back(region.get());
  regions_.push_back(std::move(region));
  return *this;
}

BuiltPage PageModelBuilder::Finish() {
  for (auto& object : page_->textObjects) {
    FloatRect box;
    if (auto* line = dynamic_cast<CTextLine*>(object.get())) FinishBoxes(*line, box);
  }
  BuiltPage built{std::move(page_), std::move(regions_)};
  // Clearing after the move makes sure the next page starts with no regions.
  regions_.clear();
  StartPage();
  return built;
}

CTextLine& PageModelBuilder::CurrentBlock() {
  if (block_ == nullptr) Block();
  return *block_;
}

CTextLine& PageModelBuilder::CurrentParagraph() {
  if (paragraph_ == nullptr) Paragraph();
  return *paragraph_;
}

CTextLine& PageModelBuilder::CurrentLine() {
  if (line_ == nullptr) Line();
  return *line_;
}

CTextLine& BlockAt(const BuiltPage& built, std::size_t index) {
  // at throws on an index out of range, and the reference dynamic_cast throws if the object there
  // is not a CTextLine.
  return dynamic_cast<CTextLine&>(*built.page->textObjects.at(index));
}

// One cell covering row 1 and column 1 holds one line with a "w" word for each size, each 10 by 10
// and placed 10 apart from box.x, all with order -1.
std::unique_ptr<CLogicTable> TableWithWordSizes(FloatRect box, const std::vector<float>& sizes) {
  auto table = std::make_unique<CLogicTable>();
  table->box = box;
  table->rowBoundaries = {box.y, box.Bottom()};
  table->columnBoundaries = {box.x, box.Right()};
  auto cell = std::make_unique<LogicTableCell>();
  cell->rowStart = cell->rowEnd = cell->colStart = cell->colEnd = 1;
  auto line = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindLine);
  float x = box.x;
  for (float size : sizes) {
    const WordSpec spec{.text = "w", .box = FloatRect{x, box.y, 10, 10}, .size = size};
    line->words.push_back(NewWord(spec, -1));
    x += 10;
  }
  auto content = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindParagraph);
  content->SetOwnsWords(true);
  content->children.push_back(std::move(line));
  cell->content = std::move(content);
  table->cells.push_back(std::move(cell));
  return table;
}

}  // namespace testsupport
