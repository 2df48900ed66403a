#pragma once
// Checks shared by the word-processing tests: markup fragments tested for
// well-formedness with xmllint, counts and pieces of markup text.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace docxtest {

// Empty when `xmllint --noout` accepts the fragment wrapped in an element
// that declares every namespace prefix the DOCX writers use; else what
// xmllint printed.
std::string FragmentProblems(std::u16string_view fragment);

// How often `needle` occurs in `text` (occurrences do not overlap).
int Count(std::u16string_view text, std::u16string_view needle);

// The pieces of `text` that start with `open` and end with the `close` that
// follows (both included), in order; not nested.
std::vector<std::u16string> Pieces(std::u16string_view text, std::u16string_view open,
                                   std::u16string_view close);

// Where `first` occurs before `second` in `text`, both present.
bool Before(std::u16string_view text, std::u16string_view first, std::u16string_view second);

std::string Narrow(std::u16string_view text);

}  // namespace docxtest
