#include "model/text_routines.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <system_error>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/unicode.h"

namespace {

constexpr const char* kCodePage936 = "CP936";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string_view UpToFirstNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

std::u16string_view UpToFirstNul(std::u16string_view text) {
  return text.substr(0, text.find(u'\0'));
}

// Converts to code page 936, each character the code page lacks becoming
// "?". Spans that convert as a whole are handed to iconv in one piece; only
// spans holding a missing character are split further.
std::string EncodeChs(std::u16string_view text) {
  if (text.empty()) return {};
  if (auto whole = platform::EncodeCodePage(text, kCodePage936, false)) return *whole;
  const bool onePair = text.size() == 2 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]);
  if (text.size() == 1 || onePair) return "?";
  size_t half = text.size() / 2;
  if (IsLowSurrogate(text[half]) && IsHighSurrogate(text[half - 1])) ++half;  // keep pairs whole
  return EncodeChs(text.substr(0, half)) + EncodeChs(text.substr(half));
}

std::u16string WidenAscii(std::string_view ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// Digits of a non-negative magnitude in the given radix, lower-case.
std::string MagnitudeDigits(unsigned long long magnitude, int radix) {
  char digits[72];
  const auto result = std::to_chars(digits, digits + sizeof digits, magnitude, radix);
  return std::string(digits, result.ptr);
}

// A finite double clamped into the int range, NaN taken as 0.
double ClampToIntRange(double value) {
  if (std::isnan(value)) return 0.0;
  return std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
}

bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> needles) {
  return std::any_of(needles.begin(), needles.end(),
                     [&](std::string_view needle) { return text.find(needle) != text.npos; });
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Characters XML 1.0 allows, for one UTF-16 unit outside a surrogate pair.
bool IsXmlCharacter(char16_t unit) {
  if (unit < 0x20) return unit == u'\t' || unit == u'\n' || unit == u'\r';
  if (unit >= 0xD800 && unit <= 0xDFFF) return false;
  return unit != 0xFFFE && unit != 0xFFFF;
}

// Written as it is, escaped nowhere: a character of the Basic Multilingual
// Plane below the surrogates that is neither a control character nor one
// of the five XML escapes.
bool IsPlainXmlCharacter(char16_t unit) {
  return unit >= 0x20 && unit < 0xD800 && unit != u'&' && unit != u'<' && unit != u'>' &&
         unit != u'"' && unit != u'\'';
}

}  // namespace

// ---- Conversions -----------------------------------------------------------

void Utf8ToWide(std::string_view utf8, std::u16string& out) {
  if (utf8.empty()) return;
  out = platform::Utf8ToUtf16Lenient(UpToFirstNul(utf8));
}

std::u16string Utf8ToWide(std::string_view utf8) {
  std::u16string out;
  Utf8ToWide(utf8, out);
  return out;
}

void WideToUtf8(std::u16string_view wide, std::string& out) {
  if (wide.empty()) return;
  out = platform::Utf16ToUtf8Lenient(UpToFirstNul(wide));
}

std::string WideToUtf8(std::u16string_view wide) {
  std::string out;
  WideToUtf8(wide, out);
  return out;
}

void WideToNarrowChs(std::u16string_view wide, std::string& out) {
  out = EncodeChs(UpToFirstNul(wide));
}

std::string WideToNarrowChs(std::u16string_view wide) { return EncodeChs(UpToFirstNul(wide)); }

void NarrowToWideSystemLocale(std::string_view narrow, std::u16string& out) {
  out = platform::DecodeUtf8(UpToFirstNul(narrow)).value_or(std::u16string());
}

std::u16string NarrowToWideSystemLocale(std::string_view narrow) {
  std::u16string out;
  NarrowToWideSystemLocale(narrow, out);
  return out;
}

void MultiByteToWString(const char* source, std::u16string& out, std::size_t /*maxCount*/) {
  out.clear();
  if (source == nullptr) return;
  out = platform::DecodeUtf8(source).value_or(std::u16string());
}

int WideToMultiByteBuffer(const char16_t* source, char* buffer, std::size_t bufferSize) {
  if (source == nullptr) return -1;
  const auto narrow = platform::EncodeUtf8(source);
  if (!narrow || narrow->size() >= static_cast<std::size_t>(INT_MAX)) return -1;
  if (buffer != nullptr && narrow->size() <= bufferSize) {
    std::memcpy(buffer, narrow->data(), narrow->size());
    return 0;
  }
  return static_cast<int>(narrow->size()) + 1;
}

std::filesystem::path PathFromWide(std::u16string_view widePath) {
  return std::filesystem::path(platform::Utf16ToUtf8Lenient(widePath));
}

// ---- Number and colour text --------------------------------------------------

std::u16string IntToText(int value, int radix) {
  if (radix < 2 || radix > 36) radix = 10;
  const long long wideValue = value;
  std::string text = wideValue < 0 ? "-" : "";
  text += MagnitudeDigits(static_cast<unsigned long long>(std::llabs(wideValue)), radix);
  return WidenAscii(text);
}

