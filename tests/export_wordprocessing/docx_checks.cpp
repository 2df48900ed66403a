#include "docx_checks.h"

#include <optional>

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

}  // namespace docxtest
