#include "capture/extraction/name_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/unicode.h"

namespace {

// The plain answer: the first name, in the order given, that occurs in the
// text.
std::size_t FirstOccurring(const std::vector<std::u16string>& names, std::u16string_view text) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (text.find(names[i]) != std::u16string_view::npos) return i;
  }
  return NameSearch::npos;
}

// Every text against the plain answer, for lists with and without an empty
// name. Some texts hold every unit of a name but not the name (the units
// reordered, or a unit replaced by one with the same low six bits: U+0101
// for "A"), so only the comparison of the texts can tell them apart.
TEST(NameSearch, FindsTheFirstNameThatOccursInTheText) {
  const std::vector<std::vector<std::u16string>> lists = {
      {u"Arial Black", u"Arial-Black", u"Arial", u"ArialMT", u"Times New Roman", u"Times",
       u"\u5B8B\u4F53"},
      {u"Courier", u"", u"Arial"},
  };
  const std::u16string texts[] = {
      u"Arial-BoldMT", u"ArialMT",      u"Arial Black", u"ABCDEF+Arial-Black,Bold",
      u"lairA",        u"\u0101rial",   u"Helvetica",   u"TimesNewRomanPSMT",
      u"",             u"x\u5B8B\u4F53", u"Times New Roman",
  };
  for (const auto& names : lists) {
    NameSearch search;
    for (const std::u16string& name : names) search.Add(name);
    for (const std::u16string& text : texts) {
      SCOPED_TRACE(platform::Utf16ToUtf8Lenient(text));
      EXPECT_EQ(search.FindFirstIn(text), FirstOccurring(names, text));
    }
  }
  // The table above reaches every kind of answer.
  EXPECT_EQ(FirstOccurring(lists[0], u"lairA"), NameSearch::npos);
  EXPECT_EQ(FirstOccurring(lists[0], u"ABCDEF+Arial-Black,Bold"), 1u);
}

}  // namespace
