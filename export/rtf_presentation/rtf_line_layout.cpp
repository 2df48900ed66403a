/*
 * Turns OCR pages into RTF paragraphs placed by measurement. WriteOcrBlock splits a block into
 * columns and hands each to WriteOcrContainer, which walks its lines and tables; lines go to
 * WriteOcrLine and tables to WriteOcrTable, whose cells come back into WriteOcrContainer. Vertical
 * position is rebuilt from exact-height spacer paragraphs and line spacing, and horizontal
 * position from one tab stop per line. The functions share the writer context: `twipCarry` passes
 * each spacing's sub-twip rest on, `runState` holds a gap waiting to become the next line's "\sb",
 * `nextItem` names what follows the current item, and `blockBottom` with `multiColumn` track the
 * lowest end of a block of columns. A waiting gap is used by the next line start, flush or gap
 * written, so calls must follow page order.
 */
#include "export/rtf_presentation/rtf_line_layout.h"

#include <algorithm>
#include <cmath>

#include "export/rtf_presentation/rtf_runs.h"
#include "export/rtf_presentation/rtf_sections.h"
#include "export/rtf_presentation/rtf_tables.h"
#include "export/wordprocessing/text_structure.h"
#include "model/text_routines.h"

namespace rtf {

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

// Each spacer unit is one 200-twip exact-height paragraph, that is 10 points.
constexpr float kSpacerUnitPoints = 10;
// Gaps below this many points wait for the next line's space before.
constexpr float kPendingBelow = 4;
// No page is this many spacer units tall; a gap taken from a damaged page
// cannot make the text grow without bound.
constexpr int kMaxSpacerUnits = 2000;

// An empty paragraph of exact height `twips` ("\sl-" with "\slmult0"), marked as inside a table
// when `inTable`.
std::string Spacer(int twips, bool inTable) {
  return std::string(inTable ? "\\pard\\intbl\\sl-" : "\\pard\\sl-") + Number(twips) +
         "\\slmult0\\par";
}

// Example: 3 gives three 200-twip spacers, 30 points; counts above kMaxSpacerUnits are cut to it,
// and zero or negative counts give an empty string.
std::string SpacerUnits(int count, bool inTable) {
  std::string text;
  const std::string unit = Spacer(200, inTable);
  for (int i = 0; i < std::min(count, kMaxSpacerUnits); ++i) text += unit;
  return text;
}

// Whole 10-point units in a gap, truncated before dividing: 37.6 gives 3, and a gap below 10
// points or negative gives 0.
int UnitCount(float gap) { return std::max(0, TruncateToInt(gap) / 10); }

// The "\charscalex" percentage: 100 unless a positive width exceeds the room, else room / width
// truncated and held in 1..100; room 90 and width 120 give 75. A width that is not a number fails
// the first test and gives 100.
int CompressionScale(float room, float width) {
  if (!(width > 0) || !(room < width)) return 100;
  return std::clamp(TruncateToInt(static_cast<double>(room) / width * 100), 1, 100);
}

// The index is clamped into the list, so -1 reads the first boundary and anything past the end the
// last one; an empty list gives 0.
float BoundaryAt(const std::vector<float>& boundaries, int index) {
  if (boundaries.empty()) return 0;
  return boundaries[static_cast<std::size_t>(
      std::clamp(index, 0, static_cast<int>(boundaries.size()) - 1))];
}

// The frame of a table cell's content.
RtfContainerFrame CellFrame(const CLogicTable& table, const LogicTableCell& cell) {
  RtfContainerFrame frame;
  frame.place = RtfContainerPlace::kTableCell;
  // The content starts below the row's top boundary plus the cell's top border; the free width is
  // what the column span leaves beside the content box.
  frame.topReference = BoundaryAt(table.rowBoundaries, cell.rowStart - 1) + cell.borders.topWidth;
  frame.xOffset = BoundaryAt(table.columnBoundaries, cell.colStart - 1);
  frame.freeWidth = (BoundaryAt(table.columnBoundaries, cell.colEnd) - frame.xOffset) -
                    (cell.content ? cell.content->box.width : 0);
  frame.columnNumber = 1;
  frame.bottomReference = BoundaryAt(table.rowBoundaries, cell.rowEnd);
  return frame;
}

// A table inside a table cell: its cells' lines as paragraphs of the cell.
std::string WriteTableInCell(RtfWriterContext& context, const CLogicTable& table) {
  std::string text;
  for (const auto& cell : table.cells) {
    if (!cell || !cell->content) continue;
    RtfContainerFrame frame = CellFrame(table, *cell);
    // The flattened cells sit inside the outer cell, so each of their lines keeps its "\par"; only
    // the outer cell's mark ends the cell.
    frame.lastLineEndsCell = false;
    text += WriteOcrContainer(context, *cell->content, frame);
  }
  return text;
}

}  // namespace

