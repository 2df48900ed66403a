#include "export/wordprocessing/link_targets.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/text_routines.h"

namespace {

TEST(LinkTargetsTest, SchemesKeptAddedOrDropped) {
  struct Case {
    int kind;
    std::u16string_view target;
    std::u16string_view expected;  // "-" when the link is dropped
  };
  // Every scheme other than http, https, ftp and mailto is dropped, whatever its case. Mail links
  // without a scheme get "mailto:". Page links and kNoLink always yield nothing here.
  const Case cases[] = {
      {kWebLink, u"http://example.com/a?b=1&c=2", u"http://example.com/a?b=1&c=2"},
      {kWebLink, u"HTTPS://Example.com", u"HTTPS://Example.com"},
      {kWebLink, u"ftp://files.example.com", u"ftp://files.example.com"},
      {kWebLink, u"www.example.com", u"http://www.example.com"},
      {kWebLink, u"  www.example.com/x ", u"http://www.example.com/x"},
      {kWebLink, u"localhost:8080/status", u"http://localhost:8080/status"},
      {kWebLink, u"mailto:someone@example.com", u"mailto:someone@example.com"},
      {kWebLink, u"file:///etc/passwd", u"-"},
      {kWebLink, u"javascript:alert(1)", u"-"},
      {kWebLink, u"JavaScript:alert(1)", u"-"},
      {kWebLink, u"\\\\server\\share", u"-"},
      {kWebLink, u"/local/path", u"-"},
      {kWebLink, u"", u"-"},
      {kWebLink, u"   ", u"-"},
      {kMailLink, u"someone@example.com", u"mailto:someone@example.com"},
      {kMailLink, u"MAILTO:someone@example.com", u"MAILTO:someone@example.com"},
      {kMailLink, u"mailto:", u"mailto:"},
      {kMailLink, u"data:text/html,x", u"-"},
      {kPageLink, u"3", u"-"},
      {kNoLink, u"http://example.com", u"-"},
      // Characters a URI cannot hold are encoded, the rest kept.
      {kWebLink, u"http://example.com/a b\"<c>", u"http://example.com/a%20b%22%3Cc%3E"},
      {kWebLink, u"http://example.com/caf\u00e9", u"http://example.com/caf\u00e9"},
  };
  for (const Case& c : cases) {
    const auto result = docx::ExternalLinkTarget(c.kind, c.target);
    // An empty result, meaning the link is dropped, is shown as "-" so that it can be compared
    // with the table.
    const std::u16string got = result ? *result : u"-";
    EXPECT_EQ(got, c.expected) << WideToUtf8(c.target);
  }
}

TEST(LinkTargetsTest, PageLinksLandOnTheFirstConvertedCopyOfTheirPage) {
  struct Case {
    std::vector<int> pageList;
    std::u16string_view target;
    int ordinal;  // 0: the link is dropped
  };
  // Only plain decimal digits that name a listed page give an ordinal: "01" reads as 1, while
  // signs, letters, zero and overlong numbers give 0.
  const Case cases[] = {
      {{3, 5}, u"3", 1},
      {{3, 5}, u"5", 2},
      {{3, 5}, u"4", 0},        // a page that is not converted
      {{1, 2, 2, 1}, u"2", 2},  // a page listed twice: its first place
      {{1}, u"0", 0},
      {{1}, u"01", 1},
      {{1}, u"1a", 0},
      {{1}, u"-1", 0},
      {{1}, u"", 0},
      {{1}, u"1234567890", 0},  // longer than any page number
  };
  for (const Case& c : cases) {
    EXPECT_EQ(docx::OrdinalOfPageLink(c.pageList, c.target), c.ordinal) << WideToUtf8(c.target);
  }
}

}  // namespace
