#include "export/wordprocessing/docx_paragraph_pieces.h"

#include <algorithm>

#include "model/text_routines.h"

namespace docx {

std::u16string SpacerParagraph(float height, float left, std::u16string_view inside) {
  const int line = std::clamp(PointsToTwips(height), 0, kMaxTwips);
  const int indent = std::clamp(PointsToTwips(left), -kMaxTwips, kMaxTwips);
  std::u16string text =
      u"\n\t<w:p>\n\t\t<w:pPr>\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"" +
      IntToText(line) + u"\" w:lineRule=\"exact\"/>\n\t\t\t<w:ind w:left=\"" + IntToText(indent) +
      u"\" w:right=\"0\"/>\n\t\t</w:pPr>";
  text += inside;
  text += u"\n\t</w:p>";
  return text;
}

std::u16string TabsElement(const std::vector<int>& tabStops) {
  if (tabStops.empty()) return {};
  std::u16string text = u"\n\t\t\t<w:tabs>";
  for (int position : tabStops) {
    text += u"\n\t\t\t\t<w:tab w:val=\"left\" w:pos=\"" +
            IntToText(std::clamp(position, -kMaxTwips, kMaxTwips)) + u"\"/>";
  }
  text += u"\n\t\t\t</w:tabs>";
  return text;
}

}  // namespace docx
