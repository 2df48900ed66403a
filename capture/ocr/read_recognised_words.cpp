/*
 * Walks the engine's results once and turns each word into a RecognisedWord: its box, font
 * attributes, confidence, one text per symbol, and where it begins and ends a line, paragraph or
 * block. Beginning flags met at places without a word are held until the next word takes them.
 * Whether a block reads sideways is checked at the block's first element and given to all its
 * words. The symbol loop moves the iterator on to the next word itself, so the outer loop only
 * steps past empty places.
 */
#include "capture/ocr/read_recognised_words.h"

#include <tesseract/resultiterator.h>

#include <memory>

using tesseract::PageIteratorLevel;

namespace {

// The engine's text of the current element, which the caller owns.
std::string TakeText(const tesseract::ResultIterator& iterator, PageIteratorLevel level) {
  // A null text becomes an empty symbol, so the word still keeps one entry per symbol the iterator
  // passed.
  const std::unique_ptr<char[]> text(iterator.GetUTF8Text(level));
  return text ? std::string(text.get()) : std::string();
}

void ReadWordAttributes(const tesseract::ResultIterator& iterator, RecognisedWord& word) {
  iterator.BoundingBox(tesseract::RIL_WORD, &word.left, &word.top, &word.right, &word.bottom);
  bool bold = false;
  bool italic = false;
  bool underlined = false;
  bool monospace = false;
  bool serif = false;
  bool smallCaps = false;
  int pointSize = 0;
  int fontId = 0;
  // The line-recognition models know no fonts: the name is then null.
  const char* name = iterator.WordFontAttributes(&bold, &italic, &underlined, &monospace, &serif,
                                                 &smallCaps, &pointSize, &fontId);
  if (name != nullptr) word.fontName = name;
  word.italic = italic;
  word.pointSize = pointSize;
  // These flags say whether the element after this word starts a new line, paragraph or block.
  word.endsLine = iterator.IsAtFinalElement(tesseract::RIL_TEXTLINE, tesseract::RIL_WORD);
  word.endsParagraph = iterator.IsAtFinalElement(tesseract::RIL_PARA, tesseract::RIL_WORD);
  word.endsBlock = iterator.IsAtFinalElement(tesseract::RIL_BLOCK, tesseract::RIL_WORD);
  word.confidence = iterator.Confidence(tesseract::RIL_WORD);
}

// Whether the block at the iterator is set sideways on the page.
bool BlockReadSideways(const tesseract::ResultIterator& iterator) {
  tesseract::Orientation orientation = tesseract::ORIENTATION_PAGE_UP;
  tesseract::WritingDirection direction = tesseract::WRITING_DIRECTION_LEFT_TO_RIGHT;
  tesseract::TextlineOrder order = tesseract::TEXTLINE_ORDER_TOP_TO_BOTTOM;
  float deskew = 0;
  iterator.Orientation(&orientation, &direction, &order, &deskew);
  return orientation != tesseract::ORIENTATION_PAGE_UP ||
         direction == tesseract::WRITING_DIRECTION_TOP_TO_BOTTOM ||
         iterator.BlockType() == tesseract::PT_VERTICAL_TEXT;
}

}  // namespace

std::vector<RecognisedWord> ReadRecognisedWords(tesseract::ResultIterator& iterator) {
  std::vector<RecognisedWord> words;
  // A beginning met at a place without a word passes to the next word.
  bool blockBegins = false;
  bool paragraphBegins = false;
  bool lineBegins = false;
  bool sideways = false;
  // Runs until the iterator has no block left.
  while (!iterator.Empty(tesseract::RIL_BLOCK)) {
    if (iterator.IsAtBeginningOf(tesseract::RIL_BLOCK)) {
      blockBegins = true;
      sideways = BlockReadSideways(iterator);
    }
    paragraphBegins = paragraphBegins || iterator.IsAtBeginningOf(tesseract::RIL_PARA);
    lineBegins = lineBegins || iterator.IsAtBeginningOf(tesseract::RIL_TEXTLINE);
    if (iterator.Empty(tesseract::RIL_WORD)) {
      if (!iterator.Next(tesseract::RIL_WORD)) break;
      continue;
    }
    RecognisedWord word;
    word.beginsBlock = blockBegins;
    // A block beginning also begins its paragraph and line, and a paragraph its line, so the
    // builders can close containers from beginsLine alone.
    word.beginsParagraph = paragraphBegins || blockBegins;
    word.beginsLine = lineBegins || paragraphBegins || blockBegins;
    blockBegins = paragraphBegins = lineBegins = false;
    ReadWordAttributes(iterator, word);
    word.sideways = sideways;
    // The symbols up to the next word, or to the end of the results.
    bool more = true;
    do {
      word.symbols.push_back(TakeText(iterator, tesseract::RIL_SYMBOL));
      more = iterator.Next(tesseract::RIL_SYMBOL);
    } while (more && !iterator.Empty(tesseract::RIL_BLOCK) &&
             !iterator.IsAtBeginningOf(tesseract::RIL_WORD));
    words.push_back(std::move(word));
    if (!more) break;
  }
  return words;
}
