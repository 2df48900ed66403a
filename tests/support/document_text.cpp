/*
 * Reads PDFs back for tests through external tools. LibreOffice converts documents to PDF, and
 * mutool gives page counts, plain text and the structured-text XML that PdfTextLines and PdfGlyphs
 * scan by string search. The glyph lists feed the checks below: rises of small glyphs against
 * their left neighbours, rows grouped by baseline, and whether expected words appear, in order or
 * reversed, in extracted text.
 */
#include "support/document_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/unicode.h"
#include "support/run_command.h"

namespace testsupport {

std::string ConvertWithLibreOffice(const std::vector<std::filesystem::path>& documents,
                                   const std::filesystem::path& work) {
  // A profile folder under work keeps LibreOffice off the user's own profile. Standard error is
  // merged into the output, which is returned only when the command fails, so an empty result
  // means success.
  std::string command = "soffice --headless --norestore -env:UserInstallation=file://" +
                        (work / "libreoffice-profile").string() +
                        " --convert-to pdf --outdir " + ShellQuote(work);
  for (const auto& document : documents) command += " " + ShellQuote(document);
  const auto result = RunCommand(command + " 2>&1");
  return result.exitCode == 0 ? std::string() : result.output;
}

int PdfPageCount(const std::filesystem::path& pdf) {
  const std::string info = RunCommand("mutool info " + ShellQuote(pdf) + " 2>/dev/null").output;
  const std::size_t at = info.find("Pages: ");
  // Skips the seven characters of "Pages: "; output without that field gives 0.
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 7);
}

std::string PdfPageText(const std::filesystem::path& pdf, int page) {
  return RunCommand("mutool draw -F txt " + ShellQuote(pdf) + " " + std::to_string(page) +
                    " 2>/dev/null")
      .output;
}

namespace {

// The value of attribute `name` in the start tag that `tag` holds.
std::string AttributeOf(std::string_view tag, std::string_view name) {
  // The leading space keeps name from matching the end of a longer attribute name. A missing
  // closing quote takes the rest of the tag, and a missing attribute gives an empty string.
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t from = at + key.size();
  return std::string(tag.substr(from, tag.find('"', from) - from));
}

// The character a numeric character reference ("&#x5D0;", "&#1488;")
// stands for, in UTF-8; empty when `reference` is none.
std::string NumericReferenceText(std::string_view reference) {
  if (reference.size() < 4 || reference.substr(0, 2) != "&#" || reference.back() != ';') return {};
  const bool hex = reference[2] == 'x' || reference[2] == 'X';
  // The digits between "&#" or "&#x" and ';': "&#x5D0;" gives "5D0", and "&#1488;" gives "1488".
  const std::string digits(reference.substr(hex ? 3 : 2, reference.size() - (hex ? 4 : 3)));
  char* end = nullptr;
  const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
  // Rejects empty digits, trailing non-digits, zero and values past the last Unicode code point.
  if (digits.empty() || *end != '\0' || code == 0 || code > 0x10FFFF) return {};
  std::u16string unit;
  if (code >= 0x10000) {
    // Code points above the basic plane become a surrogate pair: U+1F600 gives 0xD83D and 0xDE00.
    unit += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    unit += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    unit += static_cast<char16_t>(code);
  }
  return platform::Utf16ToUtf8Lenient(unit);
}

std::string Unescaped(std::string text) {
  // Numeric references are replaced first; a reference that does not decode stays as it is.
  for (std::size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 1)) {
    const std::size_t end = text.find(';', at);
    if (end == std::string::npos) break;
    const std::string character = NumericReferenceText(std::string_view(text).substr(at, end + 1 - at));
    if (!character.empty()) text.replace(at, end + 1 - at, character);
  }
  // "&amp;" comes last, so that "&amp;lt;" becomes "&lt;" and not "<". Each search resumes after
  // the inserted character, so replaced text is not scanned again.
  for (const auto& [entity, character] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                          {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"},
                                          {"&amp;", "&"}}) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + character.size())) {
      text.replace(at, entity.size(), character);
    }
  }
  return text;
}

}  // namespace

