// Words drawn above or below their line's baseline: which count, and by how
// much; and the word builder setting them on the lines it closes, from the
// words as they end up.
#include "capture/extraction/baseline_rises.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "captured_line.h"
#include "support/model/page_model_builder.h"

namespace {

using capture_test::CapturedPiece;
using testsupport::PageModelBuilder;

// The line of a block as the word builder makes it: a block holding a
// paragraph holding the line.
nsPDFData::CTextLine& LineOfBlock(nsPDFData::CTextBase& block) {
  auto& paragraph = dynamic_cast<nsPDFData::CTextLine&>(
      *dynamic_cast<nsPDFData::CTextLine&>(block).children.at(0));
  return dynamic_cast<nsPDFData::CTextLine&>(*paragraph.children.at(0));
}

// A line of 6-point text whose boxes run from y 100 to 106.94 (baseline
// estimated at 105.552), with one more word of its own size and top.
float RiseOfWordBeside(float size, float top, float height) {
  PageModelBuilder builder;
  builder.Block().Word({.text = "Property", .box = {0, 100, 24, 6.94f}, .size = 6});
  builder.Word({.text = "1", .box = {25, top, 2, height}, .size = size});
  const testsupport::BuiltPage built = builder.Finish();
  nsPDFData::CTextLine& line = LineOfBlock(testsupport::BlockAt(built, 0));
  SetBaselineRises(line);
  EXPECT_EQ(line.words.size(), 2u);
  EXPECT_EQ(line.words[0]->baselineRise, 0);
  return line.words[1]->baselineRise;
}

TEST(BaselineRises, SmallerWordsOffTheLinesBaselineAreRaisedOrLowered) {
  const struct {
    float size;
    float top;
    float height;
    float rise;
  } cases[] = {
      {3.5f, 100.34f, 4.04f, 1.98f},  // a footnote mark raised 2 points
      {3.5f, 103.0f, 4.04f, -0.68f},  // an index lowered
      {3.5f, 102.32f, 4.04f, 0},      // smaller, on the line's baseline
      {3.5f, 102.0f, 4.04f, 0},       // off by less than 0.15 of its size
      {6, 98, 6.94f, 0},              // raised, but as large as the line
      {5.1f, 99, 5.9f, 1.832f},       // 0.85 of the line's size: still smaller
      {5.2f, 99, 5.9f, 0},            // above 0.85 of it: as large as the line
      {3.5f, 92, 4.04f, 0},           // further than the line's size: no mark of it
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(RiseOfWordBeside(c.size, c.top, c.height), c.rise, 0.01f) << c.top;
  }
}

// The rises of the words of the lines the word builder closes from one
// captured line, line after line.
std::vector<std::vector<float>> BuiltRises(const std::vector<CapturedPiece>& pieces) {
  nsPDFData::CTextPage page;
  capture_test::BuildCapturedLine(pieces, page);
  std::vector<std::vector<float>> rises;
  for (const auto& item : page.textObjects) {
    const nsPDFData::CTextLine& line = LineOfBlock(*item);
    std::vector<float>& lineRises = rises.emplace_back();
    for (const nsPDFData::CTextWord* word : line.words) lineRises.push_back(word->baselineRise);
  }
  return rises;
}

TEST(BaselineRises, TheWordBuilderSetsThemOnEachLineFromItsFinalWords) {
  capture::TextStyle text;
  text.size = 6;
  capture::TextStyle mark;
  mark.size = 3.5f;
  const CapturedPiece property{u"Property", {0, 100, 24, 106.94f}, false, &text};
  const CapturedPiece footnote{u"1", {25, 100.34f, 27, 104.38f}, false, &mark};
  // A piece of the mark drawn higher: the word's box, and with it its
  // baseline, take it in before the line closes.
  const CapturedPiece higherPiece{u"2", {27, 99.34f, 29, 104.38f}, true, &mark};
  // Far to the right: a line of its own, whose words are all its size.
  const CapturedPiece apart{u"Value", {300, 100, 320, 106.94f}, false, &text};
  const CapturedPiece markApart{u"2", {321, 100.34f, 323, 104.38f}, false, &mark};
  const struct {
    const char* what;
    std::vector<CapturedPiece> pieces;
    std::vector<std::vector<float>> rises;
  } cases[] = {
      {"a raised mark", {property, footnote}, {{0, 1.98f}}},
      {"a mark grown by a joined piece", {property, footnote, higherPiece}, {{0, 2.18f}}},
      {"two lines, one mark each", {property, footnote, apart, markApart}, {{0, 1.98f}, {0, 1.98f}}},
      {"a mark alone on its line", {footnote}, {{0}}},
  };
  for (const auto& c : cases) {
    const std::vector<std::vector<float>> rises = BuiltRises(c.pieces);
    ASSERT_EQ(rises.size(), c.rises.size()) << c.what;
    for (std::size_t line = 0; line < rises.size(); ++line) {
      ASSERT_EQ(rises[line].size(), c.rises[line].size()) << c.what;
      for (std::size_t word = 0; word < rises[line].size(); ++word)
        EXPECT_NEAR(rises[line][word], c.rises[line][word], 0.01f) << c.what << " " << word;
    }
  }
}

}  // namespace
