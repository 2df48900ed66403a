#pragma once
// Reading words back out of CSV output and out of the engine's own text
// extraction, to check that a conversion keeps every word whole.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sheetmill_test {

// The fields of a CSV text as a reader parses it (UTF-8, an optional
// byte-order mark, fields in double quotes with doubled quotes inside).
std::vector<std::string> CsvFields(const std::string& text);

// How often each blank-separated piece of the fields occurs: the fields
// split at blanks and line feeds, the separators a writer puts between
// words. A piece with a hyphen inside ("Preva-lence") also counts as its
// two halves ("Preva-", "lence"): a word broken with a hyphen at a line end
// is written whole, joined to the rest of it on the next line.
std::map<std::u32string, int> BlankSeparatedPieces(const std::vector<std::string>& fields);

// The runs of letters and digits of a UTF-8 text, as it reads, each once.
// Arabic presentation forms count as the base letters they stand for (a
// ligature as its letters), the form the capture writes. Runs holding a
// right-to-left letter are kept with their characters sorted, so that such
// a word matches in either direction, whatever order its digits take.
std::set<std::u32string> LetterDigitRuns(const std::string& text);

// UTF-8 of code points, for messages.
std::string Utf8Of(const std::u32string& text);

// What `mutool draw -F txt` reads on a page (1-based); empty when it fails.
std::string EngineTextOfPage(const std::filesystem::path& pdf, int page,
                             const std::string& password);

}  // namespace sheetmill_test
