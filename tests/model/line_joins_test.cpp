// Which line breaks join two texts without a blank.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "model/line_joins.h"

namespace {

TEST(LineJoins, JoinsOnlyBetweenScriptsWrittenWithoutBlanks) {
  const struct {
    std::u16string before;
    std::u16string after;
    bool joined;
  } cases[] = {
      {u"株主資本以外の項目", u"の当期変動額（純額)", true},  // ideograph, then kana
      {u"カタカナ", u"漢字", true},                           // katakana, then ideograph
      {u"項目（", u"純額", true},                             // full-width bracket
      {u"増減額。", u"次", true},                             // ideographic full stop
      {u"ｶﾀｶﾅ", u"ﾃｽﾄ", true},                                // half-width katakana
      {u"\U00020B9F", u"\U00020B9F", true},                  // supplementary ideographs
      {u"total", u"assets", false},                          // Latin keeps its blank
      {u"株主資本", u"Tokyo", false},                         // script changes at the break
      {u"Tokyo", u"株主資本", false},
      {u"(純額)", u"合計", false},                            // ASCII bracket before the break
      {u"대한민국", u"정부", false},                           // Korean parts words with blanks
      {u"", u"合計", false},
      {u"合計", u"", false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(JoinsWithoutBlank(cases[i].before, cases[i].after), cases[i].joined) << "case " << i;
  }
}

}  // namespace
