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
//
// The pages of a document repeat one another's figures and labels too: a
// memo that closes leaves its answers to the next memo of the same measure
// opened on the thread (the next page's pass), unless it kept so many that
// holding them for the thread's life would cost more memory than they save.
#include <cstddef>
#include <memory>
#include <string>

#include "model/page_model.h"
#include "platform/text_measure.h"

class MeasureMemo {
 public:
  // Opens the memo of `measure` on this thread until it goes, starting
  // from the answers the last memo closed on this thread left if that memo
  // was of the same measure. Memos nest: the innermost one open answers for
  // its own measure.
  explicit MeasureMemo(TextMeasureCallback measure);
  ~MeasureMemo();
  // The most answers a closing memo leaves to the next (a few hundred kB
  // with their texts and table): a dense document's distinct texts fit
  // several times over, while running prose would only make them grow.
  static constexpr std::size_t kMostLeftAnswers = 8192;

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
  // The answers the last memo closed on this thread left for the next.
  static thread_local std::unique_ptr<Answers> leftAnswers_;
};
