// Page-range texts: which ones a file may store, and the pages they name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobs/page_range.h"

namespace {

struct RangeCase {
  std::u16string text;
  bool valid;
};

TEST(PageRangeTest, AcceptsAndRejectsRangesOfATenPageDocument) {
  const std::vector<RangeCase> cases = {
      {u"", true},
      {u"All pages", true},
      {u"all pages", true},
      {u"ALL PAGES", true},
      {u"aLL pAGES", true},
      {u"3", true},
      {u"1,3-5,7", true},
      {u"1-3,5", true},
      {u"10", true},
      {u"0", false},
      {u"11", false},
      {u"3,2", false},
      {u"1-3,3", false},
      {u"1,,2", false},
      {u"1-", false},
      {u"-2", false},
      {u",1", false},
      {u"1, 2", false},
      {u"2-4-6", false},
      {u"1,2-3,4-5-6", false},
      {u"All Pages ", false},
      {u"1.5", false},
      {u"\uFF11", false},  // a full-width digit is no digit
      // Numbers that do not fit in an int never wrap around to small ones.
      {u"4294967297", false},
      {u"1-4294967298", false},
      {u"99999999999999999999", false},
  };
  for (const RangeCase& c : cases) {
    EXPECT_EQ(ValidatePageRange(c.text, 10), c.valid)
        << std::string(c.text.begin(), c.text.end());
  }
}

struct ParseCase {
  int pageCount;
  std::u16string text;
  std::vector<int> pages;
};

TEST(PageRangeTest, NamesPagesInTheOrderWritten) {
  const std::vector<ParseCase> cases = {
      {4, u"", {1, 2, 3, 4}},
      {4, u"all PAGES", {1, 2, 3, 4}},
      {0, u"All Pages", {}},
      {10, u"1,3-5", {1, 3, 4, 5}},
      {10, u"1-3-5", {1, 2, 3, 4, 5}},
      {10, u"5-3", {3}},
      {10, u"2,2", {2, 2}},
      {10, u"7", {7}},
      {10, u"1,3-5,7", {1, 3, 4, 5, 7}},
      // Pages beyond the document are left out, however large the range.
      {3, u"2-99999999999", {2, 3}},
      {3, u"0,2,4", {2}},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(ParsePageRange(c.pageCount, c.text), c.pages)
        << std::string(c.text.begin(), c.text.end());
  }
}

}  // namespace
