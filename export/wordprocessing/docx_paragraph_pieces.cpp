/*
 * Builds the spacer paragraph and tab-stop markup as UTF-16 text, converting points to twips and
 * clamping every number into the range readers take.
 */
#include "export/wordprocessing/docx_paragraph_pieces.h"

#include <algorithm>

#include "model/text_routines.h"

namespace docx {

std::u16string SpacerParagraph(float height, float left, std::u16string_view inside) {
  // A line height may not be negative, while an indent may go either way; anything beyond
  // kMaxTwips is written as kMaxTwips.
  const int line = std::clamp(PointsToTwips(height), 0, kMaxTwips);
  const int indent = std::clamp(PointsToTwips(left), -kMaxTwips, kMaxTwips);
  std::u16string text =
      u"<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"" +
      IntToText(line) + u"\" w:lineRule=\"exact\"/><w:ind w:left=\"" + IntToText(indent) +
      u"\" w:right=\"0\"/></w:pPr>";
  text += inside;
  text += u"</w:p>";
  return text;
}

std::u16string TabsElement(const std::vector<int>& tabStops) {
  if (tabStops.empty()) return {};
  std::u16string text = u"<w:tabs>";
  for (int position : tabStops) {
    text += u"<w:tab w:val=\"left\" w:pos=\"" +
            IntToText(std::clamp(position, -kMaxTwips, kMaxTwips)) + u"\"/>";
  }
  text += u"</w:tabs>";
  return text;
}

}  // namespace docx
