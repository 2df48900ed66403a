#include "export/spreadsheet/workbook/xlsx_parts.h"

#include <gtest/gtest.h>

#include <string>

#include "model/text_routines.h"

namespace {

// The text appended after what `out` held is the shared-string form in
// UTF-8, whether the text is plain throughout or turns out not to be
// after plain units (which must leave no trace of the plain copy).
TEST(XlsxPartsTest, AppendedSharedStringTextIsItsEscapedFormInUtf8) {
  struct Case {
    std::u16string text;
    std::string expected;
  };
  const Case cases[] = {
      {u"", ""},
      {u"Total 12.5%", "Total 12.5%"},
      {u"a\tb\r\nc", "a\tb\r\nc"},
      {u"R&D <x> \"q\" 'a'", "R&amp;D &lt;x&gt; &quot;q&quot; &apos;a&apos;"},
      {u"long plain start then _x0041_", "long plain start then _x005F_x0041_"},
      {u"snake_case", "snake_case"},
      {u"caf\u00E9 \u2022 \u5B8B", "caf\xC3\xA9 \xE2\x80\xA2 \xE5\xAE\x8B"},
  };
  for (const Case& c : cases) {
    std::string out = "<t>";
    AppendSharedStringText(out, c.text);
    EXPECT_EQ(out, "<t>" + c.expected) << WideToUtf8(c.text);
    EXPECT_EQ(out.substr(3), WideToUtf8(SharedStringText(c.text))) << WideToUtf8(c.text);
  }
}

}  // namespace
