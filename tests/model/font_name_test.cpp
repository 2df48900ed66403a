// Font names: one text per distinct name in the process, copied as a pointer.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "model/font_name.h"

namespace {

// Copying a name never touches its text and dropping one frees nothing, so a text outlives all its
// names.
static_assert(std::is_trivially_copyable_v<FontName> && std::is_trivially_destructible_v<FontName>,
              "a name is copied and dropped as a pointer");

TEST(FontName, EqualTextsShareOneName) {
  const FontName name(u"Times New Roman");
  const FontName again(std::u16string(u"Times New Roman"));
  // The same text made from a literal and from a std::u16string gives one shared string, seen by
  // comparing addresses.
  EXPECT_EQ(&again.str(), &name.str());
  EXPECT_EQ(again, name);
  EXPECT_EQ(again, u"Times New Roman");
  EXPECT_EQ(again.size(), 15u);
  // One character shorter is a different name with a different string.
  const FontName other(u"Times New Roma");
  EXPECT_NE(&other.str(), &name.str());
  EXPECT_FALSE(other == name);
  EXPECT_EQ(other, u"Times New Roma");
  const std::u16string& asString = name;
  EXPECT_EQ(asString, u"Times New Roman");
}

TEST(FontName, AssigningATextGivesThatTextsName) {
  const FontName name(u"Courier New");
  FontName copy = name;
  EXPECT_EQ(&copy.str(), &name.str());
  copy = std::u16string_view(u"Arial Narrow");
  EXPECT_EQ(copy, FontName(u"Arial Narrow"));
  EXPECT_EQ(&copy.str(), &FontName(u"Arial Narrow").str());
  EXPECT_EQ(name, u"Courier New");  // the source keeps its name
  copy = std::u16string(u"Courier New");
  EXPECT_EQ(copy, name);
}

// A name stays readable after every copy of it is gone; making it again
// finds the same text.
TEST(FontName, ANameOutlivesItsCopies) {
  auto first = std::make_unique<FontName>(u"Palatino Linotype");
  const std::u16string* text = &first->str();
  // Destroying the only FontName leaves its text readable through the pointer kept.
  first.reset();
  EXPECT_EQ(*text, u"Palatino Linotype");
  EXPECT_EQ(&FontName(u"Palatino Linotype").str(), text);
}

// A default name is empty and equal to a name made from an empty text.
TEST(FontName, EmptyNames) {
  FontName none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none, u"");
  EXPECT_EQ(none, FontName(u""));
  EXPECT_EQ(none.size(), 0u);
  FontName name(u"Arial");
  EXPECT_FALSE(name.empty());
  EXPECT_FALSE(name == none);
  name.clear();
  EXPECT_TRUE(name.empty());
  EXPECT_EQ(name, none);
  EXPECT_EQ(name.str(), u"");
  // Assigning an empty string_view also gives an empty name.
  name = std::u16string_view();
  EXPECT_TRUE(name.empty());
}

// Threads that make the same names at once each get the one text of every
// name.
TEST(FontName, ThreadsShareTheNamesTheyMake) {
  constexpr int kThreads = 4;
  constexpr int kNames = 300;
  // Each i below 300 gives a distinct pair of letters, i % 26 and then i / 26; for example 27
  // gives "Threaded Family Bb".
  auto textOf = [](int i) { return u"Threaded Family " + std::u16string(1, char16_t(u'A' + i % 26)) +
                                   std::u16string(1, char16_t(u'a' + i / 26)); };
  std::array<std::vector<const std::u16string*>, kThreads> made;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kNames; ++i) {
        // Even threads make names from first to last and odd threads from last to first, so
        // threads often make the same name at once.
        const int n = t % 2 == 0 ? i : kNames - 1 - i;  // from both ends
        // The FontName is a temporary; only the text's address is kept, still valid after it is
        // gone.
        made[t].push_back(&FontName(textOf(n)).str());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kNames; ++i) {
    const std::u16string* expected = &FontName(textOf(i)).str();
    EXPECT_EQ(*expected, textOf(i));
    for (int t = 0; t < kThreads; ++t) {
      const int at = t % 2 == 0 ? i : kNames - 1 - i;
      EXPECT_EQ(made[t][at], expected) << "thread " << t << " name " << i;
    }
  }
}

}  // namespace
