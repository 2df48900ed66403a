/*
 * Builds the XML text the spreadsheet writers emit, as UTF-16 strings: the declaration, elements
 * that are either self-closing or an empty pair of tags, and runs of name="value" attributes.
 * Every element builder ends in MakeElementWithAttributes. Content is added afterwards by
 * inserting it before the first closing-tag marker of an empty pair. Helpers also append text as
 * UTF-8, write decimals, and render colour channels as two-digit uppercase hex.
 */
#include "export/spreadsheet/workbook/markup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/unicode.h"

namespace {

// The tag is left open for the caller to finish with "/>" or "></tag>"; attributes must already
// carry their leading space, which MakeAttribute supplies.
std::u16string StartTag(std::u16string_view tag, std::u16string_view attributes) {
  std::u16string text = u"<";
  text += tag;
  text += attributes;
  return text;
}

}  // namespace

// Without a NUL, find gives npos and substr keeps the whole text.
void AppendUtf8Text(std::string& out, std::u16string_view text) {
  // Up to the first NUL, as WideToUtf8 converts.
  platform::AppendUtf8Lenient(out, text.substr(0, text.find(u'\0')));
}

// The digits are written backwards from the end of a buffer of kDecimalRoom characters; only the
// tail from the returned start pointer is appended.
void AppendDecimal(std::string& out, int64_t value) {
  char digits[kDecimalRoom];
  char* const end = digits + kDecimalRoom;
  const char* const first = PutDecimalBefore(end, value);
  out.append(first, static_cast<std::size_t>(end - first));
}

std::u16string XmlDeclaration() {
  return u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
}

std::u16string MakeElement(std::u16string_view tag) {
  return MakeElementWithAttributes(false, tag, u"");
}

std::u16string MakeEmptyElement(std::u16string_view tag) {
  return MakeElementWithAttributes(true, tag, u"");
}

std::u16string MakeAttribute(std::u16string_view name, std::u16string_view value) {
  std::u16string text = u" ";
  text += name;
  text += u"=\"";
  text += value;
  text += u"\"";
  return text;
}

std::u16string MakeAttributes(
    std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> attributes) {
  std::u16string text;
  for (const auto& [name, value] : attributes) text += MakeAttribute(name, value);
  return text;
}

// For tag "row" without attributes, selfClosing gives <row/>, otherwise <row></row>, whose "</" is
// where MakeElementWithContent puts content.
std::u16string MakeElementWithAttributes(bool selfClosing, std::u16string_view tag,
                                         std::u16string_view attributes) {
  std::u16string text = StartTag(tag, attributes);
  if (selfClosing) return text + u"/>";
  text += u"></";
  text += tag;
  text += u">";
  return text;
}

std::u16string MakeElementWithAttribute(bool selfClosing, std::u16string_view tag,
                                        std::u16string_view name, std::u16string_view value) {
  return MakeElementWithAttributes(selfClosing, tag, MakeAttribute(name, value));
}

std::u16string MakeElementWithTwoAttributes(bool selfClosing, std::u16string_view tag,
                                            std::u16string_view name1, std::u16string_view value1,
                                            std::u16string_view name2, std::u16string_view value2) {
  return MakeElementWithAttributes(selfClosing, tag,
                                   MakeAttributes({{name1, value1}, {name2, value2}}));
}

std::u16string MakeElementWithThreeAttributes(bool selfClosing, std::u16string_view tag,
                                              std::u16string_view name1, std::u16string_view value1,
                                              std::u16string_view name2, std::u16string_view value2,
                                              std::u16string_view name3,
                                              std::u16string_view value3) {
  return MakeElementWithAttributes(
      selfClosing, tag, MakeAttributes({{name1, value1}, {name2, value2}, {name3, value3}}));
}

// Writes only the first count pairs, clipped to the shorter span; a count of zero or less gives an
// element without attributes. Example: three names, two values and count 5 write two attributes.
std::u16string MakeElementWithAttributeList(std::span<const std::u16string> values,
                                            std::span<const std::u16string> names, int count,
                                            bool selfClosing, std::u16string_view tag) {
  const size_t usable = std::min(values.size(), names.size());
  const size_t n = count <= 0 ? 0 : std::min(static_cast<size_t>(count), usable);
  std::u16string attributes;
  for (size_t i = 0; i < n; ++i) attributes += MakeAttribute(names[i], values[i]);
  return MakeElementWithAttributes(selfClosing, tag, attributes);
}

// Sets position to -1 and returns false when the marker is absent; otherwise it is the index, in
// UTF-16 units, of the marker's first occurrence.
bool FindMarkupPosition(std::u16string_view text, std::u16string_view marker,
                        std::ptrdiff_t& position) {
  const size_t found = text.find(marker);
  position = found == std::u16string_view::npos ? -1 : static_cast<std::ptrdiff_t>(found);
  return position >= 0;
}

void InsertBeforeMarker(std::u16string& element, std::u16string_view text,
                        std::u16string_view marker) {
  std::ptrdiff_t position = -1;
  if (FindMarkupPosition(element, marker, position)) {
    element.insert(static_cast<size_t>(position), text);
  }
}

// The search runs on the empty pair before insertion, so content holding "</" itself still lands
// between the two tags.
std::u16string MakeElementWithContent(std::u16string_view tag, std::u16string_view content) {
  std::u16string element = MakeElement(tag);
  InsertBeforeMarker(element, content, u"</");
  return element;
}

// The bits are read as unsigned, so -1 gives "FFFFFFFF"; digits are collected lowest first, then
// reversed, and the do-while makes 0 give "0".
std::u16string IntToHexText(int value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  auto bits = static_cast<std::uint32_t>(value);
  std::u16string reversed;
  do {
    reversed += kDigits[bits & 0xF];
    bits >>= 4;
  } while (bits != 0);
  return {reversed.rbegin(), reversed.rend()};
}

std::u16string ChannelToHex(float value) {
  if (std::isnan(value) || value <= 0) return u"00";
  const int channel = value >= 255 ? 255 : static_cast<int>(value);
  std::u16string digits = IntToHexText(channel);
  if (digits.size() == 1) digits.insert(digits.begin(), u'0');
  return digits;
}

// Each channel is read on a 0 to 255 scale: red 255, green 128.5 and blue 0 give "FF8000".
std::u16string RgbToHexTriplet(float red, float green, float blue) {
  return ChannelToHex(red) + ChannelToHex(green) + ChannelToHex(blue);
}
