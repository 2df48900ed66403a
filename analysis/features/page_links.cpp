/*
 * Turns the page's link annotations into usable records, then lays each on the words under it and
 * hands the rest to picture areas. AttachPageLinks first builds every record through
 * MakePageLinkRecord, which drops unusable links. It then walks each record over the block,
 * paragraph and line tree and the floating blocks. LinkWords sets a record's `taken` flag, and the
 * final loop reads that flag to decide which records reach the image boxes.
 */
#include "analysis/features/page_links.h"

#include <algorithm>
#include <charconv>

#include "analysis/layout/layout_model.h"
#include "model/geometry.h"
#include "platform/unicode.h"

using analysis::AsLine;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace {

// ASCII only: adding 32 maps 'A' (65) to 'a' (97); other characters pass unchanged.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The scheme of an address, lower-cased ("http", "mailto", ...), or empty
// when it has none. "host:8080/path" has none: digits after the colon up to
// a slash or the end are a port.
std::u16string SchemeOf(std::u16string_view address) {
  const std::size_t colon = address.find(u':');
  if (colon == std::u16string_view::npos || colon == 0 || !IsLetter(address[0])) return {};
  for (std::size_t i = 0; i < colon; ++i) {
    const char16_t c = address[i];
    if (!IsLetter(c) && !IsDigit(c) && c != u'+' && c != u'.' && c != u'-') return {};
  }
  std::size_t after = colon + 1;
  while (after < address.size() && IsDigit(address[after])) ++after;
  // At least one digit must follow the colon, so "localhost:8080" counts as a port with no scheme,
  // while "a:8x" still yields scheme "a".
  if (after > colon + 1 && (after == address.size() || address[after] == u'/')) return {};
  std::u16string scheme(address.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), Lower);
  return scheme;
}

std::optional<PageLinkRecord> AddressRecord(const FloatRect& rect, const std::string& uri) {
  std::u16string address = platform::Utf8ToUtf16Lenient(uri);
  // Control characters are stripped before the blank test, so an address broken by a newline is
  // joined rather than refused.
  std::erase_if(address, [](char16_t c) { return c < 0x20 || c == 0x7F; });
  if (address.empty() || address.find(u' ') != std::u16string::npos) return std::nullopt;
  const std::u16string scheme = SchemeOf(address);
  // Starts as a web link whose target is the address as given, with the scheme's original case
  // kept.
  PageLinkRecord record{rect, kWebLink, address, false};
  if (scheme.empty()) {
    record.target = u"http://" + address;
  } else if (scheme == u"mailto") {
    record.kind = kMailLink;
    // Skips the scheme and its colon: "mailto:a@b" gives "a@b".
    record.target = address.substr(scheme.size() + 1);
    if (record.target.empty()) return std::nullopt;
  } else if (scheme != u"http" && scheme != u"https" && scheme != u"ftp") {
    return std::nullopt;
  }
  return record;
}

bool Meets(const FloatRect& a, const FloatRect& b) {
  const FloatRect common = IntersectRects(a, b);
  // Rectangles that only share an edge have zero width or height in common and do not meet.
  return common.width > 0 && common.height > 0;
}

// Lays the record on the words of the list that lie under it.
void LinkWords(const nsPDFData::WordList& words, PageLinkRecord& record) {
  const FloatRect& r = record.rect;
  for (CTextWord* word : words) {
    const FloatRect& w = word->box;
    if (!(w.x >= r.x && w.Right() <= r.Right())) continue;
    // Example: for a word 10 high, at least 9 of its height must lie inside the link's rectangle.
    if (!(IntersectRects(w, r).height >= 0.9f * w.height)) continue;
    word->linkKind = record.kind;
    word->SetLinkTarget(record.target);
    record.taken = true;
  }
}

void LinkPageText(CTextPage& page, PageLinkRecord& record) {
  for (auto& object : page.textObjects) {
    CTextLine* block = AsLine(object.get());
    if (block == nullptr) continue;
    for (auto& paragraphObject : block->children) {
      CTextLine* paragraph = AsLine(paragraphObject.get());
      if (paragraph == nullptr) continue;
      for (auto& lineObject : paragraph->children) {
        CTextLine* line = AsLine(lineObject.get());
        // Words are only read for lines whose box meets the link, which skips most of the page.
        if (line != nullptr && !line->words.empty() && Meets(line->box, record.rect))
          LinkWords(line->words, record);
      }
    }
  }
  for (auto& floating : page.floatingBlocks) {
    CTextLine* line = floating->block.get();
    if (line != nullptr && Meets(line->box, record.rect)) LinkWords(line->words, record);
  }
}

}  // namespace

std::optional<PageLinkRecord> MakePageLinkRecord(const PageLink& link) {
  if (link.external) return AddressRecord(link.rect, link.uri);
  if (link.targetPage < 0) return std::nullopt;
  char digits[24];
  // Converts the 0-based page to a 1-based number (0 gives "1"); widening to long long keeps the
  // +1 from overflowing, and 24 chars hold any long long.
  const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(link.targetPage) + 1).ptr;
  return PageLinkRecord{link.rect, kPageLink, std::u16string(digits, end), false};
}

void AttachPageLinks(const std::vector<PageLink>& links, CTextPage& page) {
  std::vector<PageLinkRecord> records;
  for (const PageLink& link : links) {
    if (auto record = MakePageLinkRecord(link)) records.push_back(std::move(*record));
  }
  // Each record runs over all the text, so a later record overwrites an earlier one on a shared
  // word.
  for (PageLinkRecord& record : records) LinkPageText(page, record);
  for (const PageLinkRecord& record : records) {
    if (record.taken) continue;
    const FloatRect& r = record.rect;
    for (auto& image : page.imageBoxes) {
      const FloatRect& b = image->box;
      // An image must lie wholly inside the link's rectangle; every such image is marked, with
      // later records winning.
      if (b.x >= r.x && b.y >= r.y && b.Right() <= r.Right() && b.Bottom() <= r.Bottom()) {
        image->linkKind = record.kind;
        image->linkTarget = record.target;
      }
    }
  }
}
