#include "model/link_targets.h"

#include <algorithm>
#include <array>

namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Folds ASCII letters only, so schemes are compared without regard to ASCII case.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

std::u16string_view Trim(std::u16string_view text) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The scheme of a URI (the letters before its first colon, RFC 3986), or
// empty when it has none. "host:8080/path" names a port, not a scheme.
std::u16string_view SchemeOf(std::u16string_view target) {
  const std::size_t colon = target.find(u':');
  // A colon at the start, or a first character that is not a letter, means no scheme: ":x" and
  // "1a:b" give empty.
  if (colon == std::u16string_view::npos || colon == 0 || !IsAsciiLetter(target[0])) return {};
  const std::u16string_view scheme = target.substr(0, colon);
  for (char16_t c : scheme) {
    if (!IsAsciiLetter(c) && !IsDigit(c) && c != u'+' && c != u'-' && c != u'.') return {};
  }
  std::size_t end = colon + 1;
  while (end < target.size() && IsDigit(target[end])) ++end;
  // "host:8080/path" has digits up to the '/', so it counts as a port and no scheme; "news:12x"
  // stops at 'x' and keeps "news".
  const bool port = end > colon + 1 && (end == target.size() || target[end] == u'/');
  return port ? std::u16string_view() : scheme;
}

// Percent-encodes what RFC 3986 does not allow in a URI reference; other
// characters, those beyond ASCII included, are kept.
std::u16string EncodeForUri(std::u16string_view target) {
  static constexpr std::u16string_view kUnsafe = u" \"<>\\^`{|}";
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string text;
  text.reserve(target.size());
  for (char16_t c : target) {
    // A blank 0x20 becomes "%20": the high nibble 2 and the low nibble 0 index kHex.
    if (c < 0x20 || c == 0x7F || kUnsafe.find(c) != std::u16string_view::npos) {
      text += u'%';
      text += kHex[(c >> 4) & 0xF];
      text += kHex[c & 0xF];
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

std::optional<std::u16string> ExternalLinkTarget(int linkKind, std::u16string_view target) {
  if (linkKind != kWebLink && linkKind != kMailLink) return std::nullopt;
  target = Trim(target);
  if (target.empty() || target.front() == u'/' || target.front() == u'\\') return std::nullopt;
  const std::u16string_view scheme = SchemeOf(target);
  if (scheme.empty()) {
    const std::u16string_view prefix = linkKind == kMailLink ? u"mailto:" : u"http://";
    return EncodeForUri(std::u16string(prefix) + std::u16string(target));
  }
  static constexpr std::array<std::u16string_view, 4> kKept = {u"http", u"https", u"ftp",
                                                               u"mailto"};
  for (std::u16string_view kept : kKept) {
    if (EqualsIgnoringCase(scheme, kept)) return EncodeForUri(target);
  }
  return std::nullopt;
}

int OrdinalOfPageLink(const std::vector<int>& pageNumbers, std::u16string_view target) {
  // Nine digits at most keep page below 10^9, so page * 10 stays within int.
  if (target.empty() || target.size() > 9) return 0;
  int page = 0;
  for (char16_t c : target) {
    if (!IsDigit(c)) return 0;
    page = page * 10 + (c - u'0');
  }
  const auto found = std::find(pageNumbers.begin(), pageNumbers.end(), page);
  // Page 0 is refused even when listed; with duplicates the first wins: list {3, 5, 5} and "5"
  // give ordinal 2.
  if (page < 1 || found == pageNumbers.end()) return 0;
  return static_cast<int>(found - pageNumbers.begin()) + 1;
}

