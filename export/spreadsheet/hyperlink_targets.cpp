#include "export/spreadsheet/hyperlink_targets.h"

#include <array>

#include "model/page_model.h"

namespace {

char16_t Lower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The scheme of an address in lower case ("http" of "HTTP://x"), empty when
// it has none. A scheme is a letter, then letters, digits, "+" or "-", then
// ":"; a name with a "." before the colon is a host with a port
// ("www.example.com:8080"), not a scheme.
std::u16string SchemeOf(std::u16string_view target) {
  const size_t colon = target.find(u':');
  if (colon == std::u16string_view::npos || colon == 0 || !IsLetter(target.front())) return {};
  std::u16string scheme;
  for (char16_t c : target.substr(0, colon)) {
    const bool allowed = IsLetter(c) || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
    if (!allowed) return {};
    scheme += Lower(c);
  }
  return scheme;
}

constexpr std::array<std::u16string_view, 4> kOpenedSchemes = {u"http", u"https", u"ftp",
                                                               u"mailto"};

}  // namespace

std::u16string ExternalLinkTarget(int linkKind, std::u16string_view target) {
  if (target.empty() || linkKind == kPageLink) return {};
  const std::u16string scheme = SchemeOf(target);
  if (scheme.empty()) {
    return (linkKind == kMailLink ? u"mailto:" : u"http://") + std::u16string(target);
  }
  for (std::u16string_view opened : kOpenedSchemes) {
    if (scheme == opened) return std::u16string(target);
  }
  return {};
}
