#pragma once
// Builds small nsPDFData pages in code for the writers' tests, the way the
// page builder and the spreadsheet layout leave them: every line of words in
// a block of its own (block -> paragraph -> line). Header-only: include it
// only from tests that link the capture library. Also a deterministic text
// measure.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "capture/page_model.h"

namespace testsupport {

// A word of a line: its text, left edge and width in points.
struct WordSpec {
  std::u16string text;
  float x = 0;
  float width = 0;
};

// Text measure for tests: every character is 0.5 x size wide, a line is
// 1.2 x size high.
inline bool FakeMeasure(const std::u16string& text, const std::u16string&, float size, bool, bool,
                        float& width, float& height) {
  width = 0.5f * size * static_cast<float>(text.size());
  height = 1.2f * size;
  return true;
}

class TextPageBuilder {
 public:
  explicit TextPageBuilder(float width = 612, float height = 792)
      : page_(std::make_unique<nsPDFData::CTextPage>()) {
    page_->box = {0, 0, width, height};
  }

  // A word with a box, in 10-point Arial unless told otherwise.
  static std::unique_ptr<nsPDFData::CTextWord> Word(const WordSpec& spec, float y, float height,
                                                    float size = 10,
                                                    std::u16string family = u"Arial") {
    auto word = std::make_unique<nsPDFData::CTextWord>();
    word->text = spec.text;
    word->box = {spec.x, y, spec.width, height};
    word->attributes.fontFamily = std::move(family);
    word->attributes.size = size;
    return word;
  }

  // A kind-1 line of words whose box spans them.
  static std::unique_ptr<nsPDFData::CTextLine> Line(float y, float height,
                                                    std::initializer_list<WordSpec> words,
                                                    float size = 10) {
    auto line = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindLine);
    for (const WordSpec& spec : words) line->words.push_back(Word(spec, y, height, size).release());
    if (!line->words.empty()) {
      const FloatRect first = line->words.front()->box;
      line->box = {first.x, y, line->words.back()->box.Right() - first.x, height};
    }
    return line;
  }

  // Appends the line in a block and paragraph of its own; returns the line.
  nsPDFData::CTextLine& AddLine(std::unique_ptr<nsPDFData::CTextLine> line) {
    nsPDFData::CTextLine& added = *line;
    auto paragraph = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindParagraph);
    paragraph->box = line->box;
    paragraph->children.push_back(std::move(line));
    auto block = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindBlock);
    block->box = paragraph->box;
    block->children.push_back(std::move(paragraph));
    page_->textObjects.push_back(std::move(block));
    return added;
  }

  nsPDFData::CTextLine& AddLine(float y, float height, std::initializer_list<WordSpec> words,
                                float size = 10) {
    return AddLine(Line(y, height, words, size));
  }

  // Appends a floating block whose content holds one paragraph of `lines`.
  nsPDFData::CTextLine& AddFloatingBlock(std::initializer_list<nsPDFData::CTextLine*> lines) {
    auto paragraph = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindParagraph);
    FloatRect box{};
    bool first = true;
    for (nsPDFData::CTextLine* line : lines) {
      const FloatRect b = line->box;
      if (first) {
        box = b;
        first = false;
      } else {
        const float right = std::max(box.Right(), b.Right());
        const float bottom = std::max(box.Bottom(), b.Bottom());
        box.x = std::min(box.x, b.x);
        box.y = std::min(box.y, b.y);
        box.width = right - box.x;
        box.height = bottom - box.y;
      }
      paragraph->children.emplace_back(line);
    }
    paragraph->box = box;
    auto block = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindBlock);
    block->box = box;
    block->children.push_back(std::move(paragraph));
    auto floating = std::make_unique<FloatingBlock>();
    floating->box = box;
    floating->block = std::move(block);
    nsPDFData::CTextLine& content = *floating->block;
    page_->floatingBlocks.push_back(std::move(floating));
    return content;
  }

  nsPDFData::CTextPage& page() { return *page_; }
  std::unique_ptr<nsPDFData::CTextPage> Take() { return std::move(page_); }

 private:
  std::unique_ptr<nsPDFData::CTextPage> page_;
};

}  // namespace testsupport
