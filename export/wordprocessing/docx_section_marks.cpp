/*
 * Builds section-property markup and the paragraph that ends a converted page. SectionProperties
 * writes a w:sectPr with the page size, all margins zero except the left one, and the columns
 * markup the caller gives. CloseSection puts that element inside an empty paragraph's w:pPr when
 * inParagraph is set, and otherwise returns it bare. WritePageSection pairs a bookmark paragraph
 * with such a closing section, and FinalSectionMark gives a continuous section.
 */
#include "export/wordprocessing/docx_section_marks.h"

#include <algorithm>

#include "model/text_routines.h"

namespace docx {

std::u16string SectionProperties(bool continuous, float pageWidth, float pageHeight,
                                 float leftMargin, std::u16string_view columns) {
  std::u16string text = u"<w:sectPr>";
  // Without w:type the schema treats the section as starting on a new page.
  if (continuous) text += u"<w:type w:val=\"continuous\"/>";
  text += u"<w:pgSz w:w=\"" + IntToText(NonNegativeTwips(pageWidth)) + u"\" w:h=\"" +
          IntToText(NonNegativeTwips(pageHeight)) +
          u"\"/><w:pgMar w:header=\"0\" w:footer=\"0\" w:top=\"0\" w:bottom=\"0\" "
          u"w:left=\"" +
          IntToText(NonNegativeTwips(leftMargin)) + u"\" w:right=\"0\"/>";
  text += columns;
  text += u"</w:sectPr>";
  return text;
}

std::u16string CloseSection(std::u16string_view sectionProperties, bool inParagraph) {
  if (!inParagraph) return std::u16string(sectionProperties);
  return u"<w:p><w:pPr>" + std::u16string(sectionProperties) +
         u"</w:pPr></w:p>";
}

std::u16string PageBookmark(int ordinal) {
  // The name is PageMark with the ordinal, which matches the anchor that LinkOpening writes for
  // page links.
  return u"<w:bookmarkStart w:id=\"" + IntToText(ordinal - 1) + u"\" w:name=\"PageMark" +
         IntToText(ordinal) + u"\"/><w:bookmarkEnd w:id=\"" + IntToText(ordinal - 1) +
         u"\"/>";
}

std::u16string WritePageSection(int ordinal, float pageWidth, float pageHeight, bool inParagraph) {
  // The bookmark paragraph has an exact line of 240 twips and no space before or after it.
  std::u16string text =
      u"<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" "
      u"w:lineRule=\"exact\"/><w:ind w:left=\"2000\" w:right=\"0\"/></w:pPr>" +
      PageBookmark(ordinal) + u"</w:p>";
  // The page's section has no left margin and no columns markup.
  text += CloseSection(SectionProperties(false, pageWidth, pageHeight, 0, u""), inParagraph);
  return text;
}

std::u16string FinalSectionMark(float pageWidth, float pageHeight) {
  return SectionProperties(true, pageWidth, pageHeight, 0, u"");
}

}  // namespace docx
