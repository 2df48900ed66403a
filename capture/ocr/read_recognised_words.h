#pragma once
// The engine's results of one recognised image read into word records, in
// reading order.
#include <vector>

#include "capture/ocr/recognised_word.h"

namespace tesseract {
class ResultIterator;
}

// Walks the results word by word: each word's box, font attributes,
// confidence and symbols, where it begins and ends a line, paragraph or
// block, and whether its block was read sideways. Places
// without a word (a picture block) give nothing. The iterator is used up.
std::vector<RecognisedWord> ReadRecognisedWords(tesseract::ResultIterator& iterator);
