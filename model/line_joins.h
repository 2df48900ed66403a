#pragma once
// How two lines of one cell or paragraph meet when they are written as one
// text. Chinese and Japanese are written without blanks between words, so a
// line break inside such text is no word boundary: the lines join directly.
// Latin, Korean and other scripts that part words with blanks keep one.
#include <string_view>

// Whether `code` belongs to the wide scripts written without blanks between
// words: CJK ideographs and radicals, kana, bopomofo, CJK symbols and
// punctuation, the full-width forms and the half-width katakana.
bool IsWrittenWithoutBlanks(char32_t code);

// Whether text ending in `before` and text starting with `after`, met at a
// line break, join without a blank: the character on each side of the break
// is one IsWrittenWithoutBlanks accepts. Empty texts never join that way.
bool JoinsWithoutBlank(std::u16string_view before, std::u16string_view after);
