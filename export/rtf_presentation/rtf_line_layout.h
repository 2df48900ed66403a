#pragma once
// Writer 2's measured line layout, for pages filled by OCR, which carry
// boxes but no paragraph formatting. Every text line becomes its own RTF
// paragraph: an exact (or proportional) line height from the measured
// height of its tallest word and the distance to the next line, vertical
// gaps filled by spacer paragraphs of exact height (gaps below 4 points
// wait, and become the space before the next line), the first word placed
// by a tab stop at its position, and the line compressed with
// "\charscalex" when its measured width exceeds the room it has.
//
// The sub-twip rest of every spacing is carried in the record's
// `twipCarry` into the next one, so the rests do not add up down a page.
// Zero or negative heights and widths never reach a division.
#include <string>

#include "export/rtf_presentation/rtf_context.h"
#include "model/page_model.h"

namespace rtf {

// Where a container stands, which decides how its lines are placed.
enum class RtfContainerPlace {
  kColumn,     // a column of a section: tab stops from the column's left edge
  kTableCell,  // a table cell: "\intbl", tab stops from the cell's left edge
  kTextBox,    // a floating block's text box: tab stops from the box's left edge
};

struct RtfContainerFrame {
  RtfContainerPlace place = RtfContainerPlace::kColumn;
  // The text object after the container's last child, or none.
  const nsPDFData::CTextBase* nextBlock = nullptr;
  float topReference = 0;     // where the first child's top gap is measured from
  float xOffset = 0;          // the left edge tab stops are measured from
  float freeWidth = 0;        // room right of the container, for compressing
  int columnNumber = 1;
  float bottomReference = 0;  // the pitch of the last child when nothing follows
  // A table cell's last line ends without "\par" (the cell mark ends it);
  // false for the cells of a table flattened into another cell.
  bool lastLineEndsCell = true;
};

// The line spacing for a pitch (distance to the next item), the height of
// the tallest word and its font size: exact at that height when it is below
// the pitch; else proportional (12 x pitch / height) when the pitch is below
// the size; else exact at the pitch.
struct RtfLineSpacing {
  float value = 0;
  bool proportional = false;
};
RtfLineSpacing ComputeRtfLineSpacing(float pitch, float height, float sizeLimit);

// What measuring a line gave: its runs, their width with the gaps, the first
// word's indent from the origin, the tallest word's height and font size.
struct RtfMeasuredLine {
  std::string runs;
  float width = 0;
  float firstIndent = 0;
  float tallest = 0;
  float tallestSize = 0;
};
RtfMeasuredLine MeasureLine(RtfWriterContext& context, const nsPDFData::CTextLine& line,
                            float xOrigin, float xOffset);

// "\pard" ("\intbl"), "\charscalex", the line spacing, the waiting gap as
// "\sb", and a tab to the first word when it stands right of `xOffset`.
std::string WriteRtfLineStart(RtfWriterContext& context, const RtfLineSpacing& spacing,
                              float indent, int scale, float xOffset, bool inTable);

// Spacer paragraphs from `current` down to `target` (plus `carry`): 10-point
// units, then the rest as one spacer, or kept waiting when below 4 points.
std::string WriteRtfVerticalGap(RtfWriterContext& context, float target, float current,
                                float carry, bool inTable);
std::string WriteRtfGapAfterLine(RtfWriterContext& context, float lineY, float pitch,
                                 float spacing, float carry, bool inTable);
std::string WriteRtfHeightSpacers(RtfWriterContext& context, float height, float carry);
std::string FlushRtfPendingSpacing(RtfWriterContext& context);
// After a table at `tableY` of `tableHeight` (its top border included):
// the gap down to `next`, or, in a block of columns when the table ends its
// column, the block's bottom moved down to the table's.
std::string WriteRtfGapAfterTable(RtfWriterContext& context, const nsPDFData::CTextBase* next,
                                  float tableY, float pitch, float tableHeight,
                                  bool tableIsLastChild);

// One section's inside: the block's columns tiling the page, their
// containers, and when the block has columns and the next text object
// starts below its columns, a one-column section of spacers down to it.
std::string WriteOcrBlock(RtfWriterContext& context, const nsPDFData::CTextPage& page,
                          const nsPDFData::CTextBase& block, int blockIndex, int blockCount);

// The lines and tables of a container.
std::string WriteOcrContainer(RtfWriterContext& context, const nsPDFData::CTextBase& container,
                              const RtfContainerFrame& frame);

// One line as a paragraph.
std::string WriteOcrLine(RtfWriterContext& context, const nsPDFData::CTextLine& line,
                         const nsPDFData::CTextBase& container, float pitch,
                         const RtfContainerFrame& frame, bool lastChild);

// The single line of a floating block, inside its text box.
std::string WriteOcrTextBoxLine(RtfWriterContext& context, const nsPDFData::CTextLine& line,
                                const FloatingBlock& floating);

// A table (rtf_tables.h) whose cells are containers of this layout.
std::string WriteOcrTable(RtfWriterContext& context, const nsPDFData::CLogicTable& table,
                          bool inTextBox, float offsetX, int* topBorderOut);

}  // namespace rtf
