/*
 * Fits the spacing of flow lines so that text set in the output's fonts fills the width each line
 * takes on the page. Each fit sums a Room (A, the page widths plus the gaps counted; T, the
 * measured widths plus the blanks counted) and turns the difference, less a slack, into a Fit: a
 * scale, or a character or blank spacing expressed as a fraction of measured width. ApplyScale
 * then writes the scale to every word. GiveBlankSpacingToOneWord or SpreadOverWords turns the
 * spacing into per-word twentieths. FitLineSpacing hands stretches between tab words to FitSegment
 * with the line's scale, and FitParagraphLines drives it line by line.
 */
#include "analysis/layout/spacing_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/layout/layout_model.h"
#include "analysis/layout/measured_sizes.h"
#include "model/line_joins.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

// Percent bounds of a scale; ApplyScale relies on them to fit the value in an int16.
constexpr int kSmallestScale = 1;
constexpr int kLargestScale = 600;

// A division that gives nothing for a divisor that is not positive or a
// result that is not finite.
bool Divide(float numerator, float divisor, float& result) {
  // Written as a negation so that a NaN divisor also fails; on failure `result` is untouched, so
  // callers keep the 0 the Fit started with.
  if (!(divisor > 0)) return false;
  const float value = numerator / divisor;
  if (!std::isfinite(value)) return false;
  result = value;
  return true;
}

// NaN or infinity gives 100; otherwise clamped, then truncated by the cast (87.9 gives 87).
int ClampedScale(double percent) {
  if (!std::isfinite(percent)) return 100;
  return static_cast<int>(std::clamp(percent, static_cast<double>(kSmallestScale),
                                     static_cast<double>(kLargestScale)));
}

float Characters(const CTextWord& word) { return static_cast<float>(word.text.size()); }

// What a fit settles for a line or stretch before it is spread over the
// words.
struct Fit {
  int scale = 100;
  float characterSpacing = 0;
  float blankSpacing = 0;
};

// The room and what fills it, for one line or stretch.
struct Room {
  float available = 0;  // A: the gaps counted plus the words' widths
  float needed = 0;     // T: the measured widths plus the blanks counted
  float blanks = 0;     // B: the blank widths that take blank spacing
  float measured = 0;   // M: the measured widths
};

// Without scaling: the room left over goes to the blanks, or to characters
// and blanks alike when it is large against the blanks.
void SpreadUnscaled(float extra, const Room& room, Fit& fit) {
  // Wide when the extra exceeds 30% of the blank widths in size. With blanks 10 and measured 90,
  // an extra of 4 gives 4 - 3 > 0, so both spacings become 4/100 = 0.04; an extra of 2 gives blank
  // spacing 2/10 = 0.2. With no blanks any nonzero extra is wide.
  const bool wide = extra > 0 ? extra - 0.3f * room.blanks > 0 : extra + 0.3f * room.blanks < 0;
  if (wide) {
    float both = 0;
    if (Divide(extra, room.blanks + room.measured, both)) fit.characterSpacing = fit.blankSpacing = both;
  } else {
    Divide(extra, room.blanks, fit.blankSpacing);
  }
}

// The rest of a scaled fit goes to the blanks when there are some, else to
// the characters.
void SpreadRest(float rest, const Room& room, Fit& fit) {
  // Here `rest` is what remains once the scale has stretched or shrunk the needed width.
  if (room.blanks > 0) {
    Divide(rest, room.blanks, fit.blankSpacing);
  } else {
    Divide(rest, room.measured, fit.characterSpacing);
  }
}

// How the words of a fitted line or stretch take its spacing.
struct SpreadRules {
  // Character spacing: the carry rule applies to negative spacing only
  // (lines), to both signs (vertical lines) or not at all (stretches).
  enum class CarryRule { kNegativeOnly, kBothSigns, kNone } carry = CarryRule::kNegativeOnly;
  // The word that loses another 0.05 of negative character spacing when
  // the line or stretch has no blanks (its last word), or none.
  const CTextWord* lastWord = nullptr;
  bool hasBlanks = false;
  // The last word with blanks loses another 0.05 of negative blank
  // spacing always (lines) or only when the blank carry is below -0.25.
  bool lastBlankNeedsCarry = false;
};

