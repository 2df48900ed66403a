#include "export/rtf_presentation/pptx_paragraphs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "export/rtf_presentation/pptx_runs.h"
#include "export/rtf_presentation/pptx_units.h"
#include "export/wordprocessing/written_line.h"

namespace pptx {

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

// The paragraph start with its indent (or, with `rightMargin` given, its
// right margin and right alignment) and exact line spacing.
std::u16string ParagraphStart(std::u16string_view indent, float spacing,
                              std::u16string_view rightMargin = {}) {
  std::u16string text = u"\n\t\t\t\t\t<a:p>\n\t\t\t\t\t\t<a:pPr ";
  if (!rightMargin.empty()) {
    text += u"marR=\"";
    text += rightMargin;
    text += u"\" algn=\"r\" ";
  }
  text += u"indent=\"";
  text += indent;
  text += u"\">\n\t\t\t\t\t\t\t<a:lnSpc>\n\t\t\t\t\t\t\t\t<a:spcPts val=\"";
  text += SpacingHundredths(spacing);
  text += u"\"/>\n\t\t\t\t\t\t\t</a:lnSpc>\n\t\t\t\t\t\t</a:pPr>";
  return text;
}

constexpr std::u16string_view kParagraphEnd = u"\n\t\t\t\t</a:p>";

// The gap between two neighbouring words of a floating line at a right
// angle, measured along its reading direction.
float FloatingGap(const CTextWord& previous, const CTextWord& word, int angle) {
  const FloatRect& p = previous.box;
  const FloatRect& c = word.box;
  switch (angle) {
    case 90:
      return p.y - (c.y + c.height);
    case 180:
      return p.x - (c.x + c.width);
    case 270:
      return c.y - (p.y + p.height);
    default:
      return c.x - (p.x + p.width);
  }
}

bool IsRightAngle(int angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

}  // namespace

std::u16string EmptyParagraphFitting(float height) {
  constexpr float kLargestSize = 18;
  return u"<a:p><a:pPr/><a:endParaRPr lang=\"en-US\" sz=\"" +
         FontSizeHundredths(std::min(kLargestSize, height / 1.2f)) + u"\"/></a:p>";
}

std::u16string WriteSpacerParagraphs(float spacing, unsigned count) {
  std::u16string paragraph = u"\n\t\t\t\t\t<a:p>\n\t\t\t\t\t\t<a:pPr>\n\t\t\t\t\t\t\t<a:lnSpc>";
  paragraph += u"\n\t\t\t\t\t\t\t\t<a:spcPts val=\"" + SpacingHundredths(spacing) + u"\"/>";
  paragraph += u"\n\t\t\t\t\t\t\t</a:lnSpc>\n\t\t\t\t\t\t</a:pPr>";
  paragraph += u"\n\t\t\t\t\t<a:endParaRPr lang=\"en-US\" dirty=\"0\" smtClean=\"0\"/>";
  paragraph += kParagraphEnd;
  std::u16string text;
  text.reserve(paragraph.size() * count);
  for (unsigned i = 0; i < count; ++i) text += paragraph;
  return text;
}

std::u16string WriteLineParagraph(SlideState& slide, const CTextLine& line, float left,
                                  float height, float right) {
  if (height < 0) height = 2;
  std::u16string runs;
  const std::vector<docx::WrittenWord> words =
      docx::WrittenWords(line, [](const CTextWord&, const CTextWord&) { return false; });
  for (std::size_t i = 0; i < words.size(); ++i) {
    const docx::WrittenWord& written = words[i];
    if (i > 0) {
      // The gap the previous written word is followed by.
      const CTextWord& left = *words[i - 1].gap;
      const CTextWord& right = words[i - 1].gapEnd ? *words[i - 1].gapEnd : *written.word;
      const float gap = std::max(0.0f, right.box.x - (left.box.x + left.box.width));
      const int blanks = LineGapBlanks(GapBlankCount(left, gap));
      const std::u16string gapText(static_cast<std::size_t>(std::max(blanks, 0)), u' ');
      runs += WriteGapRun(left, blanks, FittingSpacing(left, gapText, gap));
    }
    if (written.opensRightToLeft) runs += WriteMarkRun(*written.word, docx::kRightToLeftEmbedding);
    const CTextWord& word = *written.word;
    runs += WriteWordRun(slide, word, FittingSpacing(word, word.text, word.box.width),
                         FittingSize(word, word.text, word.box.width));
    if (written.closesRightToLeft) runs += WriteMarkRun(*written.word, docx::kPopDirection);
  }
  // The written order opens a right-to-left embedding at the first word
  // only for a line that reads from right to left.
  const bool rightToLeft = !words.empty() && words.front().opensRightToLeft;
  if (rightToLeft && std::isfinite(right)) {
    const float margin = std::max(0.0f, right - (line.box.x + line.box.width));
    return ParagraphStart(u"0", height, RightMarginEmu(margin)) + runs + std::u16string(kParagraphEnd);
  }
  return ParagraphStart(IndentEmu(line.box.x - left), height) + runs + std::u16string(kParagraphEnd);
}

std::u16string WriteFloatingLineParagraph(SlideState& slide, const CTextLine& line, int angle) {
  const float spacing = angle == 90 || angle == 270 ? line.box.width : line.box.height;
  std::u16string runs;
  const CTextWord* previous = nullptr;
  for (const CTextWord* word : line.words) {
    if (word == nullptr) continue;
    if (previous != nullptr) {
      const int blanks = IsRightAngle(angle)
                             ? GapBlankCount(*previous, FloatingGap(*previous, *word, angle))
                             : 1;
      runs += WriteGapRun(*previous, blanks);
    }
    runs += WriteWordRun(slide, *word);
    previous = word;
  }
  return ParagraphStart(u"0", spacing) + runs + std::u16string(kParagraphEnd);
}

}  // namespace pptx
