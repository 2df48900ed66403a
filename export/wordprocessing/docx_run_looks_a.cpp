/*
 * Caches composed run-property markup for writer A. A word or gap is reduced to a Look: font,
 * style, colour channels, scale, rise, size, highlight and underline. Each of two small KeptLooks
 * tables either finds an equal Look or replaces its least recently used entry. An entry holds the
 * run start split around the letter-spacing property, so only the spacing is composed per run.
 * Word runs and gap runs keep separate tables, and WordProperties and SameWordProperties reuse the
 * word table's split markup.
 */
#include "export/wordprocessing/docx_run_looks_a.h"

#include <string_view>

#include "export/wordprocessing/docx_runs_a.h"

namespace docx_a {

namespace {

using nsPDFData::CTextWord;

const FontName& RunFontName(const TextAttributes& attributes) {
  return attributes.secondFontName.empty() ? attributes.fontFamily : attributes.secondFontName;
}

RunLooks::Look::Channels ChannelsOf(const RgbaColour& colour) {
  // Alpha is dropped, so colours that differ only in alpha give equal looks.
  return {colour.red, colour.green, colour.blue};
}

// The highlight and underline the run shows, with their colours.
void Decorate(RunLooks::Look& look, const CTextWord& word, bool highlighted, bool underline) {
  look.highlighted = highlighted;
  // Colours are stored only when shown, so an unhighlighted or plain look compares equal whatever
  // the word's decoration colours.
  if (highlighted) look.highlight = ChannelsOf(word.highlightColour);
  look.underline = underline;
  if (underline) {
    look.underlineKind = word.attributes.underlineKind;
    look.underlineColour = ChannelsOf(word.attributes.underlineColour);
  }
}

// What every composed run start holds around its properties.
constexpr std::u16string_view kRunStart = u"<w:r>";
constexpr std::u16string_view kTextStart = u"<w:t>";

}  // namespace

RunLooks::Look RunLooks::WordLook(const CTextWord& word) {
  const TextAttributes& attributes = word.attributes;
  Look look;
  look.font = RunFontName(attributes);
  look.bold = attributes.bold;
  look.italic = attributes.italic;
  look.strike = attributes.strikeThrough;
  look.colour = ChannelsOf(word.colour);
  look.scale = word.scalePercents[0];
  look.rise = word.baselineRise;
  look.size = attributes.size;
  Decorate(look, word, word.highlighted, attributes.underline);
  return look;
}

// A gap keeps Look's default colour and rise and uses the second scale percentage. It shows
// strike-through, highlight or underline only when both neighbours show it, and none of them at
// the line's end (no next).
RunLooks::Look RunLooks::GapLook(const CTextWord& word, const CTextWord* next) {
  const TextAttributes& attributes = word.attributes;
  Look look;
  look.font = RunFontName(attributes);
  look.bold = attributes.bold;
  look.italic = attributes.italic;
  look.strike = next && attributes.strikeThrough && next->attributes.strikeThrough;
  look.scale = word.scalePercents[1];
  look.size = attributes.size;
  Decorate(look, word, next && word.highlighted && next->highlighted,
           next && attributes.underline && next->attributes.underline);
  return look;
}

void RunLooks::AppendWithSpacing(std::u16string& out, const Composed& composed, int spacingTwips) {
  out += composed.beforeSpacing;
  AppendSpacingProperty(out, spacingTwips);
  out += composed.afterSpacing;
}

RunLooks::Composed* RunLooks::KeptLooks::Find(const Look& look) {
  // The latest entry is checked first; a hit on another entry makes that one the latest and
  // refreshes its use count. Empty slots are skipped.
  if (entries[latest].look && *entries[latest].look == look) return &entries[latest];
  for (std::size_t i = 0; i < kKeptLooks; ++i) {
    if (i != latest && entries[i].look && *entries[i].look == look) {
      Use(i);
      return &entries[i];
    }
  }
  return nullptr;
}

RunLooks::Composed& RunLooks::KeptLooks::Replace(Look&& look) {
  // The entry with the smallest use count is replaced, ties going to the lowest index.
  std::size_t oldest = 0;
  for (std::size_t i = 1; i < kKeptLooks; ++i) {
    if (lastUse[i] < lastUse[oldest]) oldest = i;
  }
  Use(oldest);
  Composed& entry = entries[oldest];
  entry.look = std::move(look);
  // The evicted look's split markup is cleared; the caller composes it anew.
  entry.beforeSpacing.clear();
  entry.afterSpacing.clear();
  return entry;
}

void RunLooks::KeptLooks::Use(std::size_t entry) {
  latest = entry;
  // `uses` only grows, so the largest lastUse marks the most recently used entry.
  lastUse[entry] = ++uses;
}

const RunLooks::Composed& RunLooks::KeepWordLook(const CTextWord& word) {
  Look look = WordLook(word);
  if (const Composed* kept = words_.Find(look)) return *kept;
  Composed& entry = words_.Replace(std::move(look));
  // beforeSpacing holds <w:r> and the properties ahead of the spacing, and afterSpacing holds the
  // rest plus <w:t>; AppendWithSpacing writes the spacing between the two.
  entry.beforeSpacing = kRunStart;
  AppendRunPropertiesBeforeSpacing(entry.beforeSpacing, word);
  AppendRunPropertiesAfterSpacing(entry.afterSpacing, word);
  entry.afterSpacing += kTextStart;
  return entry;
}

const RunLooks::Composed& RunLooks::KeepGapLook(const CTextWord& word, const CTextWord* next) {
  Look look = GapLook(word, next);
  if (const Composed* kept = gaps_.Find(look)) return *kept;
  Composed& entry = gaps_.Replace(std::move(look));
  entry.beforeSpacing = kRunStart;
  AppendGapRunPropertiesBeforeSpacing(entry.beforeSpacing, word, next);
  AppendGapRunPropertiesAfterSpacing(entry.afterSpacing, word, next);
  entry.afterSpacing += kTextStart;
  return entry;
}

const std::u16string& RunLooks::WordProperties(const CTextWord& word, int spacingTwips) {
  const Composed& composed = KeepWordLook(word);
  const std::u16string_view before = composed.beforeSpacing;
  const std::u16string_view after = composed.afterSpacing;
  // Strips the leading <w:r> and trailing <w:t>, leaving only the properties. The returned
  // reference points into wordText_ and changes with the next call.
  wordText_.assign(before.substr(kRunStart.size()));
  AppendSpacingProperty(wordText_, spacingTwips);
  wordText_ += after.substr(0, after.size() - kTextStart.size());
  return wordText_;
}

void RunLooks::AppendWordRunStart(std::u16string& out, const CTextWord& word, int spacingTwips) {
  AppendWithSpacing(out, KeepWordLook(word), spacingTwips);
}

void RunLooks::AppendGapRunStart(std::u16string& out, const CTextWord& word, const CTextWord* next,
                                 int spacingTwips) {
  AppendWithSpacing(out, KeepGapLook(word, next), spacingTwips);
}

bool RunLooks::SameWordProperties(const CTextWord& left, const CTextWord& right) {
  // Equal looks settle it at once. Otherwise both words' full property markup is compared at
  // spacing 0, so looks that differ yet write the same markup still count as alike; the comparison
  // may replace a kept word look.
  if (WordLook(left) == WordLook(right)) return true;
  scratch_.clear();
  AppendRunProperties(scratch_, left, 0);
  return scratch_ == WordProperties(right, 0);
}

}  // namespace docx_a