// Spreads the fit over the words: whole twentieths per character and per
// blank, each word's truncation carried to the next.
void SpreadOverWords(const nsPDFData::WordList& words, std::size_t blankWords, const Fit& fit,
                     const SpreadRules& rules, TextMeasureCallback measure) {
  // Each word wants its measured width times the spacing plus the carry, truncated per character:
  // width 50 at 0.01 over 4 characters wants 0.5, gets Twentieths(0.125) = 0.1, and carries 0.1.
  float characterCarry = 0;
  if (fit.characterSpacing != 0) {
    for (CTextWord* word : words) {
      const float characters = Characters(*word);
      // A word with no characters takes nothing, and the carry passes over it to the next word.
      if (!(characters > 0)) continue;
      const float wanted = MeasuredWordSize(*word, measure).width * fit.characterSpacing + characterCarry;
      word->characterSpacing = Twentieths(wanted / characters);
      characterCarry = wanted - word->characterSpacing * characters;
      const bool negative = fit.characterSpacing < 0;
      // Twentieths truncates toward zero, so a negative spacing ends up slightly too small in size
      // and the text too wide; the extra twentieth takes that back. The carry step adds a
      // twentieth in the spacing's direction once the carry exceeds 0.025 per character, then
      // removes that twentieth from the carry.
      if (word == rules.lastWord && negative && !rules.hasBlanks) {
        word->characterSpacing -= 0.05f;
      } else if (rules.carry != SpreadRules::CarryRule::kNone &&
                 (negative || rules.carry == SpreadRules::CarryRule::kBothSigns) &&
                 std::fabs(characterCarry) > 0.025f * characters) {
        const float step = negative ? -0.05f : 0.05f;
        word->characterSpacing += step;
        characterCarry -= step * characters;
      }
    }
  }
  // The character carry left after the last word is shared equally over all counted blanks; a tab
  // word's -1 counts as none, and with no blanks the share stays 0.
  if (fit.blankSpacing == 0) return;
  int blankCount = 0;
  for (std::size_t i = 0; i < blankWords; ++i) blankCount += std::max(words[i]->blanksAfter, 0);
  float share = 0;
  Divide(characterCarry, static_cast<float>(blankCount), share);
  float blankCarry = 0;
  CTextWord* lastWithBlanks = nullptr;
  for (std::size_t i = 0; i < blankWords; ++i) {
    CTextWord* word = words[i];
    if (word->blanksAfter < 1) continue;
    const float blanks = static_cast<float>(word->blanksAfter);
    // Each blank gets its share of the carry plus its measured width times the blank spacing,
    // truncated per blank like the characters.
    const float wanted =
        share * blanks + blanks * MeasuredBlankWidth(*word, measure) * fit.blankSpacing + blankCarry;
    word->blankSpacing = Twentieths(wanted / blanks);
    blankCarry = wanted - word->blankSpacing * blanks;
    lastWithBlanks = word;
  }
  // Same reason as the character correction: truncation leaves a negative blank spacing too small
  // in size. With lastBlankNeedsCarry set, the correction waits for a carry below -0.25.
  if (lastWithBlanks != nullptr && fit.blankSpacing < 0 &&
      (!rules.lastBlankNeedsCarry || blankCarry < -0.25f))
    lastWithBlanks->blankSpacing -= 0.05f;
}

// The single-word case: a blank spacing small against one word's blanks
// goes to that word alone. Returns whether it applied.
bool GiveBlankSpacingToOneWord(CTextWord* tested, CTextWord* target, const Fit& fit, const Room& room,
                               float correction, TextMeasureCallback measure) {
  // Applies only to a pure blank fit. The total blank spacing in points, B times the fraction,
  // goes to `target` when it is no larger than 30% of `tested`'s blank widths. For example, tested
  // with 2 blanks 3 wide allows 1.8, so a total of 1.2 gives a target with 2 blanks 0.6 per blank.
  // The other words' spacing fields are not written.
  if (tested == nullptr || target == nullptr || fit.blankSpacing == 0 || fit.characterSpacing != 0 ||
      !(room.blanks > 0))
    return false;
  const float total = room.blanks * fit.blankSpacing;
  const float testedRoom =
      0.3f * static_cast<float>(tested->blanksAfter) * MeasuredBlankWidth(*tested, measure);
  if (!(std::fabs(testedRoom) >= std::fabs(total)) || target->blanksAfter < 1) return false;
  target->blankSpacing = Twentieths(total / static_cast<float>(target->blanksAfter));
  if (fit.blankSpacing < 0) target->blankSpacing -= correction;
  return true;
}

