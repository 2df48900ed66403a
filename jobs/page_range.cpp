#include "jobs/page_range.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

constexpr std::u16string_view kAllPagesKeyword = u"ALL PAGES";

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsSeparator(char16_t c) { return c == u',' || c == u'-'; }

// The value of a run of digits; nothing when it does not fit in an int.
std::optional<int> DigitsValue(std::u16string_view digits) {
  long long value = 0;
  for (char16_t c : digits) {
    value = value * 10 + (c - u'0');
    if (value > INT32_MAX) return std::nullopt;
  }
  return static_cast<int>(value);
}

// The leading digits of a piece as a C library decimal conversion reads
// them (none gives 0), saturated at the int range instead of wrapping.
int LeadingNumber(std::u16string_view piece) {
  long long value = 0;
  for (char16_t c : piece) {
    if (!IsDigit(c)) break;
    value = std::min<long long>(value * 10 + (c - u'0'), INT32_MAX);
  }
  return static_cast<int>(value);
}

std::vector<int> AllPages(int pageCount) {
  std::vector<int> pages;
  for (int page = 1; page <= pageCount; ++page) pages.push_back(page);
  return pages;
}

}  // namespace

bool IsAllPagesText(std::u16string_view text) {
  if (text.size() != kAllPagesKeyword.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != kAllPagesKeyword[i]) return false;
  }
  return true;
}

bool ValidatePageRange(std::u16string_view text, int pageCount) {
  if (text.empty() || IsAllPagesText(text)) return true;
  if (!std::all_of(text.begin(), text.end(), [](char16_t c) { return IsDigit(c) || IsSeparator(c); })) {
    return false;
  }
  int previous = 0;
  int hyphensSinceComma = 0;
  size_t start = 0;
  for (size_t end = 0; end <= text.size(); ++end) {
    if (end < text.size() && !IsSeparator(text[end])) continue;
    const std::optional<int> number = DigitsValue(text.substr(start, end - start));
    if (end == start || !number || *number <= previous || *number > pageCount) return false;
    previous = *number;
    if (end < text.size()) {
      hyphensSinceComma = text[end] == u',' ? 0 : hyphensSinceComma + 1;
      if (hyphensSinceComma > 1) return false;
    }
    start = end + 1;
  }
  return true;
}

std::vector<int> ParsePageRange(int pageCount, std::u16string_view text) {
  if (text.empty() || IsAllPagesText(text)) return AllPages(pageCount);
  std::vector<int> pages;
  const auto append = [&pages, pageCount](int page) {
    if (page >= 1 && page <= pageCount) pages.push_back(page);
  };
  // The separator before the number just read: none, ',' or '-'.
  char16_t separatorBefore = 0;
  int previous = 0;
  size_t start = 0;
  for (size_t end = 0; end <= text.size(); ++end) {
    if (end < text.size() && !IsSeparator(text[end])) continue;
    const int number = LeadingNumber(text.substr(start, end - start));
    if (separatorBefore == u',') {
      append(previous);
    } else if (separatorBefore == u'-') {
      // Only the pages that exist are walked, however large the numbers.
      for (int page = std::max(previous, 1); page < number && page <= pageCount; ++page) append(page);
    }
    if (end == text.size()) {
      append(number);
    } else {
      separatorBefore = text[end];
      previous = number;
    }
    start = end + 1;
  }
  return pages;
}
