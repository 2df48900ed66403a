#pragma once
// How the word-processing and RTF writers walk the text of a laid-out page:
// a block's columns are its children, a column's paragraphs its children, a
// paragraph's lines its children. A line or a table found where a
// container is expected (pages not laid out as flow paragraphs) stands for
// itself, so that no text is lost.
#include <vector>

#include "model/page_model.h"

namespace docx {

// The paragraphs of a column (or the columns of a block): its children, or
// the object itself when it is a line or a table.
std::vector<const nsPDFData::CTextBase*> ParagraphsOf(const nsPDFData::CTextBase& column);

// The lines of a paragraph: its children, or the paragraph itself when it
// is a line.
std::vector<const nsPDFData::CTextBase*> LinesOf(const nsPDFData::CTextBase& paragraph);

// Calls `visit` with each of the column's paragraphs (ParagraphsOf) in
// order, without making their list: the writers walk every paragraph and
// line of a page.
template <typename Visit>
void ForEachParagraph(const nsPDFData::CTextBase& column, Visit&& visit) {
  const auto* line = nsPDFData::AsTextLine(&column);
  if (!line || column.kind == nsPDFData::kKindLine || column.kind == nsPDFData::kKindTable) {
    visit(column);
    return;
  }
  for (const auto& child : line->children) {
    if (child) visit(static_cast<const nsPDFData::CTextBase&>(*child));
  }
}

// Calls `visit` with each of the paragraph's lines (LinesOf) in order.
template <typename Visit>
void ForEachLine(const nsPDFData::CTextBase& paragraph, Visit&& visit) {
  if (paragraph.kind == nsPDFData::kKindLine) {
    visit(paragraph);
    return;
  }
  ForEachParagraph(paragraph, visit);
}

}  // namespace docx