// Example: pitch 10, tallest word 14 high at size 12: the height is not below the pitch but the
// pitch is below the size, so the spacing is proportional, 12 x 10 / 14, about 8.57. A zero height
// below a positive pitch gives exact zero; the height > 0 test keeps a zero height out of the
// division when the pitch is not positive.
RtfLineSpacing ComputeRtfLineSpacing(float pitch, float height, float sizeLimit) {
  if (height < pitch) return {height, false};
  if (pitch < sizeLimit && height > 0) return {12 * pitch / height, true};
  return {pitch, false};
}

RtfMeasuredLine MeasureLine(RtfWriterContext& context, const CTextLine& line, float xOrigin,
                            float xOffset) {
  RtfMeasuredLine measured;
  // Null words are dropped first, so `count` passed to each word's writer counts only real words.
  std::vector<const nsPDFData::CTextWord*> words;
  for (const auto* word : line.words) {
    if (word) words.push_back(word);
  }
  const int count = static_cast<int>(words.size());
  // The blank before each word is measured on the word before it; the first word has none before
  // it, so its own blank is measured.
  const nsPDFData::CTextWord* previous = words.empty() ? nullptr : words.front();
  for (std::size_t k = 0; k < words.size(); ++k) {
    const nsPDFData::CTextWord& word = *words[k];
    float width = 0;
    float height = 0;
    // A failed or non-finite measurement falls back to the word's box size.
    if (!context.MeasureWord(word, false, width, height) || !std::isfinite(width) ||
        !std::isfinite(height)) {
      width = word.box.width;
      height = word.box.height;
    }
    float blankWidth = 0;
    float blankHeight = 0;
    if (!context.MeasureWord(*previous, true, blankWidth, blankHeight) ||
        !std::isfinite(blankWidth)) {
      blankWidth = 0;
    }
    float gapUsed = 0;
    // The writer reports in `gapUsed` the gap it placed before the word, which joins the word's
    // width in the line width.
    measured.runs += WriteRtfOcrWord(context, word, count, xOffset, blankWidth, gapUsed);
    measured.width += gapUsed + width;
    if (k == 0) measured.firstIndent = word.box.x - xOrigin;
    if (height > measured.tallest) {
      measured.tallest = height;
      measured.tallestSize = word.attributes.size;
    }
    previous = &word;
  }
  return measured;
}

std::string WriteRtfLineStart(RtfWriterContext& context, const RtfLineSpacing& spacing,
                              float indent, int scale, float xOffset, bool inTable) {
  // The spacing is truncated to twips and held at 0 or more; "\slmult1" makes it proportional,
  // "\slmult0" exact.
  std::string text = inTable ? "\\pard\\intbl" : "\\pard";
  text += "\\charscalex" + Number(scale);
  text += spacing.proportional ? "\\sl" : "\\sl-";
  text += Number(std::max(0, TruncatedTwips(spacing.value)));
  text += spacing.proportional ? "\\slmult1" : "\\slmult0";
  RtfRunState& state = context.runState;
  // A gap kept waiting by WriteRtfVerticalGap becomes this paragraph's space before, and is
  // cleared so it is used only once.
  if (state.pendingSet) {
    text += "\\sb" + Number(std::max(0, TruncatedTwips(state.pendingValue)));
    state.ClearPending();
  }
  // The tab stop is written only when the first word stands at least one whole point right of
  // `xOffset`.
  const float tab = indent - xOffset;
  if (TruncateToInt(tab) > 0) text += "\\tx" + Number(TruncatedTwips(tab)) + " \\tab";
  return text;
}

