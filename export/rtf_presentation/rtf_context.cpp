/*
 * Implements the shared writer record's font, colour, page-size, measuring and shape-id routines.
 * Each font or colour lookup remembers its last question together with the document that answered
 * it. A repeat for the same document returns the remembered answer without searching the
 * document's lists; any other document misses. A font or colour gets its table entry appended only
 * when the document's find-or-add reports it as new. The entry uses the position that call
 * returned.
 */
#include "export/rtf_presentation/rtf_context.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <random>

namespace rtf {

namespace {

// Ids are reduced modulo this, so they lie in 0..65534.
constexpr int kShapeIdRange = 65535;

// A colour-table component: the value truncated, within 0..255.
int ColourComponent(double value) { return std::clamp(TruncateToInt(value), 0, 255); }

// Bit for bit, so that a colour with a missing (NaN) component matches
// itself; the alpha is not looked at, as the colour table has none.
bool SameRgb(const RgbaColour& a, const RgbaColour& b) {
  // Bit patterns, not values, are compared: +0 and -0 differ, and a NaN equals a NaN with the same
  // bits.
  const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
  return bits(a.red) == bits(b.red) && bits(a.green) == bits(b.green) &&
         bits(a.blue) == bits(b.blue);
}

}  // namespace

RtfShapeIdSource RandomShapeIds() {
  // Copies of the returned function share one engine through the shared pointer, so they advance
  // one sequence.
  auto engine = std::make_shared<std::minstd_rand>(std::random_device{}());
  return [engine] { return static_cast<int>((*engine)() % kShapeIdRange); };
}

int RtfWriterContext::FontNumber(const FontName& family) {
  RtfAskedFont& last = lastAskedFont;
  if (last.document == document && last.family == family) return last.number;
  const ListPosition position = document->FindOrAddFont(family);
  if (!position.found) {
    // The entry's font number is the list position: for example, the third family added becomes
    // \f2.
    document->AddFont("{\\f" + Number(position.index) + "\\fnil\\fcharset0 " + RtfFontName(family) +
                      ";}");
  }
  last.document = document;
  last.family = family;
  last.number = position.index;
  return position.index;
}

int RtfWriterContext::ColorIndex(bool fractions, double red, double green, double blue) {
  // The alpha stays 0 because SameRgb never looks at it.
  const RgbaColour asked{red, green, blue, 0};
  RtfAskedColour& last = lastAskedColour;
  if (last.document == document && last.fractions == fractions && SameRgb(last.colour, asked))
    return last.index;
  const ListPosition position = document->FindOrAddColor(fractions, red, green, blue);
  last = RtfAskedColour{document, fractions, asked, position.index};
  if (!position.found) {
    // For example, a fraction of 0.5 gives 127.5, truncated to 127; NaN gives 0; values beyond the
    // range are clamped to 0 or 255.
    const double scale = fractions ? 255 : 1;
    const auto component = [scale](double value) {
      return Number(ColourComponent(std::isnan(value) ? 0 : value * scale));
    };
    document->AddColorEntry("\\red" + component(red) + "\\green" + component(green) + "\\blue" +
                            component(blue) + ";");
  }
  return position.index;
}

const RtfWordColours& RtfWriterContext::WordColours(const RgbaColour& text,
                                                    const RgbaColour& highlight,
                                                    const RgbaColour& underline) {
  RtfWordColours& last = lastWordColours;
  if (last.document == document && SameRgb(last.text, text) && SameRgb(last.highlight, highlight) &&
      SameRgb(last.underline, underline))
    return last;
  // Asked in this order, so new colours enter the table as text, highlight, then underline.
  last.textIndex = ColorIndex(true, text.red, text.green, text.blue);
  last.highlightIndex = ColorIndex(false, highlight.red, highlight.green, highlight.blue);
  last.underlineIndex = ColorIndex(false, underline.red, underline.green, underline.blue);
  last.document = document;
  last.text = text;
  last.highlight = highlight;
  last.underline = underline;
  return last;
}

void RtfWriterContext::WriteDocumentPageSize(float width, float height, int page) {
  document->FindOrAddPageSize(width, height);
  // Later pages only register their size; the paper size and zero margins come from page 1.
  if (page != 1) return;
  document->AppendSettings("\\margl0\\margr0\\margt0\\margb0\\paperw" + Number(Twips(width)) +
                           "\\paperh" + Number(Twips(height)));
}

bool RtfWriterContext::MeasureWord(const nsPDFData::CTextWord& word, bool blankOnly, float& width,
                                   float& height) const {
  width = 0;
  height = 0;
  // Without a measure, both outputs stay 0.
  if (measure == nullptr) return false;
  const TextAttributes& attributes = word.attributes;
  return measure(blankOnly ? std::u16string(u" ") : word.text, attributes.fontFamily,
                 attributes.size, attributes.bold, attributes.italic, width, height);
}

int RtfWriterContext::NextShapeId() {
  if (!shapeIds) return 0;
  const int id = shapeIds();
  // Folds any value the source returns into 0..65534: -1 becomes ((-1 % 65535) + 65535) % 65535 =
  // 65534.
  return ((id % kShapeIdRange) + kShapeIdRange) % kShapeIdRange;
}

}  // namespace rtf
