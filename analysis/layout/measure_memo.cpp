#include "analysis/layout/measure_memo.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace {

thread_local MeasureMemo* innermostMemo = nullptr;

// What the measure reads besides the text. The family is kept as the
// words share it (one string that the first comparison finds by its
// address), the size by its bits, so that only the very size the measure
// was given finds an answer.
struct FontKey {
  FontName family;
  std::uint32_t sizeBits = 0;
  bool bold = false;
  bool italic = false;

  bool Is(const TextAttributes& font, std::uint32_t otherSize) const {
    return sizeBits == otherSize && bold == font.bold && italic == font.italic &&
           family == font.fontFamily;
  }
};

// One kept answer: its text is `length` units of the memo's text store
// from `offset`.
struct KeptAnswer {
  std::uint32_t hash = 0;
  std::uint32_t font = 0;
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  float width = 0;
  float height = 0;
};

// Room for a dense page's texts without growing.
constexpr std::size_t kFirstSlots = 2048;
constexpr std::size_t kFirstAnswers = kFirstSlots / 2;
constexpr std::size_t kFirstTextUnits = 8 * kFirstAnswers;

// FNV-1a over the text's units, with the font's number mixed in: words are
// short, and the table only needs the bits spread.
std::uint32_t HashOf(const std::u16string& text, std::uint32_t font) {
  std::uint32_t hash = 2166136261u ^ font;
  for (const char16_t unit : text) hash = (hash ^ unit) * 16777619u;
  return hash;
}

// Whether the `text.size()` units from `kept` are the text's: compared in
// place, as a word's few units take less than a call to compare them.
bool SameUnits(const char16_t* kept, const std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kept[i] != text[i]) return false;
  }
  return true;
}

}  // namespace

// An open-addressing table over the kept answers, whose texts share one
// store: a page's few thousand answers cost a few allocations, not one or
// two each. A slot holds its answer's number plus one (0 is free). The
// fonts of a page are few and the words of a line nearly always share one,
// so the last font found is tried first.
struct MeasureMemo::Answers {
  explicit Answers(TextMeasureCallback of) : measure(of) {
    kept.reserve(kFirstAnswers);
    texts.reserve(kFirstTextUnits);
  }

  TextMeasureCallback measure;
  std::vector<FontKey> fonts;
  std::uint32_t lastFont = 0;
  std::vector<KeptAnswer> kept;
  std::u16string texts;
  std::vector<std::uint32_t> slots = std::vector<std::uint32_t>(kFirstSlots);

  // The font's number: the last font found, tried where the memo is asked
  // (nearly every ask), or another one looked for.
  std::uint32_t Font(const TextAttributes& font) {
    const auto sizeBits = std::bit_cast<std::uint32_t>(font.size);
    if (lastFont < fonts.size() && fonts[lastFont].Is(font, sizeBits)) return lastFont;
    return lastFont = OtherFont(font, sizeBits);
  }

  [[gnu::noinline]] std::uint32_t OtherFont(const TextAttributes& font, std::uint32_t sizeBits) {
    for (std::uint32_t i = 0; i < fonts.size(); ++i) {
      if (fonts[i].Is(font, sizeBits)) return i;
    }
    fonts.push_back(FontKey{font.fontFamily, sizeBits, font.bold, font.italic});
    return static_cast<std::uint32_t>(fonts.size() - 1);
  }

  // The slot holding the text in the font, or the free slot where it goes.
  std::size_t Slot(const std::u16string& text, std::uint32_t font, std::uint32_t hash) const {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      if (slots[i] == 0) return i;
      const KeptAnswer& answer = kept[slots[i] - 1];
      if (answer.hash == hash && answer.font == font && answer.length == text.size() &&
          SameUnits(texts.data() + answer.offset, text))
        return i;
    }
  }

  void Keep(std::size_t slot, const std::u16string& text, const KeptAnswer& answer) {
    kept.push_back(answer);
    slots[slot] = static_cast<std::uint32_t>(kept.size());
    texts += text;
    if (2 * kept.size() > slots.size()) Grow();
  }

  void Grow() {
    slots.assign(2 * slots.size(), 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      std::size_t i = kept[k].hash & mask;
      while (slots[i] != 0) i = (i + 1) & mask;
      slots[i] = static_cast<std::uint32_t>(k + 1);
    }
  }
};

thread_local std::unique_ptr<MeasureMemo::Answers> MeasureMemo::leftAnswers_;

MeasureMemo::MeasureMemo(TextMeasureCallback measure) : measure_(measure), outer_(innermostMemo) {
  if (leftAnswers_ != nullptr && leftAnswers_->measure == measure) {
    answers_ = std::move(leftAnswers_);
  } else {
    answers_ = std::make_unique<Answers>(measure);
  }
  innermostMemo = this;
}

MeasureMemo::~MeasureMemo() {
  innermostMemo = outer_;
  if (answers_->kept.size() <= kMostLeftAnswers) leftAnswers_ = std::move(answers_);
}

bool MeasureMemo::Measure(TextMeasureCallback measure, const std::u16string& text,
                          const TextAttributes& font, float& width, float& height) {
  if (measure == nullptr) return false;
  MeasureMemo* memo = innermostMemo;
  if (memo == nullptr || memo->measure_ != measure)
    return measure(text, font.fontFamily, font.size, font.bold, font.italic, width, height);
  Answers& answers = *memo->answers_;
  const std::uint32_t fontNumber = answers.Font(font);
  const std::uint32_t hash = HashOf(text, fontNumber);
  const std::size_t slot = answers.Slot(text, fontNumber, hash);
  if (answers.slots[slot] != 0) {
    const KeptAnswer& answer = answers.kept[answers.slots[slot] - 1];
    width = answer.width;
    height = answer.height;
    return true;
  }
  if (!measure(text, font.fontFamily, font.size, font.bold, font.italic, width, height)) return false;
  answers.Keep(slot, text,
               KeptAnswer{hash, fontNumber, static_cast<std::uint32_t>(answers.texts.size()),
                          static_cast<std::uint32_t>(text.size()), width, height});
  return true;
}
