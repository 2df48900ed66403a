#include "export/rtf_presentation/pptx_slide.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "pptx_pages.h"
#include "support/markup_checks.h"
#include "support/package_checks.h"

namespace {

using pptxtest::WordLine;
using pptxtest::List;
using pptxtest::Narrow;
using pptxtest::PathGroup;
using testsupport::Count;

// The markup with the text of every a:t taken out, so that what is left
// is elements and attributes only.
std::string WithoutRunText(std::string markup) {
  for (std::size_t start = markup.find("<a:t>"); start != std::string::npos;
       start = markup.find("<a:t>", start + 1)) {
    const std::size_t end = markup.find("</a:t>", start);
    if (end == std::string::npos) break;
    markup.erase(start + 5, end - start - 5);
  }
  return markup;
}

TEST(PptxSlideTest, PlainWhiteFillsGoBehindAndTheRestKeepsDrawingOrder) {
  struct Case {
    RgbColour fill;
    bool filled;
    bool firstStroked;
    int key;
  };
  const Case cases[] = {
      {{255, 255, 255}, true, false, 1},
      {{255.9, 255, 255}, true, false, 1},
      {{254.9, 255, 255}, true, false, 9},  // 254 once truncated: not white
      {{255, 255, 255}, true, true, 9},     // a stroked outline
      {{255, 255, 255}, false, false, 9},   // not filled
  };
  for (const Case& c : cases) {
    auto group = PathGroup({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 9);
    group->filled = c.filled;
    group->fillColour = c.fill;
    group->elements[0]->stroked = c.firstStroked;
    EXPECT_EQ(pptx::DrawingKey(*group), c.key) << c.fill.red;
  }
}

TEST(PptxSlideTest, ShapesStackDrawingsFloatingBlocksThenBlocksWithIdsOfTheirOwn) {
  const pptxtest::FakeSharedMeasure measure;
  auto page = pptxtest::PageWithBlock(List(WordLine({u"Body"}, 72, 300)));
  auto white = PathGroup({{0, 0}, {600, 0}, {600, 700}, {0, 0}}, 5);
  white->filled = true;
  white->fillColour = {255, 255, 255};
  white->elements[0]->stroked = false;
  page->graphicGroups.push_back(PathGroup({{10, 10}, {20, 20}}, 2));
  page->graphicGroups.push_back(std::move(white));
  page->imageBoxes.push_back(pptxtest::Picture({100, 100, 50, 50}, 3));
  auto floating = std::make_unique<FloatingBlock>();
  floating->angle = 90;
  floating->block = WordLine({u"Side"}, 500, 100);
  page->floatingBlocks.push_back(std::move(floating));

  pptx::DocumentState document;
  pptx::SlideState slide(document);
  document.packageFolder = "/nonexistent-folder";  // the picture's part fails; the markup stays
  const std::u16string shapes =
      pptxtest::Written([&](std::string& out) { pptx::WriteSlideShapes(out, slide, *page); });
  // The shapes' names, from their ids.
  EXPECT_EQ(testsupport::Pieces(shapes, u"\" name=\"", u"\""),
            (std::vector<std::u16string>{u"\" name=\"Freeform 2\"", u"\" name=\"Freeform 3\"",
                                         u"\" name=\"Picture 4\"", u"\" name=\"TextBox 5\"",
                                         u"\" name=\"TextBox 6\""}));
  // The white rectangle (drawn fifth) lies behind the line drawn second.
  EXPECT_LT(shapes.find(u"<a:pt x=\"7620000\" y=\"0\" />"), shapes.find(u"<a:pt x=\"127000\" y=\"127000\" />"));
  EXPECT_TRUE(shapes.find(u"<a:t>Side") < shapes.find(u"<a:t>Body"));
  EXPECT_EQ(pptxtest::SlideFragmentProblems(shapes), "");
  EXPECT_TRUE(document.failed);
}

TEST(PptxSlideTest, ElementsFollowOneAnotherWithoutBlanksBetweenThem) {
  const pptxtest::FakeSharedMeasure measure;
  auto table = pptxtest::GridTable({300, 400, 500}, {400, 420, 440});
  for (auto& cell : table->cells) pptxtest::SetCellText(*cell, *table, u"cell");
  pptxtest::CellAt(*table, 1, 1)->borders.leftWidth = 1;
  pptxtest::CellAt(*table, 1, 1)->borders.leftColour = {0, 0, 0, 255};
  auto page = pptxtest::PageWithBlock(List(WordLine({u"two", u"words"}, 72, 300),
                                           pptxtest::Container(nsPDFData::kKindParagraph,
                                                               List(std::move(table)))));
  auto square = PathGroup({{10, 10}, {20, 10}, {20, 20}, {10, 10}}, 2);
  square->filled = true;
  square->fillAlpha = 255;
  page->graphicGroups.push_back(std::move(square));
  page->graphicGroups.push_back(PathGroup({{30, 30}, {40, 40}}, 3));
  page->imageBoxes.push_back(pptxtest::Picture({100, 100, 50, 50}, 4));
  page->imageBoxes.back()->linkKind = kWebLink;
  page->imageBoxes.back()->linkTarget = u"https://example.com";
  auto floating = std::make_unique<FloatingBlock>();
  floating->angle = 90;
  floating->block = WordLine({u"Side", u"way"}, 500, 100);
  page->floatingBlocks.push_back(std::move(floating));

  pptx::DocumentState document;
  document.packageFolder = "/nonexistent-folder";
  pptx::SlideState slide(document);
  const std::u16string markup =
      pptxtest::Written([&](std::string& out) { pptx::WriteSlideXml(out, slide, *page); });
  const std::string xml = Narrow(markup);
  for (const std::u16string_view shape :
       {u"<a:tbl>", u"<a:lnL ", u"<a:custGeom>", u"<a:close />", u"<p:pic>", u"<a:hlinkClick ",
        u"<a:xfrm rot=", u"<a:t>words</a:t>"}) {
    EXPECT_NE(xml.find(Narrow(shape)), std::string::npos) << Narrow(shape);
  }
  // Blanks between elements are no content of the slide (a run's blanks
  // are, and stay inside its a:t).
  std::smatch blank;
  const std::string elements = WithoutRunText(xml);
  EXPECT_FALSE(std::regex_search(elements, blank, std::regex(">[ \t\r\n]+<")))
      << elements.substr(static_cast<std::size_t>(blank.position(0)), 80);
  EXPECT_EQ(testsupport::XmlFragmentProblems(markup, u""), "");
}

// A page whose slide runs far beyond one piece of the slide's buffer, and
// its markup written whole, to compare the pieces with.
struct LongSlide {
  pptxtest::FakeSharedMeasure measure;
  std::unique_ptr<nsPDFData::CTextPage> page = pptxtest::LongPage(600, 400);
  pptx::DocumentState document;
  std::string markup = WholeMarkup();

  std::string WholeMarkup() {
    pptx::SlideState whole(document);
    return Narrow(
        pptxtest::Written([&](std::string& out) { pptx::WriteSlideXml(out, whole, *page); }));
  }
};

TEST(PptxSlideTest, ASinkThatFailsIsOfferedNothingMoreAndNothingIsLost) {
  LongSlide longSlide;
  const auto& page = longSlide.page;
  // A sink that takes the first piece and refuses the second.
  pptx::SlideState slide(longSlide.document);
  std::string buffer;
  std::string taken;
  int offers = 0;
  slide.SpillTo(buffer, [&](std::string_view bytes) {
    if (++offers > 1) return false;
    taken += bytes;
    return true;
  });
  pptx::WriteSlideXml(buffer, slide, *page);
  EXPECT_EQ(offers, 2);
  EXPECT_GE(taken.size(), pptx::SlideState::kSpillBytes);
  EXPECT_EQ(pptxtest::FirstDifference(taken + buffer, longSlide.markup), std::string::npos);
  EXPECT_FALSE(slide.SpillRest());
  EXPECT_EQ(offers, 2);
}

TEST(PptxSlideTest, EveryPieceButTheLastIsOfWholeBlocksAndTheRestWaits) {
  // The compressor takes whole blocks where they stand: every piece the
  // slide hands out while it is written is a whole number of blocks, what
  // is left stays in the buffer (less than a block), and the pieces and
  // the rest make the slide.
  LongSlide longSlide;
  const auto& page = longSlide.page;
  pptx::SlideState slide(longSlide.document);
  std::string buffer;
  std::vector<std::size_t> pieces;
  std::string taken;
  slide.SpillTo(buffer, [&](std::string_view bytes) {
    pieces.push_back(bytes.size());
    taken += bytes;
    return true;
  });
  pptx::WriteSlideXml(buffer, slide, *page);
  ASSERT_GE(pieces.size(), 2u);
  for (const std::size_t size : pieces) {
    EXPECT_GT(size, 0u);
    EXPECT_EQ(size % pptx::SlideState::kSpillBytes, 0u) << size;
  }
  EXPECT_LT(buffer.size(), pptx::SlideState::kSpillBytes);
  const std::string rest = buffer;
  ASSERT_TRUE(slide.SpillRest());
  EXPECT_EQ(pieces.back(), rest.size());
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(pptxtest::FirstDifference(taken, longSlide.markup), std::string::npos);
}

TEST(PptxSlideTest, TheSlidePartStartsWithTheSlideElementAndHoldsOnlyTheShapeTreeWhenEmpty) {
  pptx::DocumentState document;
  pptx::SlideState slide(document);
  const nsPDFData::CTextPage page;
  const std::u16string xml =
      pptxtest::Written([&](std::string& out) { pptx::WriteSlideXml(out, slide, page); });
  EXPECT_EQ(xml.rfind(u"<p:sld xmlns:a=", 0), 0u);
  EXPECT_EQ(Count(xml, u"<p:sp>"), 0);
  EXPECT_EQ(testsupport::XmlFragmentProblems(xml, u""), "");
}

}  // namespace
