// The quarter turn that sets a page's text upright: counted from the
// directions of the captured characters, and the page captured turned by it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/devices/upright_turn.h"
#include "capture_fixture.h"

namespace {

using capture::CapturedSpan;
using capture::CapturedTextPage;
using capture_test::CapturedFixture;

struct SpanSpec {
  fz_point direction;
  std::string text;  // blanks count for nothing
  int writingMode = 0;
};

// One line of spans, each with its own style (the sheet owns none here).
struct HandMadePage {
  explicit HandMadePage(const std::vector<SpanSpec>& specs)
      : styles(specs.size()), sources(specs.size()) {
    std::vector<CapturedSpan> spans;
    for (size_t i = 0; i < specs.size(); ++i) {
      styles[i].writingMode = specs[i].writingMode;
      CapturedSpan span;
      sources[i].style = &styles[i];
      sources[i].direction = specs[i].direction;
      span.source = &sources[i];
      std::vector<capture::CapturedChar> chars;
      for (char c : specs[i].text) chars.push_back({fz_empty_rect, c, 0});
      span.SetChars(page.characters.Keep(chars));
      spans.push_back(span);
    }
    page.blocks.emplace_back();
    capture::CapturedTextLine line;
    line.spans = page.lineSpans.Keep(spans);
    page.blocks.back().lines.push_back(line);
  }
  std::vector<capture::TextStyle> styles;
  std::vector<capture::SpanSource> sources;
  CapturedTextPage page;
};

constexpr fz_point kRight{1, 0};
constexpr fz_point kUp{0, -1};
constexpr fz_point kDown{0, 1};

TEST(UprightQuarterTurn, MostCharactersDecide) {
  const struct {
    const char* name;
    std::vector<SpanSpec> spans;
    int turn;
  } cases[] = {
      {"no text", {}, 0},
      {"horizontal", {{kRight, "Total"}}, 0},
      {"most run up", {{kUp, "ABCD"}, {kRight, "xyz"}}, 90},
      {"most run down", {{kDown, "ABCD"}, {kRight, "xyz"}}, 270},
      {"half is not most", {{kUp, "ABC"}, {kRight, "xyz"}}, 0},
      {"up and down split the vertical text", {{kUp, "ABC"}, {kDown, "DE"}, {kRight, "x"}}, 0},
      {"blanks count for nothing", {{kUp, "A B"}, {kRight, "x     "}}, 90},
      {"a slant of 20 degrees is no quarter turn", {{{0.342f, -0.94f}, "ABCD"}}, 0},
      {"a slant of 5 degrees is", {{{0.087f, -0.996f}, "ABCD"}}, 90},
      {"vertical writing keeps its glyphs upright", {{kDown, "ABCD", 1}, {kRight, "xyz"}}, 0},
  };
  for (const auto& c : cases) {
    const HandMadePage hand(c.spans);
    EXPECT_EQ(capture::UprightQuarterTurn(hand.page), c.turn) << c.name;
  }
}

TEST(UprightQuarterTurn, ATurnedTableIsCapturedWithItsTextReadingAcross) {
  // Page 1: the table's text runs up the page; page 2: down it.
  const struct {
    int pageNumber;
    int turn;
  } pages[] = {{1, 90}, {2, 270}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.pageNumber);
    CapturedFixture page("turned_tables.pdf", p.pageNumber, 192, capture::CaptureBitmap::None);
    ASSERT_TRUE(page.ok) << page.error;
    capture::CaptureLock lock;
    // The capture itself tells whether any text ran up or down the page.
    EXPECT_TRUE(page.result->textPage.mayRunUpOrDown);
    ASSERT_EQ(capture::UprightQuarterTurn(page.result->textPage), p.turn);

    capture::PageCapture turned(page.context());
    std::string error;
    ASSERT_TRUE(capture::CapturePage(page.context(), page.page(), 192, capture::CaptureBitmap::None,
                                     turned, error, p.turn))
        << error;
    EXPECT_EQ(turned.bounds.x0, 0);
    EXPECT_EQ(turned.bounds.y0, 0);
    EXPECT_EQ(turned.bounds.x1, 792);
    EXPECT_EQ(turned.bounds.y1, 612);
    EXPECT_FALSE(turned.textPage.mayRunUpOrDown);
    EXPECT_EQ(capture::UprightQuarterTurn(turned.textPage), 0);
    // The table reads as printed: "Name" opens its first row at the top
    // left, "Price" closes it to the right, "Pears" opens the last row.
    std::vector<const CapturedSpan*> spans;
    for (const auto& block : turned.textPage.blocks)
      for (const auto& line : block.lines)
        for (const auto& span : line.spans) spans.push_back(&span);
    const auto find = [&](const std::string& text) -> const CapturedSpan* {
      for (const CapturedSpan* span : spans)
        if (CapturedFixture::Text(*span) == text) return span;
      return nullptr;
    };
    const CapturedSpan* name = find("Name");
    const CapturedSpan* price = find("Price");
    const CapturedSpan* pears = find("Pears");
    ASSERT_TRUE(name && price && pears);
    EXPECT_NEAR(name->direction().x, 1, 1e-6);
    EXPECT_LT(name->box.x1, price->box.x0);
    EXPECT_NEAR(name->box.y0, price->box.y0, 0.5);
    EXPECT_NEAR(name->box.x0, pears->box.x0, 0.5);
    EXPECT_LT(name->box.y1, pears->box.y0);
  }
}

}  // namespace
