#pragma once
// Words and lines of words made in code for the writers' tests.
#include <initializer_list>
#include <memory>
#include <string_view>

#include "model/page_model.h"

namespace testsupport {

// A word of `size` points in Arial (both font names) at `box`, one blank
// after it.
nsPDFData::CTextWord* NewWord(std::u16string_view text, FloatRect box = {0, 0, 10, 10},
                              float size = 12);

// A line (kind 1) at (x, y), 12 high, holding a word per text side by side
// from x: each 6 points a character wide, 4 points apart, the last without
// a blank after it.
std::unique_ptr<nsPDFData::CTextLine> WordLine(std::initializer_list<std::u16string_view> words,
                                               float x = 72, float y = 72);

}  // namespace testsupport
