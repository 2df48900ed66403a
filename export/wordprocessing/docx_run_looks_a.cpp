#include "export/wordprocessing/docx_run_looks_a.h"

#include "export/wordprocessing/docx_runs_a.h"

namespace docx_a {

namespace {

using nsPDFData::CTextWord;

const FontName& RunFontName(const TextAttributes& attributes) {
  return attributes.secondFontName.empty() ? attributes.fontFamily : attributes.secondFontName;
}

RunLooks::Look::Channels ChannelsOf(const RgbaColour& colour) {
  return {colour.red, colour.green, colour.blue};
}

// The highlight and underline the run shows, with their colours.
void Decorate(RunLooks::Look& look, const CTextWord& word, bool highlighted, bool underline) {
  look.highlighted = highlighted;
  if (highlighted) look.highlight = ChannelsOf(word.highlightColour);
  look.underline = underline;
  if (underline) {
    look.underlineKind = word.attributes.underlineKind;
    look.underlineColour = ChannelsOf(word.attributes.underlineColour);
  }
}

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

void RunLooks::KeepWordLook(const CTextWord& word) {
  Look look = WordLook(word);
  if (word_.look && *word_.look == look) return;
  word_.beforeSpacing.clear();
  AppendRunPropertiesBeforeSpacing(word_.beforeSpacing, word);
  word_.afterSpacing.clear();
  AppendRunPropertiesAfterSpacing(word_.afterSpacing, word);
  word_.look = std::move(look);
}

void RunLooks::KeepGapLook(const CTextWord& word, const CTextWord* next) {
  Look look = GapLook(word, next);
  if (gap_.look && *gap_.look == look) return;
  gap_.beforeSpacing.clear();
  AppendGapRunPropertiesBeforeSpacing(gap_.beforeSpacing, word, next);
  gap_.afterSpacing.clear();
  AppendGapRunPropertiesAfterSpacing(gap_.afterSpacing, word, next);
  gap_.look = std::move(look);
}

const std::u16string& RunLooks::WordProperties(const CTextWord& word, int spacingTwips) {
  wordText_.clear();
  AppendWordProperties(wordText_, word, spacingTwips);
  return wordText_;
}

void RunLooks::AppendWordProperties(std::u16string& out, const CTextWord& word, int spacingTwips) {
  KeepWordLook(word);
  AppendWithSpacing(out, word_, spacingTwips);
}

void RunLooks::AppendGapProperties(std::u16string& out, const CTextWord& word,
                                   const CTextWord* next, int spacingTwips) {
  KeepGapLook(word, next);
  AppendWithSpacing(out, gap_, spacingTwips);
}

bool RunLooks::SameWordProperties(const CTextWord& left, const CTextWord& right) {
  if (WordLook(left) == WordLook(right)) return true;
  scratch_.clear();
  AppendRunProperties(scratch_, left, 0);
  return scratch_ == WordProperties(right, 0);
}

}  // namespace docx_a
