// The box of each line the word builder closes (and of its paragraph and
// block) holds its words as they end up: a piece joined to a word after the
// word took its place on the line widens the line's box too.
#include <gtest/gtest.h>

#include <vector>

#include "capture/extraction/spans_to_words.h"
#include "captured_line.h"

namespace {

using capture_test::CapturedPiece;

struct LineBoxCase {
  const char* what;
  std::vector<CapturedPiece> pieces;  // one captured line, in capture order
  std::vector<FloatRect> blocks;  // the box of each block made, in order
};

// Builds the words of one captured line; the box of each block, after
// checking that its paragraph and line carry the same box and that it is
// the union of the line's words.
std::vector<FloatRect> BlockBoxes(const LineBoxCase& c) {
  nsPDFData::CTextPage page;
  capture_test::BuildCapturedLine(c.pieces, page);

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
