#include "capture/ocr/ocr_page_builders.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "model/geometry.h"
#include "model/text_routines.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

bool IsBlankWord(const RecognisedWord& word) {
  return std::all_of(word.symbols.begin(), word.symbols.end(),
                     [](const std::string& symbol) { return symbol.empty() || symbol == " "; });
}

namespace {

// The smallest size a recognised word gets, in points.
constexpr int kSmallestSize = 5;

// A recognised word's text: its symbols one after the other.
std::string JoinSymbols(const RecognisedWord& word) {
  std::string text;
  for (const std::string& symbol : word.symbols) text += symbol;
  return text;
}

std::unique_ptr<CTextWord> MakeLayoutWord(const RecognisedWord& recognised, int resolution,
                                          int order) {
  const float scale = 72.0f / static_cast<float>(resolution);
  auto word = std::make_unique<CTextWord>();
  word->box = FloatRect{static_cast<float>(recognised.left) * scale,
                        static_cast<float>(recognised.top) * scale,
                        static_cast<float>(recognised.right - recognised.left) * scale,
                        static_cast<float>(recognised.bottom - recognised.top) * scale};
  word->text = Utf8ToWide(JoinSymbols(recognised));
  const std::string fontName = recognised.fontName.value_or("");
  word->attributes.fontFamily = Utf8ToWide(fontName);
  // The point size is the image's: whole points of the page, truncated.
  const long long size = static_cast<long long>(recognised.pointSize) * 72 / resolution;
  word->attributes.size = static_cast<float>(std::max<long long>(size, kSmallestSize));
  word->attributes.italic = recognised.italic || IsItalicFontName(fontName);
  word->colour = RgbaColour{0, 0, 0, 255};
  word->order = order;
  return word;
}

// Takes a drop capital out of the line: its first word, when that word is
// more than 4 times as tall as the second, moves into a floating block.
void TakeOutDropCapital(CTextLine& line, const CTextWord& second, CTextPage& page) {
  CTextWord* first = line.words.front();
  if (!(second.box.height * 4 < first->box.height)) return;
  line.words.erase(line.words.begin());
  auto capitalLine = std::make_unique<CTextLine>(nsPDFData::kKindLine);
  capitalLine->box = first->box;
  capitalLine->firstOrder = first->order;
  capitalLine->words.push_back(first);
  auto floating = std::make_unique<FloatingBlock>();
  floating->box = first->box;
  floating->block = std::move(capitalLine);
  page.floatingBlocks.push_back(std::move(floating));
}

// Wraps a finished line into a paragraph and a block, all three with the
// union of the line's word boxes, at the end of the page's text objects. A
// line without words is dropped.
void AppendLineAsBlock(std::unique_ptr<CTextLine> line, CTextPage& page) {
  if (!line || line->words.empty()) return;
  const FloatRect box = UnionChildBounds(*line);
  line->box = box;
  auto paragraph = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
  paragraph->box = box;
  paragraph->firstOrder = line->firstOrder;
  paragraph->children.push_back(std::move(line));
  auto block = std::make_unique<CTextLine>(nsPDFData::kKindBlock);
  block->box = box;
  block->firstOrder = paragraph->firstOrder;
  block->children.push_back(std::move(paragraph));
  page.textObjects.push_back(std::move(block));
}

}  // namespace

void FillTextPageWithLayout(const std::vector<RecognisedWord>& words, int resolution,
                            CTextPage& page) {
  if (resolution <= 0) return;
  int nextOrder = 0;
  std::unique_ptr<CTextLine> line;
  bool dropCapitalCheck = false;
  for (const RecognisedWord& recognised : words) {
    if (recognised.beginsLine || !line) {
      AppendLineAsBlock(std::move(line), page);
      line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
      line->firstOrder = -1;
      dropCapitalCheck = true;
    }
    if (!IsBlankWord(recognised)) {
      auto word = MakeLayoutWord(recognised, resolution, nextOrder++);
      if (line->firstOrder < 0) line->firstOrder = word->order;
      if (dropCapitalCheck && line->words.size() == 1) {
        TakeOutDropCapital(*line, *word, page);
        dropCapitalCheck = false;
      }
      line->words.push_back(word.release());
    }
    if (recognised.endsLine) AppendLineAsBlock(std::move(line), page);
  }
  AppendLineAsBlock(std::move(line), page);
}

void FillTextPageWithText(const std::vector<RecognisedWord>& words, CTextPage& page) {
  std::unique_ptr<CTextLine> block;
  std::unique_ptr<CTextLine> paragraph;
  std::unique_ptr<CTextLine> line;
  // Each container goes into its parent when it holds something; the parent
  // is made first when a word arrives without one.
  auto closeLine = [&] {
    if (line && !line->words.empty()) {
      if (!paragraph) paragraph = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
      paragraph->children.push_back(std::move(line));
    }
    line.reset();
  };
  auto closeParagraph = [&] {
    closeLine();
    if (paragraph && !paragraph->children.empty()) {
      if (!block) block = std::make_unique<CTextLine>(nsPDFData::kKindBlock);
      block->children.push_back(std::move(paragraph));
    }
    paragraph.reset();
  };
  auto closeBlock = [&] {
    closeParagraph();
    if (block && !block->children.empty()) page.textObjects.push_back(std::move(block));
    block.reset();
  };
  for (const RecognisedWord& recognised : words) {
    if (recognised.beginsBlock) closeBlock();
    if (recognised.beginsParagraph) closeParagraph();
    if (recognised.beginsLine) closeLine();
    if (!line) line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
    if (!IsBlankWord(recognised)) {
      auto word = std::make_unique<CTextWord>();
      word->text = Utf8ToWide(JoinSymbols(recognised));
      line->words.push_back(word.release());
    }
    if (recognised.endsBlock) {
      closeBlock();
    } else if (recognised.endsParagraph) {
      closeParagraph();
    } else if (recognised.endsLine) {
      closeLine();
    }
  }
  closeBlock();
}

FloatRect UnionChildBounds(const CTextLine& line) {
  if (line.words.empty()) return line.box;
  FloatRect box = line.words.front()->box;
  for (const CTextWord* word : line.words) box = UnionRects(box, word->box);
  return box;
}
