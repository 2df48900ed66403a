// Underlines, strike-throughs and highlights laid against the words of a
// page model built by hand: the exact limits of each test.
#include "analysis/features/decorations.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "model/geometry.h"

namespace {

// Gives the stroke the colour, keeping its alpha.
void SetStrokeColour(GraphicElement& stroke, const RgbColour& colour) {
  const double alpha = stroke.paint.alpha;
  stroke.paint = ToRgbaBytes({colour.red, colour.green, colour.blue, alpha});
}

using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

// A page and the strokes and filled rectangles drawn on it.
struct DecoratedPage {
  CTextPage page;

  DecoratedPage() { page.box = FloatRect{0, 0, 612, 792}; }

  // A block of one paragraph of one-word lines, in the order given; the
  // block's and the paragraph's boxes are the union of the lines'. Returns
  // the words in order.
  std::vector<CTextWord*> AddParagraph(const std::vector<FloatRect>& lineBoxes) {
    auto paragraph = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
    std::vector<CTextWord*> words;
    FloatRect all = lineBoxes.front();
    for (const FloatRect& box : lineBoxes) {
      auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
      auto word = std::make_unique<CTextWord>();
      word->text = u"word";
      word->box = box;
      words.push_back(word.get());
      line->words.push_back(word.release());
      line->box = box;
      paragraph->children.push_back(std::move(line));
      all = UnionRects(all, box);
    }
    paragraph->box = all;
    auto block = std::make_unique<CTextLine>(nsPDFData::kKindBlock);
    block->box = all;
    block->children.push_back(std::move(paragraph));
    page.textObjects.push_back(std::move(block));
    return words;
  }

  GraphicGroup* AddStroke(float x, float y, float width, float height, int dashClass = 0) {
    auto element = std::make_unique<GraphicElement>();
    element->capturedExtent = FloatRect{x, y, width, height};
    element->rect = element->capturedExtent;
    element->paint = RgbaBytes{200, 10, 20, 255};
    element->dashClass = dashClass;
    auto group = std::make_unique<GraphicGroup>();
    group->filled = false;
    group->fillAlpha = 0;
    group->box = element->capturedExtent;
    group->elements.push_back(std::move(element));
    page.graphicGroups.push_back(std::move(group));
    return page.graphicGroups.back().get();
  }

  // A filled rectangle drawn as four one-unit edges, as the capture
  // delivers a filled "re".
  GraphicGroup* AddFilledRect(float x, float y, float w, float h, RgbColour fill) {
    auto group = std::make_unique<GraphicGroup>();
    const FloatRect edges[] = {{x, y, w + 1, 1}, {x + w, y, 1, h + 1}, {x, y + h, w + 1, 1},
                               {x, y, 1, h + 1}};
    for (const FloatRect& edge : edges) {
      auto element = std::make_unique<GraphicElement>();
      element->capturedExtent = edge;
      element->stroked = false;
      element->paint.alpha = 0;
      group->elements.push_back(std::move(element));
    }
    group->fillColour = fill;
    group->fillAlpha = 255;
    group->box = FloatRect{x, y, w, h};
    page.graphicGroups.push_back(std::move(group));
    return page.graphicGroups.back().get();
  }

  void Apply(bool noHighlights = false) {
    std::vector<GraphicGroup*> strokes;
    std::vector<GraphicGroup*> rectangles;
    CollectDecorationShapes(page, strokes, rectangles, noHighlights);
    ApplyTextDecorations(noHighlights, rectangles, page, strokes);
  }
};

// The word "word" at (100, 100), 50 by 10, alone in its line, paragraph and
// block.
struct OneWordPage : DecoratedPage {
  CTextWord* word = nullptr;

