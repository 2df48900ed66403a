#include "export/wordprocessing/docx_section_marks.h"

#include <algorithm>

#include "model/text_routines.h"

namespace docx {

std::u16string SectionProperties(bool continuous, float pageWidth, float pageHeight,
                                 float leftMargin, std::u16string_view columns) {
  std::u16string text = u"\n\t\t\t<w:sectPr>";
  if (continuous) text += u"\n\t\t\t\t<w:type w:val=\"continuous\"/>";
  text += u"\n\t\t\t\t\t<w:pgSz w:w=\"" + IntToText(NonNegativeTwips(pageWidth)) + u"\" w:h=\"" +
          IntToText(NonNegativeTwips(pageHeight)) +
          u"\"/>\n\t\t\t\t\t<w:pgMar w:header=\"0\" w:footer=\"0\" w:top=\"0\" w:bottom=\"0\" "
          u"w:left=\"" +
          IntToText(NonNegativeTwips(leftMargin)) + u"\" w:right=\"0\"/>";
  text += columns;
  text += u"\n\t\t\t</w:sectPr>";
  return text;
}

std::u16string CloseSection(std::u16string_view sectionProperties, bool inParagraph) {
  if (!inParagraph) return std::u16string(sectionProperties);
  return u"\n\t<w:p>\n\t\t<w:pPr>" + std::u16string(sectionProperties) +
         u"\n\t\t</w:pPr>\n\t</w:p>";
}

std::u16string PageBookmark(int ordinal) {
  return u"\n\t\t<w:bookmarkStart w:id=\"" + IntToText(ordinal - 1) + u"\" w:name=\"PageMark" +
         IntToText(ordinal) + u"\"/>\n\t\t<w:bookmarkEnd w:id=\"" + IntToText(ordinal - 1) +
         u"\"/>";
}

std::u16string WritePageSection(int ordinal, float pageWidth, float pageHeight, bool inParagraph) {
  std::u16string text =
      u"\n\t<w:p>\n\t\t<w:pPr>\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" "
      u"w:lineRule=\"exact\"/>\n\t\t\t<w:ind w:left=\"2000\" w:right=\"0\"/>\n\t\t</w:pPr>" +
      PageBookmark(ordinal) + u"</w:p>";
  text += CloseSection(SectionProperties(false, pageWidth, pageHeight, 0, u""), inParagraph);
  return text;
}

std::u16string FinalSectionMark(float pageWidth, float pageHeight) {
  return SectionProperties(true, pageWidth, pageHeight, 0, u"");
}

}  // namespace docx
