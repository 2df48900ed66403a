#include "model/page_model.h"

#include <array>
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
}

void InitLogicTableCell(LogicTableCell& cell) { cell = LogicTableCell{}; }

void CopyLogicTableCell(const LogicTableCell& source, LogicTableCell& target) {
  target.rowStart = source.rowStart;
  target.colStart = source.colStart;
  target.rowEnd = source.rowEnd;
  target.colEnd = source.colEnd;
  CopyCellBorders(target.borders, source.borders);
  SetCellFillColour(target, CellFillColour(source));
  target.extraIndex = source.extraIndex;
  target.extraText = source.extraText;
}

namespace nsPDFData {

void CTextWord::SetLinkTarget(std::u16string_view target) {
  *linkTarget_ = target;
  if (!linkTarget_->empty()) derivedFlags |= kHoldsHeapBlocks;
}

namespace {

// How many words or children ahead a line's teardown fetches.
constexpr std::size_t kWordsAhead = 4;
constexpr std::size_t kChildrenAhead = 2;

// Asks for the memory a word's deletion reads: its first cache line (its
// text and whether it holds more) and the line of its link and boxes, which
// a captured word's deletion reads too (its boxes have a block of their own
// to give back).
void FetchWordAhead(const CTextWord* word) {
  __builtin_prefetch(word);
  __builtin_prefetch(word->HeldBlocksLine());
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

// How many entries of a list ahead of the one deleted have their trees
// fetched (a page's objects and floating blocks). A page's object is mostly
// a chain: a block holding a paragraph holding a line holding a few words,
// each in its own block of memory, so that deleting one waits on one fetch
// after another. Each tree goes one step down for every second entry
// deleted: a step then finds what the step before asked for arrived, where
// a step for every entry (a small one is deleted quickly) read it while it
// was on its way.
constexpr std::size_t kTreesAhead = 16;

// Fetches a tree ahead of its deletion, one step at a time down the chain
// of first children: each step reads only what the step before asked for
// (a floating block, then what it holds; an object, then its lists,
// then its words and first child), so that the fetches of several trees are
// under way at once instead of each one waiting in turn. It reads only
// objects the tree owns; borrowed words are only asked for, never read.
class TreeFetch {
 public:
  void Start(const CTextBase* object) {
    node_ = object;
    next_ = object != nullptr ? Next::kLists : Next::kNothing;
    if (object != nullptr) __builtin_prefetch(object);
  }
  // A floating block: its tree starts at what it holds.
  void Start(const FloatingBlock* floating) {
    floating_ = floating;
    next_ = floating != nullptr ? Next::kFloatingBlock : Next::kNothing;
    if (floating != nullptr) __builtin_prefetch(floating);
  }
  void Stop() { next_ = Next::kNothing; }

  void Step() {
    switch (next_) {
      case Next::kNothing:
        return;
      case Next::kFloatingBlock:
        Start(static_cast<const CTextBase*>(floating_->block.get()));
        return;
      case Next::kLists: {
        if (!HasLineKind(*node_)) {
          next_ = Next::kNothing;
          return;
        }
        const auto& line = static_cast<const CTextLine&>(*node_);
        if (!line.words.empty()) __builtin_prefetch(line.words.data());
        if (!line.children.empty()) __builtin_prefetch(line.children.data());
        next_ = Next::kWordsAndChild;
        return;
      }
      case Next::kWordsAndChild: {
        const auto& line = static_cast<const CTextLine&>(*node_);
        const std::size_t wordCount = line.words.size();
        for (std::size_t i = 0; i < kWordsAhead && i < wordCount; ++i) FetchWordAhead(line.words[i]);
        Start(line.children.empty() ? nullptr : line.children.front().get());
        return;
      }
    }
  }

 private:
  // What the next step reads: the floating block and what it holds, the
  // object and its lists, or the object's words and first child.
  enum class Next : unsigned char { kNothing, kFloatingBlock, kLists, kWordsAndChild };

  const FloatingBlock* floating_ = nullptr;
  const CTextBase* node_ = nullptr;
  Next next_ = Next::kNothing;
};

// Deletes the entries of a list of owning pointers in list order, as the
// list's own destruction would, fetching the trees of those ahead.
template <typename List>
void DeleteTreesInOrder(List& entries) {
  const std::size_t count = entries.size();
  std::array<TreeFetch, kTreesAhead> fetches;
  for (std::size_t i = 0; i < kTreesAhead && i < count; ++i) fetches[i].Start(entries[i].get());
  for (std::size_t i = 0; i < count; ++i) {
    // The fetches of the others go on while this entry is deleted (half of
    // them step, in turn); its slot then starts the entry kTreesAhead
    // further on.
    TreeFetch& slot = fetches[i % kTreesAhead];
    slot.Stop();
    for (std::size_t j = i % 2; j < kTreesAhead; j += 2) fetches[j].Step();
    entries[i].reset();
    if (i + kTreesAhead < count) slot.Start(entries[i + kTreesAhead].get());
  }
  entries.clear();
}

// How many cells ahead of the one deleted each step of a table's teardown
// works: the cell's block is fetched, then (two cells later) its content,
// the content's list of lines, its first line, that line's list of words
// and its first words.
constexpr std::size_t kCellAhead = 12;
constexpr std::size_t kContentAhead = 10;
constexpr std::size_t kContentListAhead = 8;
constexpr std::size_t kFirstLineAhead = 6;
constexpr std::size_t kWordListAhead = 4;
constexpr std::size_t kWordsOfCellAhead = 2;

// What the steps of a table's teardown found of one cell ahead: its
// content, read once its cell arrived, and its first line, read once the
// content's list of lines arrived; the later steps start from them.
struct CellAhead {
  const CTextLine* content = nullptr;
  const CTextLine* firstLine = nullptr;
};
// Room for the cells from the one whose content is read to the one
// deleted, a power of two so that a cell's place is a mask away.
constexpr std::size_t kCellsKept = 16;
static_assert(kContentAhead < kCellsKept && (kCellsKept & (kCellsKept - 1)) == 0);

// Deletes a table's cells in list order, as the list's own destruction
// would. A cell's tree is a chain (the cell, its content paragraph, the
// paragraph's list of lines, its first line, the line's list of words, the
// words), each link read only once the one before arrived. Every cell
// deleted moves the fetches of the cells ahead one link down their chains,
// each step at a fixed distance reading what the step before fetched two
// cells earlier: the same steps in the same order for every cell, where
// stepping each tree through the links it has left (DeleteTreesInOrder)
// jumps among them unpredictably, cell after cell. What a step finds is
// kept for the steps after it, so that none walks the chain again from the
// cell.
void DeleteCellsInOrder(std::vector<std::unique_ptr<LogicTableCell>>& cells) {
  const std::size_t count = cells.size();
  std::array<CellAhead, kCellsKept> ahead;
  const auto aheadOf = [&](std::size_t i) -> CellAhead& { return ahead[i & (kCellsKept - 1)]; };
  for (std::size_t i = 0; i < kCellAhead && i < count; ++i) __builtin_prefetch(cells[i].get());
  // The first cells' contents are read as they come, with no fetch ahead.
  for (std::size_t i = 0; i < kContentAhead && i < count; ++i) {
    if (const LogicTableCell* cell = cells[i].get()) aheadOf(i).content = cell->content.get();
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kCellAhead < count) __builtin_prefetch(cells[i + kCellAhead].get());
    if (i + kContentAhead < count) {
      const LogicTableCell* cell = cells[i + kContentAhead].get();
      const CTextLine* content = cell != nullptr ? cell->content.get() : nullptr;
      if (content != nullptr) __builtin_prefetch(content);
      aheadOf(i + kContentAhead) = CellAhead{content, nullptr};
    }
    if (i + kContentListAhead < count) {
      const CTextLine* content = aheadOf(i + kContentListAhead).content;
      if (content != nullptr && !content->children.empty()) __builtin_prefetch(content->children.data());
    }
    if (i + kFirstLineAhead < count) {
      CellAhead& cell = aheadOf(i + kFirstLineAhead);
      if (cell.content != nullptr && !cell.content->children.empty()) {
        const CTextBase* child = cell.content->children.front().get();
        if (child != nullptr && HasLineKind(*child)) {
          cell.firstLine = static_cast<const CTextLine*>(child);
          __builtin_prefetch(cell.firstLine);
        }
      }
    }
    if (i + kWordListAhead < count) {
      const CTextLine* line = aheadOf(i + kWordListAhead).firstLine;
      if (line != nullptr && !line->words.empty()) __builtin_prefetch(line->words.data());
    }
    if (i + kWordsOfCellAhead < count) {
      if (const CTextLine* line = aheadOf(i + kWordsOfCellAhead).firstLine) {
        const std::size_t words = line->words.size();
        for (std::size_t w = 0; w < kWordsAhead && w < words; ++w) FetchWordAhead(line->words[w]);
      }
    }
    cells[i].reset();
  }
  cells.clear();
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
  if (HoldsColumnGaps()) [[unlikely]] columnGaps_.Destroy();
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
  if (ownsWords()) {
    // A child is a copy exactly when its type is this final class: the
    // comparison of types answers as a dynamic cast would, without the
    // library's walk through the classes the child derives from (a table
    // cell's teardown asks it of every line).
    for (const auto& child : children) {
      if (child != nullptr && typeid(*child) == typeid(CTextLineCopy))
        static_cast<CTextLineCopy*>(child.get())->SetOwnsWords(true);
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

// Like a page, a table is torn down long after it was built: its cells
// are deleted in list order with the trees of those ahead fetched.
CLogicTable::~CLogicTable() { DeleteCellsInOrder(cells); }

CTextPage::~CTextPage() {
  if (!imagePath.empty()) {
    std::error_code ignored;
    std::filesystem::remove(imagePath, ignored);
  }
  DeleteTreesInOrder(textObjects);
  graphicGroups.clear();
  imageBoxes.clear();
  DeleteTreesInOrder(floatingBlocks);
}

}  // namespace nsPDFData
