#pragma once
// The characters of a word in the order a reader reads them. Arabic and
// Hebrew are read from right to left, but PDF producers usually draw their
// glyphs from left to right, so the text capture meets the characters of
// such a word last one first. Stored that way a word shows mirrored in any
// program that lays the text out again (a spreadsheet cell, a CSV file), so
// the word builder puts them back into reading order.
#include <cstddef>
#include <string_view>
#include <vector>

#include "model/model_types.h"

// One visible character of a word, with its box in page space.
struct PlacedChar {
  int unicode = 0x20;
  FloatRect box;
};

// Whether the character belongs to a right-to-left script (Hebrew, Arabic,
// Syriac, Thaana and their presentation forms, combining marks included).
// Digits and the punctuation shared with left-to-right text do not.
bool IsRightToLeftCharacter(int code);

// The letters an Arabic presentation form (U+FB50 to U+FDFF, U+FE70 to
// U+FEFF) stands for, in reading order: a shaped form (initial, medial,
// final, isolated) is its base letter, a ligature its letters. Such forms
// are glyph choices a PDF producer made when it shaped the text; kept, the
// text cannot be searched, sorted or shaped again. Empty for any other
// character.
std::u16string_view ArabicBaseLetters(int code);

// For a word holding a right-to-left character whose first character was
// drawn left of its last: reverses the characters, keeps each run of
// left-to-right characters (Latin letters, digits and the punctuation
// between them, as in "1,234.50") in its drawn order, and swaps the
// brackets outside those runs, "(" for ")", since a reader's opening
// bracket is the one drawn on the right. Any other word stays as it is.
void PutInReadingOrder(std::vector<PlacedChar>& chars);
// Whether PutInReadingOrder has anything to do with the characters: they
// hold a right-to-left character and the first was drawn left of the last.
bool NeedsReadingOrder(const std::vector<PlacedChar>& chars);

// Whether a text reads from right to left as a whole: it holds more
// right-to-left letters than left-to-right ones (digits and punctuation do
// not count). A line of Arabic or Hebrew words is kept in page order, left
// to right, so whoever writes it out as one text reverses its words.
bool ReadsRightToLeft(std::u16string_view text);

// The order a reader of a right-to-left line meets its words, given as
// drawn, left to right, each already in reading order itself: from right
// to left, except that a run of left-to-right words (Latin words with the
// numbers and punctuation drawn right of them, up to the next right-to-left
// word) keeps its drawn order, as the bidirectional algorithm shows such a
// run. Numbers outside such a run are met one by one from the right.
// Returns indices into `words`.
std::vector<std::size_t> RightToLeftWordOrder(const std::vector<std::u16string_view>& words);
