/*
 * Reads text back for word checks: CSV text splits into fields, fields into counted
 * blank-separated pieces, and any text into letter-and-digit runs, with a page's engine text taken
 * from mutool. Text is compared as code points, decoded through the platform's UTF-16 conversions,
 * and Utf8Of encodes code points back for messages.
 */
#include "export_spreadsheet/export_b/word_checks.h"

#include <algorithm>
#include <locale>

#include "model/reading_order.h"
#include "platform/unicode.h"
#include "support/run_command.h"

namespace sheetmill_test {
namespace {

std::u32string CodePointsOf(const std::string& utf8) {
  return platform::Utf16ToCodePoints(platform::Utf8ToUtf16Lenient(utf8));
}

// Letters and digits of every script, by the C library's Unicode tables
// (a locale object of our own; the process locale is never touched).
bool IsLetterOrDigit(char32_t c) {
  // Built once, on the first call; the constructor throws std::runtime_error where the system has
  // no C.UTF-8 locale.
  static const std::locale unicode("C.UTF-8");
  return std::isalnum(static_cast<wchar_t>(c), unicode);
}

}  // namespace

std::vector<std::string> CsvFields(const std::string& text) {
  std::string_view rest(text);
  // Only a mark at the very start is dropped.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < rest.size() && rest[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        // A lone quote only ends quoting; text after it joins the same field, so "a"b reads as ab.
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',' || c == '\n') {
      // Commas and line feeds both end a field, so rows are not kept apart; "a1",\n gives "a1" and
      // an empty field.
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // Text ending in a separator adds no extra field, and a lone "" yields no field at all.
  if (!field.empty()) fields.push_back(field);
  return fields;
}

std::map<std::u32string, int> BlankSeparatedPieces(const std::vector<std::string>& fields) {
  std::map<std::u32string, int> pieces;
  for (const std::string& field : fields) {
    std::u32string piece;
    // The appended blank closes the last piece.
    for (char32_t c : CodePointsOf(field + ' ')) {
      if (c != U' ' && c != U'\n') {
        piece += c;
      } else if (!piece.empty()) {
        ++pieces[piece];
        // Hyphens at either end do not split. "Preva-lence" also counts "Preva-" and "lence";
        // "a-b-c" counts "a-", "b-c", "a-b-" and "c".
        for (size_t k = 1; k + 1 < piece.size(); ++k) {
          if (piece[k] != U'-' && piece[k] != U'\u2010') continue;
          ++pieces[piece.substr(0, k + 1)];
          ++pieces[piece.substr(k + 1)];
        }
        piece.clear();
      }
    }
  }
  return pieces;
}

std::set<std::u32string> LetterDigitRuns(const std::string& text) {
  std::set<std::u32string> runs;
  std::u32string run;
  bool rightToLeft = false;
  auto finish = [&]() {
    if (run.empty()) return;
    if (rightToLeft) std::sort(run.begin(), run.end());
    runs.insert(run);
    run.clear();
    rightToLeft = false;
  };
  auto add = [&](char32_t c) {
    if (!IsLetterOrDigit(c)) {
      finish();
      return;
    }
    run += c;
    rightToLeft = rightToLeft || IsRightToLeftCharacter(static_cast<int>(c));
  };
  for (char32_t c : CodePointsOf(text)) {
    // An Arabic presentation form counts as the letters it stands for, as
    // the page is captured.
    const std::u16string_view letters = ArabicBaseLetters(static_cast<int>(c));
    if (letters.empty()) {
      add(c);
      continue;
    }
    for (char16_t letter : letters) add(letter);
  }
  finish();
  return runs;
}

std::string Utf8Of(const std::u32string& text) {
  std::u16string wide;
  for (char32_t c : text) {
    // U+1F600 becomes 0xD83D, 0xDE00: 0xF600 >> 10 is 0x3D, and 0xF600 & 0x3FF is 0x200.
    if (c < 0x10000) {
      wide.push_back(static_cast<char16_t>(c));
    } else {
      wide.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  return platform::Utf16ToUtf8Lenient(wide);
}

std::string EngineTextOfPage(const std::filesystem::path& pdf, int page,
                             const std::string& password) {
  using testsupport::ShellQuote;
  const std::string passwordOption = password.empty() ? "" : " -p " + ShellQuote(password);
  // The engine's warnings go to standard error, which the command result
  // would mix in.
  const auto result = testsupport::RunCommand("(mutool draw -q -F txt -o -" + passwordOption + " " +
                                              ShellQuote(pdf) + " " + std::to_string(page) +
                                              " 2>/dev/null)");
  // A failing run reads as a page with no words.
  return result.exitCode == 0 ? result.output : std::string();
}

}  // namespace sheetmill_test
