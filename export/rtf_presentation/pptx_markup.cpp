#include "export/rtf_presentation/pptx_markup.h"

#include <algorithm>

#include "model/text_routines.h"
#include "platform/unicode.h"

namespace pptx {

namespace {

// Whether every unit stands for itself in XML character data: nothing to
// escape, no control character, no surrogate (which the slow path pairs or
// drops) and no non-character.
bool NeedsNoEscaping(std::u16string_view text) {
  return std::none_of(text.begin(), text.end(), [](char16_t unit) {
    return unit < 0x20 || unit == u'&' || unit == u'<' || unit == u'>' || unit == u'"' ||
           unit == u'\'' || (unit >= 0xD800 && unit <= 0xDFFF) || unit >= 0xFFFE;
  });
}

}  // namespace

void AppendEscapedText(std::string& out, std::u16string_view text) {
  if (NeedsNoEscaping(text)) {
    platform::AppendUtf8Lenient(out, text);
    return;
  }
  platform::AppendUtf8Lenient(out, EscapeXmlText(text));
}

}  // namespace pptx
