#pragma once
// model: the page model every stage shares. Capture writes it, analysis
// reorganises it, the writers read it: the nsPDFData records (this header),
// graphic groups and image boxes (graphic_records.h), table regions
// (table_region.h), cell borders, geometry, the output type codes, the
// reading order of a word's characters and the shared string, number and
// file routines. It depends on platform/ only.
//
// The page model: the in-memory picture of one PDF page after capture. The
// extraction builds an nsPDFData::CTextPage; the analysis passes reorganise
// it in place; the writers read it.
//
// Every model class derives from nsPDFData::CTextBase, whose only virtual
// operation is its destructor, so that a container deletes any member
// through a CTextBase pointer. Users down-cast with dynamic_cast; the kind
// tells the role of a CTextLine.
//
// Ownership:
//  - A CTextLine owns its words and its children. A CTextLineCopy owns its
//    children (always copies) but, unless ownsWords() is set, only borrows
//    its words: a kind-1 copy holds the very word pointers of its source
//    line.
//  - A CLogicTable owns its cells, and each cell owns its content.
//  - A CTextPage owns its text objects, graphic groups, image boxes and
//    floating blocks, and deletes its image file. It never deletes the
//    table regions, user image areas or ruling lines it lists.
//
// Coordinates are points in page space (model_types.h).
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/cell_borders.h"
#include "model/char_box_list.h"
#include "model/compact_list.h"
#include "model/font_name.h"
#include "model/graphic_records.h"
#include "model/manually_destroyed.h"
#include "model/model_allocator.h"
#include "model/model_types.h"
#include "model/recycled_blocks.h"
#include "model/shared_text.h"
#include "platform/text_measure.h"

struct TableRegion;

// Link kinds of words, graphic groups and image boxes.
inline constexpr int kNoLink = -1;
inline constexpr int kWebLink = 1;
inline constexpr int kMailLink = 2;
inline constexpr int kPageLink = 3;

// Font and decoration of a word; also embedded in the spreadsheet cell
// formats.
// The fields are laid out so that no padding lies between them (a page
// holds one per word), and what measuring a word reads (the family, size,
// bold and italic) lies in the first 40 bytes, ahead of the colour. Plain
// data (the names are pointers to the process's names): copying one copies
// its bytes, and deleting one reads nothing.
struct TextAttributes {
  FontName fontFamily;  // the output font family
  // The family again as the font-name table or the font override gave it.
  FontName secondFontName;
  float size = 0;  // points, a whole or half point once the page builder set it
  int underlineKind = 0;  // 1 single, 2 double, 3 dashed
  int strikeCount = 0;  // 1 single, 2 double
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeThrough = false;
  RgbaColour underlineColour;  // 0 to 255
};

static_assert(std::is_trivially_copyable_v<TextAttributes> &&
                  std::is_trivially_destructible_v<TextAttributes>,
              "copying or deleting a word's attributes reads no name");

// Empties the two names and sets every flag, kind and colour to 0; the
// size is left as it is.
void InitTextAttributes(TextAttributes& attributes);
// Empties the two names.
void DestroyTextAttributes(TextAttributes& attributes);

namespace nsPDFData {

// The kinds of the page model.
inline constexpr int kKindWord = 0;
inline constexpr int kKindLine = 1;
// A flow paragraph of the word-processing layout, or with the spacer flag a
// vertical spacer.
inline constexpr int kKindFlowParagraph = 2;
inline constexpr int kKindTable = 3;
inline constexpr int kKindParagraph = 4;  // a container of lines
inline constexpr int kKindBlock = 5;  // a container of paragraphs or tables
inline constexpr int kKindPage = 6;

class CTextBase {
 public:
  explicit CTextBase(int kind) : kind(static_cast<std::int16_t>(kind)) {}
  virtual ~CTextBase() = default;

  // 16 bits, so that the derived class's flags share its four bytes.
  std::int16_t kind;

 protected:
  // Flags of the derived class, beside the kind in the object's first
  // bytes (a word's: whether it holds heap blocks beside its text; a
  // line's: whether a copy owns its words and whether it holds column
  // gaps).
  std::uint8_t derivedFlags = 0;

 public:
  FloatRect box;

