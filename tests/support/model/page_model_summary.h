#pragma once
// Summaries of a page model for test assertions.
#include <cstddef>
#include <string>
#include <vector>

#include "model/page_model.h"

namespace testsupport {

// Every word reachable from the page: its text objects, the cell contents
// of its tables and its floating blocks, in tree order.
std::vector<const nsPDFData::CTextWord*> ReachableWords(const nsPDFData::CTextPage& page);

// The words, left to right as on the page, of every reachable line of two
// or more words that reads from right to left (ReadsRightToLeft).
std::vector<std::vector<std::u16string>> RightToLeftLines(const nsPDFData::CTextPage& page);

// The UTF-16 units of text of every reachable word.
std::size_t CountPageCharacters(const nsPDFData::CTextPage& page);

// The words of a line joined by blanks (UTF-8); "<table>" for a table line.
std::string LineText(const nsPDFData::CTextLine& line);

// The grouping of the text objects, one block a line: each paragraph in
// brackets, its lines separated by " / ", e.g. "[a b / c] [<table>]".
std::string DescribeBlocks(const nsPDFData::CTextPage& page);

// The floating blocks, one a line, as DescribeBlocks shows a paragraph.
std::string DescribeFloatingBlocks(const nsPDFData::CTextPage& page);

// The boxes of the line and of every line under it, in tree order, one a
// line of text with each number written out to the last bit, followed by
// the line's words: two trees give the same text only when every box is
// the same float for float and every line holds its words in the same order.
std::string DescribeBoxesExactly(const nsPDFData::CTextLine& line);

}  // namespace testsupport