std::string WriteRtfVerticalGap(RtfWriterContext& context, float target, float current,
                                float carry, bool inTable) {
  RtfRunState& state = context.runState;
  std::string text;
  // A gap still waiting from earlier cannot join this one, so it is written first as its own
  // spacer.
  if (state.pendingSet && TruncatedTwips(state.pendingValue) > 0) {
    text += Spacer(TruncatedTwips(state.pendingValue), inTable);
    state.ClearPending();
  }
  // Example: target 140, current 102.4, no carry: a gap of 37.6 gives three units and a rest of
  // 7.6, written as a spacer; a gap of 33 leaves a rest of 3, which waits for the next line's
  // "\sb". A gap of zero or less writes no units and drops any wait.
  const float gap = target - current + carry;
  const int units = UnitCount(gap);
  text += SpacerUnits(units, inTable);
  if (gap > 0) {
    const float rest = gap - kSpacerUnitPoints * static_cast<float>(units);
    if (rest < kPendingBelow) {
      state.pendingSet = true;
      state.pendingValue = rest;
    } else {
      text += Spacer(TruncatedTwips(rest), inTable);
      state.ClearPending();
    }
  } else {
    state.ClearPending();
  }
  return text;
}

std::string WriteRtfGapAfterLine(RtfWriterContext& context, float lineY, float pitch,
                                 float spacing, float carry, bool inTable) {
  // The gap is what the pitch leaves below the line's own spacing: pitch - spacing + carry.
  return WriteRtfVerticalGap(context, lineY + pitch, lineY + spacing, carry, inTable);
}

// Unlike WriteRtfVerticalGap, the rest after the units is always written, even below 4 points, and
// a waiting gap is cleared only when the height is not positive.
std::string WriteRtfHeightSpacers(RtfWriterContext& context, float height, float carry) {
  if (!(height > 0)) {
    context.runState.ClearPending();
    return {};
  }
  const float total = height + carry;
  const int units = UnitCount(total);
  std::string text = SpacerUnits(units, false);
  const int rest = TruncatedTwips(total - kSpacerUnitPoints * static_cast<float>(units));
  if (rest > 0) text += Spacer(rest, false);
  return text;
}

std::string FlushRtfPendingSpacing(RtfWriterContext& context) {
  RtfRunState& state = context.runState;
  // A waiting gap below one twip is dropped without a spacer; either way the wait is cleared.
  if (!state.pendingSet) return {};
  const int twips = TruncatedTwips(state.pendingValue);
  state.ClearPending();
  return twips > 0 ? Spacer(twips, false) : std::string();
}

std::string WriteRtfGapAfterTable(RtfWriterContext& context, const CTextBase* next, float tableY,
                                  float pitch, float tableHeight, bool tableIsLastChild) {
  if (!next) return {};
  // In a block of columns a table ending its column fills no gap; the block's bottom moves down to
  // the table's, and WriteOcrBlock's trailing section covers the space below.
  if (context.multiColumn && tableIsLastChild) {
    context.blockBottom = std::max(context.blockBottom, tableY + tableHeight);
    return {};
  }
  // The gap runs from the table's bottom to the next item's top: pitch - tableHeight + carry.
  std::string text = WriteRtfVerticalGap(context, next->box.y + pitch, next->box.y + tableHeight,
                                         context.twipCarry, false);
  context.twipCarry = TwipRemainder(pitch - tableHeight);
  return text;
}

