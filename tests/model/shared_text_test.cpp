// Texts shared by their copies (the words' link targets).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "model/shared_text.h"

namespace {

TEST(SharedText, CopiesShareOneText) {
  const SharedText name(u"Times New Roman");
  SharedText copy = name;
  EXPECT_EQ(&copy.str(), &name.str());
  EXPECT_EQ(copy, name);
  EXPECT_EQ(copy, u"Times New Roman");
  EXPECT_EQ(copy.size(), 15u);
  // Assigning a text makes a text of its own; the copy keeps the old one.
  copy = std::u16string(u"Arial");
  EXPECT_EQ(copy, u"Arial");
  EXPECT_EQ(name, u"Times New Roman");
  EXPECT_FALSE(copy == name);
}

TEST(SharedText, NamesOfEqualTextAreEqual) {
  const SharedText a(u"Courier New");
  const SharedText b(std::u16string(u"Courier New"));
  EXPECT_NE(&a.str(), &b.str());
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a == SharedText(u"Courier"));
  const std::u16string& asString = a;
  EXPECT_EQ(asString, u"Courier New");
}

// The shared text lives exactly as long as its last copy: a count off by
// one shows under the sanitizers as a read of freed memory or a leak.
TEST(SharedText, TheTextLivesAsLongAsItsLastCopy) {
  auto first = std::make_unique<SharedText>(u"Palatino Linotype");
  SharedText copy = *first;
  SharedText assigned;
  assigned = copy;
  const std::u16string* text = &first->str();
  first.reset();
  EXPECT_EQ(&copy.str(), text);
  EXPECT_EQ(copy, u"Palatino Linotype");

  const SharedText& same = assigned;
  assigned = same;  // a copy assigned to itself keeps its share
  copy = SharedText(u"Arial");
  EXPECT_EQ(&assigned.str(), text);
  EXPECT_EQ(assigned, u"Palatino Linotype");

  SharedText moved = std::move(assigned);
  EXPECT_TRUE(assigned.empty());  // a name moved from is left empty
  EXPECT_EQ(&moved.str(), text);
  moved = std::move(copy);
  EXPECT_EQ(moved, u"Arial");
  moved.clear();
  EXPECT_TRUE(moved.empty());
}

TEST(SharedText, EmptyNames) {
  SharedText none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none, u"");
  EXPECT_EQ(none, SharedText(u""));
  SharedText name(u"Arial");
  EXPECT_FALSE(name.empty());
  name.clear();
  EXPECT_TRUE(name.empty());
  EXPECT_EQ(name.str(), u"");
}

}  // namespace
