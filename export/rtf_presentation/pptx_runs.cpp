#include "export/rtf_presentation/pptx_runs.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "export/rtf_presentation/pptx_markup.h"
#include "export/rtf_presentation/pptx_units.h"
#include "export/spreadsheet/workbook/markup.h"
#include "export/wordprocessing/wordprocessing_markup.h"
#include "model/reading_order.h"
#include "model/text_routines.h"
#include "platform/shared_text_measure.h"
#include "platform/unicode.h"

namespace pptx {

namespace {

using nsPDFData::CTextWord;

// A baseline moved by more than ten times the word's size is no mark of
// its line.
constexpr double kLargestBaselineShare = 10;

// A run's start and, after its properties, its text's start; and its end.
constexpr std::string_view kRunStart = "<a:r>";
constexpr std::string_view kRunTextStart = "<a:t>";
constexpr std::string_view kRunEnd = "</a:t></a:r>";

// A text a thread measured and its width.
struct Measured {
  TextMeasureCallback measure = nullptr;
  FontName family;
  float size = 0;
  bool bold = false;
  bool italic = false;
  std::u16string text;
  float width = 0;

  bool Holds(TextMeasureCallback asked, const TextAttributes& attributes,
             const std::u16string& asText) const {
    return measure == asked && size == attributes.size && bold == attributes.bold &&
           italic == attributes.italic && text == asText && family == attributes.fontFamily;
  }
};

// The texts a thread measured last. A gap of one blank, by far the most
// common, is measured twice in a row: for its count of blanks, then for
// its spacing; and between two gaps of a line comes a word: a gap's blank
// is found again after it.
struct LastMeasured {
  static constexpr std::size_t kKept = 4;
  std::array<Measured, kKept> entries;
  std::size_t latest = 0;  // looked at first
  std::size_t next = 0;    // the next to be replaced, in turn
};

// The measured width of `text` in the word's font; 0 when it cannot be
// measured.
float MeasuredRunWidth(const CTextWord& word, const std::u16string& text) {
  const TextMeasureCallback measure = GetSharedTextMeasure().measure;
  if (measure == nullptr) return 0;
  const TextAttributes& attributes = word.attributes;
  thread_local LastMeasured last;
  if (last.entries[last.latest].Holds(measure, attributes, text)) {
    return last.entries[last.latest].width;
  }
  for (std::size_t i = 0; i < LastMeasured::kKept; ++i) {
    if (i != last.latest && last.entries[i].Holds(measure, attributes, text)) {
      last.latest = i;
      return last.entries[i].width;
    }
  }
  float width = 0;
  float height = 0;
  if (!measure(text, attributes.fontFamily, attributes.size, attributes.bold, attributes.italic,
               width, height)) {
    width = 0;
  }
  last.latest = last.next;
  last.next = (last.next + 1) % LastMeasured::kKept;
  Measured& entry = last.entries[last.latest];
  entry.measure = measure;
  entry.family = attributes.fontFamily;
  entry.size = attributes.size;
  entry.bold = attributes.bold;
  entry.italic = attributes.italic;
  entry.text.assign(text);
  entry.width = std::isfinite(width) ? width : 0;
  return entry.width;
}

float BlankWidth(const CTextWord& word) { return MeasuredRunWidth(word, u" "); }

// The characters of `text`, a surrogate pair counting once.
std::size_t CharacterCount(std::u16string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char16_t c) { return c < 0xDC00 || c > 0xDFFF; }));
}

