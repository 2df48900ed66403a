/*
 * Writes the DrawingML paragraphs of a slide's text bodies as UTF-8 markup appended to a string. A
 * line paragraph takes its words in written order from docx::WrittenWords and opens with a
 * paragraph start that carries either an indent or a right margin, plus exact spacing. It then
 * alternates gap runs and word runs from pptx_runs, fitting each word to its page width with
 * FitRun. A floating line skips the written order and the fitting: its words come in stored order,
 * with gaps measured along the angle. Spacer and fitting empty paragraphs hold no words, only a
 * spacing or an end-mark size.
 */
#include "export/rtf_presentation/pptx_paragraphs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "export/rtf_presentation/pptx_runs.h"
#include "export/rtf_presentation/pptx_units.h"
#include "export/spreadsheet/workbook/markup.h"
#include "export/wordprocessing/written_line.h"

namespace pptx {

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

// The paragraph start with its indent (or, with `rightMargin` given, its
// right margin and right alignment) and exact line spacing.
void WriteParagraphStart(std::string& out, int32_t indentEmu, float spacing,
                         std::string_view rightMargin = {}) {
  out += "<a:p><a:pPr ";
  // `rightMargin` is already EMU text, as RightMarginEmu gives it; the empty default writes
  // neither marR nor algn.
  if (!rightMargin.empty()) {
    out += "marR=\"";
    out += rightMargin;
    out += "\" algn=\"r\" ";
  }
  out += "indent=\"";
  AppendDecimal(out, indentEmu);
  out += "\"><a:lnSpc><a:spcPts val=\"";
  AppendDecimal(out, SpacingHundredthsValue(spacing));
  out += "\"/></a:lnSpc></a:pPr>";
}

constexpr std::string_view kParagraphEnd = "</a:p>";

// The gap between two neighbouring words of a floating line at a right
// angle, measured along its reading direction.
float FloatingGap(const CTextWord& previous, const CTextWord& word, int angle) {
  // With previous y 100 and current y 60, height 30, a 90-degree gap is 100 - (60 + 30) = 10: at
  // 90 the next word lies at smaller y, at 270 at larger y, at 180 to the left.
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

// Zero counts as a right angle, so a flat floating line gets measured gaps; every other angle
// falls back to one blank.
bool IsRightAngle(int angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

}  // namespace

void WriteEmptyParagraphFitting(std::string& out, float height) {
  constexpr float kLargestSize = 18;
  out += "<a:p><a:pPr/><a:endParaRPr lang=\"en-US\" sz=\"";
  // The line is taken as 1.2 times its size: a 12-point height gives a 10-point end mark, and a
  // 30-point one would give 25, which is held to 18.
  AppendDecimal(out, FontSizeHundredthsValue(std::min(kLargestSize, height / 1.2f)));
  out += "\"/></a:p>";
}

void WriteSpacerParagraphs(std::string& out, float spacing, unsigned count) {
  if (count == 0) return;
  // One paragraph is written, then copied from the string itself count - 1 times; for a count of
  // 3, two copies follow the first.
  const std::size_t start = out.size();
  out += "<a:p><a:pPr><a:lnSpc>";
  out += "<a:spcPts val=\"";
  AppendDecimal(out, SpacingHundredthsValue(spacing));
  out += "\"/>";
  out += "</a:lnSpc></a:pPr>";
  out += "<a:endParaRPr lang=\"en-US\" dirty=\"0\" smtClean=\"0\"/>";
  out += kParagraphEnd;
  const std::size_t length = out.size() - start;
  out.reserve(out.size() + length * (count - 1));
  for (unsigned i = 1; i < count; ++i) out.append(out, start, length);
}

void WriteLineParagraph(std::string& out, SlideState& slide, const CTextLine& line, float left,
                        float height, float right) {
  // No negative exact spacing is ever written.
  if (height < 0) height = 2;
  // Every line of a slide comes here: the list is kept from line to line.
  thread_local std::vector<docx::WrittenWord> words;
  docx::WrittenWords(line, [](const CTextWord&, const CTextWord&) { return false; }, words);
  // The written order opens a right-to-left embedding at the first word
  // only for a line that reads from right to left.
  const bool rightToLeft = !words.empty() && words.front().opensRightToLeft;
  if (rightToLeft && std::isfinite(right)) {
    // With right at 500 and a box at x 300, width 150, the margin is 50 points; a box reaching
    // past `right` gets 0.
    const float margin = std::max(0.0f, right - (line.box.x + line.box.width));
    WriteParagraphStart(out, 0, height, RightMarginEmu(margin));
  } else {
    // Infinite `right`, the default, always takes this branch even for right-to-left text.
    WriteParagraphStart(out, IndentEmuValue(line.box.x - left), height);
  }
  std::u16string gapText;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const docx::WrittenWord& written = words[i];
    if (i > 0) {
      // The gap the previous written word is followed by.
      const CTextWord& left = *words[i - 1].gap;
      const CTextWord& right = words[i - 1].gapEnd ? *words[i - 1].gapEnd : *written.word;
      // The local `left` and `right` shadow the parameters. A gap estimate of 6 becomes 3 blanks;
      // 2 or 3 become 1; a negative estimate leaves gapText empty, so FittingSpacing returns 0.
      const float gap = std::max(0.0f, right.box.x - (left.box.x + left.box.width));
      const int blanks = LineGapBlanks(GapBlankCount(left, gap));
      gapText.assign(static_cast<std::size_t>(std::max(blanks, 0)), u' ');
      WriteGapRun(out, left, blanks, FittingSpacing(left, gapText, gap));
    }
    if (written.opensRightToLeft) WriteMarkRun(out, *written.word, docx::kRightToLeftEmbedding);
    const CTextWord& word = *written.word;
    // Left-to-right text keeps the page size and only gets spacing; right-to-left text may also
    // shrink.
    const RunFit fit = FitRun(word, word.text, word.box.width);
    WriteWordRun(out, slide, word, fit.spacing, fit.size);
    if (written.closesRightToLeft) WriteMarkRun(out, *written.word, docx::kPopDirection);
  }
  out += kParagraphEnd;
}

void WriteFloatingLineParagraph(std::string& out, SlideState& slide, const CTextLine& line,
                                int angle) {
  // At 90 or 270 the line's box is turned, so its width is the distance between lines.
  const float spacing = angle == 90 || angle == 270 ? line.box.width : line.box.height;
  WriteParagraphStart(out, 0, spacing);
  const CTextWord* previous = nullptr;
  for (const CTextWord* word : line.words) {
    // Null entries are passed over and `previous` stays on the last real word.
    if (word == nullptr) continue;
    if (previous != nullptr) {
      const int blanks = IsRightAngle(angle)
                             ? GapBlankCount(*previous, FloatingGap(*previous, *word, angle))
                             : 1;
      WriteGapRun(out, *previous, blanks);
    }
    WriteWordRun(out, slide, *word);
    previous = word;
  }
  out += kParagraphEnd;
}

}  // namespace pptx
