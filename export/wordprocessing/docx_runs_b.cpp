/*
 * Writes writer B's flowing line as a sequence of runs. WriteLineRuns first takes a line scale
 * from ComputeLineScale, keeping it only when it compresses. It then measures a blank's width
 * after each word in page order and walks the written-order words from WrittenWords. Before each
 * written word after the first it puts either a tab run, which also appends a tab stop, or a run
 * of blanks; before the first word it puts the page bookmark when asked. The same blank count
 * decides both where WrittenWords ends a segment and whether a tab is written.
 */
#include "export/wordprocessing/docx_runs_b.h"

#include <algorithm>
#include <unordered_map>

#include "export/wordprocessing/docx_line_metrics_b.h"
#include "export/wordprocessing/docx_run_pieces.h"
#include "export/wordprocessing/wordprocessing_markup.h"
#include "export/wordprocessing/written_line.h"
#include "model/text_routines.h"

namespace docx_b {

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

// Underline styles of the page model.
constexpr int kSingleUnderline = 1;
constexpr int kDoubleUnderline = 2;
constexpr int kDashedUnderline = 3;

std::u16string ColourPiece(const CTextWord& word, bool black) {
  // In the black-text layout the colour is written as 000000 whatever the word's colour is.
  const std::u16string colour =
      black ? u"000000"
            : docx::ClampedColorText(word.colour.red * 255, word.colour.green * 255,
                                     word.colour.blue * 255);
  return u"<w:color w:val=\"" + colour + u"\" />";
}

// The text must already be escaped: WriteRun passes the escaped word, and the gap run passes only
// blanks.
std::u16string RunOf(std::u16string_view properties, std::u16string_view text) {
  std::u16string run = u"<w:r><w:rPr>";
  run += properties;
  run += u"</w:rPr><w:t>";
  run += text;
  run += u"</w:t></w:r>";
  return run;
}

// A run holding only a direction mark, in the word's font and size at the
// scale, so that it changes neither the line's height nor its width.
std::u16string DirectionRun(const CTextWord& word, int scale, char16_t mark) {
  // The mark's properties are only the fonts, the scale and the size; it gets no colour, bold or
  // position.
  const std::u16string properties = docx::RunFonts(word.attributes.fontFamily) +
                                    docx::RunScale(scale) + docx::RunSizes(word.attributes.size);
  return RunOf(properties, std::u16string(1, mark));
}

}  // namespace

std::u16string InlinePageBookmark(int page) {
  // The id is the page minus one and the name uses the page itself, so page 3 gives id 2 and the
  // name PageMark3.
  return u"<w:bookmarkStart w:id=\"" + IntToText(page - 1) + u"\" w:name=\"PageMark" +
         IntToText(page) + u"\"/><w:bookmarkEnd w:id=\"" + IntToText(page - 1) + u"\"/>";
}

std::u16string WriteUnderline(const CTextWord& word) {
  const int style = word.attributes.underlineKind;
  // Any other style writes no underline even when the underline flag is set; dashed is written as
  // single by UnderlineElement.
  if (style != kSingleUnderline && style != kDoubleUnderline && style != kDashedUnderline)
    return {};
  return docx::UnderlineElement(style, word.attributes.underlineColour);
}

std::u16string WriteRun(const CTextWord& word, int scale, DocumentState& state) {
  const TextAttributes& attributes = word.attributes;
  std::u16string properties = docx::RunFonts(attributes.fontFamily);
  if (attributes.bold) properties += u"<w:b />";
  if (attributes.italic) properties += u"<w:i />";
  if (attributes.strikeThrough) properties += u"<w:strike />";
  properties += ColourPiece(word, state.layoutMode == kBlackTextLayout);
  properties += docx::RunScale(scale);
  properties += docx::RunPosition(word.baselineRise);
  properties += docx::RunSizes(attributes.size);
  if (word.highlighted) properties += docx::WriteHighlight(word.highlightColour);
  if (attributes.underline) properties += WriteUnderline(word);
  return docx::LinkedRun(word, RunOf(properties, EscapeXmlText(word.text)), state);
}

