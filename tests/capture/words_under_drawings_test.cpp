// The word builder drops a word that an opaque filled shape or image box
// drawn after it covers, whichever kind of drawing comes last on the page,
// and keeps one drawn over a cover or covered only by what came before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capture/devices/capture_state.h"
#include "capture/extraction/spans_to_words.h"
#include "support/fake_measure.h"
#include "support/page_words.h"

namespace {

struct Drawing {
  bool image = false;  // an image box, else a filled shape
  int replayIndex = 0;
  FloatRect box;
};

struct Text {
  std::u16string text;
  int replayIndex = 0;
};

struct CoverCase {
  const char* what;
  std::vector<Drawing> drawings;  // in replay order
  std::vector<Text> texts;        // each a line of its own at the same place
  std::vector<std::u16string> kept;
};

// Where every text of a case lies, and a drawing that covers it.
constexpr fz_rect kTextBox = {100, 180, 140, 192};
constexpr FloatRect kOver = {90, 170, 100, 30};
// A drawing away from the text.
constexpr FloatRect kAway = {0, 0, 10, 10};

std::vector<std::u16string> KeptWords(const CoverCase& c) {
  capture::CaptureLock lock;
  capture::TextStyle style;
  style.size = 12;
  capture::SpanSource source;
  source.style = &style;
  capture::CapturedTextPage text;
  std::vector<std::vector<capture::CapturedChar>> chars(c.texts.size());
  std::vector<capture::CapturedSpan> spans(c.texts.size());
  for (std::size_t i = 0; i < c.texts.size(); ++i) {
    const std::u16string& letters = c.texts[i].text;
    const float step = (kTextBox.x1 - kTextBox.x0) / letters.size();
    for (std::size_t k = 0; k < letters.size(); ++k) {
      const float x = kTextBox.x0 + k * step;
      chars[i].push_back({{x, kTextBox.y0, x + step, kTextBox.y1}, letters[k], int(k)});
    }
    capture::CapturedSpan& span = spans[i];
    span.box = kTextBox;
    span.SetChars(chars[i]);
    span.spanId = int(i);
    span.replayIndex = c.texts[i].replayIndex;
    span.source = &source;
    capture::CapturedTextBlock block;
    block.box = kTextBox;
    block.lines.push_back({kTextBox, {&span, 1}});
    text.blocks.push_back(block);
  }
  nsPDFData::CTextPage page;
  page.box = {0, 0, 612, 792};
  std::vector<std::unique_ptr<GraphicGroup>> shapes;
  std::vector<GraphicGroup*> filledShapes;
  for (const Drawing& drawing : c.drawings) {
    if (drawing.image) {
      auto image = std::make_unique<ImageBox>();
      image->box = drawing.box;
      image->replayIndex = drawing.replayIndex;
      page.imageBoxes.push_back(std::move(image));
    } else {
      shapes.push_back(std::make_unique<GraphicGroup>());
      shapes.back()->box = drawing.box;
      shapes.back()->replayIndex = drawing.replayIndex;
      filledShapes.push_back(shapes.back().get());
    }
  }
  WordFontSettings fonts;
  fonts.measure = testsupport::FakeMeasureText;
  SpansToWords(text, filledShapes, fonts, nullptr, page);
  std::vector<std::u16string> kept;
  for (const nsPDFData::CTextWord* word : testsupport::PageWords(page)) kept.push_back(word->text);
  return kept;
}

TEST(WordsUnderDrawings, OnlyADrawingAfterTheTextHidesIt) {
  const CoverCase cases[] = {
      {"an image is the page's last cover, a shape came first",
       {{false, 1, kAway}, {true, 3, kOver}},
       {{u"Imaged", 2}, {u"Atop", 4}},
       {u"Atop"}},
      {"a shape is the page's last cover, an image and a shape came first",
       {{false, 0, kAway}, {true, 1, kAway}, {false, 3, kOver}},
       {{u"Shaded", 2}, {u"Atop", 4}},
       {u"Atop"}},
      {"both kinds drawn over the text before it",
       {{true, 1, kOver}, {false, 2, kOver}},
       {{u"Before", 3}},
       {u"Before"}},
      {"drawings after the text away from it",
       {{false, 2, kAway}, {true, 3, kAway}},
       {{u"Alone", 1}},
       {u"Alone"}},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KeptWords(c), c.kept);
  }
}

}  // namespace
