/*
 * Turns each word of a line into one RTF run and each gap after a word into blanks or a tab.
 * RtfRunState keeps the previous run of the line, so ChangeGroups and AppendFormattingWords write
 * only what changes, and EndRun must follow every run. Writer 1 needs this order per line:
 * LineRunAttributes (table lookups in written order), then LineWordSpacings (fitted spacings
 * spread over the line), then AppendRtfWord for each word in turn. Writer 2 (WriteRtfOcrWord)
 * measures each gap from the previous word's end instead. Spacing words are composed once and kept
 * per thread in a small cache.
 */
#include "export/rtf_presentation/rtf_runs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "export/rtf_presentation/rtf_text.h"
#include "export/wordprocessing/markup_composer.h"
#include "export/wordprocessing/link_targets.h"
#include "export/wordprocessing/stretch_spacing.h"
#include "model/reading_order.h"
#include "model/text_routines.h"

namespace rtf {

namespace {

using namespace std::string_view_literals;

using nsPDFData::CTextWord;

// Half-points a run is raised or lowered by at most: the largest font size.
constexpr double kLargestRise = 3276;

// More blanks than any gap of a laid-out line needs.
constexpr int kMaxGapBlanks = 100;

// A fitted spacing in twentieths of a point, as WriteRtfCharacterSpacing
// writes it.
int FittedTwips(float points) { return std::isnan(points) ? 0 : PointsToTwips(points); }

// The groups from the outside in.
enum Group { kLink, kUnderline, kStrike, kHighlight, kRaise, kGroupCount };

// The default branch is kRaise: a run is raised or lowered only by a nonzero rise, so a rise of 0
// opens no group.
bool Has(const RtfRunAttributes& run, int group) {
  switch (group) {
    case kLink:
      return run.link;
    case kUnderline:
      return run.underline;
    case kStrike:
      return run.strike;
    case kHighlight:
      return run.highlight;
    default:
      return run.rise != 0;
  }
}

// Compares only the values the group's opening writes; it means something only when both runs have
// the group, so a group stays open across runs that agree on these values.
bool SameGroup(const RtfRunAttributes& a, const RtfRunAttributes& b, int group) {
  switch (group) {
    case kLink:
      return a.linkArgument == b.linkArgument;
    case kUnderline:
      return a.underlineType == b.underlineType && a.underlineColour == b.underlineColour;
    case kStrike:
      return a.strikeType == b.strikeType;
    case kHighlight:
      return a.highlightColour == b.highlightColour;
    default:
      return a.rise == b.rise;
  }
}

// A link's group leaves two braces open (the field and its result).
std::string_view GroupClosing(int group) { return group == kLink ? "}}" : "}"; }

std::string GroupOpening(const RtfRunAttributes& run, int group) {
  switch (group) {
    case kLink:
      return HyperlinkOpening(run.linkArgument);
    case kUnderline:
      return UnderlineOpening(run.underlineType, run.underlineColour);
    case kStrike:
      return StrikeOpening(run.strikeType);
    case kHighlight:
      return HighlightOpening(run.highlightColour);
    default:
      return RaiseOpening(run.rise);
  }
}

// The closing and opening texts between the previous run of the line and
// this one: from the outermost group whose state changes, the previous
// run's groups close and this run's open.
struct GroupChange {
  std::string closing;
  std::string opening;
};

// Scans from the outermost group for the first one whose presence or value differs; that group and
// every group inside it close and reopen. Example: the previous run had link and underline, this
// run only the link: the scan stops at kUnderline, closing gets "}" and nothing opens. Without a
// previous run the scan is skipped, so from stays 0 and every group the run has opens. Closings
// are appended outer first, but every closing is only braces, so just their count matters.
GroupChange ChangeGroups(const RtfRunState& state, const RtfRunAttributes& run) {
  int from = 0;
  if (state.hasPrevious) {
    const RtfRunAttributes& previous = state.previous;
    while (from < kGroupCount) {
      const bool had = Has(previous, from);
      const bool has = Has(run, from);
      if (had != has || (has && !SameGroup(previous, run, from))) break;
      ++from;
    }
  }
  GroupChange change;
  for (int group = from; group < kGroupCount; ++group) {
    if (state.hasPrevious && Has(state.previous, group)) change.closing += GroupClosing(group);
    if (Has(run, group)) change.opening += GroupOpening(run, group);
  }
  return change;
}

// Appends the formatting control words that differ from the previous run
// ("\b0" and "\i0" always); everything when `all`.
void AppendFormattingWords(std::string& text, const RtfRunState& state, const RtfRunAttributes& run,
                           bool all) {
  // Without a previous run its fields mean nothing, so every word is written.
  const RtfRunAttributes& previous = state.previous;
  all = all || !state.hasPrevious;
  // Every run writes some of these words: composed, appended at once.
  docx::MarkupComposerOf<char> out(text);
  if (all || run.fontNumber != previous.fontNumber) out << "\\f"sv << run.fontNumber;
  // Readers size right-to-left characters by "\\afs", which applies only
  // inside "\\rtlch": without it they would show at the reader's default.
  if (run.rightToLeft &&
      (all || !previous.rightToLeft || run.halfPoints != previous.halfPoints)) {
    out << "\\rtlch\\afs"sv << run.halfPoints << "\\ltrch"sv;
  }
  if (all || run.halfPoints != previous.halfPoints) out << "\\fs"sv << run.halfPoints;
  if (all || run.colourIndex != previous.colourIndex) {
    // colourIndex counts from 0 and the written number from 1, so index 0 writes "\cf1"; the sum
    // is taken in long long so the largest int index cannot overflow.
    out << "\\cf"sv << static_cast<long long>(run.colourIndex) + 1;
  }
  // A run that is not bold always writes "\b0" whatever the previous run was; "\b1" is written
  // only when bold starts or everything is written. Italic below follows the same rule.
  if (!run.bold) {
    out << "\\b0"sv;
  } else if (all || !previous.bold) {
    out << "\\b1"sv;
  }
  if (!run.italic) {
    out << "\\i0"sv;
  } else if (all || !previous.italic) {
    out << "\\i1"sv;
  }
}

// Writer 2 needs the formatting as its own string, to know whether any was written before it adds
// the separating blank.
std::string FormattingWords(const RtfRunState& state, const RtfRunAttributes& run, bool all) {
  std::string text;
  AppendFormattingWords(text, state, run, all);
  return text;
}

// At the line's last run every group of the run closes.
void AppendLineEndClosing(std::string& out, const RtfRunAttributes& run) {
  // The line's last run closes all its groups, so the next line starts with none open.
  for (int group = 0; group < kGroupCount; ++group) {
    if (Has(run, group)) out += GroupClosing(group);
  }
}

// A one-word line is always last; otherwise the counter, advanced once per run by EndRun, must
// equal the line's word count at its last word.
bool IsLastRun(const RtfRunState& state, int lineWordCount) {
  return lineWordCount == 1 || lineWordCount == state.runCounter;
}

// Must follow every run: the next run's group and formatting changes are measured against the run
// recorded here.
void EndRun(RtfRunState& state, const RtfRunAttributes& run) {
  state.previous = run;
  state.hasPrevious = true;
  ++state.runCounter;
}

// A direction mark (written_line.h) without letter spacing, at the word's
// scale.
void AppendDirectionMark(std::string& out, char16_t mark, const CTextWord& word) {
  // Spacing 0 so the mark adds no width; scalePercents[0] is the scale the word's own text is
  // written at.
  AppendRtfCharacterSpacing(out, 0, word.scalePercents[0]);
  AppendRtfText(out, std::u16string_view(&mark, 1));
}

}  // namespace

// Checks the formatting words and every group, present or absent, with the same tests ChangeGroups
// uses; LineWordSpacings uses it to tell whether one run's formatting carries on into the next.
bool SameFormatting(const RtfRunAttributes& a, const RtfRunAttributes& b) {
  if (a.fontNumber != b.fontNumber || a.halfPoints != b.halfPoints ||
      a.colourIndex != b.colourIndex || a.bold != b.bold || a.italic != b.italic ||
      a.rightToLeft != b.rightToLeft) {
    return false;
  }
  for (int group = 0; group < kGroupCount; ++group) {
    if (Has(a, group) != Has(b, group) || (Has(a, group) && !SameGroup(a, b, group))) return false;
  }
  return true;
}

// The font lookup comes first, then the colours, for every word: the table entries are made in the
// order the runs ask for them. The highlight and underline colours are looked up even for a word
// with neither.
RtfRunAttributes RunAttributesOf(RtfWriterContext& context, const CTextWord& word) {
  const TextAttributes& attributes = word.attributes;
  RtfRunAttributes run;
  run.fontNumber = context.FontNumber(attributes.fontFamily);
  const RtfWordColours& colours =
      context.WordColours(word.colour, word.highlightColour, attributes.underlineColour);
  run.colourIndex = colours.textIndex;
  const int highlightNumber = colours.highlightIndex + 1;
  const int underlineNumber = colours.underlineIndex + 1;
  // Truncated, not rounded: a 10.75-point size gives 21.5, written as 21 half-points.
  run.halfPoints = TruncateToInt(static_cast<double>(attributes.size) * 2);
  run.bold = attributes.bold;
  run.italic = attributes.italic;
  // One right-to-left unit anywhere in the word makes the whole run right-to-left.
  run.rightToLeft = std::any_of(word.text.begin(), word.text.end(),
                                [](char16_t unit) { return IsRightToLeftCharacter(unit); });
  if (const auto target = docx::ExternalLinkTarget(word.linkKind, word.linkTarget())) {
    run.link = true;
    run.linkArgument = RtfFieldArgument(*target);
  }
  // Types the model does not name are written as single lines, so that
  // every group that is closed was opened.
  if (attributes.underline) {
    run.underline = true;
    run.underlineType = attributes.underlineKind >= 1 && attributes.underlineKind <= 3
                            ? attributes.underlineKind
                            : 1;
    run.underlineColour = underlineNumber;
  }
  if (attributes.strikeThrough) {
    run.strike = true;
    // A strike count of 2 gives the double strike; any other count a single one.
    run.strikeType = attributes.strikeCount == 2 ? 2 : 1;
  }
  if (word.highlighted) {
    run.highlight = true;
    run.highlightColour = highlightNumber;
  }
  const float rise = word.baselineRise;
  // A non-finite rise leaves rise at 0, so no raise group opens. Points become rounded
  // half-points: a rise of 1.3 gives 2.6, written as 3; a rise of 5000 is clamped to 3276.
  if (std::isfinite(rise)) {
    run.rise = static_cast<int>(std::clamp(std::round(static_cast<double>(rise) * 2), -kLargestRise,
                                           kLargestRise));
  }
  return run;
}

// Of the braces opened here, the field's and the result's stay open, which is why a link group
// closes with "}}". The argument is inserted as given, so it must already be in field form
// (RtfFieldArgument).
std::string HyperlinkOpening(const std::string& fieldArgument) {
  return "{\\field {\\fldinst { HYPERLINK " + fieldArgument + " }}{\\fldrslt ";
}

std::string UnderlineOpening(int type, int colourNumber) {
  const std::string_view word = type == 2 ? "{\\uldb\\ulc" : type == 3 ? "{\\uld\\ulc" : "{\\ul\\ulc";
  return std::string(word) + Number(colourNumber);
}

std::string StrikeOpening(int type) { return type == 2 ? "{\\striked1 " : "{\\strike "; }

std::string HighlightOpening(int colourNumber) { return "{\\highlight" + Number(colourNumber); }

std::string RaiseOpening(int halfPoints) {
  return halfPoints < 0 ? "{\\dn" + Number(-halfPoints) : "{\\up" + Number(halfPoints);
}

namespace {

// The spacing words of one spacing and scale, composed.
struct ComposedSpacing {
  // The spacing is compared by its bits, so 0.0 and -0.0 are different entries.
  std::uint32_t spacingBits = 0;
  int scale = 0;
  // Also the entry's validity: the cache ignores any entry with length 0.
  std::uint8_t length = 0;  // 0: nothing composed yet
  char text[95];            // room for the three words and the longest numbers
};

// Writes the three words and a closing blank into the entry. Example: spacing 0.5 and scale 100
// give trunc(1.0) x 2 = 2 and 10 twips: "\charscalex100\expnd2\expndtw10 ". A negative spacing
// writes its minus sign, as "\expnd-2".
void ComposeSpacing(ComposedSpacing& composed, float spacing, int scale) {
  char* end = composed.text;
  const auto put = [&end, &composed](std::string_view word, long long value) {
    end = std::copy(word.begin(), word.end(), end);
    end = std::to_chars(end, std::end(composed.text), value).ptr;
  };
  put("\\charscalex", scale);
  put("\\expnd", static_cast<long long>(TruncateToInt(static_cast<double>(spacing) * 2)) * 2);
  put("\\expndtw", PointsToTwips(spacing));
  *end++ = ' ';
  composed.spacingBits = std::bit_cast<std::uint32_t>(spacing);
  composed.scale = scale;
  composed.length = static_cast<std::uint8_t>(end - composed.text);
}

}  // namespace

// On a miss, the slot after the last one filled is overwritten, in a fixed cycle of eight, however
// often each entry was used. Unused slots never match, since their length is 0.
void AppendRtfCharacterSpacing(std::string& out, float spacing, int scale) {
  // Every run writes these words, and its gap again: the runs of a page
  // take a few spacings and scales over and over. The words of the last
  // eight are kept (per thread), compared by the spacing's bits, the
  // oldest making room for a new one.
  thread_local std::array<ComposedSpacing, 8> kept;
  thread_local std::size_t older = 0;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(spacing);
  for (const ComposedSpacing& composed : kept) {
    if (composed.length > 0 && composed.spacingBits == bits && composed.scale == scale) {
      out.append(composed.text, composed.length);
      return;
    }
  }
  ComposedSpacing& composed = kept[older];
  older = (older + 1) % kept.size();
  ComposeSpacing(composed, spacing, scale);
  out.append(composed.text, composed.length);
}

// A count of -3 gives 0, one of 250 gives 100.
int RtfGapBlankCount(int count) { return std::clamp(count, 0, kMaxGapBlanks); }

void AppendRtfBlanks(std::string& out, int count) {
  // A count of 3 writes " {} {} ": no two blanks stand side by side.
  for (int i = 0; i < count; ++i) out += i == 0 ? " " : "{} ";
}

void AppendRtfGapBlanks(std::string& out, int count, float spacing, int scale) {
  // A count of 0 or less writes not even the spacing words.
  if (count <= 0) return;
  AppendRtfCharacterSpacing(out, spacing, scale);
  AppendRtfBlanks(out, RtfGapBlankCount(count));
}

void AppendRtfTabStop(std::string& out, float position) {
  if (position > 0) AppendRtfControl(out, "\\tx", PointsToTwips(position));
}

// The order matters: the previous run's groups close first, because formatting written inside a
// closed group ends with it, so any closing makes the whole formatting be written again; this
// run's groups open after its formatting. The direction marks stand inside the groups. The gap's
// tab comes before its blanks, and the blanks use the gap's own scale and the blank spacing.
void AppendRtfWord(std::string& out, RtfRunState& state, const docx::WrittenWord& written,
                   const RtfRunAttributes& run, int lineWordCount, const RtfWordSpacing& spacing) {
  const CTextWord& word = *written.word;
  const CTextWord& gap = *written.gap;
  const GroupChange groups = ChangeGroups(state, run);
  out += groups.closing;
  AppendFormattingWords(out, state, run, !groups.closing.empty());
  out += groups.opening;
  if (written.opensRightToLeft) AppendDirectionMark(out, docx::kRightToLeftEmbedding, word);
  AppendRtfCharacterSpacing(out, spacing.characters, word.scalePercents[0]);
  AppendRtfText(out, word.text);
  if (written.closesRightToLeft) AppendDirectionMark(out, docx::kPopDirection, word);
  if (gap.tabPosition > 0) out += "\\tab";
  AppendRtfGapBlanks(out, gap.blanksAfter, spacing.blanks, gap.scalePercents[1]);
  if (IsLastRun(state, lineWordCount)) AppendLineEndClosing(out, run);
  EndRun(state, run);
}

// Example with a blank 3 wide: a gap of 2 writes " " and reports 3, more than the gap; 5 writes "
// " and reports 5; 10 writes "  "; 12 or more writes a tab stop at the word's x and a tab. A gap
// of 0 or less, an overlap, writes nothing and reports 0. The previous end is updated for every
// word, the line's first included.
std::string WriteRtfWordGap(RtfRunState& state, float x, float width, float blankWidth,
                            float& used) {
  std::string text;
  used = 0;
  if (state.lineStart) {
    state.lineStart = false;
    state.lastEnd = 0;
  } else {
    const float gap = x - state.lastEnd;
    if (gap > 0) {
      if (gap < blankWidth) {
        text = " ";
        used = blankWidth;
      } else if (gap < 2 * blankWidth) {
        text = " ";
        used = gap;
      } else if (gap < 4 * blankWidth) {
        text = "  ";
        used = gap;
      } else {
        text = "\\tx" + Number(TruncatedTwips(x)) + "\\tab ";
        used = gap;
      }
    }
  }
  state.lastEnd = x + width;
  return text;
}

// The gap comes after the previous run's groups close but before this run's formatting, so its
// blanks carry the previous run's formatting outside any group. The blank after the formatting
// ends the last control word before the text and is left out when nothing was written.
std::string WriteRtfOcrWord(RtfWriterContext& context, const CTextWord& word, int lineWordCount,
                            float xOffset, float blankWidth, float& gapUsed) {
  RtfRunState& state = context.runState;
  const RtfRunAttributes run = RunAttributesOf(context, word);
  const GroupChange groups = ChangeGroups(state, run);
  std::string text = groups.closing;
  text += WriteRtfWordGap(state, word.box.x - xOffset, word.box.width, blankWidth, gapUsed);
  const std::string formatting =
      FormattingWords(state, run, !groups.closing.empty()) + groups.opening;
  text += formatting;
  if (!formatting.empty()) text += ' ';
  AppendRtfText(text, word.text);
  if (IsLastRun(state, lineWordCount)) AppendLineEndClosing(text, run);
  EndRun(state, run);
  return text;
}

// One lookup per word in written order, so the font and colour tables get their entries in the
// order the runs use them.
void LineRunAttributes(RtfWriterContext& context, const std::vector<docx::WrittenWord>& words,
                       std::vector<RtfRunAttributes>& attributes) {
  attributes.clear();
  for (const docx::WrittenWord& word : words) attributes.push_back(RunAttributesOf(context, *word.word));
}

// Each entry describes a word and its gap as written: the character count, the fitted spacings in
// twips (0 for a NaN), the blank count capped as AppendRtfGapBlanks caps it, whether a tab
// follows, and whether the gap has the word's scale. The last run of a word is its gap when it has
// blanks, otherwise the word itself; it counts as formatted like the next word only without a
// direction mark or link between them.
void LineWordSpacings(const std::vector<docx::WrittenWord>& words,
                      const std::vector<RtfRunAttributes>& attributes,
                      std::vector<RtfWordSpacing>& spacings) {
  // Every line of a document comes here: the lists are kept from line to
  // line.
  thread_local std::vector<docx::SpacedWord> spaced;
  thread_local std::vector<docx::WordSpacingTwips> spread;
  spaced.assign(words.size(), docx::SpacedWord{});
  for (std::size_t i = 0; i < words.size(); ++i) {
    const CTextWord& word = *words[i].word;
    const CTextWord& gap = *words[i].gap;
    docx::SpacedWord& entry = spaced[i];
    entry.characters = static_cast<int>(word.text.size());
    entry.characterTwips = FittedTwips(word.characterSpacing);
    entry.blanks = RtfGapBlankCount(gap.blanksAfter);
    entry.blankTwips = FittedTwips(gap.blankSpacing);
    entry.tabAfter = gap.tabPosition > 0;
    entry.gapFormattedLikeWord = gap.scalePercents[1] == word.scalePercents[0];
    if (i + 1 < words.size()) {
      // A direction mark between two runs is written without spacing.
      const int lastScale = entry.blanks > 0 ? gap.scalePercents[1] : word.scalePercents[0];
      entry.lastRunFormattedLikeNext = !words[i].closesRightToLeft &&
                                       !words[i + 1].opensRightToLeft && !attributes[i].link &&
                                       !attributes[i + 1].link &&
                                       SameFormatting(attributes[i], attributes[i + 1]) &&
                                       lastScale == words[i + 1].word->scalePercents[0];
    }
  }
  spacings.clear();
  docx::SpreadLineSpacing(spaced, spread);
  for (const docx::WordSpacingTwips& twips : spread) {
    // Spread twips go back to points: 30 twips become 1.5 points.
    spacings.push_back({static_cast<float>(twips.characters) / 20.0f,
                        static_cast<float>(twips.blanks) / 20.0f});
  }
}

}  // namespace rtf
