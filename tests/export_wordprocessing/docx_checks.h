#pragma once
// Checks shared by the word-processing tests: markup fragments tested for
// well-formedness with xmllint, counts and pieces of markup text, the words
// of a page model. (What a person sees of a document: support/document_text.h.)
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/page_model.h"
#include "support/markup_checks.h"

namespace docxtest {

// Empty when `xmllint --noout` accepts the fragment wrapped in an element
// that declares every namespace prefix the DOCX writers use; else what
// xmllint printed.
std::string FragmentProblems(std::u16string_view fragment);

// Counts and pieces of markup text.
using testsupport::Count;
using testsupport::Pieces;

// Where `first` occurs before `second` in `text`, both present.
bool Before(std::u16string_view text, std::u16string_view first, std::u16string_view second);

std::string Narrow(std::u16string_view text);

// What a writer that appends to a string (its first argument) appends to
// an empty one.
template <typename Append, typename... Arguments>
std::u16string Appended(Append append, Arguments&&... arguments) {
  std::u16string text;
  append(text, std::forward<Arguments>(arguments)...);
  return text;
}

// The texts of the runs of a markup (<w:t> contents, "TAB" for a tab) in
// order.
std::vector<std::u16string> RunTexts(std::u16string_view markup);

// The words of a text object in tree order (table cells included).
std::vector<std::u16string> WordsOf(const nsPDFData::CTextBase& object);

// A document converted from a PDF, every word its pages gave the writer,
// and the words of its right-to-left lines (RightToLeftLines).
struct ConvertedDocument {
  std::filesystem::path docx;
  std::vector<std::u16string> words;
  int pageCount = 0;
  std::vector<std::vector<std::u16string>> rightToLeftLines;
};

// Converts the documents to PDF with LibreOffice in one call (into `work`)
// and says, per document, what is wrong: a page count other than its own,
// or more than a tenth of its words missing from the PDF's text (LibreOffice
// draws a few characters its fonts lack, such as U+2010 and U+25B3, with
// glyphs that carry no text), or a right-to-left line that LibreOffice
// shows out of the source page's order, or fewer than half of them judged
// (CheckRightToLeftLines). Empty when every document reads.
std::string CorpusReadingProblems(const std::vector<ConvertedDocument>& documents,
                                  const std::filesystem::path& work);

// The words of a page's text: its blocks' words in tree order (table cells
// included), and the words of its floating blocks.
std::vector<std::u16string> FlowWordsOf(const nsPDFData::CTextPage& page);
std::vector<std::u16string> BoxWordsOf(const nsPDFData::CTextPage& page);

}  // namespace docxtest
