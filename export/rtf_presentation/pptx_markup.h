#pragma once
// The slide part is built straight in UTF-8 (a std::string), so that a
// dense page's markup takes one byte a character and is written out as it
// stands. Markup of our own is ASCII; text from a document goes in through
// AppendEscapedText, numbers through AppendDecimal (workbook/markup.h) and
// the shared writers' ASCII values through platform::AppendUtf8Lenient.
// Elements follow one another without line breaks or indentation between
// them: readers drop such blanks, and on a dense page they were a fifth of
// a slide's bytes, which are written, read back and compressed.
#include <string>
#include <string_view>

namespace pptx {

// The text as XML character data in UTF-8: `& < > " '` escaped, characters
// XML does not allow dropped (as EscapeXmlText does), surrogate pairs
// joined into their character.
void AppendEscapedText(std::string& out, std::u16string_view text);

}  // namespace pptx
