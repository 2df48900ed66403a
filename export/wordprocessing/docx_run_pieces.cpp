/*
 * Builds the pieces of run markup that both writers share, as UTF-16 text, and clamps every value
 * into the schema's range before writing it. The scale and position helpers return empty text at
 * their neutral values, so callers can append their result without checking it first. LinkOpening
 * is the only function here with side effects: it records the linked page ordinal or a new
 * relationship in the package and returns the hyperlink start tag. LinkedRun wraps a finished run
 * in that tag and kLinkClosing.
 */
#include "export/wordprocessing/docx_run_pieces.h"

#include <algorithm>
#include <cmath>

#include "export/wordprocessing/link_targets.h"
#include "export/wordprocessing/wordprocessing_markup.h"
#include "model/text_routines.h"

namespace docx {

namespace {

// The half-point bounds 2 and 3276 are 1 and 1638 points; the scale bounds are percent.
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;
constexpr int kMinScale = 1;
constexpr int kMaxScale = 600;
// A baseline moved by more than the largest font size is no mark of a line.
constexpr double kMaxPositionHalfPoints = kMaxHalfPoints;

std::u16string HyperlinkOpening(std::u16string_view attribute) {
  std::u16string text = u"<w:hyperlink ";
  text += attribute;
  text += u" w:history=\"1\">";
  return text;
}

}  // namespace

std::u16string RunFonts(std::u16string_view fontName) {
  const std::u16string font = EscapeXmlText(fontName);
  return u"<w:rFonts w:ascii=\"" + font + u"\" w:hAnsi=\"" + font + u"\" w:cs=\"" + font +
         u"\" w:eastAsia=\"" + font + u"\"/>";
}

int HalfPointSize(float size) {
  // The negated test also sends NaN, zero and negative sizes to the minimum.
  if (!(size > 0)) return kMinHalfPoints;
  const float half = size + size;
  // The bound is checked before the cast, so a huge or infinite size cannot overflow int. For
  // example, 10.75 points gives 21.5, truncated to 21, and 0.4 gives 0.8, which truncates to 0 and
  // is raised to 2.
  if (half >= kMaxHalfPoints) return kMaxHalfPoints;
  return std::max(kMinHalfPoints, static_cast<int>(half));
}

std::u16string RunSizes(float size) {
  const std::u16string half = IntToText(HalfPointSize(size));
  return u"<w:sz w:val=\"" + half + u"\" /><w:szCs w:val=\"" + half + u"\" />";
}

std::u16string RunScale(int scale) {
  // At 100 nothing is written; any other value is clamped, so 750 is written as 600.
  if (scale == 100) return {};
  return u"<w:w w:val=\"" + IntToText(std::clamp(scale, kMinScale, kMaxScale)) + u"\" />";
}

std::u16string RunPosition(float rise) {
  // A non-finite rise counts as 0 and writes nothing. A rise of 1.3 points becomes 2.6, rounded to
  // 3 half-points; the clamp is done in double before the int cast.
  const double halfPoints = std::isfinite(rise) ? std::round(static_cast<double>(rise) * 2) : 0;
  if (halfPoints == 0) return {};
  const int clamped =
      static_cast<int>(std::clamp(halfPoints, -kMaxPositionHalfPoints, kMaxPositionHalfPoints));
  return u"<w:position w:val=\"" + IntToText(clamped) + u"\" />";
}

std::u16string WriteHighlight(const RgbaColour& colour) {
  return u"<w:highlight w:val=\"" +
         std::u16string(NearestHighlightColor(colour.red, colour.green, colour.blue)) + u"\" />";
}

std::u16string UnderlineElement(int style, const RgbaColour& colour) {
  // Only style 2 gives double; every other value, dashed included, gives single.
  const std::u16string_view name = style == 2 ? u"double" : u"single";
  return u"<w:u w:val=\"" + std::u16string(name) + u"\" w:color=\"" +
         ClampedColorText(colour.red, colour.green, colour.blue) + u"\" />";
}

std::u16string WriteTabRun() { return u"<w:r><w:tab/></w:r>"; }

std::u16string LinkOpening(const nsPDFData::CTextWord& word, DocumentPackage& package) {
  // Nearly every word links nowhere: its target is not looked at.
  if (word.linkKind == kNoLink) return {};
  if (word.linkKind == kPageLink) {
    const int ordinal = package.OrdinalOfPage(word.linkTarget());
    // An ordinal of 0 drops the link, and nothing is recorded in pagesLinked.
    if (ordinal == 0) return {};
    package.pagesLinked.push_back(ordinal);
    return HyperlinkOpening(u"w:anchor=\"PageMark" + IntToText(ordinal) + u"\"");
  }
  const auto target = ExternalLinkTarget(word.linkKind, word.linkTarget());
  if (!target) return {};
  // The number is taken before this link's entry is appended to the relationships.
  const int number = NextRelationshipNumber(package.relationships);
  package.relationships.push_back({word.linkKind, *target});
  return HyperlinkOpening(u"r:id=\"" + RelationshipId(number) + u"\"");
}

std::u16string LinkedRun(const nsPDFData::CTextWord& word, std::u16string run,
                         DocumentPackage& package) {
  const std::u16string opening = LinkOpening(word, package);
  // Without a surviving link, the run comes back unchanged.
  if (opening.empty()) return run;
  return opening + run + std::u16string(kLinkClosing);
}

}  // namespace docx
