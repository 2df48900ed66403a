// A word drawn again over a word of its line (a fake bold) is dropped,
// wherever on the line it lies, also over a word that a joined piece
// widened; the same text beside a word, or a word of other text, is kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "captured_line.h"
#include "support/page_words.h"

namespace {

using capture_test::CapturedPiece;

TEST(RepeatedWords, ACopyOverAWordOfTheLineIsDroppedAndTheSameTextBesideItKept) {
  const struct {
    const char* what;
    std::vector<CapturedPiece> pieces;  // one captured line, in capture order
    std::vector<std::u16string> words;  // the page's words, in order
  } cases[] = {
      {"a copy over the line's only word",
       {{u"AB", {100, 180, 112, 192}}, {u"AB", {100.5f, 180, 112.5f, 192}}},
       {u"AB"}},
      {"a copy over the first word, drawn after the second",
       {{u"AB", {100, 180, 112, 192}},
        {u"CD", {116, 180, 128, 192}},
        {u"AB", {100.5f, 180, 112.5f, 192}}},
       {u"AB", u"CD"}},
      {"a copy starting past the right edge of a later word inside the first",
       {{u"ABCDEF", {100, 180, 172, 192}},
        {u"x", {110, 180, 114, 192}},
        {u"ABCDEF", {120, 180, 192, 192}}},
       {u"ABCDEF", u"x"}},
      {"a copy starting past the right edge a word had before a piece joined it",
       {{u"2", {100, 180, 104, 192}},
        {u"3rd", {104, 180, 120, 192}, true},
        {u"23rd", {106, 180, 126, 192}}},
       {u"23rd"}},
      {"the same text right after the word, touching it",
       {{u"AB", {100, 180, 112, 192}}, {u"AB", {112, 180, 124, 192}}},
       {u"AB", u"AB"}},
      {"the same text overlapping less than half the word",
       {{u"AB", {100, 180, 112, 192}}, {u"AB", {107, 180, 119, 192}}},
       {u"AB", u"AB"}},
      {"other text over the word",
       {{u"AB", {100, 180, 112, 192}}, {u"CD", {100.5f, 180, 112.5f, 192}}},
       {u"AB", u"CD"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    nsPDFData::CTextPage page;
    capture_test::BuildCapturedLine(c.pieces, page);
    std::vector<std::u16string> words;
    for (const nsPDFData::CTextWord* word : testsupport::PageWords(page)) words.push_back(word->text);
    EXPECT_EQ(words, c.words);
  }
}

}  // namespace
