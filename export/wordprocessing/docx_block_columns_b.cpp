/*
 * Splits a page block into its columns and a column into its lines and tables. Every child is cast
 * to CTextLine, and any child that is not one is skipped. ColumnsOf and ColumnCount apply the same
 * tests in the same order, so the count always equals the size of the vector. LinesOf flattens
 * nested containers depth first through CollectLines.
 */
#include "export/wordprocessing/docx_block_columns_b.h"

namespace docx_b {

namespace {

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

bool IsLineOrTable(const CTextBase& object) {
  return object.kind == nsPDFData::kKindLine || object.kind == nsPDFData::kKindTable;
}

// A block that is one column of itself: a line, a table, or a container
// holding words but no children.
bool IsOwnColumn(const CTextLine& block) {
  return IsLineOrTable(block) || (block.children.empty() && !block.words.empty());
}

void CollectLines(CTextLine& container, std::vector<CTextLine*>& lines) {
  for (const auto& child : container.children) {
    auto* line = dynamic_cast<CTextLine*>(child.get());
    if (line == nullptr) continue;
    // A child without children counts as a line even when it holds no words. This is looser than
    // IsOwnColumn, which needs words.
    if (IsLineOrTable(*line) || line->children.empty()) {
      lines.push_back(line);
    } else {
      // The nested container's lines are spliced in at its place, keeping document order, at any
      // depth.
      CollectLines(*line, lines);
    }
  }
}

}  // namespace

std::vector<CTextLine*> ColumnsOf(CTextBase& block) {
  auto* container = dynamic_cast<CTextLine*>(&block);
  // A block that is not a CTextLine, such as a word, has no columns.
  if (container == nullptr) return {};
  if (IsOwnColumn(*container)) return {container};
  std::vector<CTextLine*> columns;
  for (const auto& child : container->children) {
    if (auto* column = dynamic_cast<CTextLine*>(child.get())) columns.push_back(column);
  }
  return columns;
}

std::size_t ColumnCount(const CTextBase& block) {
  const auto* container = dynamic_cast<const CTextLine*>(&block);
  if (container == nullptr) return 0;
  if (IsOwnColumn(*container)) return 1;
  std::size_t count = 0;
  for (const auto& child : container->children) {
    if (dynamic_cast<const CTextLine*>(child.get()) != nullptr) ++count;
  }
  return count;
}

std::vector<CTextLine*> LinesOf(CTextLine& column) {
  // A column without children is its own single line even when it has no words.
  if (IsLineOrTable(column) || column.children.empty()) return {&column};
  std::vector<CTextLine*> lines;
  CollectLines(column, lines);
  return lines;
}

}  // namespace docx_b
