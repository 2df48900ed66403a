/*
 * Turns a page model into plain values and strings that tests can compare. Two recursive walks
 * visit the page's text objects and then its floating blocks. Each walk takes a line's own words,
 * then its children, then, for a table, each cell's content; ReachableWords, RightToLeftLines and
 * CountPageCharacters rest on these walks. LineText, DescribeBlocks and DescribeFloatingBlocks
 * render the tree as bracketed text with lines joined by " / ". DescribeBoxesExactly writes every
 * box as hexadecimal floats, so a difference in the last bit shows.
 */
#include "support/model/page_model_summary.h"

#include <charconv>

#include "model/reading_order.h"
#include "platform/unicode.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace testsupport {
namespace {

// Objects that are not lines hold no words and are skipped. A null cell content or floating block
// casts to null and returns here as well. A line's own words come before those of its children,
// and a table's cell contents come last.
void CollectWords(const CTextBase* object, std::vector<const CTextWord*>& words) {
  const auto* line = dynamic_cast<const CTextLine*>(object);
  if (line == nullptr) return;
  words.insert(words.end(), line->words.begin(), line->words.end());
  for (const auto& child : line->children) CollectWords(child.get(), words);
  if (const auto* table = dynamic_cast<const CLogicTable*>(line)) {
    for (const auto& cell : table->cells) CollectWords(cell->content.get(), words);
  }
}

// A line is listed when it has at least two non-null words and their texts, joined without blanks,
// read right to left. Its words keep their stored order. Children and cells are searched after the
// line itself, so a line and a line under it can both be listed.
void CollectRightToLeftLines(const CTextBase* object,
                             std::vector<std::vector<std::u16string>>& lines) {
  const auto* line = dynamic_cast<const CTextLine*>(object);
  if (line == nullptr) return;
  std::vector<std::u16string> words;
  std::u16string text;
  for (const CTextWord* word : line->words) {
    if (word == nullptr) continue;
    words.push_back(word->text);
    text += word->text;
  }
  if (words.size() >= 2 && ReadsRightToLeft(text)) lines.push_back(std::move(words));
  for (const auto& child : line->children) CollectRightToLeftLines(child.get(), lines);
  if (const auto* table = dynamic_cast<const CLogicTable*>(line)) {
    for (const auto& cell : table->cells) CollectRightToLeftLines(cell->content.get(), lines);
  }
}

// A container's lines, or the line itself when it holds words or is a table.
std::string DescribeContainer(const CTextLine& container) {
  // A table, or a container with no children, shows as one bracketed text of its own; a table
  // therefore gives "[<table>]".
  if (dynamic_cast<const CLogicTable*>(&container) != nullptr || container.children.empty()) {
    return "[" + LineText(container) + "]";
  }
  std::string text = "[";
  // A child that is not a line shows as "?" so that the count of separators still matches the
  // count of children.
  for (std::size_t i = 0; i < container.children.size(); ++i) {
    const auto* line = dynamic_cast<const CTextLine*>(container.children[i].get());
    if (i > 0) text += " / ";
    text += line == nullptr ? "?" : LineText(*line);
  }
  return text + "]";
}

// The hexadecimal float form is exact, so two values print alike only when they are equal bit for
// bit: 1.5f gives "1.8p+0". Any float fits well inside 32 characters in this form.
void AppendExactly(std::string& text, float value) {
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::hex).ptr;
  text.append(digits, end);
  text += ' ';
}

// Each level is indented by two more blanks, and children that are not lines are skipped. LineText
// includes the text of the lines below, so a parent's row repeats its children's words before
// their own rows follow.
void DescribeBoxesExactly(const CTextLine& line, int depth, std::string& text) {
  text.append(static_cast<std::size_t>(depth) * 2, ' ');
  for (float value : {line.box.x, line.box.y, line.box.width, line.box.height}) AppendExactly(text, value);
  text += LineText(line) + "\n";
  for (const auto& child : line.children) {
    if (const auto* childLine = dynamic_cast<const CTextLine*>(child.get())) {
      DescribeBoxesExactly(*childLine, depth + 1, text);
    }
  }
}

}  // namespace

// Text objects come before floating blocks, each in stored order.
std::vector<const CTextWord*> ReachableWords(const CTextPage& page) {
  std::vector<const CTextWord*> words;
  for (const auto& object : page.textObjects) CollectWords(object.get(), words);
  for (const auto& floating : page.floatingBlocks) CollectWords(floating->block.get(), words);
  return words;
}

std::vector<std::vector<std::u16string>> RightToLeftLines(const CTextPage& page) {
  std::vector<std::vector<std::u16string>> lines;
  for (const auto& object : page.textObjects) CollectRightToLeftLines(object.get(), lines);
  for (const auto& floating : page.floatingBlocks) {
    CollectRightToLeftLines(floating->block.get(), lines);
  }
  return lines;
}

// Counts UTF-16 units, so a character outside the Basic Multilingual Plane counts as two.
std::size_t CountPageCharacters(const CTextPage& page) {
  std::size_t count = 0;
  for (const CTextWord* word : ReachableWords(page)) count += word->text.size();
  return count;
}

// Words are converted to UTF-8 leniently and joined by a blank, and the text of each child line
// follows after " / ". A paragraph holding lines "a b" and "c" gives "a b / c". A table gives
// "<table>" without looking at its cells.
std::string LineText(const CTextLine& line) {
  if (dynamic_cast<const CLogicTable*>(&line) != nullptr) return "<table>";
  std::string text;
  for (const CTextWord* word : line.words) {
    if (!text.empty()) text += ' ';
    text += platform::Utf16ToUtf8Lenient(word->text);
  }
  for (const auto& child : line.children) {
    const auto* childLine = dynamic_cast<const CTextLine*>(child.get());
    if (childLine == nullptr) continue;
    if (!text.empty()) text += " / ";
    text += LineText(*childLine);
  }
  return text;
}

// Each text object gives one output line, and an object that is not a line gives "?". The block's
// own words are not shown; its children go through DescribeContainer separated by one blank. A
// block holding a paragraph of lines "a b" and "c" and then a table gives "[a b / c] [<table>]".
std::string DescribeBlocks(const CTextPage& page) {
  std::string text;
  for (const auto& object : page.textObjects) {
    const auto* block = dynamic_cast<const CTextLine*>(object.get());
    if (!text.empty()) text += '\n';
    if (block == nullptr) {
      text += "?";
      continue;
    }
    for (std::size_t i = 0; i < block->children.size(); ++i) {
      const auto* paragraph = dynamic_cast<const CTextLine*>(block->children[i].get());
      if (i > 0) text += ' ';
      text += paragraph == nullptr ? "?" : DescribeContainer(*paragraph);
    }
  }
  return text;
}

// A floating entry without a block prints "?" in its place.
std::string DescribeFloatingBlocks(const CTextPage& page) {
  std::string text;
  for (const auto& floating : page.floatingBlocks) {
    if (!text.empty()) text += '\n';
    text += floating->block ? DescribeContainer(*floating->block) : "?";
  }
  return text;
}

std::string DescribeBoxesExactly(const CTextLine& line) {
  std::string text;
  DescribeBoxesExactly(line, 0, text);
  return text;
}

}  // namespace testsupport
