// Markup composed in a buffer of its own reaches its text whole and in
// order, whatever the lengths of its pieces, in either kind of text.
#include "export/wordprocessing/markup_composer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace std::string_view_literals;

std::u16string Widened(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

TEST(MarkupComposerTest, PiecesAndNumbersArriveInOrderWhateverTheirLengths) {
  std::u16string out = u"<start>";
  std::u16string expected = out;
  const std::u16string longPiece(700, u'x');  // longer than the composer's own room
  {
    docx::MarkupComposer markup(out);
    // Enough short pieces to fill the room several times over.
    for (int value = -30; value < 30; ++value) {
      markup << u" w:val=\""sv << value << u"\""sv;
      expected += u" w:val=\"" + Widened(std::to_string(value)) + u"\"";
    }
    markup << longPiece << std::numeric_limits<std::int64_t>::min() << u"|"sv
           << std::numeric_limits<std::int64_t>::max() << u"|"sv << 0;
    expected += longPiece + u"-9223372036854775808|9223372036854775807|0";
  }
  EXPECT_EQ(out, expected);
}

TEST(MarkupComposerTest, FlushHandsOnWhatIsComposedSoFar) {
  std::string out;
  docx::MarkupComposerOf<char> markup(out);
  markup << "\\fs"sv << 24;
  EXPECT_EQ(out, "");
  markup.Flush();
  EXPECT_EQ(out, "\\fs24");
  markup << "\\b0"sv;
  markup.Flush();
  EXPECT_EQ(out, "\\fs24\\b0");
}

}  // namespace
