/*
 * Collects into a vector the objects that ForEachParagraph and ForEachLine visit, in order, for
 * callers that need the list rather than a single walk.
 */
#include "export/wordprocessing/text_structure.h"

namespace docx {

using nsPDFData::CTextBase;

std::vector<const CTextBase*> ParagraphsOf(const CTextBase& column) {
  std::vector<const CTextBase*> paragraphs;
  ForEachParagraph(column, [&paragraphs](const CTextBase& paragraph) {
    paragraphs.push_back(&paragraph);
  });
  return paragraphs;
}

std::vector<const CTextBase*> LinesOf(const CTextBase& paragraph) {
  std::vector<const CTextBase*> lines;
  ForEachLine(paragraph, [&lines](const CTextBase& line) { lines.push_back(&line); });
  return lines;
}

}  // namespace docx