// The run properties' end that holds the word's colour and typefaces, from
// its last attribute on. Neighbouring runs mostly share them, so the last
// one a thread made is kept for its colour and font.
const std::string& ColourAndTypefaces(const CTextWord& word) {
  struct Made {
    RgbaColour colour;
    FontName family;
    bool made = false;
    std::string markup;
  };
  thread_local Made last;
  const RgbaColour& colour = word.colour;
  if (last.made && last.colour.red == colour.red && last.colour.green == colour.green &&
      last.colour.blue == colour.blue && last.family == word.attributes.fontFamily) {
    return last.markup;
  }
  std::string& out = last.markup;
  out = "\" dirty=\"0\" smtClean=\"0\"><a:solidFill><a:srgbClr val=\"";
  platform::AppendUtf8Lenient(out, docx::ClampedColorText(colour.red * 255, colour.green * 255,
                                                         colour.blue * 255));
  out += "\"/></a:solidFill><a:latin typeface=\"";
  // The complex-script face is the same: its escaped name is copied.
  const std::size_t typeface = out.size();
  AppendEscapedText(out, word.attributes.fontFamily);
  const std::size_t typefaceLength = out.size() - typeface;
  out += "\" charset=\"0\"/><a:cs typeface=\"";
  out.append(out, typeface, typefaceLength);
  out += "\" charset=\"0\"/>";
  last.colour = colour;
  last.family = word.attributes.fontFamily;
  last.made = true;
  return out;
}

// The run properties of `word` with its type `size` points large and the
// character spacing `spacing` (hundredths of a point; none for 0).
void WriteRunPropertiesOfSize(std::string& out, SlideState* slide, const CTextWord& word,
                              float size, int spacing) {
  // A word the page raises or lowers off its line's baseline: its offset
  // is a share of the size written, in thousandths of a percent. Readers
  // draw such a run smaller than its size (kOffsetRunShownShare), so the
  // size written is the page's over that share.
  const float rise = word.baselineRise;
  long thousandths = 0;
  if (rise != 0 && std::isfinite(rise) && size > 0) {
    const float written = size / kOffsetRunShownShare;
    const double share = std::clamp(static_cast<double>(rise) / written, -kLargestBaselineShare,
                                    kLargestBaselineShare);
    thousandths = std::lround(share * 100000);
    if (thousandths != 0) size = written;
  }
  out += "<a:rPr lang=\"en-US\" altLang=\"zh-CN\" sz=\"";
  AppendDecimal(out, FontSizeHundredthsValue(size));
  if (thousandths != 0) {
    out += "\" baseline=\"";
    AppendDecimal(out, thousandths);
  }
  // The word's face: bold and italic as its font has them.
  if (word.attributes.bold) out += "\" b=\"1";
  if (word.attributes.italic) out += "\" i=\"1";
  if (spacing != 0) {
    out += "\" spc=\"";
    AppendDecimal(out, spacing);
  }
  out += ColourAndTypefaces(word);
  if (slide != nullptr && word.linkKind != kNoLink) {
    slide->WriteLinkClick(out, word.linkKind, word.linkTarget());
  }
  out += "</a:rPr>";
}

}  // namespace

void WriteWordRun(std::string& out, SlideState& slide, const CTextWord& word, int spacing,
                  float size) {
  const float written = std::isfinite(size) && size > 0 ? size : word.attributes.size;
  out += kRunStart;
  WriteRunPropertiesOfSize(out, &slide, word, written, spacing);
  out += kRunTextStart;
  AppendEscapedText(out, word.text);
  out += kRunEnd;
}

void WriteMarkRun(std::string& out, const CTextWord& word, char16_t mark) {
  out += kRunStart;
  WriteRunPropertiesOfSize(out, nullptr, word, word.attributes.size, 0);
  out += kRunTextStart;
  platform::AppendUtf8Lenient(out, std::u16string_view(&mark, 1));
  out += kRunEnd;
}

void WriteGapRun(std::string& out, const CTextWord& previous, int blanks, int spacing) {
  out += kRunStart;
  WriteRunPropertiesOfSize(out, nullptr, previous, previous.attributes.size, spacing);
  out += kRunTextStart;
  out.append(static_cast<std::size_t>(std::max(blanks, 0)), ' ');
  out += kRunEnd;
}

