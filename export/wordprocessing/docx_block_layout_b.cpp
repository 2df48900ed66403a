/*
 * Turns the lines of one container into WordprocessingML paragraphs while tracking `current`, the
 * y where the written content ends. WriteBlockParagraphs adjusts each line's box and turns the gap
 * above the line into spacing before or spacer paragraphs. It then takes the line's spacing from
 * ComputeLineSpacing and hands the line to WriteParagraph. Table lines go to TableParagraph, whose
 * cells come back through WriteCellContent into WriteBlockParagraphs, so nested tables recurse.
 */
#include "export/wordprocessing/docx_block_layout_b.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "export/wordprocessing/docx_block_columns_b.h"
#include "export/wordprocessing/docx_paragraph_pieces.h"
#include "export/wordprocessing/docx_paragraphs_b.h"
#include "export/wordprocessing/docx_runs_b.h"
#include "export/wordprocessing/docx_table_writer.h"
#include "model/text_routines.h"

namespace docx_b {

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;

// Gaps up to this become spacing before the line's paragraph.
constexpr float kMostSpacingBefore = 4;
// The height of the spacer paragraphs a large gap is made of.
constexpr float kSpacerStep = 10;
// More 10-point spacers than the tallest page needs; the rest of an absurd
// gap goes into the last spacer (which keeps to the longest line height).
constexpr double kMaxSpacerSteps = 2000;

constexpr std::u16string_view kKeepWithNext = u"<w:keepNext/>";

bool IsTable(const CTextLine& line) { return line.kind == nsPDFData::kKindTable; }

// Clamped at both signs, because an indent is negative when a line starts left of its origin.
int SignedTwips(float points) {
  return std::clamp(PointsToTwips(points), -docx::kMaxTwips, docx::kMaxTwips);
}

// The spacers standing for a gap of `gap` points above a line.
std::u16string GapSpacers(float gap, float indent, int page) {
  // The negated test also rejects NaN, zero, and the negative gaps that tables keep.
  if (!(gap > 0)) return {};
  // Whole tens of whole points: for a gap of 37.4, trunc gives 37 and tens is 3, so steps is 2.
  // That makes two 10-point spacers plus one of 17.4. A gap of 19.9 gives tens 1 and a single
  // spacer.
  const double tens = gap > 0.01f ? std::trunc(std::trunc(static_cast<double>(gap)) / 10) : 0;
  if (tens < 2) return WriteSpacerParagraph(gap, 1, indent, false, page);
  // Using tens - 1 keeps the last spacer between 10 and 20 points; past the cap, it takes all the
  // rest.
  const int steps = static_cast<int>(std::min(tens - 1, kMaxSpacerSteps));
  return WriteSpacerParagraph(kSpacerStep, steps, indent, false, page) +
         WriteSpacerParagraph(gap - kSpacerStep * static_cast<float>(steps), 1, indent, false,
                              page);
}

std::u16string SpacingElement(const LineSpacing& spacing, float spacingBefore) {
  // Any other rule writes no spacing element.
  if (spacing.rule != kExactSpacing && spacing.rule != kAutoSpacing) return {};
  // The -1 that means "no spacing before" writes before="0".
  const int before =
      spacingBefore > 0 ? std::clamp(PointsToTwips(spacingBefore), 0, docx::kMaxTwips) : 0;
  const int line = std::clamp(PointsToTwips(spacing.value), 1, docx::kMaxTwips);
  return u"<w:spacing w:before=\"" + IntToText(before) + u"\" w:after=\"0\" w:line=\"" +
         IntToText(line) + u"\" w:lineRule=\"" +
         (spacing.rule == kExactSpacing ? u"exact" : u"auto") + u"\"/>";
}

std::u16string TableParagraph(CLogicTable& table, const BlockPlacement& placement, bool bookmark,
                              int page, DocumentState& state) {
  const auto cellContent = [&table, page, &state](const LogicTableCell& cell) {
    const auto& columns = table.columnBoundaries;
    const auto& rows = table.rowBoundaries;
    // Boundaries are indexed from colStart - 1 to colEnd, so a cell spanning columns 2 to 3 runs
    // from boundary 1 to boundary 3. Only its left and top move inside the borders.
    return WriteCellContent(cell, columns[cell.colStart - 1] + cell.borders.leftWidth,
                            rows[cell.rowStart - 1] + cell.borders.topWidth, columns[cell.colEnd],
                            rows[cell.rowEnd], page, state);
  };
  // The table's indent is measured from the origin of its column, as its
  // paragraphs' are.
  std::u16string text = WriteDocxTable(table, cellContent, placement.textBox, placement.originX);
  // This spacer matches the 1 % that ComputeLineSpacing adds to a table's bottom outside several
  // columns, so `current` stays in step with what is written.
  if (!placement.multiColumn) {
    text += WriteSpacerParagraph(0.01f * table.box.height, 1, 0, bookmark, page);
  }
  return text;
}

}  // namespace