 protected:
  CTextBase(const CTextBase&) = default;
  // The derived flags say what an object may hold; an object assigned to
  // may still hold what it held (a word keeps the block its boxes spilled
  // to), so it keeps its own flags beside those of the source.
  CTextBase& operator=(const CTextBase& other) {
    kind = other.kind;
    derivedFlags |= other.derivedFlags;
    box = other.box;
    return *this;
  }
};

// The lines of a paragraph, the paragraphs and tables of a block, the
// blocks of a page: owned objects in a 16-byte list whose short blocks are
// reused (compact_list.h).
using ObjectList = CompactList<std::unique_ptr<CTextBase>>;
// The horizontal gaps between the pieces of a block, in the same 16 bytes.
using ColumnGapList = CompactList<FloatRect>;

class CTextWord;
// The words of a line, mostly a few: a 16-byte list whose short blocks are
// reused.
using WordList = CompactList<CTextWord*>;

// One word (kind 0). A page holds hundreds, and every pass walks them from
// their lines, each word its own block: a word's block starts on a cache
// line, and the fields are ordered by how often they are read, so that a
// walk touches as few of its lines as it can:
//  - line 0: the box, the order, the text (a short one in full) and, beside
//    the kind, whether the word holds heap blocks beside its text;
//  - line 1: the attributes (font names, size, flags, underline colour);
//  - line 2: the link, the measured sizes, the highlight flag and where the
//    boxes are;
//  - after them the colours and what only the word-processing flow and the
//    writers read.
// Four cache lines in all: the words of a page are most of what the page
// model writes, and every line less is one less for the engine's own data
// to lose from the cache. The character boxes, which only the capture
// writes and hardly anything reads, take a small block of their own sized
// to them (char_box_list.h: the boxes of a word of up to seven characters
// fill one line) rather than a room in every word that would hold eight.
// Deleting a word reads line 0 alone unless it has a link target or
// character boxes (a captured word has boxes, and gives back their block):
// the link and the boxes are written only through the word's own
// operations, which keep that flag.
// Final, so that a line deletes its words without a call through the table
// of their type.
class alignas(64) CTextWord final : public CTextBase {
 public:
  CTextWord() : CTextBase(kKindWord) {}
  // A copy holds what its source holds, and its flag says so; one assigned
  // to keeps its own flag too (CTextBase). The flag may then say more than
  // the word holds (boxes that spilled may fit inline in a copy), which
  // costs a read and is sound.
  CTextWord(const CTextWord&) = default;
  CTextWord& operator=(const CTextWord&) = default;
  ~CTextWord() override {
    if (derivedFlags & kHoldsHeapBlocks) [[unlikely]] {
      linkTarget_.Destroy();
      characterBoxes_.Destroy();
    }
  }
  static void* operator new(std::size_t size) {
    return RecycledAllocation<CTextWord>::Allocate(size);
  }
  static void operator delete(void* block, std::size_t size) {
    RecycledAllocation<CTextWord>::Free(block, size);
  }

  // The address, or the page number as text; few words have one, and a word
  // without carries a null pointer.
  const SharedText& linkTarget() const { return *linkTarget_; }
  void SetLinkTarget(std::u16string_view target);

  // One per captured character in text order; a character beyond U+FFFF
  // takes two units of the text but one box.
  const CharBoxList& characterBoxes() const { return *characterBoxes_; }
  // Replaces the boxes by copies of `count` boxes from `boxes`.
  void SetCharacterBoxes(const CharBox* boxes, std::size_t count) {
    characterBoxes_->assign(boxes, count);
    NoteBoxBlock();
  }
  void AppendCharacterBox(const CharBox& box) {
    characterBoxes_->push_back(box);
    NoteBoxBlock();
  }
  void RemoveLastCharacterBox() { characterBoxes_->pop_back(); }
  // Whether the word holds a heap block beside its text: a link target, or
  // a block of boxes. True for a word that held one and let it go, as the
  // flag is kept where the word is written and not recomputed where it is
  // read.
  bool HoldsHeapBlocks() const { return (derivedFlags & kHoldsHeapBlocks) != 0; }
  // Where the link target and the place of the boxes lie (the cache line
  // that deleting a word that holds heap blocks reads beside its first),
  // for a teardown to fetch it ahead; computed without reading the word.
  const void* HeldBlocksLine() const { return &linkTarget_; }