std::u16string WriteGapRun(const CTextWord& previous, int scale, int count, const CTextWord& next) {
  const TextAttributes& attributes = previous.attributes;
  std::u16string properties = docx::RunFonts(attributes.fontFamily);
  // A gap run carries no bold, italic, colour or position element.
  if (attributes.strikeThrough && next.attributes.strikeThrough) properties += u"<w:strike />";
  properties += docx::RunScale(scale);
  properties += docx::RunSizes(attributes.size);
  if (previous.highlighted && next.highlighted) {
    properties += docx::WriteHighlight(previous.highlightColour);
  }
  if (attributes.underline && next.attributes.underline) properties += WriteUnderline(previous);
  return RunOf(properties,
               std::u16string(static_cast<std::size_t>(std::clamp(count, 0, kMaxGapBlanks)), u' '));
}

std::u16string WriteLineRuns(CTextLine& line, float originX, float rightBound, bool bookmark,
                             int page, DocumentState& state, std::vector<int>& tabStops) {
  const std::optional<int> computed = ComputeLineScale(line, rightBound, state.measure);
  // Without a computed scale, or with one of 100 or more, the line is written at 100, which writes
  // no w:w.
  const int scale = computed && *computed < 100 ? *computed : 100;
  // The width of a blank after each word but the last, measured in page
  // order (the measure may give a word its fallback family).
  std::unordered_map<const CTextWord*, float> blankWidths;
  CTextWord* previous = nullptr;
  for (CTextWord* word : line.words) {
    if (word == nullptr) continue;
    // A word gets a blank width only when a later non-null word follows it, so the line's last
    // word has no entry.
    if (previous != nullptr) blankWidths[previous] = GapBlankWidth(*previous, state.measure);
    previous = word;
  }
  // The blanks the gap between two neighbouring words of the page holds.
  const auto gapBlanks = [&blankWidths](const CTextWord& left, const CTextWord& right) {
    const float gap = right.box.x - (left.box.x + left.box.width);
    const auto width = blankWidths.find(&left);
    // A word without a recorded width passes a width of 0 to GapBlankCount.
    return GapBlankCount(gap, width == blankWidths.end() ? 0 : width->second, kMaxGapBlanks);
  };
  const std::vector<docx::WrittenWord> words = docx::WrittenWords(
      line, [&gapBlanks](const CTextWord& left, const CTextWord& right) {
        // A gap of two blanks or more separates written segments.
        return gapBlanks(left, right) >= 2;
      });
  std::u16string runs;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const docx::WrittenWord& written = words[i];
    if (i > 0) {
      // The gap the previous written word is followed by.
      const docx::WrittenWord& previous = words[i - 1];
      // The gap runs from the previous written word's gap word to its gapEnd when it has one, else
      // to the current word.
      const CTextWord& right = previous.gapEnd ? *previous.gapEnd : *written.word;
      const int count = gapBlanks(*previous.gap, right);
      if (count >= 2) {
        // The tab stop lies at the right word's x, measured from the paragraph origin, in twips.
        tabStops.push_back(PointsToTwips(right.box.x - originX));
        runs += docx::WriteTabRun();
      } else {
        // The blanks take the gap word's formatting; strike, highlight and underline are checked
        // against the current word.
        runs += WriteGapRun(*previous.gap, scale, count, *written.word);
      }
    } else if (bookmark) {
      // The bookmark goes only in front of the first written word.
      runs += InlinePageBookmark(page);
    }
    if (written.opensRightToLeft) runs += DirectionRun(*written.word, scale, docx::kRightToLeftEmbedding);
    runs += WriteRun(*written.word, scale, state);
    if (written.closesRightToLeft) runs += DirectionRun(*written.word, scale, docx::kPopDirection);
  }
  return runs;
}

}  // namespace docx_b
