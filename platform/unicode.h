#pragma once
// Conversions between UTF-16 (the wide text of the page model and writers)
// and UTF-8 (narrow text, paths). Pure code, no locale involved.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Decodes UTF-8. Returns nothing when the input is not well-formed UTF-8
// (overlong forms, surrogates, truncated sequences, values above U+10FFFF).
std::optional<std::u16string> DecodeUtf8(std::string_view utf8);

// Encodes UTF-16. Returns nothing when the input holds an unpaired surrogate.
std::optional<std::string> EncodeUtf8(std::u16string_view utf16);

// Lenient forms for text that must always come through: invalid sequences
// and unpaired surrogates become U+FFFD.
std::u16string Utf8ToUtf16Lenient(std::string_view utf8);
std::string Utf16ToUtf8Lenient(std::u16string_view utf16);
// Appends the lenient UTF-8 form of `utf16` to `out`.
void AppendUtf8Lenient(std::string& out, std::u16string_view utf16);
// Writes the lenient UTF-8 form of the code points at the front of `utf16`
// to `target`, as many whole ones as fit in `size` bytes, drops them from
// `utf16` and returns the bytes written: 0 when the first does not fit.
size_t PutUtf8Lenient(std::u16string_view& utf16, char* target, size_t size);

// Reads one code point of UTF-16 at `pos` and moves past it; nothing for an
// unpaired surrogate (then `pos` moves past that one unit). Inline: text
// measuring walks every character with it.
inline std::optional<char32_t> NextUtf16(std::u16string_view s, size_t& pos) {
  const char16_t unit = s[pos++];
  if (unit < 0xD800 || unit > 0xDFFF) return unit;
  if (unit >= 0xDC00 || pos >= s.size()) return std::nullopt;
  const char16_t low = s[pos];
  if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
  ++pos;
  return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
}

// Code points of UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::u32string Utf16ToCodePoints(std::u16string_view utf16);

}  // namespace platform