  // Capture order of the span the word came from; -1 once taken into a
  // table cell, -2 for a duplicate dropped from a cell.
  int order = 0;
  // A soft hyphen U+00AD is stored as U+002D.
  std::u16string text;
  TextAttributes attributes;

 private:
  static constexpr std::uint8_t kHoldsHeapBlocks = 1;
  // Sets the flag once the boxes took a block (after every write to them).
  void NoteBoxBlock() {
    if (characterBoxes_->HoldsBlock()) derivedFlags |= kHoldsHeapBlocks;
  }

  // Destroyed only when the flag is set: a null link and boxes never given
  // room hold nothing to free.
  ManuallyDestroyed<SharedText> linkTarget_;

 public:
  // Size of the text, and width of " ", in the word's font from the measure
  // callback; 0 means not measured.
  float measuredWidth = 0;
  float measuredHeight = 0;
  float blankWidth = 0;
  std::int8_t linkKind = kNoLink;
  bool highlighted = false;

 private:
  ManuallyDestroyed<CharBoxList> characterBoxes_;

 public:
  // Fractions 0 to 1; the page builder sets alpha 255.
  RgbaColour colour{0, 0, 0, 1.0};
  RgbaColour highlightColour;
  // Points the word's baseline lies above the baseline of its line on the
  // page (below when negative): a raised footnote mark or exponent, a
  // lowered index; 0 for a word on the line's baseline.
  float baselineRise = 0;
  // Extra spacing in points, multiples of 1/20.
  float characterSpacing = 0;
  float blankSpacing = 0;
  // The word-processing flow writes the same value to both; 100 = unscaled
  // (the flow keeps it within 1 to 600).
  std::array<std::int16_t, 2> scalePercents{100, 100};
  // Blanks to write after the word; -1 means a tab stop follows.
  int blanksAfter = 1;
  float tabPosition = 0;  // x of that tab stop relative to the line start
};
static_assert(sizeof(CTextWord) == 256, "a word takes four cache lines");

// A line of words (kind 1), a flow paragraph or spacer (2), a paragraph (4)
// or a block (5). Owns its words and children.
// Every analysis walk steps block -> paragraph -> line -> words through
// lines, hundreds per page each, and a step reads the kind, the box and the
// children or the words. A line starts on a cache line and those lie in its
// first 64 bytes (the pointer to the class's virtual functions, the kind,
// flags, box and first order, then the 16-byte children and words lists),
// so that a step reads one cache line rather than two. Deleting a line (or
// a copy) reads that line alone too: whether a copy owns its words is a
// flag, and the column gaps, which only blocks hold, are freed only when
// the flag that they were written is set. Two cache lines in all.
class alignas(64) CTextLine : public CTextBase {
 public:
  explicit CTextLine(int kind) : CTextBase(kind) {}
  ~CTextLine() override;
  CTextLine(const CTextLine&) = delete;
  CTextLine& operator=(const CTextLine&) = delete;
  // A copy of a line shares the line's blocks (same size); a table does not.
  static void* operator new(std::size_t size) {
    return RecycledAllocation<CTextLine>::Allocate(size);
  }
  static void operator delete(void* block, std::size_t size) {
    RecycledAllocation<CTextLine>::Free(block, size);
  }

  // Order of the first word; -1 while the page builder has placed none;
  // INT_MAX for a table wrapped as a block (after every word order). First,
  // in the room the base leaves.
  int firstOrder = 0;
  // The lines of a paragraph, or the paragraphs and tables of a block.
  ObjectList children;
  // The words of a kind-1 line in reading order; owned (see CTextLineCopy).
  // It ends the first cache line.
  WordList words;
  // What a copy takes from its source, at the second cache line's start.
  float reservedValue = 0;
  bool spacer = false;
  bool needsScaling = false;
  bool uniformFont = true;  // every word has the first word's family and size

  // Read by a copy only (CTextLineCopy): whether it owns its words. Any
  // other line owns its words whatever this says.
  bool ownsWords() const { return (derivedFlags & kOwnsWords) != 0; }
  void SetOwnsWords(bool owns) {
    derivedFlags = owns ? derivedFlags | kOwnsWords : derivedFlags & ~kOwnsWords;
  }