  OneWordPage() { word = AddParagraph({FloatRect{100, 100, 50, 10}}).front(); }
};

struct StrokeCase {
  const char* name;
  float x, y, width;
  bool underline;
  bool strike;
};

TEST(Decorations, StrokesAgainstAWordAtTheirLimits) {
  const StrokeCase cases[] = {
      {"one below the bottom", 100, 111, 50, true, false},
      {"two below the bottom", 100, 112, 50, false, false},
      {"through the middle", 100, 104, 50, false, true},
      {"at seventy percent", 100, 107, 50, true, false},
      {"over 55 percent of the width", 100, 111, 27.5f, false, false},
      {"over 65 percent of the width", 100, 111, 32.5f, true, false},
  };
  for (const StrokeCase& c : cases) {
    OneWordPage p;
    GraphicGroup* stroke = p.AddStroke(c.x, c.y, c.width, 1);
    p.Apply();
    const TextAttributes& a = p.word->attributes;
    EXPECT_EQ(a.underline, c.underline) << c.name;
    EXPECT_EQ(a.strikeThrough, c.strike) << c.name;
    EXPECT_EQ(stroke->consumed, c.underline || c.strike) << c.name;
    if (c.underline) {
      EXPECT_EQ(a.underlineKind, 1) << c.name;
      EXPECT_EQ(a.underlineColour.red, 200) << c.name;
      EXPECT_EQ(a.underlineColour.alpha, 255) << c.name;
    }
    if (c.strike) {
      EXPECT_EQ(a.strikeCount, 1) << c.name;
    }
  }
}

// A paragraph of a wide line over a narrower one: its box is the wide
// line's x range. A stroke or a rectangle reaches the words of a line lying
// from 3 before its left edge to 6 past its right edge, the wide line's
// limits being the paragraph's own.
TEST(Decorations, DecorationsAtTheLimitsOfAParagraphsWidestLine) {
  const struct {
    const char* name;
    bool rectangle;  // a filled rectangle behind the line, else a stroke
    FloatRect box;
    bool wideMarked;
    bool narrowMarked;
  } cases[] = {
      {"a stroke under the wide line, 3 before to 6 past", false, {77, 111, 99, 1}, true, false},
      {"a stroke starting 3.5 before the wide line", false, {76.5f, 111, 99.5f, 1}, false, false},
      {"a stroke ending 6.5 past the wide line", false, {77, 111, 99.5f, 1}, false, false},
      {"a stroke under the narrow line, 3 before to 6 past", false, {97, 123, 59, 1}, false, true},
      {"a rectangle behind the wide line, 3 before to 6 past", true, {77, 99.5f, 99, 11}, true,
       false},
      {"a rectangle starting 3.5 before the wide line", true, {76.5f, 99.5f, 99.5f, 11}, false,
       false},
  };
  for (const auto& c : cases) {
    DecoratedPage p;
    const std::vector<CTextWord*> words =
        p.AddParagraph({FloatRect{80, 100, 90, 10}, FloatRect{100, 112, 50, 10}});
    const FloatRect& b = c.box;
    if (c.rectangle) {
      p.AddFilledRect(b.x, b.y, b.width, b.height, RgbColour{255, 255, 0});
    } else {
      p.AddStroke(b.x, b.y, b.width, b.height);
    }
    p.Apply();
    const auto marked = [&](const CTextWord* word) {
      return c.rectangle ? word->highlighted : word->attributes.underline;
    };
    EXPECT_EQ(marked(words[0]), c.wideMarked) << c.name;
    EXPECT_EQ(marked(words[1]), c.narrowMarked) << c.name;
  }
}

TEST(Decorations, DashedGivesKindThreeAndASecondStrokeMakesItDouble) {
  OneWordPage dashed;
  dashed.AddStroke(100, 111, 50, 1, kDashDashed);
  dashed.Apply();
  EXPECT_EQ(dashed.word->attributes.underlineKind, 3);

  OneWordPage twice;
  twice.AddStroke(100, 110.5f, 50, 1);
  twice.AddStroke(100, 111.5f, 50, 1);
  twice.AddStroke(100, 103, 50, 1);
  twice.AddStroke(100, 104, 50, 1);
  twice.Apply();
  EXPECT_EQ(twice.word->attributes.underlineKind, 2);
  EXPECT_EQ(twice.word->attributes.strikeCount, 2);
}

TEST(Decorations, AStrokeEndingOnAVerticalRuleIsPartOfATable) {
  OneWordPage p;
  p.AddStroke(150, 100, 1, 10);  // the rule, 10 tall, at the stroke's right end
  GraphicGroup* stroke = p.AddStroke(100, 111, 50, 1);
  p.Apply();
  EXPECT_FALSE(p.word->attributes.underline);
  EXPECT_FALSE(stroke->consumed);
}

// A rule leaning more than 10 degrees from upright (height below 5.67 times
// its width) is no vertical rule: the stroke ending on it underlines.
TEST(Decorations, AVerticalRuleLeansLessThanTenDegrees) {
  const struct {
    float ruleHeight, ruleWidth;
    bool rule;
  } cases[] = {
      {21.6f, 4, false}, {22, 4, false}, {22.6f, 4, false},
      {22.8f, 4, true},  {24, 4, true},  {20, 0, true},
  };
  for (const auto& c : cases) {
    OneWordPage p;
    p.AddStroke(150, 100, c.ruleWidth, c.ruleHeight);
    p.AddStroke(100, 111, 50, 1);
    p.Apply();
    EXPECT_EQ(p.word->attributes.underline, !c.rule) << c.ruleHeight << " by " << c.ruleWidth;
  }
}

// A stroke ending on a vertical rule underlines only as a link's underline
// does: in the word's colour, no longer than the word, at its underline.
TEST(Decorations, AStrokeEndingOnARuleUnderlinesOnlyAsLongAsTheWordInItsColour) {
  const struct {
    const char* name;
    float x, y, width;
    RgbColour colour;
    bool underline;
  } cases[] = {
      {"the word's underline", 100, 111, 50, {0, 0, 254}, true},
      {"in another colour", 100, 111, 50, {200, 10, 20}, false},
      {"on to the next rule", 100, 111, 100, {0, 0, 254}, false},
      {"two below the word", 100, 112, 50, {0, 0, 254}, false},
  };
  for (const auto& c : cases) {
    OneWordPage p;
    p.word->colour = RgbaColour{0, 0, 254.0 / 255, 255};
    p.AddStroke(99, 95, 1, 20);   // the column rule at the stroke's start
    p.AddStroke(200, 95, 1, 20);  // the next column rule
    GraphicGroup* stroke = p.AddStroke(c.x, c.y, c.width, 1);
    SetStrokeColour(*stroke->elements.front(), c.colour);
    p.Apply();
    EXPECT_EQ(p.word->attributes.underline, c.underline) << c.name;
    EXPECT_EQ(stroke->consumed, c.underline) << c.name;
  }
}

// A row rule drawn in pieces, one per cell, whose outer end meets the column
// rule: the piece under the word is the table's too, in its own colour or
// the word's alike, unless it lies as the word's underline. A piece apart
// from the run by more than 3 stays a stroke of its own.
TEST(Decorations, APieceOfARowRuleEndingOnAColumnRuleIsPartOfTheTable) {
  const struct {
    const char* name;
    float gap;  // between the first piece's end and the piece under the word
    float width;  // of the piece under the word
    RgbColour colour;
    bool underline;
  } cases[] = {
      {"the next piece", 1, 50, {200, 10, 20}, false},
      {"three apart", 3, 50, {200, 10, 20}, false},
      {"four apart", 4, 50, {200, 10, 20}, true},
      {"as long as the word, in its colour", 1, 49, {0, 0, 254}, true},
  };
  for (const auto& c : cases) {
    OneWordPage p;
    p.word->colour = RgbaColour{0, 0, 254.0 / 255, 255};
    p.AddStroke(20, 95, 1, 20);                                // the column rule
    p.AddStroke(20, 111, 80 - c.gap, 1);                       // the first cell's piece
    GraphicGroup* stroke = p.AddStroke(100, 111, c.width, 1);  // under the word
    SetStrokeColour(*stroke->elements.front(), c.colour);
    p.Apply();
    EXPECT_EQ(p.word->attributes.underline, c.underline) << c.name;
    EXPECT_EQ(stroke->consumed, c.underline) << c.name;
  }
}

// Blocks of one-word paragraphs, in the order given (by top), and strokes.
struct BlocksPage {
  CTextPage page;

