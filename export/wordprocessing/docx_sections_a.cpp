/*
 * Writes writer A's sections. The columns of a text block, as ParagraphsOf gives them, are
 * appended one after another. A mark then closes them, and its w:cols copies each column's own
 * width and its gap to the next. A section break is a spacer paragraph closed by a one-column mark
 * with a left margin. docx::SectionProperties and docx::CloseSection build every mark.
 */
#include "export/wordprocessing/docx_sections_a.h"

#include <algorithm>
#include <vector>

#include "export/wordprocessing/docx_paragraphs_a.h"
#include "export/wordprocessing/docx_section_marks.h"
#include "model/text_routines.h"

namespace docx_a {

namespace {

using nsPDFData::CTextBase;

constexpr float kMarginAllowance = 5.9f;
constexpr float kMaxTableOffset = 84;

}  // namespace

float SplitPageMargins(float leftMargin) {
  const float left = leftMargin > 0 ? leftMargin : 0;
  // The margin loses the allowance and is capped: 50 points gives 44.1, 100 gives 94.1 and is
  // capped to 84, and 5.9 or less (a negative margin counts as 0) gives 0.
  return left > kMarginAllowance ? std::min(left - kMarginAllowance, kMaxTableOffset) : 0;
}

void AppendColumnBlock(std::u16string& out, const CTextBase& block, bool continuous,
                       bool closesInParagraph, DocumentState& state, float pageWidth,
                       float pageHeight) {
  const std::vector<const CTextBase*> columns = ParagraphsOf(block);
  // With no columns the function returns before the section mark, so this block closes no section.
  if (columns.empty()) return;
  const bool multiColumn = columns.size() > 1;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    AppendBlockParagraphs(out, *columns[i], multiColumn, i == 0, false, state);
  }
  out += WriteSectionColumns(block, continuous, closesInParagraph, pageWidth, pageHeight);
}

std::u16string WriteSectionColumns(const CTextBase& block, bool continuous, bool closesInParagraph,
                                   float pageWidth, float pageHeight) {
  const std::vector<const CTextBase*> columns = ParagraphsOf(block);
  std::u16string columnsElement;
  if (columns.size() > 1) {
    columnsElement = u"<w:cols w:num=\"" + IntToText(static_cast<int>(columns.size())) +
                     u"\" w:equalWidth=\"0\">";
    for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
      const FloatRect& box = columns[i]->box;
      // The space after a column is the distance from its right edge to the next column's left.
      // Columns at x 50 and 280, each 200 wide, give a 30-point space.
      const float gap = columns[i + 1]->box.x - box.Right();
      columnsElement += u"<w:col w:w=\"" + IntToText(NonNegativeTwips(box.width)) +
                        u"\" w:space=\"" + IntToText(NonNegativeTwips(gap)) + u"\"/>";
    }
    columnsElement += u"<w:col w:w=\"" + IntToText(NonNegativeTwips(columns.back()->box.width)) +
                      u"\"/></w:cols>";
  }
  // The left margin is 0 here, so the paragraphs alone place the text horizontally.
  return docx::CloseSection(
      docx::SectionProperties(continuous, pageWidth, pageHeight, 0, columnsElement),
      closesInParagraph);
}

std::u16string WriteSectionBreak(float spacerHeight, float leftMargin, bool continuous,
                                 float pageWidth, float pageHeight) {
  return WriteSpacerParagraph(spacerHeight, 0, false) +
         docx::CloseSection(
             docx::SectionProperties(continuous, pageWidth, pageHeight, leftMargin, u""), true);
}

}  // namespace docx_a
