#include "docx_checks.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "model/text_routines.h"
#include "platform/temp_folder.h"
#include "support/run_command.h"

namespace docxtest {

std::string FragmentProblems(std::u16string_view fragment) {
  std::u16string document =
      u"<root xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
      u" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
      u" xmlns:v=\"urn:schemas-microsoft-com:vml\""
      u" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
      u" xmlns:w10=\"urn:schemas-microsoft-com:office:word\">";
  document += fragment;
  document += u"</root>";
  auto folder = platform::TempFolder::Create("sheetmill-fragment-");
  if (!folder) return "cannot make a temporary folder";
  const std::filesystem::path file = folder->path() / "fragment.xml";
  if (!WriteUtf8TextFile(file, document)) return "cannot write the fragment";
  const auto result = testsupport::RunCommand("xmllint --noout " + testsupport::ShellQuote(file));
  return result.exitCode == 0 ? std::string() : result.output;
}

int Count(std::u16string_view text, std::u16string_view needle) {
  if (needle.empty()) return 0;
  int count = 0;
  for (std::size_t at = text.find(needle); at != std::u16string_view::npos;
       at = text.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

std::vector<std::u16string> Pieces(std::u16string_view text, std::u16string_view open,
                                   std::u16string_view close) {
  std::vector<std::u16string> pieces;
  std::size_t at = text.find(open);
  while (at != std::u16string_view::npos) {
    const std::size_t end = text.find(close, at + open.size());
    if (end == std::u16string_view::npos) break;
    pieces.emplace_back(text.substr(at, end + close.size() - at));
    at = text.find(open, end + close.size());
  }
  return pieces;
}

bool Before(std::u16string_view text, std::u16string_view first, std::u16string_view second) {
  const std::size_t a = text.find(first);
  const std::size_t b = text.find(second);
  return a != std::u16string_view::npos && b != std::u16string_view::npos && a < b;
}

std::string Narrow(std::u16string_view text) { return WideToUtf8(text); }

std::string ConvertWithLibreOffice(const std::vector<std::filesystem::path>& documents,
                                   const std::filesystem::path& work) {
  std::string command = "soffice --headless --norestore -env:UserInstallation=file://" +
                        (work / "libreoffice-profile").string() +
                        " --convert-to pdf --outdir " + testsupport::ShellQuote(work);
  for (const auto& document : documents) command += " " + testsupport::ShellQuote(document);
  const auto result = testsupport::RunCommand(command + " 2>&1");
  return result.exitCode == 0 ? std::string() : result.output;
}

int PdfPageCount(const std::filesystem::path& pdf) {
  const std::string info =
      testsupport::RunCommand("mutool info " + testsupport::ShellQuote(pdf) + " 2>/dev/null").output;
  const std::size_t at = info.find("Pages: ");
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 7);
}

std::string PdfPageText(const std::filesystem::path& pdf, int page) {
  return testsupport::RunCommand("mutool draw -F txt " + testsupport::ShellQuote(pdf) + " " +
                                 std::to_string(page) + " 2>/dev/null")
      .output;
}

std::string WithoutSpaces(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f') kept += c;
  }
  return kept;
}

namespace {

// The word without spaces, forwards and backwards (by characters).
std::pair<std::string, std::string> Forms(std::u16string_view word) {
  std::u16string reversed;
  for (std::size_t i = word.size(); i-- > 0;) {
    const bool low = word[i] >= 0xDC00 && word[i] <= 0xDFFF && i > 0;
    if (low) {
      reversed += word[i - 1];
      reversed += word[i];
      --i;
    } else {
      reversed += word[i];
    }
  }
  return {WithoutSpaces(WideToUtf8(word)), WithoutSpaces(WideToUtf8(reversed))};
}

}  // namespace

std::vector<std::string> WordsOutOfOrder(std::string_view text,
                                         const std::vector<std::u16string>& words) {
  const std::string kept = WithoutSpaces(text);
  std::vector<std::string> problems;
  std::size_t from = 0;
  for (const std::u16string& word : words) {
    const auto [forwards, backwards] = Forms(word);
    if (forwards.empty()) continue;
    std::size_t at = kept.find(forwards, from);
    if (at == std::string::npos) at = kept.find(backwards, from);
    if (at == std::string::npos) {
      problems.push_back(forwards);
    } else {
      from = at + forwards.size();
    }
  }
  return problems;
}

std::vector<std::string> WordsMissing(std::string_view text,
                                      const std::vector<std::u16string>& words) {
  const std::string kept = WithoutSpaces(text);
  std::vector<std::string> missing;
  for (const std::u16string& word : words) {
    const auto [forwards, backwards] = Forms(word);
    if (kept.find(forwards) == std::string::npos && kept.find(backwards) == std::string::npos)
      missing.push_back(forwards);
  }
  return missing;
}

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
