#pragma once
// A second reading of the places the engine's automatic page layout passed
// over. The layout can take a column of short figures (one or two
// characters wide, stacked down the page) for a line of vertical text, which
// it then reads as one garbled word, or drop such a column as noise, so that
// a page of number columns loses whole columns. After the page has been
// recognised, the marks of the page's text size that no word read upright
// covers are gathered into regions of neighbouring marks, and each region
// is read on its own as a block of horizontal lines:
// - where the engine read words sideways in the region (lines running up or
//   down the page, or a block taken for vertical text), the new reading
//   replaces them when it is surer (a higher mean confidence): text really
//   set sideways keeps the engine's reading;
// - elsewhere a word read with a confidence of at least
//   kSecondReadingConfidence that overlaps no word of the page is added.
// The words found come as blocks of their own, placed in the list before
// the first block that starts to their right on their lines, or below them.
#include <functional>
#include <vector>

#include "capture/ocr/recognised_word.h"

namespace tesseract {
class TessBaseAPI;
class ETEXT_DESC;
}  // namespace tesseract

// The least confidence of a word found by reading a region of uncovered
// marks: the engine reads a stray mark as a letter or two at a confidence
// well below this.
inline constexpr float kSecondReadingConfidence = 50;

// The most regions of uncovered marks read on one page: past this the marks
// are a picture's rather than text the layout missed, and reading each of
// them would take longer than the page itself.
inline constexpr int kMostSecondReadingRegions = 64;

// Reads the places described above again and merges what it finds into
// `words`, the engine's words of the page just recognised by `engine` (its
// results are used, so no iterator over them may be alive). `resolution` is
// the image's in dots per inch. The engine keeps its page segmentation mode.
// The monitor is passed to every recognition; `stopRequested` (may be
// empty) is asked before each. False when the stop request ended the
// reading: the words found until then stay in the list.
bool ReadMissedTextAgain(tesseract::TessBaseAPI& engine, tesseract::ETEXT_DESC& monitor,
                         const std::function<bool()>& stopRequested, int resolution,
                         std::vector<RecognisedWord>& words);
