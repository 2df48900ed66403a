#include "export/wordprocessing/docx_runs_a.h"

#include <algorithm>
#include <cmath>

#include "export/wordprocessing/wordprocessing_markup.h"
#include "model/text_routines.h"

namespace docx_a {

namespace {

using nsPDFData::CTextWord;

constexpr int kMaxSpacingTwips = 31680;
// More blanks than any gap of a laid-out line needs.
constexpr int kMaxGapBlanks = 100;

// The font the run names: the second name, or the family when it has none.
std::u16string FontsPiece(const TextAttributes& attributes) {
  return docx::RunFonts(attributes.secondFontName.empty() ? attributes.fontFamily
                                                          : attributes.secondFontName);
}

std::u16string SpacingPiece(int twips) {
  if (twips == 0) return {};
  return u"<w:spacing w:val=\"" + IntToText(std::clamp(twips, -kMaxSpacingTwips, kMaxSpacingTwips)) +
         u"\" />";
}

}  // namespace

int GapBlankCount(const CTextWord& word) { return std::clamp(word.blanksAfter, 0, kMaxGapBlanks); }

int SpacingTwips(float points) {
  if (std::isnan(points)) return 0;
  return std::clamp(PointsToTwips(points), -kMaxSpacingTwips, kMaxSpacingTwips);
}

std::u16string WriteUnderline(const CTextWord& word) {
  return docx::UnderlineElement(word.attributes.underlineKind, word.attributes.underlineColour);
}

std::u16string WriteRun(const CTextWord& word, DocumentState& state) {
  return WriteRun(word, state, SpacingTwips(word.characterSpacing));
}

std::u16string RunProperties(const CTextWord& word, int spacingTwips) {
  const TextAttributes& attributes = word.attributes;
  std::u16string properties = u"\n\t\t\t<w:rPr>";
  properties += FontsPiece(attributes);
  if (attributes.bold) properties += u"<w:b />";
  if (attributes.italic) properties += u"<w:i />";
  if (attributes.strikeThrough) properties += u"<w:strike />";
  properties += u"\n\t\t\t\t<w:color w:val=\"" +
                docx::ClampedColorText(word.colour.red * 255, word.colour.green * 255,
                                       word.colour.blue * 255) +
                u"\" />";
  properties += SpacingPiece(spacingTwips);
  properties += docx::RunScale(word.scalePercents[0]);
  properties += docx::RunPosition(word.baselineRise);
  properties += docx::RunSizes(attributes.size);
  if (word.highlighted) properties += docx::WriteHighlight(word.highlightColour);
  if (attributes.underline) properties += WriteUnderline(word);
  properties += u"\n\t\t\t</w:rPr>";
  return properties;
}

std::u16string WriteRun(const CTextWord& word, DocumentState& state, int spacingTwips) {
  std::u16string run = u"\n\t\t<w:r>" + RunProperties(word, spacingTwips) + u"\n\t\t\t<w:t>" +
                             EscapeXmlText(word.text) + u"</w:t>\n\t\t</w:r>";

  return docx::LinkedRun(word, std::move(run), state);
}

std::u16string WriteDirectionRun(const CTextWord& word, char16_t mark) {
  return u"\n\t\t<w:r>" + RunProperties(word, 0) + u"\n\t\t\t<w:t>" + std::u16string(1, mark) +
         u"</w:t>\n\t\t</w:r>";
}

std::u16string WriteGapRun(const CTextWord& word, const CTextWord* next) {
  return WriteGapRun(word, next, SpacingTwips(word.blankSpacing));
}

std::u16string WriteGapRun(const CTextWord& word, const CTextWord* next, int spacingTwips) {
  const TextAttributes& attributes = word.attributes;
  std::u16string run = u"\n\t\t<w:r>\n\t\t\t<w:rPr>";
  run += FontsPiece(attributes);
  if (attributes.bold) run += u"<w:b />";
  if (attributes.italic) run += u"<w:i />";
  if (next && attributes.strikeThrough && next->attributes.strikeThrough) run += u"<w:strike />";
  run += SpacingPiece(spacingTwips);
  run += docx::RunScale(word.scalePercents[1]);
  run += docx::RunSizes(attributes.size);
  if (next && word.highlighted && next->highlighted) run += docx::WriteHighlight(word.highlightColour);
  if (next && attributes.underline && next->attributes.underline) run += WriteUnderline(word);
  run += u"\n\t\t\t</w:rPr>\n\t\t\t<w:t>";
  run.append(static_cast<std::size_t>(GapBlankCount(word)), u' ');
  run += u"</w:t>\n\t\t</w:r>";
  return run;
}

}  // namespace docx_a