void ApplyScale(const nsPDFData::WordList& words, int scale) {
  // ClampedScale keeps the value in 1..600, so the cast is exact; both percents get the same
  // value.
  const auto percent = static_cast<std::int16_t>(scale);  // 1 to 600
  for (CTextWord* word : words) word->scalePercents = {percent, percent};
}

// The last word before `end` (exclusive) whose blanks after is at least 1.
CTextWord* LastWordWithBlanks(const nsPDFData::WordList& words, std::size_t end) {
  // Reverse loop idiom; an `end` of 0 finds nothing and gives null.
  for (std::size_t i = end; i-- > 0;) {
    if (words[i]->blanksAfter >= 1) return words[i];
  }
  return nullptr;
}

}  // namespace

float Twentieths(float value) {
  // NaN or infinity gives 0. Truncation is toward zero: 0.07 gives 0.05, -0.07 gives -0.05.
  if (!std::isfinite(value)) return 0;
  return std::trunc(value * 20) / 20;
}

void RecordFont(const CTextWord& word, FontList& fonts) {
  const TextAttributes& a = word.attributes;
  const bool listed = std::any_of(fonts.begin(), fonts.end(), [&](const FontRecord& record) {
    // Exact float equality here, while FontRecorded accepts sizes within 0.1.
    return record.family == a.fontFamily && record.size == a.size;
  });
  if (!listed) fonts.push_back(FontRecord{a.fontFamily, a.size});
}

bool FontRecorded(const FontList& fonts, const CTextWord& word) {
  const TextAttributes& a = word.attributes;
  return std::any_of(fonts.begin(), fonts.end(), [&](const FontRecord& record) {
    return record.family == a.fontFamily && std::fabs(record.size - a.size) <= 0.1f;
  });
}

void FitSegment(const nsPDFData::WordList& words, int scale, bool last,
                TextMeasureCallback measure) {
  if (words.empty()) return;
  Room room;
  float widths = 0;
  float gaps = 0;
  // The segment's last word is the tab word or the line end; only gaps between words count, and
  // that word's blanks are left out.
  for (std::size_t i = 0; i < words.size(); ++i) {
    CTextWord& word = *words[i];
    widths += word.box.width;
    room.measured += MeasuredWordSize(word, measure).width;
    if (i + 1 == words.size()) continue;
    gaps += words[i + 1]->box.x - word.box.Right();
    if (word.blanksAfter >= 1)
      room.blanks += static_cast<float>(word.blanksAfter) * MeasuredBlankWidth(word, measure);
  }
  room.available = gaps + widths;
  room.needed = room.measured + room.blanks;
  const float extra = room.available - room.needed - (last ? 0.55f : 0);
  Fit fit;
  fit.scale = ClampedScale(scale);
  if (fit.scale == 100) {
    SpreadUnscaled(extra, room, fit);
  } else {
    // A scaled segment first takes scale minus 100 percent of the needed width; the remainder is
    // spread. Needed 100, extra 5 and scale 103 leave 5 - 3 = 2.
    SpreadRest(extra - room.needed * static_cast<float>(fit.scale - 100) / 100, room, fit);
  }
  ApplyScale(words, fit.scale);
  const std::size_t lastIndex = words.size() - 1;
  // The tested word may be the segment's last word, while the target never is.
  if (GiveBlankSpacingToOneWord(LastWordWithBlanks(words, words.size()),
                                LastWordWithBlanks(words, lastIndex), fit, room, 0.05f, measure))
    return;
  SpreadRules rules;
  // Segments apply no carry step; only the last-word corrections remain.
  rules.carry = SpreadRules::CarryRule::kNone;
  rules.lastWord = words.back();
  rules.hasBlanks = room.blanks > 0;
  rules.lastBlankNeedsCarry = true;
  SpreadOverWords(words, lastIndex, fit, rules, measure);
}