std::vector<PdfTextLine> PdfTextLines(const std::filesystem::path& pdf, int page) {
  const std::string xml = RunCommand("mutool draw -q -F stext -o - " + ShellQuote(pdf) + " " +
                                     std::to_string(page) + " 2>/dev/null")
                              .output;
  std::vector<PdfTextLine> lines;
  for (std::size_t at = xml.find("<line "); at != std::string::npos;
       at = xml.find("<line ", at + 1)) {
    const std::size_t end = xml.find("</line>", at);
    if (end == std::string::npos) break;
    const std::string_view line(xml.data() + at, end - at);
    // Lines whose dir attribute is not "1 0" are skipped.
    if (AttributeOf(line.substr(0, line.find('>')), "dir") != "1 0") continue;
    PdfTextLine found;
    bool first = true;
    for (std::size_t c = line.find("<char "); c != std::string_view::npos;
         c = line.find("<char ", c + 1)) {
      const std::string_view tag = line.substr(c, line.find("/>", c) - c);
      const std::string character = Unescaped(AttributeOf(tag, "c"));
      // Baseline and left come from the line's first character even when it is a space, while
      // textLeft comes from the first character that is not one. Spaces are left out of the text.
      if (first) {
        found.baseline = std::strtof(AttributeOf(tag, "y").c_str(), nullptr);
        found.left = std::strtof(AttributeOf(tag, "x").c_str(), nullptr);
        first = false;
      }
      if (character == " ") continue;
      if (found.text.empty()) found.textLeft = std::strtof(AttributeOf(tag, "x").c_str(), nullptr);
      found.text += character;
    }
    // A line of spaces only is dropped.
    if (!found.text.empty()) lines.push_back(std::move(found));
  }
  return lines;
}

std::vector<PdfGlyph> PdfGlyphs(const std::filesystem::path& pdf, int page) {
  const std::string xml = RunCommand("mutool draw -q -F stext -o - " + ShellQuote(pdf) + " " +
                                     std::to_string(page) + " 2>/dev/null")
                              .output;
  std::vector<PdfGlyph> glyphs;
  float size = 0;
  for (std::size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
    const std::string_view tag(xml.data() + at, xml.find('>', at) - at);
    // A font tag sets the size of every char tag after it until the next font tag.
    if (tag.substr(0, 6) == "<font ") {
      size = std::strtof(AttributeOf(tag, "size").c_str(), nullptr);
      continue;
    }
    if (tag.substr(0, 6) != "<char ") continue;
    std::string character = Unescaped(AttributeOf(tag, "c"));
    if (character.empty() || character == " ") continue;
    // The quad's corners: upper left, upper right, lower left, lower right.
    float quad[8] = {};
    // Reads eight numbers in turn. When no number is found, strtof sets next back to read, so that
    // value and every later one stays 0.
    const std::string corners = AttributeOf(tag, "quad");
    const char* read = corners.c_str();
    for (float& value : quad) {
      char* next = nullptr;
      value = std::strtof(read, &next);
      read = next;
    }
    const float x = std::strtof(AttributeOf(tag, "x").c_str(), nullptr);
    // The right edge is the largest of x and the two right corners' x values, quad[2] and quad[6].
    glyphs.push_back({std::move(character), x, std::max({x, quad[2], quad[6]}),
                      std::strtof(AttributeOf(tag, "y").c_str(), nullptr), size});
  }
  return glyphs;
}

std::vector<float> SmallGlyphRises(const std::filesystem::path& pdf, int page, float smallSize) {
  const std::vector<PdfGlyph> glyphs = PdfGlyphs(pdf, page);
  std::vector<float> rises;
  for (const PdfGlyph& small : glyphs) {
    // Each small glyph is paired with a full-size glyph on nearly the same baseline, within half
    // that glyph's size. Of those whose right edge is at most 1 past the small glyph's left, the
    // one furthest right is taken, and among equal right edges the first found is kept.
    if (!(small.size < smallSize)) continue;
    const PdfGlyph* before = nullptr;
    for (const PdfGlyph& glyph : glyphs) {
      if (glyph.size < smallSize || std::fabs(glyph.baseline - small.baseline) > 0.5f * glyph.size) continue;
      if (glyph.right > small.left + 1 || (before != nullptr && glyph.right <= before->right)) continue;
      before = &glyph;
    }
    // A small glyph with no such neighbour adds no rise.
    if (before != nullptr) rises.push_back(before->baseline - small.baseline);
  }
  return rises;
}

std::string SmallGlyphRisesDiffer(const std::filesystem::path& source,
                                  const std::filesystem::path& shown, float smallSize) {
  std::vector<float> expected = SmallGlyphRises(source, 1, smallSize);
  std::vector<float> seen = SmallGlyphRises(shown, 1, smallSize);
  std::sort(expected.begin(), expected.end());
  std::sort(seen.begin(), seen.end());
  std::string text;
  // The message lists both sorted lists, page first, and is returned on any difference.
  for (const auto* rises : {&expected, &seen}) {
    text += rises == &expected ? "page:" : "\nshown:";
    for (float rise : *rises) text += " " + std::to_string(rise);
  }
  // No expected rises also counts as a difference. Otherwise the sorted rises pair off and must
  // agree within 0.5: 2.0 against 2.4 passes, and 2.0 against 2.6 fails.
  if (expected.empty() || expected.size() != seen.size()) return text;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (std::fabs(expected[i] - seen[i]) > 0.5f) return text;
  }
  return {};
}

