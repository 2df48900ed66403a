/*
 * Helpers for the word-processing tests that judge markup and page models. The markup helpers wrap
 * a fragment for xmllint, test the order of two substrings, and scan run texts out of
 * WordprocessingML. The page-model helpers share one recursive walk, CollectWords, which WordsOf,
 * FlowWordsOf and BoxWordsOf each start from a different root. CorpusReadingProblems converts
 * every DOCX with one LibreOffice call, then reads each resulting PDF page by page. It compares
 * page count, right-to-left line order and the words found against what the writer was given.
 */
#include "docx_checks.h"

#include "model/text_routines.h"
#include "support/document_text.h"

namespace docxtest {

std::string FragmentProblems(std::u16string_view fragment) {
  // The wrapper declares the w, r, v, o and w10 prefixes, so a fragment using them parses without
  // its own declarations.
  return testsupport::XmlFragmentProblems(
      fragment,
      u"xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
      u" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
      u" xmlns:v=\"urn:schemas-microsoft-com:vml\""
      u" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
      u" xmlns:w10=\"urn:schemas-microsoft-com:office:word\"");
}

// Only the first occurrence of each string counts, and a missing one gives false; for "ab" with
// first "b" and second "a", 1 < 0 fails.
bool Before(std::u16string_view text, std::u16string_view first, std::u16string_view second) {
  const std::size_t a = text.find(first);
  const std::size_t b = text.find(second);
  return a != std::u16string_view::npos && b != std::u16string_view::npos && a < b;
}

std::string Narrow(std::u16string_view text) { return WideToUtf8(text); }

namespace {

// A table adds its cells' words in cell order, skipping null cells and empty contents. A line adds
// its own words before those of its children, so nested words follow their parent's. Null words
// and children are skipped.
void CollectWords(const nsPDFData::CTextBase& object, std::vector<std::u16string>& words) {
  if (const auto* table = dynamic_cast<const nsPDFData::CLogicTable*>(&object)) {
    for (const auto& cell : table->cells) {
      if (cell && cell->content) CollectWords(*cell->content, words);
    }
  }
  // Anything that is not a CTextLine ends here, after any table cells.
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

std::vector<std::u16string> RunTexts(std::u16string_view markup) {
  std::vector<std::u16string> texts;
  for (std::size_t at = 0; at < markup.size();) {
    const std::size_t text = markup.find(u"<w:t>", at);
    const std::size_t tab = markup.find(u"<w:tab/>", at);
    if (text == std::u16string_view::npos && tab == std::u16string_view::npos) break;
    // npos is the largest size_t, so when only one tag is left this comparison picks it. If only a
    // tab remains, tab < npos; if only text remains, npos < text is false.
    if (tab < text) {
      texts.push_back(u"TAB");
      // Stepping one past the tab's '<' is enough to keep the same tag from matching again.
      at = tab + 1;
      continue;
    }
    const std::size_t end = markup.find(u"</w:t>", text);
    // The 5 skips the five characters of "<w:t>". Only that exact tag matches, so a <w:t> carrying
    // attributes is not read.
    texts.emplace_back(markup.substr(text + 5, end - text - 5));
    // Resuming at "</w:t>" is safe because the next search for "<w:t>" cannot match a closing tag.
    at = end;
  }
  return texts;
}

std::vector<std::u16string> WordsOf(const nsPDFData::CTextBase& object) {
  std::vector<std::u16string> words;
  CollectWords(object, words);
  return words;
}

std::string CorpusReadingProblems(const std::vector<ConvertedDocument>& documents,
                                  const std::filesystem::path& work) {
  std::vector<std::filesystem::path> files;
  for (const ConvertedDocument& document : documents) files.push_back(document.docx);
  // All files go to LibreOffice in one call; any output from it ends the check before any PDF is
  // read.
  const std::string converted = testsupport::ConvertWithLibreOffice(files, work);
  if (!converted.empty()) return "LibreOffice: " + converted;
  std::string problems;
  for (const ConvertedDocument& document : documents) {
    // LibreOffice names each PDF after the DOCX stem and places it in `work`.
    const std::filesystem::path pdf = work / (document.docx.stem().string() + ".pdf");
    const int pages = testsupport::PdfPageCount(pdf);
    // A wrong page count is reported, but the text checks still run over the expected pages.
    if (pages != document.pageCount) {
      problems += pdf.string() + ": " + std::to_string(pages) + " pages, not " +
                  std::to_string(document.pageCount) + "\n";
    }
    std::string text;
    std::vector<std::string> rows;
    for (int page = 1; page <= document.pageCount; ++page) {
      text += testsupport::PdfPageText(pdf, page);
      const std::vector<std::string> pageRows = testsupport::PdfRowsLeftToRight(pdf, page);
      rows.insert(rows.end(), pageRows.begin(), pageRows.end());
    }
    const testsupport::RightToLeftOrder order =
        testsupport::CheckRightToLeftLines(rows, document.rightToLeftLines);
    // This also fails when fewer than half the lines could be judged. With 5 lines, 2 judged gives
    // 4 < 5 and fails, while 3 judged gives 6 and passes.
    if (!order.outOfOrder.empty() || order.judged * 2 < document.rightToLeftLines.size()) {
      problems += pdf.string() + ": " + std::to_string(order.outOfOrder.size()) + " of " +
                  std::to_string(order.judged) + " right-to-left lines judged (of " +
                  std::to_string(document.rightToLeftLines.size()) + ") out of order:\n";
      for (const std::string& line : order.outOfOrder) problems += "  " + line + "\n";
    }
    const std::vector<std::string> missing = testsupport::WordsMissing(text, document.words);
    // More than a tenth must be missing to fail: of 100 words, 10 missing passes (100 > 100 is
    // false) and 11 fails.
    if (missing.size() * 10 > document.words.size()) {
      problems += pdf.string() + ": " + std::to_string(missing.size()) + " of " +
                  std::to_string(document.words.size()) +
                  " words missing: " + testsupport::JoinedWords(missing) + "\n";
    }
  }
  return problems;
}

// These are the words of the page's text objects, which excludes the floating blocks.
std::vector<std::u16string> FlowWordsOf(const nsPDFData::CTextPage& page) {
  std::vector<std::u16string> words;
  for (const auto& object : page.textObjects) {
    if (object) CollectWords(*object, words);
  }
  return words;
}

// Floating blocks without a block are skipped.
std::vector<std::u16string> BoxWordsOf(const nsPDFData::CTextPage& page) {
  std::vector<std::u16string> words;
  for (const auto& floating : page.floatingBlocks) {
    if (floating && floating->block) CollectWords(*floating->block, words);
  }
  return words;
}

}  // namespace docxtest