  // Horizontal gaps between the pieces of a block; written through
  // MutableColumnGaps alone, which sets the flag that they are to be freed.
  const ColumnGapList& columnGaps() const { return *columnGaps_; }
  ColumnGapList& MutableColumnGaps() {
    derivedFlags |= kHoldsColumnGaps;
    return *columnGaps_;
  }
  // Whether the column gaps were written (and are freed with the line).
  bool HoldsColumnGaps() const { return (derivedFlags & kHoldsColumnGaps) != 0; }

 private:
  static constexpr std::uint8_t kOwnsWords = 1;
  static constexpr std::uint8_t kHoldsColumnGaps = 2;
  // Destroyed only when the flag is set: a list never written holds
  // nothing to free.
  ManuallyDestroyed<ColumnGapList> columnGaps_;

 public:
  float measuredHeight = 0;
  // Word-processing flow paragraph values.
  float spaceBefore = 0;  // twentieths of a point
  float leftIndent = 0;
  float rightIndent = 0;
  float firstLineIndent = 0;
  int lineRule = 0;  // 1 single, 2 exact, 3 multiple
  float lineValue = 0;
  float largestFontSize = 0;
};
static_assert(sizeof(CTextLine) == 128, "a line takes two cache lines");

// A copy of a line that shares the words of its source. Final, so that a
// copy is told from other lines by its type alone (see ~CTextLineCopy).
class CTextLineCopy final : public CTextLine {
 public:
  // Same kind, box, first order, spacer flag, needs scaling and reserved
  // value as the source. A kind-1 copy holds the source's word pointers; a
  // paragraph, block or flow paragraph holds a new CTextLineCopy of each
  // child line, recursively; a table yields a copy without cells or children.
  explicit CTextLineCopy(const CTextLine& source);
  // An empty copy-line of the given kind that owns no words.
  explicit CTextLineCopy(int kind) : CTextLine(kind) {}
  // With ownsWords() set, deletes its words and hands the flag down to
  // each child copy before deleting it; otherwise leaves the words alone.
  ~CTextLineCopy() override;
};
static_assert(sizeof(CTextLineCopy) == sizeof(CTextLine), "a copy reuses the blocks of lines");

// The object as a line; null when it is a word, a page or null. Words and
// pages are made with their own kinds and lines with the others, so an
// object of another kind is a line and the kind answers without a dynamic
// cast (the layout passes ask this of every child they visit); a line made
// with a word's or a page's kind still goes through the cast.
inline bool HasLineKind(const CTextBase& object) {
  return object.kind != kKindWord && object.kind != kKindPage;
}

inline CTextLine* AsTextLine(CTextBase* object) {
  if (object != nullptr && HasLineKind(*object)) return static_cast<CTextLine*>(object);
  return dynamic_cast<CTextLine*>(object);
}

inline const CTextLine* AsTextLine(const CTextBase* object) {
  if (object != nullptr && HasLineKind(*object)) return static_cast<const CTextLine*>(object);
  return dynamic_cast<const CTextLine*>(object);
}

}  // namespace nsPDFData

// One table cell, owned by its table. A page's tables make and delete
// cells by the hundred: their blocks are reused (recycled_blocks.h), and a
// cell, its colours in bytes, fills two whole cache lines. What deleting a
// cell reads (its content and extra text) and what the writers read of
// every cell (its content and place) lie in the first of them.
struct alignas(64) LogicTableCell {
  static void* operator new(std::size_t size) {
    return RecycledAllocation<LogicTableCell>::Allocate(size);
  }
  static void operator delete(void* block, std::size_t size) {
    RecycledAllocation<LogicTableCell>::Free(block, size);
  }

  // The cell's text: a kind-4 paragraph whose children are the cell's lines,
  // or null.
  std::unique_ptr<nsPDFData::CTextLineCopy> content;
  std::u16string extraText;
  // 1-based first and last row and column; a cell that is not merged has
  // rowEnd == rowStart and colEnd == colStart. Its rectangle runs from
  // columns[colStart - 1] to columns[colEnd] and rows[rowStart - 1] to
  // rows[rowEnd] of the table's boundaries.
  int32_t rowStart = 0;
  int32_t colStart = 0;
  int32_t rowEnd = 0;
  int32_t colEnd = 0;
  int32_t extraIndex = -1;
  CellBorders borders;
  // 0 to 255, whole (the bytes of captured paint); all zero means no fill.
  std::uint8_t fillRed = 0;
  std::uint8_t fillGreen = 0;
  std::uint8_t fillBlue = 0;
  std::uint8_t fillAlpha = 0;
};
static_assert(sizeof(LogicTableCell) == 128, "a cell fills two cache lines");

