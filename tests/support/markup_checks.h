#pragma once
// Checks of markup fragments as the writers build them: well-formedness by
// xmllint, and counts and pieces of the markup text.
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Empty when `xmllint --noout` accepts the fragment wrapped in one root
// element carrying `rootAttributes` (the namespace declarations of the
// prefixes the fragment uses); else what xmllint printed.
std::string XmlFragmentProblems(std::u16string_view fragment, std::u16string_view rootAttributes);

// How often `needle` occurs in `text` (occurrences do not overlap).
int Count(std::u16string_view text, std::u16string_view needle);
int Count(std::string_view text, std::string_view needle);

// The pieces of `text` that start with `open` and end with the `close` that
// follows (both included), in order; not nested.
std::vector<std::u16string> Pieces(std::u16string_view text, std::u16string_view open,
                                   std::u16string_view close);

}  // namespace testsupport
