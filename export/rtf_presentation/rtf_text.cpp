#include "export/rtf_presentation/rtf_text.h"

#include <climits>
#include <cmath>

#include "export/spreadsheet/workbook/markup.h"
#include "model/text_routines.h"
#include "platform/unicode.h"

namespace rtf {

namespace {

// Written as it is: ASCII but the characters RTF escapes.
bool IsPlainRtfCharacter(char16_t unit) {
  return unit < 0x80 && unit != u'\\' && unit != u'{' && unit != u'}';
}

void AppendUnicodeEscape(std::string& out, char16_t unit) {
  out += "\\u";
  AppendDecimal(out, unit);
  out += '?';
}

}  // namespace

std::string EscapeRtfText(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendRtfText(out, text);
  return out;
}

void AppendRtfText(std::string& out, std::u16string_view text) {
  // Stretches of plain characters (ASCII written as they are) are narrowed
  // into a little buffer and appended at once: every word of a document
  // comes here, and appending a character at a time cost several times as
  // much as the narrowing.
  constexpr std::size_t kStretch = 64;
  for (std::size_t i = 0; i < text.size();) {
    char plain[kStretch];
    std::size_t count = 0;
    while (i < text.size() && count < kStretch && IsPlainRtfCharacter(text[i])) {
      plain[count++] = static_cast<char>(text[i++]);
    }
    if (count > 0) {
      out.append(plain, count);
      continue;
    }
    const char16_t unit = text[i++];
    switch (unit) {
      case u'\\':
        out += "\\\\";
        break;
      case u'{':
        out += "\\{";
        break;
      case u'}':
        out += "\\}";
        break;
      case 0x00A0:
        out += ' ';
        break;
      case 0xFF08:
      case 0xFF09:
        out += "\\uc1";
        AppendUnicodeEscape(out, unit);
        break;
      case 0x2022:
        AppendUnicodeEscape(out, 0x00B7);
        break;
      default:
        if (unit < 0x80) {
          out += static_cast<char>(unit);
        } else {
          AppendUnicodeEscape(out, unit);
        }
        break;
    }
  }
}

std::string RtfFontName(std::u16string_view name) {
  std::u16string kept;
  for (char16_t unit : name) {
    if (unit >= 0x20 && unit != u';' && unit != 0x7F) kept += unit;
  }
  return EscapeRtfText(kept);
}

std::string RtfFieldArgument(std::u16string_view target) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (unsigned char byte : platform::Utf16ToUtf8Lenient(target)) {
    if (byte >= 0x80 || byte < 0x20 || byte == 0x7F) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else if (byte == '"') {
      out += "\\\\\"";  // the field's \" written with RTF's \\ for the backslash
    } else if (byte == '\\') {
      out += "\\\\\\\\";  // the field's \\ , each backslash written as \\ in RTF
    } else if (byte == '{' || byte == '}') {
      out += '\\';
      out += static_cast<char>(byte);
    } else {
      out += static_cast<char>(byte);
    }
  }
  out += '"';
  return out;
}

int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

int TruncatedTwips(double points) { return TruncateToInt(points * 20.0); }

int Twips(float points, RtfUnits units) {
  return units == RtfUnits::kRounded ? PointsToTwips(points) : TruncatedTwips(points);
}

float TwipRemainder(float points) {
  const double twips = static_cast<double>(points) * 20.0;
  if (!std::isfinite(twips)) return 0;
  return static_cast<float>((twips - std::trunc(twips)) / 20.0);
}

std::string Number(long long value) { return std::to_string(value); }

void AppendRtfControl(std::string& out, std::string_view word, long long value) {
  out += word;
  AppendDecimal(out, value);
}

}  // namespace rtf
