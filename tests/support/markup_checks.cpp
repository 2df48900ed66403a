/*
 * Wraps a fragment in a root element, writes it as UTF-8 to a temporary file and runs xmllint on
 * it to check well-formedness. Also counts non-overlapping occurrences of a needle and cuts
 * open-to-close pieces, in both UTF-16 and byte views.
 */
#include "support/markup_checks.h"

#include "platform/files.h"
#include "platform/temp_folder.h"
#include "platform/unicode.h"
#include "support/run_command.h"

namespace testsupport {

std::string XmlFragmentProblems(std::u16string_view fragment, std::u16string_view rootAttributes) {
  // Wrapping lets a fragment with several top-level elements pass as one document; rootAttributes
  // lands inside the root's start tag.
  std::u16string document = u"<root ";
  document += rootAttributes;
  document += u">";
  document += fragment;
  document += u"</root>";
  auto folder = platform::TempFolder::Create("sheetmill-fragment-");
  if (!folder) return "cannot make a temporary folder";
  const std::filesystem::path file = folder->path() / "fragment.xml";
  if (!platform::WriteWholeFile(file, platform::Utf16ToUtf8Lenient(document)))
    return "cannot write the fragment";
  const auto result = RunCommand("xmllint --noout " + ShellQuote(file));
  return result.exitCode == 0 ? std::string() : result.output;
}

namespace {

template <typename View>
int CountIn(View text, View needle) {
  if (needle.empty()) return 0;
  int count = 0;
  // The search resumes past the whole match, so the needle "aa" counts 2 in "aaaa", not 3.
  for (std::size_t at = text.find(needle); at != View::npos; at = text.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

}  // namespace

int Count(std::u16string_view text, std::u16string_view needle) { return CountIn(text, needle); }

int Count(std::string_view text, std::string_view needle) { return CountIn(text, needle); }

std::vector<std::u16string> Pieces(std::u16string_view text, std::u16string_view open,
                                   std::u16string_view close) {
  std::vector<std::u16string> pieces;
  std::size_t at = text.find(open);
  while (at != std::u16string_view::npos) {
    const std::size_t end = text.find(close, at + open.size());
    // An open with no close after it ends the scan; the pieces already found are kept.
    if (end == std::u16string_view::npos) break;
    pieces.emplace_back(text.substr(at, end + close.size() - at));
    at = text.find(open, end + close.size());
  }
  return pieces;
}

}  // namespace testsupport
