/*
 * Writes writer A's word runs, gap runs and direction-mark runs, together with their w:rPr text.
 * That text is split into the part before the letter spacing, the spacing element and the part
 * after it, so that RunLooks can keep the two outer parts and rewrite only the spacing. AppendRun
 * takes its run start from the state's RunLooks; AppendGapRun uses the RunLooks it is given. The
 * Write variants wrap the Append ones into a new string. Spacing given in points passes through
 * SpacingTwips, and AppendSpacingProperty clamps again for callers that pass twips directly.
 */
#include "export/wordprocessing/docx_runs_a.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "export/wordprocessing/markup_composer.h"
#include "export/wordprocessing/wordprocessing_markup.h"
#include "model/text_routines.h"

namespace docx_a {

// Literals appended with their length known: a page appends hundreds of
// thousands of them.
using namespace std::string_view_literals;

namespace {

using nsPDFData::CTextWord;

// 31680 twips are 1584 points, or 22 inches.
constexpr int kMaxSpacingTwips = 31680;
// More blanks than any gap of a laid-out line needs.
constexpr int kMaxGapBlanks = 100;

// The font the run names: the second name, or the family when it has none.
std::u16string FontsPiece(const TextAttributes& attributes) {
  // An empty second name falls back to the font family.
  return docx::RunFonts(attributes.secondFontName.empty() ? attributes.fontFamily
                                                          : attributes.secondFontName);
}

}  // namespace

// A negative blank count becomes 0, and one above 100 is capped at 100.
int GapBlankCount(const CTextWord& word) { return std::clamp(word.blanksAfter, 0, kMaxGapBlanks); }

int SpacingTwips(float points) {
  // NaN becomes 0, so no spacing element is written; for example, 2.5 points are 50 twentieths of
  // a point.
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
  std::u16string properties;
  AppendRunProperties(properties, word, spacingTwips);
  return properties;
}

void AppendRunProperties(std::u16string& out, const CTextWord& word, int spacingTwips) {
  // The schema puts w:spacing between w:color and w:w, so the three parts must be appended in this
  // order.
  AppendRunPropertiesBeforeSpacing(out, word);
  AppendSpacingProperty(out, spacingTwips);
  AppendRunPropertiesAfterSpacing(out, word);
}

void AppendRunPropertiesBeforeSpacing(std::u16string& out, const CTextWord& word) {
  const TextAttributes& attributes = word.attributes;
  out += u"<w:rPr>"sv;
  out += FontsPiece(attributes);
  if (attributes.bold) out += u"<w:b />"sv;
  if (attributes.italic) out += u"<w:i />"sv;
  if (attributes.strikeThrough) out += u"<w:strike />"sv;
  out += u"<w:color w:val=\""sv;
  // The word's colour channels are fractions and are scaled by 255 here, while the highlight and
  // underline colours are passed on as they stand.
  out += docx::ClampedColorText(word.colour.red * 255, word.colour.green * 255,
                                word.colour.blue * 255);
  out += u"\" />"sv;
}

void AppendRunPropertiesAfterSpacing(std::u16string& out, const CTextWord& word) {
  const TextAttributes& attributes = word.attributes;
  // scalePercents[0] is the word's own scale; the gap run after it uses scalePercents[1].
  out += docx::RunScale(word.scalePercents[0]);
  out += docx::RunPosition(word.baselineRise);
  out += docx::RunSizes(attributes.size);
  if (word.highlighted) out += docx::WriteHighlight(word.highlightColour);
  if (attributes.underline) out += WriteUnderline(word);
  out += u"</w:rPr>"sv;
}

void AppendSpacingProperty(std::u16string& out, int twips) {
  // A spacing of zero writes no element at all, so an unspaced run carries no w:spacing.
  if (twips == 0) return;
  docx::MarkupComposer spacing(out);
  // The value is clamped again because twips can come from callers other than SpacingTwips.
  spacing << u"<w:spacing w:val=\""sv << std::clamp(twips, -kMaxSpacingTwips, kMaxSpacingTwips)
          << u"\" />"sv;
}

std::u16string WriteRun(const CTextWord& word, DocumentState& state, int spacingTwips) {
  std::u16string run;
  AppendRun(run, word, state, spacingTwips);
  return run;
}

void AppendRun(std::u16string& out, const CTextWord& word, DocumentState& state, int spacingTwips) {
  // The link opening is composed first, and whether it is empty decides whether kLinkClosing
  // follows, so a hyperlink wraps exactly this one run.
  const std::u16string link = docx::LinkOpening(word, state);
  out += link;
  // Appends "<w:r>", the properties and "<w:t>", reusing the state's kept text when the word's
  // look was composed recently.
  state.runLooks.AppendWordRunStart(out, word, spacingTwips);
  AppendEscapedXmlText(out, word.text);
  out += u"</w:t></w:r>"sv;
  if (!link.empty()) out += docx::kLinkClosing;
}

std::u16string WriteDirectionRun(const CTextWord& word, char16_t mark) {
  // A spacing of 0 leaves out w:spacing, so the mark adds no letter spacing to the line.
  return u"<w:r>" + RunProperties(word, 0) + u"<w:t>" + std::u16string(1, mark) +
         u"</w:t></w:r>";
}

std::u16string WriteGapRun(const CTextWord& word, const CTextWord* next) {
  return WriteGapRun(word, next, SpacingTwips(word.blankSpacing));
}

std::u16string WriteGapRun(const CTextWord& word, const CTextWord* next, int spacingTwips) {
  // A fresh RunLooks keeps nothing between calls, so each call composes its properties anew, with
  // the same markup as the kept path.
  RunLooks looks;
  std::u16string run;
  AppendGapRun(run, word, next, spacingTwips, looks);
  return run;
}

void AppendGapRunProperties(std::u16string& out, const CTextWord& word, const CTextWord* next,
                            int spacingTwips) {
  AppendGapRunPropertiesBeforeSpacing(out, word, next);
  AppendSpacingProperty(out, spacingTwips);
  AppendGapRunPropertiesAfterSpacing(out, word, next);
}

void AppendGapRunPropertiesBeforeSpacing(std::u16string& out, const CTextWord& word,
                                         const CTextWord* next) {
  const TextAttributes& attributes = word.attributes;
  out += u"<w:rPr>"sv;
  out += FontsPiece(attributes);
  if (attributes.bold) out += u"<w:b />"sv;
  if (attributes.italic) out += u"<w:i />"sv;
  // A gap run has no colour element. Strike-through needs both neighbours to have it, so a null
  // next word at the end of a line drops it.
  if (next && attributes.strikeThrough && next->attributes.strikeThrough) out += u"<w:strike />"sv;
}

void AppendGapRunPropertiesAfterSpacing(std::u16string& out, const CTextWord& word,
                                        const CTextWord* next) {
  const TextAttributes& attributes = word.attributes;
  // The gap uses the word's second scale and gets no w:position element.
  out += docx::RunScale(word.scalePercents[1]);
  out += docx::RunSizes(attributes.size);
  if (next && word.highlighted && next->highlighted) out += docx::WriteHighlight(word.highlightColour);
  if (next && attributes.underline && next->attributes.underline) out += WriteUnderline(word);
  out += u"</w:rPr>"sv;
}

void AppendGapRun(std::u16string& out, const CTextWord& word, const CTextWord* next,
                  int spacingTwips, RunLooks& looks) {
  looks.AppendGapRunStart(out, word, next, spacingTwips);
  // The blanks go between <w:t> and </w:t>; a count of 0 leaves an empty text element.
  out.append(static_cast<std::size_t>(GapBlankCount(word)), u' ');
  out += u"</w:t></w:r>"sv;
}

}  // namespace docx_a
