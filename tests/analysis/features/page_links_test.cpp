// Page links: which link targets are kept and how, and which words take a
// link.
#include "analysis/features/page_links.h"

#include <gtest/gtest.h>

#include "support/model/page_model_builder.h"
#include "support/page_words.h"

namespace {

// Builds an external link over a 100 by 20 rectangle at the origin, so each case differs only in
// its address.
PageLink Address(std::string uri) {
  PageLink link;
  link.rect = FloatRect{0, 0, 100, 20};
  link.external = true;
  link.uri = std::move(uri);
  return link;
}

TEST(PageLinks, AddressesKeepTheirSchemeAndOtherSchemesAreDropped) {
  const struct {
    std::string uri;
    int kind;
    const char16_t* target;
  } cases[] = {
      {"https://example.org/a", kWebLink, u"https://example.org/a"},
      {"HTTP://EXAMPLE.ORG", kWebLink, u"HTTP://EXAMPLE.ORG"},
      {"ftp://files.example.org/x", kWebLink, u"ftp://files.example.org/x"},
      {"https://a.org/?u=http://b.org", kWebLink, u"https://a.org/?u=http://b.org"},
      {"www.example.org", kWebLink, u"http://www.example.org"},
      {"example.org:8080/a", kWebLink, u"http://example.org:8080/a"},
      {"a.b", kWebLink, u"http://a.b"},
      {"mailto:someone@example.org", kMailLink, u"someone@example.org"},
      {"MailTo:someone@example.org", kMailLink, u"someone@example.org"},
      {"http://exa\tmple.org\x01", kWebLink, u"http://example.org"},
      {"file:///etc/passwd", kNoLink, u""},
      {"javascript:alert(1)", kNoLink, u""},
      {"http://example.org/a b", kNoLink, u""},
      {"mailto:", kNoLink, u""},
      {"", kNoLink, u""},
  };
  for (const auto& c : cases) {
    const auto record = MakePageLinkRecord(Address(c.uri));
    // A missing record counts as kNoLink, so the dropped cases compare equal to their expected
    // kind.
    EXPECT_EQ(record ? record->kind : kNoLink, c.kind) << c.uri;
    if (record) {
      EXPECT_EQ(record->target, c.target) << c.uri;
    }
  }
}

TEST(PageLinks, APageLinkNamesItsPageFromOneAndAnUnresolvedOneIsDropped) {
  PageLink link;
  link.targetPage = 0;
  // Target pages count from zero and are written counting from one: page 0 gives "1" and page 41
  // gives "42", while -1 gives no record.
  EXPECT_EQ(MakePageLinkRecord(link)->target, u"1");
  link.targetPage = 41;
  EXPECT_EQ(MakePageLinkRecord(link)->target, u"42");
  link.targetPage = -1;
  EXPECT_FALSE(MakePageLinkRecord(link).has_value());
}

TEST(PageLinks, AWordTakesALinkWhenInsideItAcrossAndNinetyPercentHigh) {
  const struct {
    const char* name;
    FloatRect word;
    bool linked;
  } cases[] = {
      {"inside", {110, 100, 30, 10}, true},
      {"90 % of its height", {110, 111, 30, 10}, true},
      {"85 % of its height", {110, 111.5f, 30, 10}, false},
      {"sticking out left by 0.1", {99.9f, 100, 30, 10}, false},
      {"sticking out right by 0.5", {190, 100, 31, 10}, false},
  };
  for (const auto& c : cases) {
    testsupport::PageModelBuilder builder;
    builder.Block().Word("word", c.word);
    auto built = builder.Finish();
    PageLink link = Address("https://example.org");
    // The link spans x 100 to 220.5 and y 100 to 120. A word at y 111 with height 10 overlaps it
    // for 9 of 10 (90 %) and is linked. At y 111.5 the overlap is 8.5 (85 %), so it is not linked.
    // A left edge at 99.9, or a right edge at 190 + 31 = 221, is outside the link.
    link.rect = FloatRect{100, 100, 120.5f, 20};
    AttachPageLinks({link}, *built.page);
    EXPECT_EQ(testsupport::FindWord(*built.page, u"word")->linkKind == kWebLink, c.linked) << c.name;
  }
}

TEST(PageLinks, APictureTakesOnlyALinkNoWordTook) {
  testsupport::PageModelBuilder builder;
  builder.Block().Word("word", {110, 110, 30, 10});
  auto built = builder.Finish();
  for (float x : {100.0f, 300.0f}) {
    auto image = std::make_unique<ImageBox>();
    image->box = FloatRect{x + 2, 102, 50, 15};
    built.page->imageBoxes.push_back(std::move(image));
  }
  PageLink overWord = Address("https://word.example.org");
  overWord.rect = FloatRect{100, 100, 60, 20};
  PageLink overPicture = Address("https://picture.example.org");
  overPicture.rect = FloatRect{300, 100, 60, 20};
  // The first picture at x 102 lies under overWord, which the word at x 110 already took, so it
  // stays unlinked. The second picture at x 302 lies under overPicture, which no word took, so it
  // gets that link.
  AttachPageLinks({overWord, overPicture}, *built.page);
  EXPECT_EQ(built.page->imageBoxes[0]->linkKind, kNoLink);
  EXPECT_EQ(built.page->imageBoxes[1]->linkTarget, u"https://picture.example.org");
}

}  // namespace