void FitLineSpacing(float rightEdge, CTextLine& line, bool last, const FontList& fonts, float leftEdge,
                    TextMeasureCallback measure) {
  if (analysis::IsTableLine(&line) || line.words.empty()) return;
  nsPDFData::WordList& words = line.words;
  Room room;
  float widths = 0;
  float gaps = 0;
  float lastBlank = 0;
  bool hasTab = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    CTextWord& word = *words[i];
    widths += word.box.width;
    room.measured += MeasuredWordSize(word, measure).width;
    // largestFontSize only grows from whatever the line held before.
    line.largestFontSize = std::max(line.largestFontSize, word.attributes.size);
    if (i + 1 == words.size()) continue;
    // A tab word's gap and blanks count nowhere here; each stretch is fitted on its own below.
    if (word.blanksAfter == -1) {
      hasTab = true;
      continue;
    }
    if (word.blanksAfter >= 1)
      room.blanks += static_cast<float>(word.blanksAfter) * MeasuredBlankWidth(word, measure);
    // A gap after more than three blanks is left out of the available room, though its blanks
    // still count as needed.
    if (word.blanksAfter <= 3) gaps += words[i + 1]->box.x - word.box.Right();
  }
  CTextWord& lastWord = *words.back();
  // Every line but the paragraph's last needs one blank at its end, and its room runs on to
  // `rightEdge`.
  if (last) {
    lastWord.blanksAfter = 0;
  } else {
    lastWord.blanksAfter = 1;
    lastBlank = MeasuredBlankWidth(lastWord, measure);
    gaps += rightEdge - lastWord.box.Right();
  }
  const bool scaling = line.needsScaling || (line.uniformFont && FontRecorded(fonts, *words.front()));
  room.available = gaps + widths;
  // The available room never exceeds the line's own box width.
  if (room.available > line.box.width) room.available = line.box.width;
  const float slack = last ? 0.55f : 0.35f;
  room.needed = room.measured + room.blanks + lastBlank;
  const float extra = room.available - room.needed - slack;
  Fit fit;
  // Rounded down when there is room to spare, otherwise rounded up and capped at 100. With needed
  // 110 and extra -10, the percent is 90.9, so the scale is 91 and the rest is -10 + 9.9 = -0.1. A
  // scaled line with nothing needed keeps scale 100 and no spacing.
  if (scaling && room.needed > 0) {
    const double percent = static_cast<double>(room.available - slack) / room.needed * 100;
    if (extra > 0) {
      fit.scale = ClampedScale(std::trunc(percent));
    } else {
      fit.scale = std::min(ClampedScale(std::trunc(percent) + 1), 100);
    }
    const float rest = extra > 0 ? room.available - slack - room.needed * static_cast<float>(fit.scale) / 100
                                 : extra + room.needed * static_cast<float>(100 - fit.scale) / 100;
    SpreadRest(rest, room, fit);
  } else if (!scaling) {
    SpreadUnscaled(extra, room, fit);
  }
  // Only the line's scale carries into the stretches; the spacing fitted for the whole line is not
  // used. Each tab stop is moved to be relative to `leftEdge`.
  if (hasTab) {
    nsPDFData::WordList segment;
    for (CTextWord* word : words) {
      segment.push_back(word);
      if (word->blanksAfter == -1 && word != &lastWord) {
        word->tabPosition -= leftEdge;
        FitSegment(segment, fit.scale, false, measure);
        segment.clear();
      }
    }
    FitSegment(segment, fit.scale, true, measure);
    return;
  }
  ApplyScale(words, fit.scale);
  // Excludes the last word, whose line-end blank takes no blank spacing.
  CTextWord* lastWithBlanks = LastWordWithBlanks(words, words.size() - 1);
  if (GiveBlankSpacingToOneWord(lastWithBlanks, lastWithBlanks, fit, room, 0.1f, measure)) return;
  SpreadRules rules;
  rules.lastWord = &lastWord;
  rules.hasBlanks = room.blanks > 0;
  // Default rules: negative carry steps, and the last blank's correction applies whenever the
  // spacing is negative.
  SpreadOverWords(words, words.size() - 1, fit, rules, measure);
}

void FitParagraphLines(const std::vector<CTextLine*>& lines, float leftEdge, const FontList& fonts,
                       TextMeasureCallback measure) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    CTextLine& line = *lines[i];
    const bool last = i + 1 == lines.size();
    FitLineSpacing(line.box.Right(), line, last, fonts, leftEdge, measure);
    if (last || line.words.empty() || analysis::IsTableLine(&line)) continue;
    const CTextLine& next = *lines[i + 1];
    if (next.words.empty() || analysis::IsTableLine(&next)) continue;
    CTextWord& lineEnd = *line.words.back();
    // The line was already fitted with this blank counted; only the written blank goes.
    if (lineEnd.blanksAfter == 1 && JoinsWithoutBlank(lineEnd.text, next.words.front()->text))
      lineEnd.blanksAfter = 0;
  }
}

