#include "docx_checks.h"

#include "model/text_routines.h"

namespace docxtest {

std::string FragmentProblems(std::u16string_view fragment) {
  return testsupport::XmlFragmentProblems(
      fragment,
      u"xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
      u" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
      u" xmlns:v=\"urn:schemas-microsoft-com:vml\""
      u" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
      u" xmlns:w10=\"urn:schemas-microsoft-com:office:word\"");
}

bool Before(std::u16string_view text, std::u16string_view first, std::u16string_view second) {
  const std::size_t a = text.find(first);
  const std::size_t b = text.find(second);
  return a != std::u16string_view::npos && b != std::u16string_view::npos && a < b;
}

std::string Narrow(std::u16string_view text) { return WideToUtf8(text); }

namespace {

void CollectWords(const nsPDFData::CTextBase& object, std::vector<std::u16string>& words) {
  if (const auto* table = dynamic_cast<const nsPDFData::CLogicTable*>(&object)) {
    for (const auto& cell : table->cells) {
      if (cell && cell->content) CollectWords(*cell->content, words);
    }
  }
  const auto* line = dynamic_cast<const nsPDFData::CTextLine*>(&object);
  if (!line) return;
  for (const auto* word : line->words) {
    if (word) words.push_back(word->text);
  }
  for (const auto& child : line->children) {
    if (child) CollectWords(*child, words);
  }
}

}  // namespace

std::vector<std::u16string> FlowWordsOf(const nsPDFData::CTextPage& page) {
  std::vector<std::u16string> words;
  for (const auto& object : page.textObjects) {
    if (object) CollectWords(*object, words);
  }
  return words;
}

std::vector<std::u16string> BoxWordsOf(const nsPDFData::CTextPage& page) {
  std::vector<std::u16string> words;
  for (const auto& floating : page.floatingBlocks) {
    if (floating && floating->block) CollectWords(*floating->block, words);
  }
  return words;
}

}  // namespace docxtest
