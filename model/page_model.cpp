#include "model/page_model.h"

#include <cstddef>
#include <system_error>
#include <typeinfo>

void InitTextAttributes(TextAttributes& attributes) {
  const float size = attributes.size;
  attributes = TextAttributes{};
  attributes.size = size;
}

void DestroyTextAttributes(TextAttributes& attributes) {
  attributes.fontFamily.clear();
  attributes.secondFontName.clear();
  attributes.thirdFontName.clear();
}

void InitLogicTableCell(LogicTableCell& cell) { cell = LogicTableCell{}; }

void CopyLogicTableCell(const LogicTableCell& source, LogicTableCell& target) {
  target.rowStart = source.rowStart;
  target.colStart = source.colStart;
  target.rowEnd = source.rowEnd;
  target.colEnd = source.colEnd;
  CopyCellBorders(target.borders, source.borders);
  target.fillRed = source.fillRed;
  target.fillGreen = source.fillGreen;
  target.fillBlue = source.fillBlue;
  target.fillAlpha = source.fillAlpha;
  target.extraIndex = source.extraIndex;
  target.extraText = source.extraText;
}

namespace nsPDFData {

namespace {

// How many words or children ahead a line's teardown fetches.
constexpr std::size_t kWordsAhead = 4;
constexpr std::size_t kChildrenAhead = 2;

// Asks for the memory a word's deletion reads: its start (its text), its
// font names, its link and where its boxes are.
void FetchWordAhead(const CTextWord* word) {
  __builtin_prefetch(word);
  __builtin_prefetch(&word->attributes);
  __builtin_prefetch(&word->linkTarget);
  __builtin_prefetch(&word->characterBoxes);
}

// How many cells ahead a table's teardown fetches.
constexpr std::size_t kCellsAhead = 2;

// Asks for what deleting a cell reads first: its content and extra text.
void FetchCellAhead(const LogicTableCell* cell) {
  if (cell != nullptr) __builtin_prefetch(cell);
}

// Deletes the objects of the list in its order, fetching those ahead.
void DeleteObjectsInOrder(ObjectList& objects) {
  const std::size_t count = objects.size();
  for (std::size_t i = 0; i < kChildrenAhead && i < count; ++i) __builtin_prefetch(objects[i].get());
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kChildrenAhead < count) __builtin_prefetch(objects[i + kChildrenAhead].get());
    objects[i].reset();
  }
  objects.clear();
}

}  // namespace

// A page is torn down long after it was built, its objects out of the
// cache: the words and children ahead are fetched while one is deleted, so
// that their loads overlap instead of each one waiting in turn. Deleted in
// list order, as the lists' own destruction would.
CTextLine::~CTextLine() {
  const std::size_t wordCount = words.size();
  for (std::size_t i = 0; i < kWordsAhead && i < wordCount; ++i) FetchWordAhead(words[i]);
  for (std::size_t i = 0; i < wordCount; ++i) {
    if (i + kWordsAhead < wordCount) FetchWordAhead(words[i + kWordsAhead]);
    delete words[i];
  }
  words.clear();
  // Most lines deleted hold no children (a line of words, or one emptied
  // when a table took its words): nothing to fetch or delete.
  if (!children.empty()) DeleteObjectsInOrder(children);
}

CTextLineCopy::CTextLineCopy(const CTextLine& source) : CTextLine(source.kind) {
  box = source.box;
  firstOrder = source.firstOrder;
  spacer = source.spacer;
  needsScaling = source.needsScaling;
  reservedValue = source.reservedValue;
  switch (source.kind) {
    case kKindLine:
      words = source.words;
      break;
    case kKindTable:
      break;
    default:
      children.reserve(source.children.size());
      for (const auto& child : source.children) {
        if (const auto* line = AsTextLine(child.get())) {
          children.push_back(std::make_unique<CTextLineCopy>(*line));
        }
      }
      break;
  }
}

CTextLineCopy::~CTextLineCopy() {
  if (ownsWords) {
    // A child is a copy exactly when its type is this final class: the
    // comparison of types answers as a dynamic cast would, without the
    // library's walk through the classes the child derives from (a table
    // cell's teardown asks it of every line).
    for (const auto& child : children) {
      if (child != nullptr && typeid(*child) == typeid(CTextLineCopy))
        static_cast<CTextLineCopy*>(child.get())->ownsWords = true;
    }
  } else {
    // The words belong to the source line.
    words.clear();
  }
}

CLogicTable::CLogicTable(const CLogicTable& source)
    : CTextLine(kKindTable),
      rowBoundaries(source.rowBoundaries),
      columnBoundaries(source.columnBoundaries) {
  cells.reserve(source.cells.size());
  for (const auto& cell : source.cells) {
    auto copy = std::make_unique<LogicTableCell>();
    CopyLogicTableCell(*cell, *copy);
    cells.push_back(std::move(copy));
  }
}

// Deletes the cells in list order, as the list's own destruction would,
// fetching the cells ahead and the next one's text: like a page, a table
// is torn down long after it was built.
CLogicTable::~CLogicTable() {
  const std::size_t count = cells.size();
  for (std::size_t i = 0; i < kCellsAhead && i < count; ++i) FetchCellAhead(cells[i].get());
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kCellsAhead < count) FetchCellAhead(cells[i + kCellsAhead].get());
    if (i + 1 < count && cells[i + 1] != nullptr) __builtin_prefetch(cells[i + 1]->content.get());
    cells[i].reset();
  }
  cells.clear();
}

CTextPage::~CTextPage() {
  if (!imagePath.empty()) {
    std::error_code ignored;
    std::filesystem::remove(imagePath, ignored);
  }
  DeleteObjectsInOrder(textObjects);
  graphicGroups.clear();
  imageBoxes.clear();
  floatingBlocks.clear();
}

}  // namespace nsPDFData
