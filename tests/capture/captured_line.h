#pragma once
// One captured line of text, written piece by piece as the text capture
// would keep it, and built into a page's words by the word builder.
#include <string>
#include <vector>

#include "capture/devices/captured_text.h"
#include "model/page_model.h"

namespace capture_test {

// One captured span: its text, whose characters share the box out evenly,
// whether it continues the word before it, and its style (null for a plain
// 12-point one).
struct CapturedPiece {
  std::u16string text;
  fz_rect box;
  bool continuesWord = false;
  const capture::TextStyle* style = nullptr;
};

// Builds the words of the pieces, one captured line in capture order, into
// `page` (a letter-sized page) with the fake text measure.
void BuildCapturedLine(const std::vector<CapturedPiece>& pieces, nsPDFData::CTextPage& page);

}  // namespace capture_test