std::string WriteOcrBlock(RtfWriterContext& context, const nsPDFData::CTextPage& page,
                          const CTextBase& block, int blockIndex, int blockCount) {
  // The block's bottom starts at the block's own and is only raised by lines or tables ending a
  // column below it.
  context.blockBottom = block.box.Bottom();
  const std::vector<const CTextBase*> columns = docx::ParagraphsOf(block);
  const int count = static_cast<int>(columns.size());
  std::string text = WriteRtfColumnReset(context, count);
  context.multiColumn = count >= 2;
  std::string definitions = context.multiColumn ? WriteRtfColumnCount(context, count) : std::string();
  const CTextBase* nextBlock = nullptr;
  // A next block is taken only when its index is within both `blockCount` and the page's objects.
  if (blockIndex + 1 < blockCount &&
      static_cast<std::size_t>(blockIndex) + 1 < page.textObjects.size()) {
    nextBlock = page.textObjects[static_cast<std::size_t>(blockIndex) + 1].get();
  }
  std::string bodies;
  for (int i = 0; i < count; ++i) {
    const CTextBase& column = *columns[static_cast<std::size_t>(i)];
    const CTextBase* next = i + 1 < count ? columns[static_cast<std::size_t>(i) + 1] : nullptr;
    RtfContainerFrame frame;
    frame.place = RtfContainerPlace::kColumn;
    frame.nextBlock = nextBlock;
    // Example: columns at x 50 (width 200) and x 300 (width 250) on a page 600 wide: the first
    // column has 300 - 250 = 50 free, the second 600 - 550 = 50.
    frame.freeWidth = (next ? next->box.x : context.pageWidth) - column.box.Right();
    // The first block, or a page's only block, measures its top gap from the page top.
    frame.topReference = blockCount > 1 && blockIndex > 0 ? block.box.y : 0;
    frame.xOffset = context.multiColumn && i > 0 ? column.box.x : 0;
    frame.columnNumber = i + 1;
    frame.bottomReference = context.pageHeight;
    if (context.multiColumn) {
      // The columns tile the page from 0 to its width.
      const float width = (i == 0 ? column.box.x : 0) + column.box.width + frame.freeWidth;
      definitions += "\\colno" + Number(i + 1) + "\\colw" + Number(std::max(0, TruncatedTwips(width)));
    }
    bodies += WriteOcrContainer(context, column, frame);
    if (context.multiColumn && i + 1 < count) bodies += "\\column";
  }
  std::string trailing;
  // `nextItem` still names what followed the last column's last item; when it starts a whole point
  // or more below the lowest column end, a one-column section across the page fills the space with
  // spacers.
  if (context.multiColumn && context.nextItem) {
    const float below = context.nextItem->box.y - context.blockBottom;
    if (TruncateToInt(below) > 0) {
      trailing = "\\sect\\sectd\\sbknone\\cols1\\colno1\\colw" +
                 Number(PointsToTwips(context.pageWidth)) +
                 WriteRtfHeightSpacers(context, below, context.twipCarry);
      context.twipCarry = TwipRemainder(below);
    }
  }
  // Cleared once the block is written, so no later line reads this block's bottom.
  context.blockBottom = 0;
  return text + definitions + bodies + trailing;
}

std::string WriteOcrContainer(RtfWriterContext& context, const CTextBase& container,
                              const RtfContainerFrame& frame) {
  const std::vector<const CTextBase*> items = FlowItemsOf(container);
  const bool inTable = frame.place == RtfContainerPlace::kTableCell;
  std::string text;
  for (std::size_t j = 0; j < items.size(); ++j) {
    const CTextBase& item = *items[j];
    const bool last = j + 1 == items.size();
    // The last item's follower is the frame's next block, so its pitch reaches into what follows
    // the container; with none, the pitch runs to `bottomReference`.
    const CTextBase* next = last ? frame.nextBlock : items[j + 1];
    context.nextItem = next;
    const float pitch = (next ? next->box.y : frame.bottomReference) - item.box.y;
    // The first item's top gap is measured from `topReference`, and the carry then holds that
    // gap's sub-twip rest.
    if (j == 0) {
      text += WriteRtfVerticalGap(context, item.box.y, frame.topReference, context.twipCarry,
                                  inTable);
      context.twipCarry = TwipRemainder(item.box.y - frame.topReference);
    }
    if (const auto* table = dynamic_cast<const CLogicTable*>(&item)) {
      if (inTable) {
        text += WriteTableInCell(context, *table);
      } else {
        int topBorder = 0;
        // Written before the table, so a waiting gap does not become the space before the first
        // cell's line.
        text += FlushRtfPendingSpacing(context);
        text += WriteOcrTable(context, *table, false, 0, &topBorder);
        context.nextItem = next;  // the cells had their own
        // With nothing after the table, a 14-twip exact paragraph ends it instead of a gap.
        text += next ? WriteRtfGapAfterTable(context, next, table->box.y, pitch,
                                             table->box.height + static_cast<float>(topBorder),
                                             last)
                     : std::string("\\pard\\sl-14\\slmult0\\par");
      }
      // Restored because nested cells may have overwritten it.
      context.nextItem = next;
      continue;
    }
    // Items that are neither tables nor lines are skipped.
    if (const auto* line = dynamic_cast<const CTextLine*>(&item)) {
      text += WriteOcrLine(context, *line, container, pitch, frame, last);
    }
  }
  return text;
}

