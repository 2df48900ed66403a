#include "platform/unicode.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point at `pos`, advancing it. Returns nothing on a malformed
// sequence, leaving `pos` just past the first offending byte.
std::optional<char32_t> NextUtf8(std::string_view s, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(pos++);
  if (lead < 0x80) return lead;
  int extra;
  char32_t cp;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1; cp = lead & 0x1F; minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2; cp = lead & 0x0F; minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3; cp = lead & 0x07; minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= s.size() || (byte(pos) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte(pos++) & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return cp;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

// Writes the UTF-8 bytes of `cp` to `target` (room for four) and returns
// how many.
size_t PutUtf8(char32_t cp, char* target) {
  if (cp < 0x80) {
    target[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800) {
    target[0] = static_cast<char>(0xC0 | (cp >> 6));
    target[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    target[0] = static_cast<char>(0xE0 | (cp >> 12));
    target[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    target[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  target[0] = static_cast<char>(0xF0 | (cp >> 18));
  target[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  target[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  target[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
    return;
  }
  char bytes[4];
  out.append(bytes, PutUtf8(cp, bytes));
}

#if defined(__x86_64__)
// NarrowAsciiPrefix's step of thirty-two units, for processors with AVX2:
// the units narrowed from the start of `text`, up to `limit`, while whole
// steps of them are ASCII.
__attribute__((target("avx2"))) size_t NarrowAsciiStepsAvx2(std::u16string_view text, char* target,
                                                            size_t limit) {
  const __m256i nonAscii = _mm256_set1_epi16(static_cast<short>(0xFF80));
  size_t count = 0;
  for (; count + 32 <= limit; count += 32) {
    const auto* units = reinterpret_cast<const __m256i*>(text.data() + count);
    const __m256i low = _mm256_loadu_si256(units);
    const __m256i high = _mm256_loadu_si256(units + 1);
    if (!_mm256_testz_si256(_mm256_or_si256(low, high), nonAscii)) break;
    // The pack works in 128-bit halves (low 0-7, high 0-7, low 8-15, high
    // 8-15): the middle quarters change places.
    const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + count), bytes);
  }
  return count;
}
#endif

// Writes the ASCII units at the start of `text`, at most `most` of them, as
// bytes to `target`, and returns how many it wrote: sixteen are looked at
// and narrowed in one step where the processor allows.
size_t NarrowAsciiPrefix(std::u16string_view text, char* target, size_t most) {
  const size_t limit = std::min(text.size(), most);
  size_t count = 0;
#if defined(__SSE2__)
  const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  for (; count + 16 <= limit; count += 16) {
    const auto* units = reinterpret_cast<const __m128i*>(text.data() + count);
    const __m128i low = _mm_loadu_si128(units);
    const __m128i high = _mm_loadu_si128(units + 1);
    const __m128i outside = _mm_and_si128(_mm_or_si128(low, high), nonAscii);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(outside, zero)) != 0xFFFF) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + count), _mm_packus_epi16(low, high));
  }
#endif
  for (; count < limit && text[count] < 0x80; ++count) {
    target[count] = static_cast<char>(text[count]);
  }
  return count;
}

// NarrowAsciiPrefix for long text (a document's markup): thirty-two units
// a step first where the processor has AVX2.
size_t NarrowLongAsciiPrefix(std::u16string_view text, char* target, size_t most) {
  size_t count = 0;
#if defined(__x86_64__)
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  if (hasAvx2) count = NarrowAsciiStepsAvx2(text, target, std::min(text.size(), most));
#endif
  return count + NarrowAsciiPrefix(text.substr(count), target + count, most - count);
}

}  // namespace

std::optional<std::u16string> DecodeUtf8(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const auto cp = NextUtf8(utf8, pos);
    if (!cp) return std::nullopt;
    AppendUtf16(out, *cp);
  }
  return out;
}

std::optional<std::string> EncodeUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (size_t pos = 0; pos < utf16.size();) {
    const auto cp = NextUtf16(utf16, pos);
    if (!cp) return std::nullopt;
    AppendUtf8(out, *cp);
  }
  return out;
}

std::u16string Utf8ToUtf16Lenient(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    AppendUtf16(out, NextUtf8(utf8, pos).value_or(kReplacement));
  }
  return out;
}

std::string Utf16ToUtf8Lenient(std::u16string_view utf16) {
  std::string out;
  AppendUtf8Lenient(out, utf16);
  return out;
}

void AppendUtf8Lenient(std::string& out, std::u16string_view utf16) {
  out.reserve(out.size() + utf16.size() * 3);
  // Markup is mostly ASCII: a run of it is narrowed a few kilobytes at a
  // time beside the string and appended, so that the string's new room is
  // never filled with zeros first only to be overwritten.
  constexpr size_t kNarrowedAtOnce = 2048;
  char narrowed[kNarrowedAtOnce];
  for (size_t pos = 0; pos < utf16.size();) {
    if (const size_t count = NarrowAsciiPrefix(utf16.substr(pos), narrowed, kNarrowedAtOnce)) {
      out.append(narrowed, count);
      pos += count;
      continue;
    }
    AppendUtf8(out, NextUtf16(utf16, pos).value_or(kReplacement));
  }
}

size_t PutUtf8Lenient(std::u16string_view& utf16, char* target, size_t size) {
  size_t pos = 0;
  size_t written = 0;
  while (pos < utf16.size() && written < size) {
    if (const size_t count =
            NarrowLongAsciiPrefix(utf16.substr(pos), target + written, size - written)) {
      pos += count;
      written += count;
      continue;
    }
    size_t next = pos;
    char bytes[4];
    const size_t length = PutUtf8(NextUtf16(utf16, next).value_or(kReplacement), bytes);
    if (length > size - written) break;
    std::copy(bytes, bytes + length, target + written);
    written += length;
    pos = next;
  }
  utf16.remove_prefix(pos);
  return written;
}

std::u32string Utf16ToCodePoints(std::u16string_view utf16) {
  std::u32string out;
  out.reserve(utf16.size());
  for (size_t pos = 0; pos < utf16.size();) {
    out.push_back(NextUtf16(utf16, pos).value_or(kReplacement));
  }
  return out;
}

}  // namespace platform
