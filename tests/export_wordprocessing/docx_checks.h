#pragma once
// Checks shared by the word-processing tests: markup fragments tested for
// well-formedness with xmllint, counts and pieces of markup text.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"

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

// Converts the documents to PDF with LibreOffice (headless, a private user
// profile below `work`) in one call, into `work`. Empty when it ran, else
// what it printed.
std::string ConvertWithLibreOffice(const std::vector<std::filesystem::path>& documents,
                                   const std::filesystem::path& work);

// The pages of a PDF (0 when it cannot be read) and the text of one page
// (1-based) as the engine's own text extraction gives it.
int PdfPageCount(const std::filesystem::path& pdf);
std::string PdfPageText(const std::filesystem::path& pdf, int page);

// The text without blanks, tabs and line ends, so that words can be found
// whatever lines and spacing a reader gave them.
std::string WithoutSpaces(std::string_view text);

// The words of `words` that `text` (spaces removed) does not hold in this
// order: each is looked for after the previous one found. A word is also
// found written backwards, as right-to-left text comes out of a PDF.
std::vector<std::string> WordsOutOfOrder(std::string_view text,
                                         const std::vector<std::u16string>& words);

// The words of `words` that `text` (spaces removed) does not hold anywhere,
// forwards or backwards.
std::vector<std::string> WordsMissing(std::string_view text,
                                      const std::vector<std::u16string>& words);

// The words of a page's text: its blocks' words in tree order (table cells
// included), and the words of its floating blocks.
std::vector<std::u16string> FlowWordsOf(const nsPDFData::CTextPage& page);
std::vector<std::u16string> BoxWordsOf(const nsPDFData::CTextPage& page);

}  // namespace docxtest
