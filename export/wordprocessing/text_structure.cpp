#include "export/wordprocessing/text_structure.h"

namespace docx {

using nsPDFData::CTextBase;

std::vector<const CTextBase*> ParagraphsOf(const CTextBase& column) {
  // Kinds answer what a dynamic cast would (AsTextLine): the writers ask
  // this of every paragraph and cell of a page.
  const auto* line = nsPDFData::AsTextLine(&column);
  if (!line || column.kind == nsPDFData::kKindLine || column.kind == nsPDFData::kKindTable)
    return {&column};
  std::vector<const CTextBase*> paragraphs;
  for (const auto& child : line->children) {
    if (child) paragraphs.push_back(child.get());
  }
  return paragraphs;
}

std::vector<const CTextBase*> LinesOf(const CTextBase& paragraph) {
  if (paragraph.kind == nsPDFData::kKindLine) return {&paragraph};
  return ParagraphsOf(paragraph);
}

}  // namespace docx
