/*
 * Builders that assemble page-model trees for the writer tests. Each builder takes its children by
 * move, and its box comes from them or from fixed numbers. FlowParagraph and Spacer make flow
 * paragraphs, Column wraps them at a fixed height, and Block joins columns. GridTable makes a
 * table with one single-word cell per grid position.
 */
#include "docx_model.h"

#include <string>

namespace docxtest {

using nsPDFData::CTextLine;

LinePtr FlowParagraph(std::vector<LinePtr> children, int lineRule, float lineValue,
                      float spaceBefore, float left, float right, float firstLine) {
  auto paragraph = std::make_unique<CTextLine>(nsPDFData::kKindFlowParagraph);
  for (auto& child : children) {
    // The paragraph's box is only the first child's box; later children do not widen it.
    if (paragraph->children.empty()) paragraph->box = child->box;
    paragraph->children.push_back(std::move(child));
  }
  paragraph->lineRule = lineRule;
  paragraph->lineValue = lineValue;
  paragraph->spaceBefore = spaceBefore;
  paragraph->leftIndent = left;
  paragraph->rightIndent = right;
  paragraph->firstLineIndent = firstLine;
  return paragraph;
}

LinePtr Spacer(float height, float leftIndent) {
  auto spacer = std::make_unique<CTextLine>(nsPDFData::kKindFlowParagraph);
  spacer->spacer = true;
  // Rule 2 with the height as its value makes the spacer a line of exact height; box.height is set
  // to match.
  spacer->lineRule = 2;
  spacer->lineValue = height;
  spacer->leftIndent = leftIndent;
  spacer->box.height = height;
  return spacer;
}

LinePtr Column(float x, float width, std::vector<LinePtr> children) {
  auto column = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
  // Every column gets y 72 and height 100 whatever its children hold.
  column->box = {x, 72, width, 100};
  for (auto& child : children) column->children.push_back(std::move(child));
  return column;
}

LinePtr Block(std::vector<LinePtr> columns) {
  auto block = std::make_unique<CTextLine>(nsPDFData::kKindBlock);
  for (auto& column : columns) {
    if (block->children.empty()) {
      block->box = column->box;
    } else {
      // The block widens to the right edge of each later column, keeping the first column's x, y
      // and height. Columns at 0 (width 300) and 306 (width 300) give x 0, width 606; this assumes
      // left-to-right order.
      block->box.width = column->box.Right() - block->box.x;
    }
    block->children.push_back(std::move(column));
  }
  return block;
}

std::unique_ptr<nsPDFData::CLogicTable> GridTable(std::vector<float> columns,
                                                  std::vector<float> rows) {
  auto table = std::make_unique<nsPDFData::CLogicTable>();
  table->columnBoundaries = std::move(columns);
  table->rowBoundaries = std::move(rows);
  // front() and back() need at least one boundary in each list. Boundaries {72, 172} and {72, 92}
  // give box {72, 72, 100, 20} and one cell.
  table->box = {table->columnBoundaries.front(), table->rowBoundaries.front(),
                table->columnBoundaries.back() - table->columnBoundaries.front(),
                table->rowBoundaries.back() - table->rowBoundaries.front()};
  // Indices start at 1, so cell (r, c) lies between boundaries r-1 and r, and c-1 and c.
  for (int r = 1; r < static_cast<int>(table->rowBoundaries.size()); ++r) {
    for (int c = 1; c < static_cast<int>(table->columnBoundaries.size()); ++c) {
      auto cell = std::make_unique<LogicTableCell>();
      cell->rowStart = cell->rowEnd = r;
      cell->colStart = cell->colEnd = c;
      cell->content = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindParagraph);
      cell->content->SetOwnsWords(true);
      // Adding r and c to u'0' gives single digits, so names like "r1c2" read correctly only up to
      // 9 rows and columns.
      const std::u16string text = u"r" + std::u16string(1, u'0' + r) + u"c" +
                                  std::u16string(1, u'0' + c);
      auto line = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindLine);
      line->SetOwnsWords(true);
      line->words.push_back(NewWord(text));
      // The cell word overrides NewWord's one blank after, leaving none.
      line->words.back()->blanksAfter = 0;
      cell->content->children.push_back(std::move(line));
      table->cells.push_back(std::move(cell));
    }
  }
  return table;
}

}  // namespace docxtest
