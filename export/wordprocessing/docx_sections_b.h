#pragma once
// DOCX writer B's column blocks: in the flowing layout each block of a page
// is a section of its own whose columns are the block's columns. Column 0
// is laid out from the page's left edge, every later column from its own
// left after a column-break paragraph, all from the same current position
// so that they stand side by side; then the section mark gives the section
// the page's size, zero margins and columns that start exactly where the
// block's columns start and fill the page's width.
#include <string>
#include <vector>

#include "export/wordprocessing/docx_document_b.h"
#include "model/page_model.h"

namespace docx_b {

// What WriteColumnBlock needs beyond the block.
struct ColumnBlockPlacement {
  bool continuous = false;  // the section goes on on the same page
  bool inParagraph = true;  // false for the document's last section
  float current = 0;        // where the block's text starts (y)
  float nextTop = 0;        // the top of what follows the block
  bool bookmark = false;    // the page bookmark in column 0's first paragraph
  float pageWidth = 0;
  float pageHeight = 0;
};

// The block's columns, then its section mark; nothing for a block without
// columns. `bottom` is raised to the lowest bottom the columns reach (plus
// 0.95 points of each column's break paragraph in a block of several).
std::u16string WriteColumnBlock(nsPDFData::CTextBase& block, const ColumnBlockPlacement& placement,
                                int page, DocumentState& state, float& bottom);

// The indent of the column-break paragraph in front of column i (i >= 1):
// the indent of the previous column's last line, measured as that column's
// paragraphs are, when column i has more room than that; else 0.
float ColumnBreakIndent(const std::vector<nsPDFData::CTextLine*>& columns, std::size_t i,
                        float rightBound);

// The section mark of a block: continuous or not, the page's size, zero
// margins and, for several columns, a w:cols whose column k (but the last)
// reaches from its start to the next column's start with no space between
// them (the first starting at the page's left edge), the last to the
// page's right edge. Closed in a paragraph when `inParagraph`.
std::u16string WriteSectionColumns(const std::vector<nsPDFData::CTextLine*>& columns,
                                   bool continuous, bool inParagraph, float pageWidth,
                                   float pageHeight);

}  // namespace docx_b
