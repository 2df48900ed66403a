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

std::u16string SpacingPiece(float spacing) {
  if (spacing == 0 || std::isnan(spacing)) return {};
  const int twips = std::clamp(PointsToTwips(spacing), -kMaxSpacingTwips, kMaxSpacingTwips);
  return u"<w:spacing w:val=\"" + IntToText(twips) + u"\" />";
}

}  // namespace

std::u16string WriteUnderline(const CTextWord& word) {
  return docx::UnderlineElement(word.attributes.underlineKind, word.attributes.underlineColour);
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
  run += docx::RunScale(word.scalePercents[0]);
  run += docx::RunSizes(attributes.size);
  if (word.highlighted) run += docx::WriteHighlight(word.highlightColour);
  if (attributes.underline) run += WriteUnderline(word);
  run += u"\n\t\t\t</w:rPr>\n\t\t\t<w:t>" + EscapeXmlText(word.text) + u"</w:t>\n\t\t</w:r>";

  return docx::LinkedRun(word, std::move(run), state);
}

std::u16string WriteGapRun(const CTextWord& word, const CTextWord* next) {
  const TextAttributes& attributes = word.attributes;
  std::u16string run = u"\n\t\t<w:r>\n\t\t\t<w:rPr>";
  run += FontsPiece(attributes);
  if (attributes.bold) run += u"<w:b />";
  if (attributes.italic) run += u"<w:i />";
  if (next && attributes.strikeThrough && next->attributes.strikeThrough) run += u"<w:strike />";
  run += SpacingPiece(word.blankSpacing);
  run += docx::RunScale(word.scalePercents[1]);
  run += docx::RunSizes(attributes.size);
  if (next && word.highlighted && next->highlighted) run += docx::WriteHighlight(word.highlightColour);
  if (next && attributes.underline && next->attributes.underline) run += WriteUnderline(word);
  run += u"\n\t\t\t</w:rPr>\n\t\t\t<w:t>";
  run.append(static_cast<std::size_t>(std::clamp(word.blanksAfter, 0, kMaxGapBlanks)), u' ');
  run += u"</w:t>\n\t\t</w:r>";
  return run;
}

}  // namespace docx_a