void FitRotatedLine(int angle, CTextLine& line, TextMeasureCallback measure) {
  nsPDFData::WordList& words = line.words;
  if (words.empty()) return;
  // At 90 and 270 the extent and gaps are vertical, using box heights; any other angle is measured
  // horizontally.
  const bool rotated = angle == 90 || angle == 270;
  Room room;
  float along = 0;
  for (CTextWord* word : words) {
    along += rotated ? word->box.height : word->box.width;
    room.measured += MeasuredWordSize(*word, measure).width;
    line.largestFontSize = std::max(line.largestFontSize, word->attributes.size);
  }
  float ratio = 0;
  // The ratio of page extent to measured width converts a measured blank into page units; without
  // it no blanks are counted.
  const bool hasRatio = Divide(along, room.measured, ratio);
  float gaps = 0;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    CTextWord& word = *words[i];
    const CTextWord& next = *words[i + 1];
    float gap = next.box.x - word.box.Right();
    if (rotated) {
      gap = next.box.y - word.box.Bottom();
      // A negative gap means the next word lies above, so the gap is measured the other way.
      if (gap < 0) gap = word.box.y - next.box.Bottom();
    }
    word.blanksAfter = 0;
    if (!(gap > 0)) continue;
    const float blank = MeasuredBlankWidth(word, measure);
    float units = 0;
    if (!hasRatio || !Divide(gap, blank * ratio, units)) continue;
    // Rounded up when the fraction is over 0.70, and anything over 0.3 counts as one blank. With
    // blank 2 and ratio 1, a gap of 7 gives 3.5, so 3 blanks; a gap of 7.6 gives 3.8, so 4.
    int n = static_cast<int>(std::trunc(units));
    if (static_cast<int>((units - std::trunc(units)) * 100) > 70) ++n;
    if (n == 0 && units > 0.3f) n = 1;
    // Four or more horizontal blanks become a tab stop relative to the line's left, and that gap
    // is not counted as room.
    if (!rotated && n >= 4) {
      word.blanksAfter = -1;
      word.tabPosition = next.box.x - line.box.x;
    } else if (n >= 1) {
      word.blanksAfter = n;
      room.blanks += static_cast<float>(n) * blank;
      gaps += gap;
    }
  }
  words.back()->blanksAfter = 0;
  room.available = gaps + along;
  room.needed = room.measured + room.blanks;
  const float extra = room.available - room.needed - 0.55f;
  Fit fit;
  // Scaling applies only when the extra exceeds 30% of the needed width in size; smaller
  // differences go to spacing alone.
  if (room.needed > 0 && (extra > 0.3f * room.needed || extra < -0.3f * room.needed)) {
    if (extra > 0) {
      fit.scale = ClampedScale(std::trunc(static_cast<double>(room.available) / room.needed * 100));
      SpreadRest(room.available - room.needed * static_cast<float>(fit.scale) / 100 - 0.55f, room, fit);
    } else {
      fit.scale = std::min(
          ClampedScale(std::trunc(static_cast<double>(room.available - 0.55f) / room.needed * 100) + 1), 100);
      SpreadRest(extra + room.needed * static_cast<float>(100 - fit.scale) / 100, room, fit);
    }
  } else {
    SpreadUnscaled(extra, room, fit);
  }
  ApplyScale(words, fit.scale);
  const std::size_t lastIndex = words.size() - 1;
  CTextWord* lastWithBlanks = LastWordWithBlanks(words, lastIndex);
  CTextWord* secondToLast = lastIndex >= 1 ? words[lastIndex - 1] : nullptr;
  // Tested only when the second-to-last word has blanks, which makes it the word found above.
  if (secondToLast != nullptr && secondToLast->blanksAfter >= 1 &&
      GiveBlankSpacingToOneWord(lastWithBlanks, lastWithBlanks, fit, room, 0.05f, measure))
    return;
  SpreadRules rules;
  rules.carry = SpreadRules::CarryRule::kBothSigns;
  rules.lastBlankNeedsCarry = true;
  SpreadOverWords(words, lastIndex, fit, rules, measure);
}
