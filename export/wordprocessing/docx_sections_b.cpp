/*
 * Lays out a text block of writer B column by column, then closes it with a section mark. Each
 * column goes through WriteBlockParagraphs with one shared BlockPlacement. Its start stays at the
 * block's current y, and its right bound, origin and break indent change per column. All columns
 * share one running bottom, which is folded into the caller's. ColumnBreakIndent and
 * WriteSectionColumns measure columns from the same origins the layout uses.
 */
#include "export/wordprocessing/docx_sections_b.h"

#include <algorithm>

#include "export/wordprocessing/docx_block_columns_b.h"
#include "export/wordprocessing/docx_block_layout_b.h"
#include "export/wordprocessing/docx_section_marks.h"
#include "model/text_routines.h"

namespace docx_b {

namespace {

using nsPDFData::CTextLine;

}  // namespace

float ColumnBreakIndent(const std::vector<CTextLine*>& columns, std::size_t i, float rightBound) {
  if (i == 0 || i >= columns.size()) return 0;
  CTextLine& previous = *columns[i - 1];
  const std::vector<CTextLine*> lines = LinesOf(previous);
  if (lines.empty()) return 0;
  // Column 0 is measured from the page's left edge and later columns from their own x, matching
  // the origin WriteColumnBlock gives them.
  const float base = i == 1 ? 0 : previous.box.x;
  const float indent = lines.back()->box.x - base;
  const float end = i + 1 < columns.size() ? columns[i + 1]->box.x : rightBound;
  const float available = end - columns[i]->box.x;
  // The indent is kept only if it fits. Say the previous column's last line starts at 72 and this
  // column starts at 300. If the end is 500, the result is 72; if the end is 350 (room 50), the
  // result is 0.
  return available > indent ? indent : 0;
}

std::u16string WriteColumnBlock(nsPDFData::CTextBase& block, const ColumnBlockPlacement& placement,
                                int page, DocumentState& state, float& bottom) {
  const std::vector<CTextLine*> columns = ColumnsOf(block);
  if (columns.empty()) return {};
  const bool multiColumn = columns.size() > 1;
  BlockPlacement column;
  column.current = placement.current;
  column.lastNextTop = multiColumn ? placement.nextTop - kColumnBreakHeight : placement.nextTop;
  column.multiColumn = multiColumn;
  float columnBottom = 0;
  std::u16string text;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    column.rightBound = i + 1 < columns.size() ? columns[i + 1]->box.x : placement.pageWidth;
    column.originX = i == 0 ? 0 : columns[i]->box.x;
    column.breakIndent = ColumnBreakIndent(columns, i, placement.pageWidth);
    column.newColumn = i > 0;
    column.bookmark = i == 0 && placement.bookmark;
    column.opensSection = i == 0;
    text += WriteBlockParagraphs(*columns[i], column, page, state, columnBottom);
    // The same columnBottom goes into every column's WriteBlockParagraphs call and grows by the
    // break height between columns; `bottom` only ever rises to meet it.
    if (multiColumn && i + 1 < columns.size()) columnBottom += kColumnBreakHeight;
    bottom = std::max(bottom, columnBottom);
  }
  text += WriteSectionColumns(columns, placement.continuous, placement.inParagraph,
                              placement.pageWidth, placement.pageHeight);
  return text;
}

std::u16string WriteSectionColumns(const std::vector<CTextLine*>& columns, bool continuous,
                                   bool inParagraph, float pageWidth, float pageHeight) {
  std::u16string columnsElement;
  if (columns.size() > 1) {
    columnsElement = u"<w:cols w:num=\"" + IntToText(static_cast<int>(columns.size())) +
                     u"\" w:equalWidth=\"0\">";
    for (std::size_t k = 0; k + 1 < columns.size(); ++k) {
      // Each column reaches to where the next one starts: the gap between
      // them is part of the column, never a space, so that the next column
      // starts exactly at its left also when the two overlap.
      const float start = k == 0 ? 0 : columns[k]->box.x;
      columnsElement += u"<w:col w:w=\"" +
                        IntToText(NonNegativeTwips(columns[k + 1]->box.x - start)) +
                        u"\" w:space=\"0\"/>";
    }
    // The columns tile the page's width. On a page 612 wide with columns at x 50 and 320, the
    // widths are 320 and 292 points.
    columnsElement += u"<w:col w:w=\"" +
                      IntToText(NonNegativeTwips(pageWidth - columns.back()->box.x)) +
                      u"\"/></w:cols>";
  }
  return docx::CloseSection(
      docx::SectionProperties(continuous, pageWidth, pageHeight, 0, columnsElement), inParagraph);
}

}  // namespace docx_b
