#pragma once
// The answers of a text measure kept for one pass over a page. The
// word-processing flow measures every word of a page, and a dense table
// repeats its figures, dates and labels many times over: each asks the
// measure (a font lookup and a sum of advances) for what it answered a
// moment before. While a memo is open on a thread, the measured sizes
// (measured_sizes.h) ask its measure once per text in a font and take the
// kept answer after that. The measure reads nothing but the text, the
// family, the size and the two styles, so a kept answer is the answer it
// would give again.
#include <memory>
#include <string>

#include "model/page_model.h"
#include "platform/text_measure.h"

class MeasureMemo {
 public:
  // Opens the memo of `measure` on this thread until it goes. Memos nest:
  // the innermost one open answers for its own measure.
  explicit MeasureMemo(TextMeasureCallback measure);
  ~MeasureMemo();
  MeasureMemo(const MeasureMemo&) = delete;
  MeasureMemo& operator=(const MeasureMemo&) = delete;

  // The size of `text` in the font of `font` (its family, size, bold and
  // italic) as `measure` gives it, and its result: from the innermost memo
  // open on this thread when that memo is `measure`'s, where a text already
  // measured in the same font is not asked again; otherwise straight from
  // `measure`. A failed measure is not kept: the next asks again. False
  // without a measure.
  static bool Measure(TextMeasureCallback measure, const std::u16string& text,
                      const TextAttributes& font, float& width, float& height);

 private:
  struct Answers;
  TextMeasureCallback measure_;
  std::unique_ptr<Answers> answers_;
  MeasureMemo* outer_;
};
