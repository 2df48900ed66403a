#include "export/wordprocessing/docx_runs_a.h"

#include <algorithm>
#include <cmath>

#include "export/wordprocessing/link_targets.h"
#include "export/wordprocessing/wordprocessing_markup.h"
#include "model/text_routines.h"

namespace docx {

std::u16string WriteTabRun() { return u"\n\t\t<w:r>\n\t\t\t<w:tab/>\n\t\t</w:r>"; }

}  // namespace docx

namespace docx_a {

namespace {

using nsPDFData::CTextWord;

constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;
constexpr int kMinScale = 1;
constexpr int kMaxScale = 600;
constexpr int kMaxSpacingTwips = 31680;
// More blanks than any gap of a laid-out line needs.
constexpr int kMaxGapBlanks = 100;

// The font the run names: the second name, or the family when it has none.
std::u16string FontName(const TextAttributes& attributes) {
  return EscapeXmlText(attributes.secondFontName.empty() ? attributes.fontFamily
                                                         : attributes.secondFontName);
}

std::u16string FontsPiece(const TextAttributes& attributes) {
  const std::u16string font = FontName(attributes);
  return u"\n\t\t\t\t<w:rFonts w:ascii=\"" + font + u"\" w:hAnsi=\"" + font + u"\" w:cs=\"" + font +
         u"\" w:eastAsia=\"" + font + u"\"/>";
}

std::u16string SizePiece(float size) {
  const std::u16string half = IntToText(HalfPointSize(size));
  return u"\n\t\t\t\t<w:sz w:val=\"" + half + u"\" />\n\t\t\t\t<w:szCs w:val=\"" + half + u"\" />";
}

std::u16string SpacingPiece(float spacing) {
  if (spacing == 0 || std::isnan(spacing)) return {};
  const int twips = std::clamp(PointsToTwips(spacing), -kMaxSpacingTwips, kMaxSpacingTwips);
  return u"<w:spacing w:val=\"" + IntToText(twips) + u"\" />";
}

std::u16string ScalePiece(int scale) {
  if (scale == 100) return {};
  return u"<w:w w:val=\"" + IntToText(std::clamp(scale, kMinScale, kMaxScale)) + u"\" />";
}

std::u16string Hyperlink(std::u16string_view attribute, std::u16string_view run) {
  std::u16string text = u"\n\t\t<w:hyperlink ";
  text += attribute;
  text += u" w:history=\"1\">";
  text += run;
  text += u"\n\t\t</w:hyperlink>";
  return text;
}

}  // namespace

int HalfPointSize(float size) {
  if (!(size > 0)) return kMinHalfPoints;
  const float half = size + size;
  if (half >= kMaxHalfPoints) return kMaxHalfPoints;
  return std::max(kMinHalfPoints, static_cast<int>(half));
}

std::u16string WriteUnderline(const CTextWord& word) {
  const RgbaColour& colour = word.attributes.underlineColour;
  const std::u16string_view style = word.attributes.underlineKind == 2 ? u"double" : u"single";
  return u"<w:u w:val=\"" + std::u16string(style) + u"\" w:color=\"" +
         docx::ClampedColorText(colour.red, colour.green, colour.blue) + u"\" />";
}

std::u16string WriteHighlight(const RgbaColour& colour) {
  return u"<w:highlight w:val=\"" +
         std::u16string(docx::NearestHighlightColor(colour.red, colour.green, colour.blue)) +
         u"\" />";
}

std::u16string WriteRun(const CTextWord& word, DocumentState& state) {
  const TextAttributes& attributes = word.attributes;
  std::u16string run = u"\n\t\t<w:r>\n\t\t\t<w:rPr>";
  run += FontsPiece(attributes);
  if (attributes.bold) run += u"<w:b />";
  if (attributes.italic) run += u"<w:i />";
  if (attributes.strikeThrough) run += u"<w:strike />";
  run += u"\n\t\t\t\t<w:color w:val=\"" +
         docx::ClampedColorText(word.colour.red * 255, word.colour.green * 255, word.colour.blue * 255) +
         u"\" />";
  run += SpacingPiece(word.characterSpacing);
  run += ScalePiece(word.scalePercents[0]);
  run += SizePiece(attributes.size);
  if (word.highlighted) run += WriteHighlight(word.highlightColour);
  if (attributes.underline) run += WriteUnderline(word);
  run += u"\n\t\t\t</w:rPr>\n\t\t\t<w:t>" + EscapeXmlText(word.text) + u"</w:t>\n\t\t</w:r>";

  if (word.linkKind == kPageLink) {
    const int ordinal = state.OrdinalOfPage(word.linkTarget);
    if (ordinal == 0) return run;
    return Hyperlink(u"w:anchor=\"PageMark" + IntToText(ordinal) + u"\"", run);
  }
  const auto target = docx::ExternalLinkTarget(word.linkKind, word.linkTarget);
  if (!target) return run;
  const int number = docx::NextRelationshipNumber(state.relationships);
  state.relationships.push_back({word.linkKind, *target});
  return Hyperlink(u"r:id=\"" + docx::RelationshipId(number) + u"\"", run);
}

std::u16string WriteGapRun(const CTextWord& word, const CTextWord* next) {
  const TextAttributes& attributes = word.attributes;
  std::u16string run = u"\n\t\t<w:r>\n\t\t\t<w:rPr>";
  run += FontsPiece(attributes);
  if (attributes.bold) run += u"<w:b />";
  if (attributes.italic) run += u"<w:i />";
  if (next && attributes.strikeThrough && next->attributes.strikeThrough) run += u"<w:strike />";
  run += SpacingPiece(word.blankSpacing);
  run += ScalePiece(word.scalePercents[1]);
  run += SizePiece(attributes.size);
  if (next && word.highlighted && next->highlighted) run += WriteHighlight(word.highlightColour);
  if (next && attributes.underline && next->attributes.underline) run += WriteUnderline(word);
  run += u"\n\t\t\t</w:rPr>\n\t\t\t<w:t>";
  run.append(static_cast<std::size_t>(std::clamp(word.blanksAfter, 0, kMaxGapBlanks)), u' ');
  run += u"</w:t>\n\t\t</w:r>";
  return run;
}

}  // namespace docx_a