std::u16string FloatToText(float value) {
  // The float's stored value, widened exactly: 1.05f is 1.04999995..., so
  // its fraction truncates to 49 thousandths.
  const double exact = ClampToIntRange(value);
  const int whole = static_cast<int>(exact);
  const int thousandths = static_cast<int>((exact - whole) * 1000.0);
  std::string text = (whole < 0 || thousandths < 0) ? "-" : "";
  text += MagnitudeDigits(static_cast<unsigned long long>(std::llabs(whole)), 10);
  text += '.';
  const std::string fraction = MagnitudeDigits(static_cast<unsigned long long>(std::abs(thousandths)), 10);
  text.append(3 - fraction.size(), '0');
  text += fraction;
  return WidenAscii(text);
}

std::u16string ColorToHexText(int red, int green, int blue) {
  std::string text;
  for (const int channel : {red, green, blue}) {
    const std::string digits = MagnitudeDigits(static_cast<unsigned>(std::max(channel, 0)), 16);
    if (digits.size() == 1) text += '0';
    text += digits;
  }
  return WidenAscii(text);
}

int PointsToTwips(float points) {
  // The nudge is computed in double and stored back as a float, as the
  // twips of a value such as 0.05 (0.0500000007f) depend on that rounding.
  float nudged = points;
  if (points < 0) nudged = static_cast<float>(points - 0.0001);
  if (points > 0) nudged = static_cast<float>(points + 0.0001);
  return static_cast<int>(ClampToIntRange(nudged * 20.0));
}

int NonNegativeTwips(float points) { return std::max(0, PointsToTwips(points)); }

// ---- Text tests and escaping ------------------------------------------------

std::u16string EscapeXmlText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 8);
  AppendEscapedXmlText(out, text);
  return out;
}

void AppendEscapedXmlText(std::u16string& out, std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Stretches that are written as they are go in at once: every word of
    // a document comes here, and nearly all of it is such a stretch.
    const size_t stretch = i;
    while (i < text.size() && IsPlainXmlCharacter(text[i])) ++i;
    if (i > stretch) out.append(text.data() + stretch, i - stretch);
    if (i == text.size()) break;
    const char16_t unit = text[i];
    switch (unit) {
      case u'&': out += u"&amp;"; continue;
      case u'<': out += u"&lt;"; continue;
      case u'>': out += u"&gt;"; continue;
      case u'"': out += u"&quot;"; continue;
      case u'\'': out += u"&apos;"; continue;
      default: break;
    }
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      out += unit;
      out += text[++i];
    } else if (IsXmlCharacter(unit)) {
      out += unit;
    }
  }
}

bool IsBoldFontName(std::string_view fontName) {
  const std::string upper = UpperAscii(fontName);
  if (upper.find("BOLD") != upper.npos) return true;
  // A subset prefix is six letters and "+"; its letters never count.
  std::string_view rest = upper;
  if (rest.size() >= 7 && rest[6] == '+') rest.remove_prefix(7);
  return rest.find("BD") != rest.npos;
}

bool IsItalicFontName(std::string_view fontName) {
  // "OBLIQU" covers "OBLIQUE" too.
  return ContainsAny(UpperAscii(fontName), {"ITAL", "OBLIQU"});
}

// ---- Files -------------------------------------------------------------------

bool WriteUtf8TextFile(const std::filesystem::path& path, std::u16string_view text) {
  if (text.empty()) return false;
  return platform::WriteWholeFile(path, platform::Utf16ToUtf8Lenient(text));
}

bool WriteNarrowTextFile(const std::filesystem::path& path, std::u16string_view text) {
  if (path.empty()) return false;
  return platform::WriteWholeFile(path, EncodeChs(text));
}

bool AppendUtf8WithBom(const std::filesystem::path& path, std::u16string_view text) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  const bool existed = status.type() != std::filesystem::file_type::not_found;
  std::uintmax_t sizeBefore = 0;
  bool isRegular = std::filesystem::is_regular_file(status);
  if (isRegular) {
    sizeBefore = std::filesystem::file_size(path, ec);
    isRegular = !ec;
  }
  const bool startsFile = !existed || (isRegular && sizeBefore == 0);

  std::string bytes = startsFile ? std::string(kUtf8ByteOrderMark) : std::string();
  bytes += platform::Utf16ToUtf8Lenient(text);
  if (platform::AppendToFile(path, bytes)) return true;

  // Take back whatever part of the append reached the file.
  if (!existed) {
    std::filesystem::remove(path, ec);
  } else if (isRegular) {
    std::filesystem::resize_file(path, sizeBefore, ec);
  }
  return false;
}

bool WriteBytesToFile(const std::filesystem::path& path, const void* bytes,
                      std::size_t byteCount) {
  if (bytes == nullptr && byteCount > 0) return false;
  const std::string_view data(static_cast<const char*>(bytes), bytes ? byteCount : 0);
  return platform::WriteWholeFile(path, data);
}

void DeleteFolderTree(const std::filesystem::path& folder) { platform::DeleteTree(folder); }