namespace {

// FittingSize, told whether the text reads right to left.
float SizeFitting(const CTextWord& word, const std::u16string& text, float width,
                  bool rightToLeft) {
  const float size = word.attributes.size;
  if (!rightToLeft || !(width > 0) || !std::isfinite(width)) return size;
  const float measured = MeasuredRunWidth(word, text);
  // Narrower than on the page, or not measured: the page's size stays, so
  // that the letters are never drawn taller than the page draws them.
  if (!(measured > width)) return size;
  // The reader's face is wider than the page's and taller too, by less:
  // the excess is shared between a smaller size and a tighter spacing
  // (FittingSpacing), each taking the square root of the ratio.
  return size * std::max(std::sqrt(width / measured), kSmallestFittingScale);
}

// FittingSpacing, told whether the text reads right to left.
int SpacingFitting(const CTextWord& word, const std::u16string& text, float width,
                   bool rightToLeft) {
  const std::size_t characters = CharacterCount(text);
  if (characters == 0 || !(width > 0) || !std::isfinite(width)) return 0;
  float measured = MeasuredRunWidth(word, text);
  if (!(measured > 0)) return 0;
  if (rightToLeft) {
    // Letters the reader joins are only drawn together, at the size the run
    // is written in, never spread apart.
    if (!(measured > width)) return 0;
    measured *= SizeFitting(word, text, width, true) / word.attributes.size;
  }
  const float count = static_cast<float>(characters);
  // A character keeps at least a tenth of its own advance, and is never
  // spaced by more than its font size.
  const float tightest = -0.9f * measured / count;
  const float widest = std::max(0.0f, word.attributes.size);
  const float each = std::clamp((width - measured) / count, tightest, widest);
  const long hundredths = std::lround(static_cast<double>(each) * 100);
  // Within a twentieth of a point of the page's width, nothing is written.
  if (std::fabs(each * count) < 0.05f) return 0;
  return static_cast<int>(std::clamp(hundredths, -kLargestSpacing, kLargestSpacing));
}

// Whether the run's text reads right to left (ReadsRightToLeft). Every
// run asks: a text wholly below the Hebrew block, as nearly all is, holds
// no right-to-left character, so it cannot, and is not looked at closer.
bool RunReadsRightToLeft(std::u16string_view text) {
  const bool belowRightToLeftScripts =
      std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x0590; });
  return !belowRightToLeftScripts && ReadsRightToLeft(text);
}

}  // namespace

int FittingSpacing(const CTextWord& word, const std::u16string& text, float width) {
  return SpacingFitting(word, text, width, RunReadsRightToLeft(text));
}

float FittingSize(const CTextWord& word, const std::u16string& text, float width) {
  return SizeFitting(word, text, width, RunReadsRightToLeft(text));
}

RunFit FitRun(const CTextWord& word, const std::u16string& text, float width) {
  const bool rightToLeft = RunReadsRightToLeft(text);
  return {SpacingFitting(word, text, width, rightToLeft), SizeFitting(word, text, width, rightToLeft)};
}

int GapBlankCount(const CTextWord& previous, float gap) {
  const float measured = BlankWidth(previous);
  const float e = std::fabs(measured) >= 1e-13f ? measured * 0.4f : previous.attributes.size * 0.2f;
  if (!(e > 0) || std::isinf(e)) return gap > 0 ? 1 : 0;
  const float count = gap / e;
  if (std::isnan(count)) return 0;
  if (count >= static_cast<float>(kMaxGapBlanks)) return kMaxGapBlanks;
  if (count <= -static_cast<float>(kMaxGapBlanks)) return -kMaxGapBlanks;
  return static_cast<int>(count);
}

int LineGapBlanks(int estimate) {
  if (estimate == 2 || estimate == 3) return 1;
  if (estimate >= 4) return estimate / 2;
  return estimate;
}

}  // namespace pptx