std::u16string WriteBlockParagraphs(CTextLine& container, const BlockPlacement& placement, int page,
                                    DocumentState& state, float& bottom) {
  const std::vector<CTextLine*> lines = LinesOf(container);
  // Spacers are indented from the container's x, not from each line's.
  const float spacerIndent = container.box.x - placement.originX;
  float current = placement.current;
  bool columnBreak = placement.newColumn;
  std::u16string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    CTextLine& line = *lines[i];
    FloatRect& box = line.box;
    const bool table = IsTable(line);

    // The result is -1 when no word could be measured.
    float height = MeasureLineHeight(line, state.measure);
    if (height < 0) height = std::max(box.height, 0.0f);
    // The box shrinks only when it is more than 2 points taller, keeping its bottom. For example,
    // y 100 with height 20, measured at 12, becomes y 108 with height 12.
    if (height + 2 < box.height) {
      box.y += box.height - height;
      box.height = height;
    }
    if (columnBreak) current += kColumnBreakHeight;

    float gap = box.y - current;
    float spacingBefore = -1;
    // A line starting above `current` moves down to it and shrinks by the overlap. With current at
    // 105 and a box at y 100, height 12, the box becomes y 105, height 7.
    if (gap < 0 && !table) {
      box.y -= gap;
      box.height = std::max(box.height + gap, 0.0f);
      gap = 0;
    } else if (gap > 0 && !table) {
      // RoundUp20 always moves up a step, even from an exact twentieth: 3.03 becomes 3.05 and 3.0
      // becomes 3.05. The line's top moves down by the same shift, so the gap stays true.
      const float rounded = RoundUp20(gap);
      const float shift = rounded - gap;
      if (shift > 0) {
        box.y += shift;
        box.height -= shift;
      }
      gap = rounded;
    }
    // A small gap above a section's first paragraph stays a spacer.
    if (gap > 0 && gap <= kMostSpacingBefore && !(placement.opensSection && i == 0)) {
      spacingBefore = gap;
      gap = 0;
    }

    if (columnBreak) text += WriteColumnBreakParagraph(placement.breakIndent, kColumnBreakHeight);
    // The next line's top is read before that line's own box is adjusted on its turn.
    const float nextTop = i + 1 < lines.size() ? lines[i + 1]->box.y : placement.lastNextTop;
    const LineSpacing spacing = ComputeLineSpacing(line, nextTop, height, placement.multiColumn);
    bottom = spacing.bottom;
    text += GapSpacers(gap, spacerIndent, page);
    text += WriteParagraph(line, placement, spacing, spacingBefore, placement.bookmark && i == 0,
                           page, state);
    // Advances to where the spacing ends the paragraph, not to the bottom of the box.
    current = spacing.bottom;
    columnBreak = false;
  }
  return text;
}

std::u16string WriteParagraph(CTextLine& line, const BlockPlacement& placement,
                              const LineSpacing& spacing, float spacingBefore, bool bookmark,
                              int page, DocumentState& state) {
  // A table line ignores `spacing` and `spacingBefore`.
  if (auto* table = dynamic_cast<CLogicTable*>(&line)) {
    return TableParagraph(*table, placement, bookmark, page, state);
  }
  std::vector<int> tabStops;
  // The runs are built first, because they produce the tab stops that the paragraph properties
  // list.
  const std::u16string runs =
      WriteLineRuns(line, placement.originX, placement.rightBound, bookmark, page, state, tabStops);
  // The property elements follow the schema's order: keepNext, tabs, spacing, then ind.
  return u"<w:p><w:pPr>" + std::u16string(placement.keepWithNext ? kKeepWithNext : u"") +
         docx::TabsElement(tabStops) +
         SpacingElement(spacing, spacingBefore) + u"<w:ind w:left=\"" +
         IntToText(SignedTwips(line.box.x - placement.originX)) +
         u"\" w:right=\"0\"/></w:pPr>" + runs + u"</w:p>";
}

std::u16string WriteCellContent(const LogicTableCell& cell, float left, float top, float right,
                                float bottom, int page, DocumentState& state) {
  // A cell must hold a paragraph even when empty.
  if (!cell.content) return u"<w:p><w:pPr>" + std::u16string(kKeepWithNext) + u"</w:pPr></w:p>";
  // All other placement fields stay at their defaults, so nested tables get their 1 % spacer and
  // no bookmark.
  BlockPlacement placement;
  placement.keepWithNext = true;
  placement.originX = left;
  placement.current = top;
  placement.rightBound = right;
  placement.lastNextTop = bottom;
  float unused = 0;
  return EndWithParagraph(WriteBlockParagraphs(*cell.content, placement, page, state, unused));
}

}  // namespace docx_b
