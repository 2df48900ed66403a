/*
 * Maps a font family name to the family to ask fontconfig for. The name is converted to UTF-8 and
 * lowered in ASCII only, then looked up in a fixed table of known names. A hit gives the table's
 * installed twin; a miss gives the converted name unchanged.
 */
#include "platform/font_family_map.h"

#include <algorithm>
#include <string_view>

#include "platform/unicode.h"

namespace platform {
namespace {

// One table entry: the name to match, stored lower case because only the key is lowered, and the
// family returned for it.
struct FamilyTwin {
  std::string_view windows;  // lower case
  std::string_view installed;
};

constexpr std::string_view kLiberationSans = "Liberation Sans";
constexpr std::string_view kLiberationSerif = "Liberation Serif";
constexpr std::string_view kLiberationMono = "Liberation Mono";
constexpr std::string_view kNotoSansCjkSc = "Noto Sans CJK SC";

constexpr FamilyTwin kTwins[] = {
    {"arial", kLiberationSans},
    {"helvetica", kLiberationSans},
    {"times new roman", kLiberationSerif},
    {"times", kLiberationSerif},
    {"courier new", kLiberationMono},
    {"courier", kLiberationMono},
    {"calibri", "Carlito"},
    {"cambria", "Caladea"},
    {"simsun", kNotoSansCjkSc},
    {"nsimsun", kNotoSansCjkSc},
    {"\xE5\xAE\x8B\xE4\xBD\x93", kNotoSansCjkSc},              // 宋体
    {"\xE6\x96\xB0\xE5\xAE\x8B\xE4\xBD\x93", kNotoSansCjkSc},  // 新宋体
    {"arial unicode ms", kNotoSansCjkSc},
};

// Lowers only A to Z, byte by byte, so multibyte UTF-8 passes through unchanged and can match the
// table's byte strings exactly.
std::string AsciiLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

}  // namespace

std::string MetricCompatibleFamily(const std::u16string& family) {
  std::string name = Utf16ToUtf8Lenient(family);
  const std::string key = AsciiLower(name);
  // The comparison is exact, so a name with a trailing blank or a style word such as "Arial Bold"
  // is not found.
  for (const FamilyTwin& twin : kTwins) {
    if (key == twin.windows) return std::string(twin.installed);
  }
  // The name keeps its original case; only the lookup key was lowered.
  return name;
}

}  // namespace platform
