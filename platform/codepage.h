#pragma once
// Code-page conversion with iconv, for file content in legacy encodings
// (code page 936 for CSV-era text, Latin-1 for passwords). Paths never go
// through a code page: they are UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Converts UTF-16 text into the named iconv encoding ("CP936", "ISO-8859-1").
// Characters the target cannot represent are dropped when `dropUnmappable`
// is set; otherwise such a text gives nothing.
std::optional<std::string> EncodeCodePage(std::u16string_view text, const char* encoding,
                                          bool dropUnmappable);

// Converts bytes in the named iconv encoding into UTF-16; nothing when the
// bytes are not valid in that encoding.
std::optional<std::u16string> DecodeCodePage(std::string_view bytes, const char* encoding);

}  // namespace platform
