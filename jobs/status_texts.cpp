/*
 * Builds the texts of a file's row: the status text chosen by a small code, the output name
 * shortened for its column, and the file size in bytes, kilobytes or megabytes. SetItemStatus
 * calls ShortenFileName for code 5. FormatFileSize stores FileSizeText's result on the item.
 */
#include "jobs/status_texts.h"

#include <charconv>

#include "jobs/file_item.h"
#include "jobs/output_names.h"
#include "model/text_routines.h"

namespace {

// 18 is 8 head units plus 10 tail units, so a longer name shows as 21 units including "...".
constexpr size_t kLongestWholeName = 18;
constexpr size_t kHeadLength = 8;
constexpr size_t kTailLength = 10;

// Widens each char on its own, which is enough for the ASCII digits and unit words used here.
std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

bool SetItemStatus(PdfFileItem& item, int text) {
  switch (text) {
    case 0: item.statusText = OutputTypeName(item.outputType); return true;
    case 1: item.statusText = kStatusTextWaiting; return true;
    case 2:
    case 3: item.statusText = kStatusTextSkipped; return true;
    case 4: item.statusText = kStatusTextConverting; return true;
    case 5: item.statusText = ShortenFileName(item); return true;
    case 6: item.statusText = kStatusTextFailed; return true;
    default: return false;
  }
}

std::u16string ShortenFileName(const PdfFileItem& item) {
  const std::u16string& name = item.OutputName();
  if (name.size() <= kLongestWholeName) return name;
  size_t headEnd = kHeadLength;
  // Names longer than 18 units make index 8 valid. If that unit is the second half of a pair, the
  // head takes it too.
  if (IsLowSurrogate(name[headEnd])) ++headEnd;  // the head keeps its last pair whole
  size_t tailStart = name.size() - kTailLength;
  // For example, a 30-unit name has its tail start at 20, or at 19 when unit 20 is the second half
  // of a pair.
  if (IsLowSurrogate(name[tailStart])) --tailStart;  // so does the tail its first
  return name.substr(0, headEnd) + u"..." + name.substr(tailStart);
}

std::u16string FileSizeText(std::uint64_t bytes) {
  constexpr std::uint64_t kKilobyte = 1024;
  constexpr std::uint64_t kMegabyte = 1024 * 1024;
  if (bytes >= kMegabyte) {
    // Single precision, as the size column has always shown it.
    const float megabytes = static_cast<float>(bytes) / static_cast<float>(kMegabyte);
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, megabytes,
                                      std::chars_format::fixed, 1);
    return Ascii(std::string_view(digits, result.ptr - digits)) + u" MB";
  }
  // Integer division drops the remainder, so 2047 bytes give "1 KB".
  if (bytes >= kKilobyte) return Ascii(std::to_string(bytes / kKilobyte)) + u" KB";
  return Ascii(std::to_string(bytes)) + u" BYTE";
}

void FormatFileSize(PdfFileItem& item, std::uint64_t bytes) { item.sizeText = FileSizeText(bytes); }