std::string WriteOcrLine(RtfWriterContext& context, const CTextLine& line,
                         const CTextBase& container, float pitch, const RtfContainerFrame& frame,
                         bool lastChild) {
  const bool inTable = frame.place == RtfContainerPlace::kTableCell;
  // A cell's lines are measured from the cell's left edge, other lines from the container's.
  const RtfMeasuredLine measured =
      MeasureLine(context, line, inTable ? frame.xOffset : container.box.x, frame.xOffset);
  RtfLineSpacing spacing =
      ComputeRtfLineSpacing(pitch, measured.tallest, measured.tallestSize);
  spacing.value += context.twipCarry;
  const float room = inTable ? frame.freeWidth * 0.8f + container.box.width
                             : frame.freeWidth * 0.7f + line.box.width;
  const int scale = CompressionScale(room, measured.width);
  // Tab stops count from the left edge of the column, the cell or the box.
  float indent = line.box.x;
  float tabOrigin = 0;
  if (frame.place == RtfContainerPlace::kColumn) {
    // In later columns of a block the indent is from the column's own left edge; columns keep a
    // tab origin of 0, while cells measure from the cell's left edge.
    if (context.multiColumn && frame.columnNumber != 1) indent = line.box.x - container.box.x;
  } else {
    tabOrigin = frame.xOffset;
  }
  std::string text = WriteRtfLineStart(context, spacing, indent, scale, tabOrigin, inTable);
  context.twipCarry = TwipRemainder(spacing.value);
  std::string gap;
  if (context.nextItem) {
    // A proportional line counts as taking its whole pitch, an exact one its spacing value.
    const float used = spacing.proportional ? pitch : spacing.value;
    // A column's last line fills no gap; it only raises the block's bottom for WriteOcrBlock's
    // trailing section.
    if (context.multiColumn && lastChild) {
      context.blockBottom = std::max(context.blockBottom, line.box.y + used);
    } else {
      gap = WriteRtfGapAfterLine(context, line.box.y, pitch, used, context.twipCarry, inTable);
      context.twipCarry = TwipRemainder(pitch - used);
    }
  }
  text += measured.runs;
  // A cell's last line omits both its "\par" and the gap after it when the cell mark ends it.
  if (!(inTable && lastChild && frame.lastLineEndsCell)) text += "\\par" + gap;
  context.runState.StartLine();
  return text;
}

std::string WriteOcrTextBoxLine(RtfWriterContext& context, const CTextLine& line,
                                const FloatingBlock& floating) {
  const FloatRect& box = floating.box;
  const RtfMeasuredLine measured = MeasureLine(context, line, box.x, box.x);
  // The gap from the box's top uses no carry and its rest stays local, so the box line leaves
  // `twipCarry` as it was.
  std::string text = WriteRtfVerticalGap(context, line.box.y, box.y, 0, false);
  const float carry = TwipRemainder(line.box.y - box.y);
  RtfLineSpacing spacing = ComputeRtfLineSpacing(box.height, measured.tallest, measured.tallestSize);
  spacing.value += carry;
  // The room is the line's width plus 80% of what the box leaves beside it; the measured width
  // includes the first word's indent.
  const float room = (box.width - line.box.width) * 0.8f + line.box.width;
  const int scale = CompressionScale(room, measured.width + measured.firstIndent);
  text += WriteRtfLineStart(context, spacing, line.box.x, scale, box.x, false);
  text += measured.runs + "\\par";
  context.runState.StartLine();
  return text;
}

std::string WriteOcrTable(RtfWriterContext& context, const CLogicTable& table, bool inTextBox,
                          float offsetX, int* topBorderOut) {
  RtfTableOptions options;
  options.inTextBox = inTextBox;
  options.offsetX = offsetX;
  options.borderUnits = RtfUnits::kTruncated;
  options.blankBeforeCellMark = true;
  // Each cell's content is written as a container framed by CellFrame; the top border width
  // reported by the table writer goes to `topBorderOut`.
  return WriteRtfTable(
      context, table, options,
      [&context, &table](std::string& text, const LogicTableCell& cell) {
        text += WriteOcrContainer(context, *cell.content, CellFrame(table, cell));
      },
      topBorderOut);
}

}  // namespace rtf
