/*
 * Listing builds one output string through chained calls, each returning the Listing, and Take
 * hands the string over at the end. Numbers go through std::to_chars, so the output does not
 * depend on the locale. Boxes are written as x, y, width and height with two decimals, and colours
 * as four whole numbers. UTF-16 text is escaped first and then converted to UTF-8 between quotes.
 */
#pragma once
// The text builder of the pagedump listings: numbers without the locale,
// coordinates with two decimals, quoted UTF-8 with escapes.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "model/model_types.h"
#include "platform/unicode.h"

namespace pagedump {

class Listing {
 public:
  Listing& Text(std::string_view text) {
    out_ += text;
    return *this;
  }
  Listing& Int(long long value) {
    char buffer[24];
    // 24 bytes hold any long long, which needs at most 20 characters.
    out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    return *this;
  }
  // Fixed-point with `digits` decimals; -0 shows as 0.
  Listing& Fixed(double value, int digits = 2) {
    if (!std::isfinite(value)) return Text(std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf");
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    // If to_chars fails, the view is empty and nothing is written.
    std::string_view text(buffer, result.ec == std::errc() ? result.ptr - buffer : 0);
    // When only '-', '0' and '.' remain and the text starts with a minus, the value rounded to
    // zero and the sign is dropped. For example, -0.001 at 2 digits gives "-0.00", which becomes
    // "0.00".
    if (text.find_first_not_of("-0.") == std::string_view::npos && !text.empty() &&
        text.front() == '-')
      text.remove_prefix(1);
    return Text(text);
  }
  // A whole or half point size: "12" or "12.5".
  Listing& Size(float size) { return std::trunc(size) == size ? Fixed(size, 0) : Fixed(size, 1); }
  Listing& Box(const FloatRect& r) {
    Fixed(r.x).Text(" ").Fixed(r.y).Text(" ").Fixed(r.width).Text(" ");
    return Fixed(r.height);
  }
  Listing& Colour255(double red, double green, double blue, double alpha) {
    // The values are not scaled here, only rounded, so callers pass components already on a 0–255
    // scale.
    Fixed(red, 0).Text(" ").Fixed(green, 0).Text(" ").Fixed(blue, 0).Text(" ");
    return Fixed(alpha, 0);
  }
  // Quoted UTF-8 with quotes, backslashes and control characters escaped.
  Listing& Quoted(const std::u16string& text) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    std::u16string escaped;
    for (char16_t c : text) {
      if (c == u'"' || c == u'\\') {
        escaped += u'\\';
        escaped += c;
      } else if (c < 0x20) {
        escaped += u"\\u00";
        escaped += kHex[c >> 4];
        escaped += kHex[c & 15];
      } else {
        escaped += c;
      }
    }
    out_ += '"';
    out_ += platform::Utf16ToUtf8Lenient(escaped);
    out_ += '"';
    return *this;
  }
  Listing& Indent(int depth) {
    out_.append(depth, ' ');
    return *this;
  }
  Listing& EndLine() {
    out_ += '\n';
    return *this;
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

}  // namespace pagedump