std::vector<std::string> PdfRowsLeftToRight(const std::filesystem::path& pdf, int page) {
  std::vector<PdfGlyph> glyphs = PdfGlyphs(pdf, page);
  std::stable_sort(glyphs.begin(), glyphs.end(),
                   [](const PdfGlyph& a, const PdfGlyph& b) { return a.baseline < b.baseline; });
  constexpr float kRowTolerance = 3;  // points; marks above letters sit a little higher
  std::vector<std::string> rows;
  for (std::size_t first = 0; first < glyphs.size();) {
    std::size_t end = first;
    while (end < glyphs.size() && glyphs[end].baseline - glyphs[first].baseline <= kRowTolerance) ++end;
    // Stable sorts keep the XML order for glyphs with equal baselines or left edges.
    std::stable_sort(glyphs.begin() + static_cast<std::ptrdiff_t>(first),
                     glyphs.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const PdfGlyph& a, const PdfGlyph& b) { return a.left < b.left; });
    std::string row;
    for (std::size_t g = first; g < end; ++g) row += glyphs[g].text;
    rows.push_back(std::move(row));
    first = end;
  }
  return rows;
}

std::string WithoutSpaces(std::string_view text) {
  std::string kept;
  for (char c : text) {
    // Removes space, tab, newline, carriage return and form feed bytes only.
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f') kept += c;
  }
  return kept;
}

namespace {

// The word without spaces, forwards and backwards (by characters).
std::pair<std::string, std::string> Forms(std::u16string_view word) {
  std::u16string reversed;
  for (std::size_t i = word.size(); i-- > 0;) {
    // A low surrogate is taken together with the unit before it, so a pair keeps its order when
    // the word is reversed.
    const bool low = word[i] >= 0xDC00 && word[i] <= 0xDFFF && i > 0;
    if (low) {
      reversed += word[i - 1];
      reversed += word[i];
      --i;
    } else {
      reversed += word[i];
    }
  }
  return {WithoutSpaces(platform::Utf16ToUtf8Lenient(word)),
          WithoutSpaces(platform::Utf16ToUtf8Lenient(reversed))};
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
    // Each word is searched for from the end of the last one found, forwards first and then
    // reversed. A word that is not found is listed and does not move the search.
    std::size_t at = kept.find(forwards, from);
    if (at == std::string::npos) at = kept.find(backwards, from);
    if (at == std::string::npos) {
      problems.push_back(forwards);
    } else {
      // Both forms have the same byte length, so the search resumes after either.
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
    // Unlike WordsOutOfOrder, each word may be anywhere in the text.
    if (kept.find(forwards) == std::string::npos && kept.find(backwards) == std::string::npos)
      missing.push_back(forwards);
  }
  return missing;
}

RightToLeftOrder CheckRightToLeftLines(const std::vector<std::string>& rows,
                                       const std::vector<std::vector<std::u16string>>& lines) {
  const auto inOrder = [](const std::string& row, auto first, auto last) {
    return WordsOutOfOrder(row, std::vector<std::u16string>(first, last)).empty();
  };
  RightToLeftOrder check;
  for (const auto& line : lines) {
    bool placed = false;
    bool shown = false;
    for (std::size_t r = 0; r < rows.size() && !shown; ++r) {
      // A row holding every word of the line places it; the line is shown when those words are
      // also in order there.
      if (WordsMissing(rows[r], line).empty()) {
        placed = true;
        shown = inOrder(rows[r], line.begin(), line.end());
      }
      // Otherwise, when this row and the next together hold every word, the line counts as wrapped
      // across them.
      if (shown || r + 1 == rows.size() || !WordsMissing(rows[r] + rows[r + 1], line).empty()) {
        continue;
      }
      placed = true;
      // Wrapped once: the words read first (the right part) in this row,
      // the others in the next.
      for (std::size_t cut = 1; cut < line.size() && !shown; ++cut) {
        const auto at = line.begin() + static_cast<std::ptrdiff_t>(cut);
        // The words from cut on must be in order in this row, and the words before cut in order in
        // the next row.
        shown = inOrder(rows[r], at, line.end()) && inOrder(rows[r + 1], line.begin(), at);
      }
    }
    // A line found in no row, whole or wrapped, is not judged.
    if (!placed) continue;
    ++check.judged;
    if (!shown) {
      std::vector<std::string> words;
      for (const std::u16string& word : line) words.push_back(platform::Utf16ToUtf8Lenient(word));
      check.outOfOrder.push_back(JoinedWords(words));
    }
  }
  return check;
}

std::string JoinedWords(const std::vector<std::string>& words) {
  std::string text;
  // Every word is followed by one space, the last one included.
  for (const std::string& word : words) text += word + " ";
  return text;
}

}  // namespace testsupport
