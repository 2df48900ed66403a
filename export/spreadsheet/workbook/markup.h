#pragma once
// Markup routines: XML package parts are assembled as UTF-16 text from an
// XML declaration, elements, attributes and the insertion of finished
// children into their parent. Nothing here escapes: callers pass names and
// values that are XML text already (EscapeXmlText for anything that comes
// from a document). Also the colour texts of the writers.
//
// Nesting: make the parent with MakeElement (or MakeElementWithAttributes
// with selfClosing false) and insert its finished children, already joined,
// with InsertBeforeMarker(parent, children, u"</"). The first "</" is taken,
// so a parent that holds a child already would receive further text inside
// that child: build each element's children completely first.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// The parts written for every cell and word (rows, cells, runs) are built
// straight in UTF-8 instead, with these two: the text as UTF-8 (as
// WideToUtf8 gives it) and a whole number in decimal digits.
void AppendUtf8Text(std::string& out, std::u16string_view text);
void AppendDecimal(std::string& out, int64_t value);

// The room the decimal digits of any int64_t take, its sign included.
inline constexpr std::size_t kDecimalRoom = 20;

// Writes the decimal digits of `value` ("-" before a negative one) into the
// kDecimalRoom characters before `end`, from the last digit back, two at a
// time, and returns where they start: the digits are made where they are
// appended from, in the characters of either kind of text.
template <typename Char>
Char* PutDecimalBefore(Char* end, int64_t value) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  Char* first = end;
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  while (magnitude >= 100) {
    const unsigned pair = static_cast<unsigned>(magnitude % 100) * 2;
    magnitude /= 100;
    *--first = static_cast<Char>(kPairs[pair + 1]);
    *--first = static_cast<Char>(kPairs[pair]);
  }
  if (magnitude >= 10) {
    const unsigned pair = static_cast<unsigned>(magnitude) * 2;
    *--first = static_cast<Char>(kPairs[pair + 1]);
    *--first = static_cast<Char>(kPairs[pair]);
  } else {
    *--first = static_cast<Char>('0' + magnitude);
  }
  if (value < 0) *--first = static_cast<Char>('-');
  return first;
}

// <?xml version="1.0" encoding="UTF-8" standalone="yes"?> with no line end.
std::u16string XmlDeclaration();

// <tag></tag>
std::u16string MakeElement(std::u16string_view tag);

// <tag/>
std::u16string MakeEmptyElement(std::u16string_view tag);

// A blank, the name, "=" and the value in double quotes: MakeAttribute(u"val",
// u"double") gives  val="double".
std::u16string MakeAttribute(std::u16string_view name, std::u16string_view value);

// MakeAttribute of each name and value, in list order.
std::u16string MakeAttributes(
    std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> attributes);

// <tag attributes/> when selfClosing, else <tag attributes></tag>; the
// attribute text is a run of MakeAttribute results.
std::u16string MakeElementWithAttributes(bool selfClosing, std::u16string_view tag,
                                         std::u16string_view attributes);
std::u16string MakeElementWithAttribute(bool selfClosing, std::u16string_view tag,
                                        std::u16string_view name, std::u16string_view value);
std::u16string MakeElementWithTwoAttributes(bool selfClosing, std::u16string_view tag,
                                            std::u16string_view name1, std::u16string_view value1,
                                            std::u16string_view name2, std::u16string_view value2);
std::u16string MakeElementWithThreeAttributes(bool selfClosing, std::u16string_view tag,
                                              std::u16string_view name1, std::u16string_view value1,
                                              std::u16string_view name2, std::u16string_view value2,
                                              std::u16string_view name3, std::u16string_view value3);

// The attributes names[i]=values[i] for i below `count`, in array order
// (no attributes for a count of 0 or less; never more than either array
// holds).
std::u16string MakeElementWithAttributeList(std::span<const std::u16string> values,
                                            std::span<const std::u16string> names, int count,
                                            bool selfClosing, std::u16string_view tag);

// Finds the first occurrence of `marker` in `text`: its position in UTF-16
// units, or -1 when absent. An empty marker is found at position 0.
bool FindMarkupPosition(std::u16string_view text, std::u16string_view marker,
                        std::ptrdiff_t& position);

// Inserts `text` in front of the first occurrence of `marker` in `element`;
// without one the element stays as it is.
void InsertBeforeMarker(std::u16string& element, std::u16string_view text,
                        std::u16string_view marker);

// <tag>content</tag>
std::u16string MakeElementWithContent(std::u16string_view tag, std::u16string_view content);

// Upper-case hexadecimal; a negative value prints as its 32-bit two's
// complement (-1 gives "FFFFFFFF").
std::u16string IntToHexText(int value);

// One colour channel (0 to 255) as two upper-case hexadecimal digits: the
// value truncated toward zero, 15.9 giving "0F". Values outside 0..255 are
// clamped into it (a colour channel never has three digits or a sign), and
// a value that is not a number gives "00".
std::u16string ChannelToHex(float value);

// ChannelToHex of red, green and blue joined: (255, 128, 0) gives "FF8000".
std::u16string RgbToHexTriplet(float red, float green, float blue);
