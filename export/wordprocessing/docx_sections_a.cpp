#include "export/wordprocessing/docx_sections_a.h"

#include <algorithm>
#include <vector>

#include "export/wordprocessing/docx_paragraphs_a.h"
#include "model/text_routines.h"

namespace docx_a {

namespace {

using nsPDFData::CTextBase;

constexpr float kMarginAllowance = 5.9f;
constexpr float kMaxTableOffset = 84;

int NonNegativeTwips(float points) { return std::max(0, PointsToTwips(points)); }

std::u16string PageSizeAndMargins(float pageWidth, float pageHeight, int leftMargin) {
  return u"\n\t\t\t\t\t<w:pgSz w:w=\"" + IntToText(NonNegativeTwips(pageWidth)) + u"\" w:h=\"" +
         IntToText(NonNegativeTwips(pageHeight)) +
         u"\"/>\n\t\t\t\t\t<w:pgMar w:header=\"0\" w:footer=\"0\" w:top=\"0\" w:bottom=\"0\" "
         u"w:left=\"" +
         IntToText(leftMargin) + u"\" w:right=\"0\"/>";
}

std::u16string SectionMark(bool continuous, std::u16string_view sizeAndMargins,
                           std::u16string_view columns) {
  std::u16string text = u"\n\t\t\t<w:sectPr>";
  if (continuous) text += u"\n\t\t\t\t<w:type w:val=\"continuous\"/>";
  text += sizeAndMargins;
  text += columns;
  text += u"\n\t\t\t</w:sectPr>";
  return text;
}

std::u16string InParagraph(std::u16string_view sectionMark) {
  return u"\n\t<w:p>\n\t\t<w:pPr>" + std::u16string(sectionMark) + u"\n\t\t</w:pPr>\n\t</w:p>";
}

std::u16string Closed(std::u16string sectionMark, bool closesInParagraph) {
  return closesInParagraph ? InParagraph(sectionMark) : sectionMark;
}

}  // namespace

float SplitPageMargins(float leftMargin) {
  const float left = leftMargin > 0 ? leftMargin : 0;
  return left > kMarginAllowance ? std::min(left - kMarginAllowance, kMaxTableOffset) : 0;
}

std::u16string WriteColumnBlock(const CTextBase& block, bool continuous, bool closesInParagraph,
                                DocumentState& state, float pageWidth, float pageHeight) {
  const std::vector<const CTextBase*> columns = ParagraphsOf(block);
  if (columns.empty()) return {};
  std::u16string text;
  const bool multiColumn = columns.size() > 1;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    text += WriteBlockParagraphs(*columns[i], multiColumn, i == 0, false, state);
  }
  text += WriteSectionColumns(block, continuous, closesInParagraph, pageWidth, pageHeight);
  return text;
}

std::u16string WriteSectionColumns(const CTextBase& block, bool continuous, bool closesInParagraph,
                                   float pageWidth, float pageHeight) {
  const std::vector<const CTextBase*> columns = ParagraphsOf(block);
  std::u16string columnsElement;
  if (columns.size() > 1) {
    columnsElement = u"\n\t\t\t\t<w:cols w:num=\"" + IntToText(static_cast<int>(columns.size())) +
                     u"\" w:equalWidth=\"0\">";
    for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
      const FloatRect& box = columns[i]->box;
      const float gap = columns[i + 1]->box.x - box.Right();
      columnsElement += u"\n\t\t\t\t\t<w:col w:w=\"" + IntToText(NonNegativeTwips(box.width)) +
                        u"\" w:space=\"" + IntToText(NonNegativeTwips(gap)) + u"\"/>";
    }
    columnsElement += u"<w:col w:w=\"" + IntToText(NonNegativeTwips(columns.back()->box.width)) +
                      u"\"/>\n\t\t\t\t</w:cols>";
  }
  return Closed(SectionMark(continuous, PageSizeAndMargins(pageWidth, pageHeight, 0), columnsElement),
                closesInParagraph);
}

std::u16string WriteSectionBreak(float spacerHeight, float leftMargin, bool continuous,
                                 float pageWidth, float pageHeight) {
  return WriteSpacerParagraph(spacerHeight, 0, false) +
         InParagraph(SectionMark(continuous,
                                 PageSizeAndMargins(pageWidth, pageHeight,
                                                    NonNegativeTwips(leftMargin)),
                                 u""));
}

std::u16string PageBookmark(int ordinal) {
  return u"\n\t\t<w:bookmarkStart w:id=\"" + IntToText(ordinal - 1) + u"\" w:name=\"PageMark" +
         IntToText(ordinal) + u"\"/>\n\t\t<w:bookmarkEnd w:id=\"" + IntToText(ordinal - 1) +
         u"\"/>";
}

std::u16string WritePageSection(int ordinal, float pageWidth, float pageHeight,
                                bool closesInParagraph) {
  std::u16string text =
      u"\n\t<w:p>\n\t\t<w:pPr>\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" "
      u"w:lineRule=\"exact\"/>\n\t\t\t<w:ind w:left=\"2000\" w:right=\"0\"/>\n\t\t</w:pPr>" +
      PageBookmark(ordinal) + u"</w:p>";
  text += Closed(SectionMark(false, PageSizeAndMargins(pageWidth, pageHeight, 0), u""),
                 closesInParagraph);
  return text;
}

std::u16string FinalSectionMark(float pageWidth, float pageHeight) {
  return SectionMark(true, PageSizeAndMargins(pageWidth, pageHeight, 0), u"");
}

}  // namespace docx_a
