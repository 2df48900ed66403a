/*
 * Lays each piece's characters out evenly across its box, wraps them into captured spans that
 * point at per-piece style sources, and puts every span on one line of one block, which
 * SpansToWords turns into words on `page`. The lock, `plain`, `chars` and `sources` stay alive
 * until SpansToWords returns, because the spans point into them.
 */
#include "captured_line.h"

#include "capture/devices/capture_state.h"
#include "capture/extraction/spans_to_words.h"
#include "support/fake_measure.h"

namespace capture_test {

void BuildCapturedLine(const std::vector<CapturedPiece>& pieces, nsPDFData::CTextPage& page) {
  capture::CaptureLock lock;
  capture::TextStyle plain;
  plain.size = 12;
  std::vector<std::vector<capture::CapturedChar>> chars(pieces.size());
  std::vector<capture::CapturedSpan> spans(pieces.size());
  std::vector<capture::SpanSource> sources(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const CapturedPiece& piece = pieces[i];
    // Each character gets an equal share of the box width: a box from 10 to 40 holding three
    // characters gives a step of 10 and character boxes 10–20, 20–30 and 30–40.
    const float step = (piece.box.x1 - piece.box.x0) / piece.text.size();
    for (std::size_t k = 0; k < piece.text.size(); ++k) {
      const float x = piece.box.x0 + k * step;
      chars[i].push_back({{x, piece.box.y0, x + step, piece.box.y1}, piece.text[k], int(k)});
    }
    capture::CapturedSpan& span = spans[i];
    span.box = piece.box;
    span.SetChars(chars[i]);
    span.spanId = int(i);
    span.replayIndex = int(i);
    // A piece without a style takes the 12-point `plain` style.
    sources[i].style = piece.style != nullptr ? piece.style : &plain;
    span.source = &sources[i];
    span.continuesWord = piece.continuesWord;
  }
  capture::CapturedTextPage text;
  capture::CapturedTextBlock block;
  block.lines.push_back({fz_empty_rect, spans});
  text.blocks.push_back(block);
  // A letter-sized page, 612 by 792 points.
  page.box = {0, 0, 612, 792};
  std::vector<GraphicGroup*> filledShapes;
  WordFontSettings fonts;
  fonts.measure = testsupport::FakeMeasureText;
  SpansToWords(text, filledShapes, fonts, nullptr, page);
}

}  // namespace capture_test
