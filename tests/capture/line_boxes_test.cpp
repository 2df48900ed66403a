// The box of each line the word builder closes (and of its paragraph and
// block) holds its words as they end up: a piece joined to a word after the
// word took its place on the line widens the line's box too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/devices/capture_state.h"
#include "capture/extraction/spans_to_words.h"
#include "support/fake_measure.h"

namespace {

struct Piece {
  std::u16string text;
  fz_rect box;  // the characters share it out evenly
  bool continuesWord = false;
};

struct LineBoxCase {
  const char* what;
  std::vector<Piece> pieces;  // one captured line, in capture order
  std::vector<FloatRect> blocks;  // the box of each block made, in order
};

// Builds the words of one captured line; the box of each block, after
// checking that its paragraph and line carry the same box and that it is
// the union of the line's words.
std::vector<FloatRect> BlockBoxes(const LineBoxCase& c) {
  capture::CaptureLock lock;
  capture::TextStyle style;
  style.size = 12;
  std::vector<std::vector<capture::CapturedChar>> chars(c.pieces.size());
  std::vector<capture::CapturedSpan> spans(c.pieces.size());
  for (std::size_t i = 0; i < c.pieces.size(); ++i) {
    const Piece& piece = c.pieces[i];
    const float step = (piece.box.x1 - piece.box.x0) / piece.text.size();
    for (std::size_t k = 0; k < piece.text.size(); ++k) {
      const float x = piece.box.x0 + k * step;
      chars[i].push_back({{x, piece.box.y0, x + step, piece.box.y1}, piece.text[k], int(k)});
    }
    capture::CapturedSpan& span = spans[i];
    span.box = piece.box;
    span.chars = chars[i];
    span.spanId = int(i);
    span.replayIndex = int(i);
    span.style = &style;
    span.continuesWord = piece.continuesWord;
  }
  capture::CapturedTextPage text;
  capture::CapturedTextBlock block;
  block.lines.push_back({fz_empty_rect, spans});
  text.blocks.push_back(block);
  nsPDFData::CTextPage page;
  page.box = {0, 0, 612, 792};
  std::vector<GraphicGroup*> filledShapes;
  WordFontSettings fonts;
  fonts.measure = testsupport::FakeMeasureText;
  SpansToWords(text, filledShapes, fonts, nullptr, page);

  std::vector<FloatRect> boxes;
  for (const auto& item : page.textObjects) {
    const auto& made = dynamic_cast<const nsPDFData::CTextLine&>(*item);
    const auto& paragraph = dynamic_cast<const nsPDFData::CTextLine&>(*made.children.at(0));
    const auto& line = dynamic_cast<const nsPDFData::CTextLine&>(*paragraph.children.at(0));
    const FloatRect united = LineBoxFromWords(line);
    for (const FloatRect* box : {&paragraph.box, &line.box, &united}) {
      EXPECT_EQ(box->x, made.box.x);
      EXPECT_EQ(box->y, made.box.y);
      EXPECT_EQ(box->width, made.box.width);
      EXPECT_EQ(box->height, made.box.height);
    }
    boxes.push_back(made.box);
  }
  return boxes;
}

TEST(LineBoxes, ALinesBoxHoldsItsWordsWithThePiecesJoinedToThem) {
  const LineBoxCase cases[] = {
      {"words side by side",
       {{u"AB", {100, 180, 112, 192}}, {u"CD", {116, 182, 128, 194}}},
       {{100, 180, 28, 14}}},
      {"a raised piece joined to the line's last word",
       {{u"23", {100, 180, 112, 192}}, {u"rd", {112, 176, 120, 186}, true}},
       {{100, 176, 20, 16}}},
      {"a piece joined to the line's first word, drawn again after the second",
       {{u"AB", {100, 180, 112, 192}},
        {u"CD", {116, 180, 128, 192}},
        {u"AB", {100, 180, 112, 192}},
        {u"x", {112, 170, 116, 178}, true}},
       {{100, 170, 28, 22}}},
      {"a piece joined to the first word of a second line",
       {{u"AB", {100, 180, 112, 192}},
        {u"CD", {300, 180, 312, 192}},
        {u"ef", {312, 176, 320, 186}, true}},
       {{100, 180, 12, 12}, {300, 176, 20, 16}}},
  };
  for (const LineBoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<FloatRect> boxes = BlockBoxes(c);
    ASSERT_EQ(boxes.size(), c.blocks.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].x, c.blocks[i].x);
      EXPECT_EQ(boxes[i].y, c.blocks[i].y);
      EXPECT_EQ(boxes[i].width, c.blocks[i].width);
      EXPECT_EQ(boxes[i].height, c.blocks[i].height);
    }
  }
}

}  // namespace
