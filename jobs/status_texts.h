#pragma once
// The texts of a file's row: its status text, its shortened output name and
// its size.
#include <cstdint>
#include <string>
#include <string_view>

class PdfFileItem;

inline constexpr std::u16string_view kStatusTextWaiting = u"Waiting...";
inline constexpr std::u16string_view kStatusTextSkipped = u"Skipped";
inline constexpr std::u16string_view kStatusTextConverting = u"Converting";
inline constexpr std::u16string_view kStatusTextFailed = u"Failed";

// Sets the item's status text for `text` 0..6 (callers pass the status code
// minus 1): 0 the output type's name, 1 "Waiting...", 2 and 3 "Skipped", 4
// "Converting", 5 the shortened output name, 6 "Failed". The status code
// is the caller's to set. False, changing nothing, for any other value.
bool SetItemStatus(PdfFileItem& item, int text);

// The item's output name when it has at most 18 characters (UTF-16
// units); otherwise its first 8, "..." and its last 10. A cut never splits
// a character made of two units: the part keeps it whole.
std::u16string ShortenFileName(const PdfFileItem& item);

// "0 BYTE" .. "1023 BYTE", then whole kilobytes ("1 KB" .. "1023 KB"),
// then megabytes with one decimal ("1.0 MB", "1.5 MB").
std::u16string FileSizeText(std::uint64_t bytes);

// Stores FileSizeText(bytes) as the item's size text.
void FormatFileSize(PdfFileItem& item, std::uint64_t bytes);
