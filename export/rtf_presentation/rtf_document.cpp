#include "export/rtf_presentation/rtf_document.h"

#include <cctype>
#include <cmath>
#include <map>
#include <string>

#include "platform/files.h"

namespace rtf {

namespace {

constexpr std::string_view kHeader = "{\\rtf1\\ansi\\ansicpg";
constexpr std::string_view kStylesheet =
    "{\\stylesheet{\\sqformat\\spriority1 Normal}"
    "{\\s1\\sbasedon0\\sqformat\\spriority1 Body Text}"
    "{\\s2\\sbasedon0\\sqformat\\spriority1 List Paragraph}"
    "{\\s3\\sbasedon0\\sqformat\\spriority1 Table Paragraph}}";

// The Windows code page of a script's characters; 0 for Latin and for
// characters no code page of their own serves.
int CodePageOfCharacter(unsigned code) {
  if ((code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
      (code >= 0xFF00 && code <= 0xFFEF))
    return 936;  // Chinese (and the Japanese and Korean written with it)
  if (code >= 0x0400 && code <= 0x04FF) return 1251;  // Cyrillic
  if (code >= 0x0370 && code <= 0x03FF) return 1253;  // Greek
  if (code >= 0x0590 && code <= 0x05FF) return 1255;  // Hebrew
  if ((code >= 0x0600 && code <= 0x06FF) || (code >= 0xFB50 && code <= 0xFEFF)) return 1256;
  if (code >= 0x0E00 && code <= 0x0E7F) return 874;  // Thai
  return 0;
}

// The code page a reader of the document takes its text in: the one of the
// script whose characters the text escapes most often (\uN), Western
// European (1252) when it holds none of another script. Every character
// beyond ASCII is written as its Unicode escape; the code page names what
// the document's text is written in.
void CountScripts(std::string_view rtf, std::map<int, std::size_t>& counts) {
  for (std::size_t at = rtf.find("\\u"); at != std::string_view::npos; at = rtf.find("\\u", at + 2)) {
    // An escaped backslash before it makes the "u" plain text.
    std::size_t slashes = 0;
    while (at > slashes && rtf[at - slashes - 1] == '\\') ++slashes;
    if (slashes % 2 != 0) continue;
    unsigned code = 0;
    std::size_t digit = at + 2;
    for (; digit < rtf.size() && digit < at + 8 && std::isdigit(static_cast<unsigned char>(rtf[digit]));
         ++digit)
      code = code * 10 + static_cast<unsigned>(rtf[digit] - '0');
    if (digit == at + 2) continue;  // a control word such as \ul
    if (const int page = CodePageOfCharacter(code)) ++counts[page];
  }
}

int CodePageOfText(std::string_view body, std::string_view fonts) {
  std::map<int, std::size_t> counts;
  CountScripts(body, counts);
  CountScripts(fonts, counts);
  int best = 1252;
  std::size_t most = 0;
  for (const auto& [page, count] : counts) {
    if (count > most) {
      best = page;
      most = count;
    }
  }
  return best;
}

double Component(bool fractions, double value) {
  if (std::isnan(value)) return 0;
  return fractions ? value * 255 : value;
}

}  // namespace

ListPosition CRtfDocument::FindOrAddPageSize(float width, float height) {
  for (std::size_t i = 0; i < pageSizes_.size(); ++i) {
    if (pageSizes_[i].width == width && pageSizes_[i].height == height) {
      return {static_cast<int>(i), true};
    }
  }
  pageSizes_.push_back({width, height});
  return {static_cast<int>(pageSizes_.size()) - 1, false};
}

ListPosition CRtfDocument::FindOrAddColor(bool fractions, double red, double green, double blue) {
  const Rgb colour{Component(fractions, red), Component(fractions, green),
                   Component(fractions, blue)};
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    const Rgb& entry = colors_[i];
    if (entry.red == colour.red && entry.green == colour.green && entry.blue == colour.blue) {
      return {static_cast<int>(i), true};
    }
  }
  colors_.push_back(colour);
  return {static_cast<int>(colors_.size()) - 1, false};
}

ListPosition CRtfDocument::FindOrAddFont(std::u16string_view name) {
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i] == name) return {static_cast<int>(i), true};
  }
  fonts_.emplace_back(name);
  return {static_cast<int>(fonts_.size()) - 1, false};
}

void CRtfDocument::AddFont(std::string_view entry) { fontEntries_ += entry; }

void CRtfDocument::AddColorEntry(std::string_view entry) {
  colorEntries_ += entry;
  colorsUsed_ = true;
}

std::string CRtfDocument::Assemble(bool withStylesheet) const {
  std::string text(kHeader);
  text += std::to_string(CodePageOfText(body_, fontEntries_));
  text += " {\\fonttbl ";
  text += fontEntries_;
  text += '}';
  if (withStylesheet) text += kStylesheet;
  // The colour table starts with the automatic colour (the empty entry).
  if (colorsUsed_) text += "{\\colortbl ;" + colorEntries_ + '}';
  text += settings_;
  text += body_;
  text += '}';
  return text;
}

bool CRtfDocument::Save(const std::filesystem::path& path, bool withStylesheet) const {
  return platform::WriteWholeFile(path, WithCrLf(Assemble(withStylesheet)));
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace rtf