// The cell's fill as one colour, and the cell's fill set from one.
inline RgbaBytes CellFillColour(const LogicTableCell& cell) {
  return RgbaBytes{cell.fillRed, cell.fillGreen, cell.fillBlue, cell.fillAlpha};
}
inline void SetCellFillColour(LogicTableCell& cell, RgbaBytes fill) {
  cell.fillRed = fill.red;
  cell.fillGreen = fill.green;
  cell.fillBlue = fill.blue;
  cell.fillAlpha = fill.alpha;
}

// Resets a cell: no content (a held one is deleted), zero indexes, cleared
// borders, no fill, extraIndex -1, empty extraText.
void InitLogicTableCell(LogicTableCell& cell);
// Copies the indexes, borders, fill, extraIndex and extraText; the target's
// content is not touched.
void CopyLogicTableCell(const LogicTableCell& source, LogicTableCell& target);

namespace nsPDFData {

// A table block (kind 3).
class CLogicTable : public CTextLine {
 public:
  CLogicTable() : CTextLine(kKindTable) {}
  // A new kind-3 line with both boundary arrays and a copy of every cell;
  // the copied cells have no content. Box and line values are not copied.
  CLogicTable(const CLogicTable& source);
  CLogicTable& operator=(const CLogicTable&) = delete;
  ~CLogicTable() override;

  std::vector<float> rowBoundaries;  // y values, top to bottom
  std::vector<float> columnBoundaries;  // x values, left to right
  std::vector<std::unique_ptr<LogicTableCell>> cells;
};

}  // namespace nsPDFData

// A block taken out of the reading flow: vertical text, drop capitals, much
// taller fragments, tables of later paragraphs, too-tall lines.
struct FloatingBlock {
  std::unique_ptr<nsPDFData::CTextLine> block;
  FloatRect box;
  int angle = 0;  // 90 or 270 for vertical text, else 0
};

namespace nsPDFData {

// One extracted page (kind 6); its box is the page rectangle 0, 0, width,
// height.
class CTextPage : public CTextBase {
 public:
  CTextPage() : CTextBase(kKindPage) {}
  // Deletes the image file (when the path is set), then the text objects,
  // graphic groups, image boxes and floating blocks.
  ~CTextPage() override;
  CTextPage(const CTextPage&) = delete;
  CTextPage& operator=(const CTextPage&) = delete;

  // The blocks, lines and tables of the page in page order.
  ObjectList textObjects;
  std::vector<std::unique_ptr<GraphicGroup>> graphicGroups;
  std::vector<std::unique_ptr<ImageBox>> imageBoxes;
  std::vector<std::unique_ptr<FloatingBlock>> floatingBlocks;
  // Tables found on the page; not owned (the detection caller takes them).
  std::vector<TableRegion*> tableRegions;
  PlacementValues placement = kDefaultPlacement;
  int placementCount = 1;
  int pageNumber = 0;  // 1-based; set by the preview extractions
  // The quarter turn (90, 180 or 270 degrees clockwise) the preview's
  // extraction gave the page to set its text upright; its coordinates are
  // then those of the turned page. 0 for a page captured as it is.
  int uprightTurn = 0;
  // A page image file, deleted with the page.
  std::filesystem::path imagePath;
  // The user's image areas of this page; not owned.
  std::vector<TableRegion*> userImageAreas;
  // The thin straight strokes and bars of the page (their boxes), kept by a
  // spreadsheet conversion before its drawings become picture areas: the
  // text method reads a table's header from them.
  std::vector<FloatRect> ruleBoxes;
  // Ruling lines collected by table detection; not owned (they belong to
  // the graphic groups).
  std::vector<GraphicElement*> horizontalRulingLines;
  std::vector<GraphicElement*> verticalRulingLines;
  bool rulingLinesCollected = false;
  TextMeasureCallback measureCallback = nullptr;  // copied from the reader
};

}  // namespace nsPDFData