  BlocksPage() { page.box = FloatRect{0, 0, 612, 792}; }

  // A block of one paragraph per word box, its box their union unless one
  // is given; returns its words in order.
  std::vector<CTextWord*> AddBlock(const std::vector<FloatRect>& wordBoxes,
                                   std::optional<FloatRect> blockBox = std::nullopt) {
    auto block = std::make_unique<CTextLine>(nsPDFData::kKindBlock);
    std::vector<CTextWord*> words;
    FloatRect all = wordBoxes.front();
    for (const FloatRect& box : wordBoxes) {
      auto word = std::make_unique<CTextWord>();
      word->text = u"word";
      word->box = box;
      words.push_back(word.get());
      auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
      line->box = box;
      line->words.push_back(word.release());
      auto paragraph = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
      paragraph->box = box;
      paragraph->children.push_back(std::move(line));
      block->children.push_back(std::move(paragraph));
      all = UnionRects(all, box);
    }
    block->box = blockBox.value_or(all);
    page.textObjects.push_back(std::move(block));
    return words;
  }

  // The short blocks of a column of text from y 150 to 360, each above the
  // next and all above the strokes under the first block's lower word.
  void AddShortBlocks() {
    for (float y = 150; y <= 350; y += 50) AddBlock({FloatRect{100, y, 50, 10}});
  }
};

// A stroke's walk starts past the blocks it lies more than 2 below: a block
// that starts above them but reaches down to the stroke, or one whose
// height is not a number, is still walked and its word underlined.
TEST(Decorations, AStrokeUnderlinesTheWordOfAnEarlierBlockThatReachesDownToIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    std::optional<FloatRect> firstBlockBox;  // the union of its words when unset
    float strokeY;
    bool underline;
  } cases[] = {
      {"a block reaching down past shorter ones", std::nullopt, 411, true},
      {"the same, two below its word", std::nullopt, 412, false},
      {"a block whose height is not a number", FloatRect{100, 100, 50, nan}, 411, true},
      {"a block whose top is not a number", FloatRect{100, nan, 50, 310}, 411, true},
  };
  for (const auto& c : cases) {
    BlocksPage p;
    const std::vector<CTextWord*> first =
        p.AddBlock({FloatRect{300, 100, 50, 10}, FloatRect{300, 400, 50, 10}}, c.firstBlockBox);
    p.AddShortBlocks();
    GraphicGroup* stroke = nullptr;
    {
      auto element = std::make_unique<GraphicElement>();
      element->capturedExtent = FloatRect{300, c.strokeY, 50, 1};
      element->rect = element->capturedExtent;
      element->paint.alpha = 255;
      auto group = std::make_unique<GraphicGroup>();
      group->filled = false;
      group->box = element->capturedExtent;
      group->elements.push_back(std::move(element));
      stroke = group.get();
      p.page.graphicGroups.push_back(std::move(group));
    }
    std::vector<GraphicGroup*> strokes{stroke};
    ApplyUnderlines(strokes, p.page);
    EXPECT_EQ(first[1]->attributes.underline, c.underline) << c.name;
    EXPECT_FALSE(first[0]->attributes.underline) << c.name;
    EXPECT_EQ(stroke->consumed, c.underline) << c.name;
  }
}

