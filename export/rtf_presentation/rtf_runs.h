#pragma once
// Runs: every word of a line is one run of RTF text. Character formatting is
// written as changes within the paragraph (a control word only when its
// value differs from the previous run of the line; "\b0" and "\i0" every
// run), and hyperlinks, underlines, strike-through, highlighting and the
// raise or drop of a word the page draws off its line's baseline as groups
// nested in that order from the outside. A group stays open while
// the next run has the same attribute; all groups are closed at the line's
// last run, so no group spans two lines.
//
// Groups always nest properly: when a run changes one group, that group and
// every group inside it are closed and those the run has are opened again.
// Formatting written inside a group ends with it, so a run that closed a
// group writes its whole formatting again.
//
// Links: web and mail links whose target survives the link-target rule
// become HYPERLINK fields with the target quoted; other links are plain
// text.
#include <string>
#include <vector>

#include "export/rtf_presentation/rtf_context.h"
#include "export/wordprocessing/written_line.h"
#include "model/page_model.h"

namespace rtf {

// The run's attributes, looked up in the document's tables: the font, the
// text colour, the highlight colour and the underline colour (both always
// enter the colour table), in that order.
RtfRunAttributes RunAttributesOf(RtfWriterContext& context, const nsPDFData::CTextWord& word);

// The group openings of a link, an underline, a strike-through, a
// highlight and a raised or lowered run.
std::string HyperlinkOpening(const std::string& fieldArgument);
std::string UnderlineOpening(int type, int colourNumber);
std::string StrikeOpening(int type);
std::string HighlightOpening(int colourNumber);
// "\up" or, for a negative count, "\dn" half-points.
std::string RaiseOpening(int halfPoints);

// True when two runs write the same formatting and groups.
bool SameFormatting(const RtfRunAttributes& a, const RtfRunAttributes& b);

// Writer 1: the letter spacing (points) of a word's characters and of the
// blanks after it.
struct RtfWordSpacing {
  float characters = 0;
  float blanks = 0;
};

// Writer 1: appends a word of a line in written order (written_line.h),
// of the attributes `run` (RunAttributesOf), `lineWordCount` being the
// number of words of its line: its run, inside the direction marks it opens
// or closes, then the tab or blanks of the gap that follows it in the text,
// with the spacings given. Updates the run state.
void AppendRtfWord(std::string& out, RtfRunState& state, const docx::WrittenWord& written,
                   const RtfRunAttributes& run, int lineWordCount, const RtfWordSpacing& spacing);

// Writer 1: the attributes of the words of a line in written order, looked
// up in that order, as their runs are written, so that the font and colour
// tables get their entries in the order the runs use them. Into
// `attributes`, its entries replaced and its room kept for the next line.
void LineRunAttributes(RtfWriterContext& context, const std::vector<docx::WrittenWord>& words,
                       std::vector<RtfRunAttributes>& attributes);

// Writer 1: the spacings to write for the words of a line in written
// order (each followed by its written gap), of the attributes
// LineRunAttributes gave: the fitted ones spread by stretch
// (stretch_spacing.h), so that LibreOffice lays the line out as wide as it
// was fitted. Into `spacings`, as LineRunAttributes.
void LineWordSpacings(const std::vector<docx::WrittenWord>& words,
                      const std::vector<RtfRunAttributes>& attributes,
                      std::vector<RtfWordSpacing>& spacings);

// Appends "\charscalex" scale, "\expnd" (trunc(spacing x 2) x 2),
// "\expndtw" twips of the spacing, and a blank.
void AppendRtfCharacterSpacing(std::string& out, float spacing, int scale);

// Writer 1: appends the blanks after a word: the spacing words, then
// `count` blanks (at most 100); nothing for a count of 0 or less.
void AppendRtfGapBlanks(std::string& out, int count, float spacing, int scale);

// The blanks a gap of `count` blanks writes: 0 to 100.
int RtfGapBlankCount(int count);

// Appends `count` blanks as RTF text, each further blank after an empty
// group: LibreOffice reads two or more blanks in a row as blanks each led
// by a sixth-of-an-em space (U+2006), which would widen every such gap.
void AppendRtfBlanks(std::string& out, int count);

// Writer 1: appends "\tx" twips for a tab stop at `position` above 0. The
// paragraph writes the stops of its words' tabs with its formatting (a
// stop written among the text is ignored by LibreOffice); the word writes
// "\tab" after its text.
void AppendRtfTabStop(std::string& out, float position);

// Writer 2: the gap before a word at `x` (relative to the line's offset) of
// `width`, from the end of the previous word and the width of a blank:
// nothing for the line's first word; one or two blanks for a gap below 4
// blanks; otherwise a tab stop at the word's own x. `used` is the gap the
// text stands for (0 for none).
std::string WriteRtfWordGap(RtfRunState& state, float x, float width, float blankWidth,
                            float& used);

// Writer 2: the run of a measured word: the gap from the previous word, the
// formatting, the escaped text. `xOffset` is subtracted from the word's x
// for the gap; `gapUsed` receives the gap.
std::string WriteRtfOcrWord(RtfWriterContext& context, const nsPDFData::CTextWord& word,
                            int lineWordCount, float xOffset, float blankWidth, float& gapUsed);

}  // namespace rtf
