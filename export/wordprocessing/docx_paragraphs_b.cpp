/*
 * Writes writer B's non-flowing paragraphs as UTF-16 markup. Spacers and column breaks come from
 * the shared spacer paragraph. A turned text-box line turns the vertical distance between its
 * words into counted blank runs, and its width over its measured height into an auto line spacing.
 * A section break pairs one spacer with a closed section. The document state supplies the
 * measuring callback used for blank widths and line height.
 */
#include "export/wordprocessing/docx_paragraphs_b.h"

#include <algorithm>

#include "export/wordprocessing/docx_block_columns_b.h"
#include "export/wordprocessing/docx_line_metrics_b.h"
#include "export/wordprocessing/docx_paragraph_pieces.h"
#include "export/wordprocessing/docx_run_pieces.h"
#include "export/wordprocessing/docx_runs_b.h"
#include "export/wordprocessing/docx_section_marks.h"
#include "model/text_routines.h"

namespace docx_b {

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

// A turned line's gap: from the previous word's end to the next word's
// start along the direction the text is read.
float TurnedGap(const CTextWord& previous, const CTextWord& word, int rotation) {
  // At 90 the text is read upward, so the gap runs from the word's bottom (y + height) to the
  // previous word's top; any other rotation reads downward. Example: previous at y 100, word at y
  // 80 with height 15 gives 100 - 95 = 5 points.
  if (rotation == 90) return previous.box.y - (word.box.y + word.box.height);
  return word.box.y - (previous.box.y + previous.box.height);
}

// A turned line's blank: measured in the previous word's font, else 0.2 x
// its size; 0 when neither is positive.
float TurnedBlankWidth(const CTextWord& word, TextMeasureCallback measure) {
  const TextAttributes& font = word.attributes;
  float width = 0;
  float height = 0;
  // The measured blank is used only when positive and below 1e30; otherwise a 10-point font gives
  // 2 points per blank.
  if (measure != nullptr &&
      measure(u" ", font.fontFamily, font.size, font.bold, font.italic, width, height) &&
      width > 0 && width < 1e30f) {
    return width;
  }
  const float share = 0.2f * font.size;
  return share > 0 ? share : 0;
}

}  // namespace

std::u16string WriteSpacerParagraph(float height, int count, float left, bool bookmark, int page) {
  // One spacer is built and copied `count` times, so every copy is identical; the left indent is
  // raised to 0 here, while the shared spacer clamps the height.
  if (count <= 0) return {};
  const std::u16string one = docx::SpacerParagraph(height, std::max(left, 0.0f),
                                                   bookmark ? InlinePageBookmark(page) : u"");
  std::u16string text;
  text.reserve(one.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) text += one;
  return text;
}

std::u16string WriteColumnBreakParagraph(float left, float lineHeight) {
  return docx::SpacerParagraph(lineHeight, left, docx::kColumnBreakRun);
}

std::u16string WriteTextBoxLine(CTextLine& line, float origin, int rotation, DocumentState& state) {
  std::u16string runs;
  const CTextWord* previous = nullptr;
  for (CTextWord* word : line.words) {
    if (word == nullptr) continue;
    if (previous != nullptr) {
      const int count = GapBlankCount(TurnedGap(*previous, *word, rotation),
                                      TurnedBlankWidth(*previous, state.measure), kMaxGapBlanks);
      // Gap and word runs are written at scale 100, and the blank count is capped at
      // kMaxGapBlanks.
      runs += WriteGapRun(*previous, 100, count, *word);
    }
    runs += WriteRun(*word, 100, state);
    previous = word;
  }
  const float height = MeasureLineHeight(line, state.measure);
  // A line without a measured height is written at single spacing.
  const float twelfths = height > 0 ? 12 * (line.box.width / height) : 12;
  const int spacing = std::clamp(PointsToTwips(twelfths), 1, docx::kMaxTwips);
  const int indent =
      std::clamp(PointsToTwips(line.box.y - origin), -docx::kMaxTwips, docx::kMaxTwips);
  return u"<w:p><w:pPr><w:spacing w:before=\"0\" w:after=\"0\" w:line=\"" +
         IntToText(spacing) + u"\" w:lineRule=\"auto\"/><w:ind w:left=\"" +
         IntToText(indent) + u"\" w:right=\"0\"/></w:pPr>" + runs + u"</w:p>";
}

std::u16string WriteSectionBreak(int page, const nsPDFData::CTextBase& block, float current,
                                 bool continuous, bool bookmark, float pageWidth, float pageHeight,
                                 SectionBreak& result) {
  const float gap = block.box.y - current;
  // Written as a negated test so that a NaN gap also takes the no-break path, returning the gap
  // itself as the correction.
  if (!(gap > 0.95f) || ColumnCount(block) == 1) {
    result.correction = gap;
    return {};
  }
  result.written = true;
  // Only the part beyond 10 points is rounded by RoundUp20, and the amount added by rounding is
  // returned negated; a gap of 10 points or less gives a correction of 0.
  const float rest = std::max(gap - 10, 0.0f);
  result.correction = rest > 0 ? -(RoundUp20(rest) - rest) : 0;
  return WriteSpacerParagraph(gap, 1, block.box.x, bookmark, page) +
         docx::CloseSection(docx::SectionProperties(continuous, pageWidth, pageHeight, 0, u""),
                            true);
}

}  // namespace docx_b