TEST(Decorations, HighlightsNeedColourAndAFittingHeight) {
  struct Case {
    const char* name;
    float height;
    RgbColour fill;
    bool highlighted;
  } cases[] = {
      {"yellow, slightly taller", 12, {255, 255, 0}, true},
      {"pale grey", 12, {250, 250, 250}, false},
      {"more than 1.25 times as tall", 12.6f, {255, 255, 0}, false},
  };
  for (const Case& c : cases) {
    OneWordPage p;
    GraphicGroup* rect = p.AddFilledRect(98, 99, 54, c.height, c.fill);
    p.Apply();
    EXPECT_EQ(p.word->highlighted, c.highlighted) << c.name;
    EXPECT_EQ(rect->consumed, c.highlighted) << c.name;
    if (c.highlighted) {
      EXPECT_EQ(p.word->highlightColour.blue, 0) << c.name;
      EXPECT_EQ(p.word->highlightColour.alpha, 255) << c.name;
    }
  }
}

// Rectangles in top order start their walks past the blocks the one above
// passed over; one higher up than the last, or after one whose top is not a
// number, starts at the first block again and still finds its word.
TEST(Decorations, HighlightsInAnyOrderFindTheirWords) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    std::vector<float> tops;  // of the rectangles, in the order passed
  } cases[] = {
      {"in top order", {99, 199}},
      {"the lower first", {199, 99}},
      {"one whose top is not a number between", {199, nan, 99}},
  };
  for (const auto& c : cases) {
    DecoratedPage p;
    const CTextWord* upper = p.AddParagraph({FloatRect{100, 100, 50, 10}}).front();
    const CTextWord* lower = p.AddParagraph({FloatRect{100, 200, 50, 10}}).front();
    std::vector<GraphicGroup*> rectangles;
    for (float top : c.tops)
      rectangles.push_back(p.AddFilledRect(98, top, 54, 12, RgbColour{255, 255, 0}));
    ApplyHighlights(rectangles, p.page);
    EXPECT_TRUE(upper->highlighted) << c.name;
    EXPECT_TRUE(lower->highlighted) << c.name;
  }
}

TEST(Decorations, ThePreviewFlagsKeepUnderlinesAndDropHighlights) {
  OneWordPage p;
  p.AddFilledRect(98, 99, 54, 12, RgbColour{255, 255, 0});
  p.AddStroke(100, 111, 50, 1);
  p.Apply(true);
  EXPECT_FALSE(p.word->highlighted);
  EXPECT_TRUE(p.word->attributes.underline);
}

TEST(Decorations, FourSidedRectanglesNeedSixPointsOneWay) {
  OneWordPage p;
  const GraphicGroup* square = p.AddFilledRect(300, 300, 5, 5, RgbColour{0, 0, 0});
  const GraphicGroup* taller = p.AddFilledRect(300, 400, 5, 6, RgbColour{0, 0, 0});
  EXPECT_FALSE(IsFourSidedRectangle(*square));
  EXPECT_TRUE(IsFourSidedRectangle(*taller));
}

}  // namespace
