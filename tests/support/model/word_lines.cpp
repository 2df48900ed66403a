/*
 * Makes words with fixed Arial attributes and lines of them laid out by a fixed width per UTF-16
 * unit, giving writer tests known geometry without a text measure.
 */
#include "support/model/word_lines.h"

namespace testsupport {

nsPDFData::CTextWord* NewWord(std::u16string_view text, FloatRect box, float size) {
  auto* word = new nsPDFData::CTextWord();
  word->text = text;
  word->box = box;
  word->attributes.fontFamily = u"Arial";
  word->attributes.secondFontName = u"Arial";
  word->attributes.size = size;
  return word;
}

std::unique_ptr<nsPDFData::CTextLine> WordLine(std::initializer_list<std::u16string_view> words,
                                               float x, float y) {
  auto line = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindLine);
  float left = x;
  for (std::u16string_view text : words) {
    // "ab" and "c" from x 72 get boxes at 72, 12 wide, and at 88, 6 wide. The line is 26 wide,
    // including the trailing gap of 4; an empty list gives width 0.
    const float width = 6.0f * static_cast<float>(text.size());
    line->words.push_back(NewWord(text, {left, y, width, 12}));
    left += width + 4;
  }
  if (!line->words.empty()) line->words.back()->blanksAfter = 0;
  line->box = {x, y, left - x, 12};
  return line;
}

}  // namespace testsupport
