#include "capture/ocr/second_reading.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "capture/ocr/leptonica_holders.h"
#include "capture/ocr/read_recognised_words.h"

namespace {

// A box in pixels of the page image, y growing downward, right and bottom
// outside.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
};

PixelBox BoxOfWord(const RecognisedWord& word) {
  return {word.left, word.top, word.right, word.bottom};
}

bool BoxesOverlap(const PixelBox& a, const PixelBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

PixelBox UnionBox(const PixelBox& a, const PixelBox& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// What every reading of a place needs.
struct SecondReader {
  tesseract::TessBaseAPI& engine;
  tesseract::ETEXT_DESC& monitor;
  const std::function<bool()>& stopRequested;
  PixelBox image;  // the whole page image

  bool Stopped() const { return stopRequested && stopRequested(); }

  // The words of the box read as one block of horizontal lines; empty when
  // nothing was read.
  std::vector<RecognisedWord> Read(const PixelBox& box) const {
    engine.SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    engine.SetRectangle(box.left, box.top, box.right - box.left, box.bottom - box.top);
    if (engine.Recognize(&monitor) < 0) return {};
    const std::unique_ptr<tesseract::ResultIterator> results(engine.GetIterator());
    if (!results) return {};
    std::vector<RecognisedWord> read = ReadRecognisedWords(*results);
    std::erase_if(read, IsBlankWord);
    return read;
  }

  PixelBox Padded(const PixelBox& box, int pad) const {
    return {std::max(image.left, box.left - pad), std::max(image.top, box.top - pad),
            std::min(image.right, box.right + pad), std::min(image.bottom, box.bottom + pad)};
  }
};

// The height of the page's text: the median height of the words read
// upright, or that of a line of 10-point text without any.
int PageTextHeight(const std::vector<RecognisedWord>& words, int resolution) {
  std::vector<int> heights;
  for (const RecognisedWord& word : words) {
    if (!word.sideways && !IsBlankWord(word) && word.bottom > word.top)
      heights.push_back(word.bottom - word.top);
  }
  if (heights.empty()) return std::max(resolution * 10 / 72, 4);
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  return std::max(heights[heights.size() / 2], 4);
}

bool OverlapsAnyWord(const RecognisedWord& word, const std::vector<RecognisedWord>& words) {
  const PixelBox box = BoxOfWord(word);
  return std::any_of(words.begin(), words.end(), [&](const RecognisedWord& other) {
    return !IsBlankWord(other) && BoxesOverlap(box, BoxOfWord(other));
  });
}

// Takes the words the predicate picks out of the list; a beginning or end
// of a line, paragraph or block they held passes to the next or previous
// word kept, so that the others keep their structure.
template <typename Predicate>
void EraseWordsKeepingStructure(std::vector<RecognisedWord>& words, Predicate erase) {
  std::vector<RecognisedWord> kept;
  kept.reserve(words.size());
  RecognisedWord beginnings;
  for (RecognisedWord& word : words) {
    if (erase(std::as_const(word))) {
      beginnings.beginsBlock = beginnings.beginsBlock || word.beginsBlock;
      beginnings.beginsParagraph = beginnings.beginsParagraph || word.beginsParagraph;
      beginnings.beginsLine = beginnings.beginsLine || word.beginsLine;
      if (!kept.empty()) {
        kept.back().endsBlock = kept.back().endsBlock || word.endsBlock;
        kept.back().endsParagraph = kept.back().endsParagraph || word.endsParagraph;
        kept.back().endsLine = kept.back().endsLine || word.endsLine;
      }
      continue;
    }
    word.beginsBlock = word.beginsBlock || beginnings.beginsBlock;
    word.beginsParagraph = word.beginsParagraph || beginnings.beginsParagraph;
    word.beginsLine = word.beginsLine || beginnings.beginsLine;
    beginnings = RecognisedWord();
    kept.push_back(std::move(word));
  }
  words = std::move(kept);
}

// The blocks of the list: where each begins, and its box.
struct ListedBlock {
  size_t begin = 0;
  PixelBox box;
};

std::vector<ListedBlock> ListedBlocks(const std::vector<RecognisedWord>& words) {
  std::vector<ListedBlock> blocks;
  for (size_t i = 0; i < words.size(); ++i) {
    if (blocks.empty() || words[i].beginsBlock) {
      blocks.push_back({i, BoxOfWord(words[i])});
    } else {
      blocks.back().box = UnionBox(blocks.back().box, BoxOfWord(words[i]));
    }
  }
  return blocks;
}

// Puts the words read in one place into the list as a block of their own,
// before the first block that starts to their right on their lines or
// below them.
void InsertReadBlock(std::vector<RecognisedWord> read, std::vector<RecognisedWord>& words) {
  if (read.empty()) return;
  PixelBox box = BoxOfWord(read.front());
  for (const RecognisedWord& word : read) box = UnionBox(box, BoxOfWord(word));
  read.front().beginsBlock = read.front().beginsParagraph = read.front().beginsLine = true;
  read.back().endsBlock = read.back().endsParagraph = read.back().endsLine = true;
  size_t at = words.size();
  for (const ListedBlock& block : ListedBlocks(words)) {
    const bool sameLines = block.box.top < box.bottom && box.top < block.box.bottom;
    if (block.box.top >= box.bottom || (sameLines && block.box.left >= box.right)) {
      at = block.begin;
      break;
    }
  }
  words.insert(words.begin() + static_cast<std::ptrdiff_t>(at),
               std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
}

float MeanConfidence(const std::vector<RecognisedWord>& words) {
  if (words.empty()) return 0;
  float sum = 0;
  for (const RecognisedWord& word : words) sum += word.confidence;
  return sum / static_cast<float>(words.size());
}

void ClearBox(Pix* marks, const PixelBox& box) {
  Box* area = boxCreate(box.left, box.top, box.right - box.left, box.bottom - box.top);
  if (area == nullptr) return;
  pixClearInRect(marks, area);
  boxDestroy(&area);
}

// The regions of marks of the text's size that no word read upright covers
// (the engine takes a ruled table for a picture at times, so its picture
// blocks are searched too), each the box of a group of neighbouring marks (a
// gap of up to about one and a half text heights across, one and a quarter
// down), padded by a quarter of the text height; at most
// kMostSecondReadingRegions of them, none when there are more.
std::vector<PixelBox> UncoveredTextRegions(const SecondReader& reader, Pix* thresholded,
                                           const std::vector<RecognisedWord>& words,
                                           int textHeight) {
  std::vector<PixelBox> regions;
  const PixHolder marks(pixCopy(nullptr, thresholded));
  if (!marks) return regions;
  for (const RecognisedWord& word : words) {
    if (!IsBlankWord(word) && !word.sideways)
      ClearBox(marks.get(), reader.Padded(BoxOfWord(word), 2));
  }
  const BoxaHolder pieces(pixConnComp(marks.get(), nullptr, 8));
  const int width = pixGetWidth(marks.get());
  const int height = pixGetHeight(marks.get());
  const PixHolder textMarks(pixCreate(width, height, 1));
  if (!pieces || !textMarks) return regions;
  bool anyMark = false;
  for (int i = 0; i < boxaGetCount(pieces.get()); ++i) {
    l_int32 x = 0, y = 0, w = 0, h = 0;
    if (boxaGetBoxGeometry(pieces.get(), i, &x, &y, &w, &h) != 0) continue;
    // Specks, rules, frames and pictures are no letters of the text.
    if (h < textHeight / 4 || h > textHeight * 3 || w > textHeight * 6) continue;
    pixRasterop(textMarks.get(), x, y, w, h, PIX_SRC, marks.get(), x, y);
    anyMark = true;
  }
  if (!anyMark) return regions;
  const int across = textHeight * 3 / 2 + 1;
  const int down = textHeight * 5 / 4 + 1;
  const PixHolder grown(pixDilateBrick(nullptr, textMarks.get(), across, down));
  if (!grown) return regions;
  const BoxaHolder groups(pixConnComp(grown.get(), nullptr, 8));
  if (!groups || boxaGetCount(groups.get()) > kMostSecondReadingRegions) return regions;
  for (int i = 0; i < boxaGetCount(groups.get()); ++i) {
    l_int32 x = 0, y = 0, w = 0, h = 0;
    if (boxaGetBoxGeometry(groups.get(), i, &x, &y, &w, &h) != 0) continue;
    // The group's marks, without the growth that joined them.
    const PixelBox marksBox{x + across / 2, y + down / 2, x + w - across / 2, y + h - down / 2};
    const PixelBox region = reader.Padded(marksBox, textHeight / 4);
    if (!region.Empty()) regions.push_back(region);
  }
  return regions;
}

// Reads each region of uncovered marks. Where the region holds words the
// engine read sideways, the new reading replaces them when it is surer;
// elsewhere it adds the words the engine is sure of that overlap no word
// of the page. False when stopped.
bool ReadUncoveredRegions(const SecondReader& reader, const std::vector<PixelBox>& regions,
                          std::vector<RecognisedWord>& words) {
  for (const PixelBox& region : regions) {
    if (reader.Stopped()) return false;
    std::vector<RecognisedWord> read = reader.Read(region);
    if (reader.Stopped()) return false;
    const auto sidewaysInRegion = [&region](const RecognisedWord& word) {
      return word.sideways && BoxesOverlap(region, BoxOfWord(word));
    };
    std::vector<RecognisedWord> sideways;
    std::copy_if(words.begin(), words.end(), std::back_inserter(sideways), sidewaysInRegion);
    if (!sideways.empty()) {
      if (MeanConfidence(read) <= MeanConfidence(sideways)) continue;
      EraseWordsKeepingStructure(words, sidewaysInRegion);
    }
    EraseWordsKeepingStructure(read, [&words](const RecognisedWord& word) {
      return word.confidence < kSecondReadingConfidence || OverlapsAnyWord(word, words);
    });
    InsertReadBlock(std::move(read), words);
  }
  return true;
}

}  // namespace

bool ReadMissedTextAgain(tesseract::TessBaseAPI& engine, tesseract::ETEXT_DESC& monitor,
                         const std::function<bool()>& stopRequested, int resolution,
                         std::vector<RecognisedWord>& words) {
  // The word boxes are in the image's pixels; a thresholded image of
  // another scale would not line up with them.
  if (engine.GetThresholdedImageScaleFactor() != 1) return true;
  const PixHolder thresholded(engine.GetThresholdedImage());
  if (!thresholded) return true;
  const SecondReader reader{
      engine, monitor, stopRequested,
      PixelBox{0, 0, pixGetWidth(thresholded.get()), pixGetHeight(thresholded.get())}};
  const tesseract::PageSegMode mode = engine.GetPageSegMode();
  const int textHeight = PageTextHeight(words, resolution);
  const std::vector<PixelBox> regions =
      UncoveredTextRegions(reader, thresholded.get(), words, textHeight);
  const bool finished = ReadUncoveredRegions(reader, regions, words);
  engine.SetPageSegMode(mode);
  return finished;
}
