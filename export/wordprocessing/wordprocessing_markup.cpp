/*
 * Composes XML text by plain string concatenation: empty elements, attributes (integer ones
 * through std::to_string), decimal digits appended in place, and insertion of text before a marker
 * that FindMarkupPosition locates. It also turns dash classes into style names and captured
 * colours into hex text or a highlight name. Channel is the shared step that makes any double a
 * whole channel 0..255 before ColorToHexText or the highlight decision list sees it.
 */
#include "export/wordprocessing/wordprocessing_markup.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "export/spreadsheet/workbook/markup.h"
#include "model/text_routines.h"

namespace docx {

namespace {

// A highlight colour channel as the decision list sees it.
int Channel(double value) {
  // Not-a-number and negative infinity give 0; positive infinity gives 255.
  if (!std::isfinite(value)) return std::isinf(value) && value > 0 ? 255 : 0;
  if (value <= 0) return 0;
  if (value >= 255) return 255;
  // Truncates toward zero, so 12.9 gives 12.
  return static_cast<int>(value);
}

// Both bounds are inclusive.
bool Within(int value, int low, int high) { return value >= low && value <= high; }

bool AllWithin(int red, int green, int blue, int low, int high) {
  return Within(red, low, high) && Within(green, low, high) && Within(blue, low, high);
}

// Inclusive low and high bounds for each channel. A name may own several boxes, as darkCyan,
// darkGreen and darkYellow do.
struct ColourBox {
  std::u16string_view name;
  int redLow, redHigh, greenLow, greenHigh, blueLow, blueHigh;
};

// Tried in this order; the first box holding the colour names it.
constexpr ColourBox kColourBoxes[] = {
    {u"darkCyan", 0, 55, 41, 199, 41, 199},       {u"darkCyan", 20, 75, 31, 128, 31, 128},
    {u"cyan", 0, 220, 190, 255, 180, 255},        {u"darkGreen", 0, 55, 41, 191, 0, 55},
    {u"darkGreen", 55, 90, 41, 191, 55, 100},     {u"green", 0, 200, 170, 255, 0, 200},
    {u"darkMagenta", 41, 190, 0, 90, 41, 190},    {u"magenta", 180, 255, 0, 220, 120, 255},
    {u"red", 200, 255, 0, 220, 0, 220},           {u"darkRed", 41, 229, 0, 41, 0, 41},
    {u"yellow", 170, 255, 170, 255, 0, 190},      {u"darkYellow", 46, 190, 46, 190, 0, 50},
    {u"darkYellow", 150, 190, 150, 190, 41, 149}, {u"blue", 0, 180, 0, 180, 140, 255},
    {u"darkBlue", 0, 65, 0, 100, 41, 179},
};

}  // namespace

std::u16string XmlEmptyElement(std::u16string_view name) {
  std::u16string text = u"<";
  text += name;
  text += u" />";
  return text;
}

std::u16string XmlAttribute(std::u16string_view name, std::u16string_view value) {
  std::u16string text(name);
  text += u"=\"";
  text += value;
  text += u"\"";
  return text;
}

std::u16string XmlIntAttribute(std::u16string_view name, long long value) {
  const std::string digits = std::to_string(value);
  return XmlAttribute(name, std::u16string(digits.begin(), digits.end()));
}

void AppendDecimal(std::u16string& out, long long value) {
  char16_t digits[kDecimalRoom];
  char16_t* const end = digits + kDecimalRoom;
  // The digits are written backwards, ending at `end`; `first` is where they begin, so only that
  // tail is appended.
  const char16_t* const first = PutDecimalBefore(end, value);
  out.append(first, static_cast<std::size_t>(end - first));
}

std::u16string XmlAddAttributes(std::u16string_view markup, std::u16string_view insertion,
                                std::u16string_view marker) {
  std::ptrdiff_t position = -1;
  // When the marker is missing, the result is empty and `position` is not used.
  if (!FindMarkupPosition(markup, marker, position)) return {};
  std::u16string text(markup);
  text.insert(static_cast<std::size_t>(position), insertion);
  return text;
}

std::u16string ClampedColorText(double red, double green, double blue) {
  return ColorToHexText(Channel(red), Channel(green), Channel(blue));
}

std::u16string_view WordBorderStyleName(int dashClass) {
  // Every cell border asks: the names come with their length known.
  using namespace std::string_view_literals;
  switch (dashClass) {
    case 1:
      return u"dashSmallGap"sv;
    case 2:
      return u"dotted"sv;
    case 3:
      return u"dotDash"sv;
    case 4:
      return u"dotDotDash"sv;
    default:
      return u"single"sv;
  }
}

std::u16string_view DrawingDashName(int dashClass) {
  switch (dashClass) {
    case 1:
      return u"sysDash";
    case 2:
      return u"dot";
    case 3:
      return u"sysDashDot";
    case 4:
      return u"sysDashDotDot";
    default:
      return u"solid";
  }
}

std::u16string_view NearestHighlightColor(double redValue, double greenValue, double blueValue) {
  const int red = Channel(redValue);
  const int green = Channel(greenValue);
  const int blue = Channel(blueValue);

  // Exact greys; a grey of 241 and above goes on to the near-grey test.
  if (red == green && green == blue) {
    // The darkGray and lightGray ranges overlap at 150 and 151; darkGray is tested first, so it
    // takes them.
    if (Within(red, 41, 151)) return u"darkGray";
    if (Within(red, 150, 240)) return u"lightGray";
    if (Within(red, 0, 40)) return u"black";
  }
  // Near greys: neighbouring channels within 20 of each other.
  if (std::abs(red - green) <= 20 && std::abs(green - blue) <= 20) {
    if (AllWithin(red, green, blue, 0, 40)) return u"black";
    if (AllWithin(red, green, blue, 41, 151)) return u"darkGray";
    if (AllWithin(red, green, blue, 150, 240)) return u"lightGray";
  }
  // Order decides overlaps. For example, (200, 0, 200) fits both the magenta and the red box;
  // magenta comes earlier, so it wins.
  for (const ColourBox& box : kColourBoxes) {
    if (Within(red, box.redLow, box.redHigh) && Within(green, box.greenLow, box.greenHigh) &&
        Within(blue, box.blueLow, box.blueHigh)) {
      return box.name;
    }
  }
  // Reached by colours with every channel high, such as (250, 250, 250), which no box holds.
  return u"yellow";
}

}  // namespace docx
