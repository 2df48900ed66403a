#include "export/rtf_presentation/rtf_document.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "platform/files.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// An ignorable group whose one byte of binary data is a closing brace.
// Readers skip the group, its binary data included, and so read nothing
// from it. LibreOffice first scans the whole document ahead for a table and
// a section of two or more columns, and that scan reads binary data as
// markup: the brace ends the scan here, before the body. When the scan finds
// both, the import starts its first section ahead of the document's own
// start and then sets every drawing in front of the text, fills marked as
// lying behind it among them.
constexpr std::string_view kLookAheadStop = "{\\*\\sheetmilllookaheadstop \\bin1 }}";

// A body larger than this waits in the body's file. The file's stream
// shrinks it as it comes, so it takes the body early: what memory holds of
// it stays small.
constexpr std::size_t kRtfBodyInMemory = std::size_t{1} << 18;

// The high bit of each byte of `x` that is zero, and no other bit.
std::uint64_t ZeroBytes(std::uint64_t x) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// From `at`, the start of the first piece of eight (or sixteen) bytes that
// may open an escape or carry a backslash on: one holding a backslash
// followed by "u", or ending with a backslash. A piece before it leaves the
// tally's state, outside an escape and after no backslash, as it found it.
std::size_t SkipPiecesWithoutEscape(std::string_view text, std::size_t at) {
  if constexpr (std::endian::native != std::endian::little) return at;
#if defined(__SSE2__)
  // Sixteen bytes a step where the processor allows, the same test: bit k
  // of a mask stands for byte k.
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i letterU = _mm_set1_epi8('u');
  for (; at + 16 <= text.size(); at += 16) {
    const __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    const unsigned backslashes =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(piece, backslash)));
    const unsigned letters =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(piece, letterU)));
    if (((backslashes << 1) & letters) != 0 || (backslashes & 0x8000U) != 0) break;
  }
#endif
  constexpr std::uint64_t kBackslashes = 0x5C5C5C5C5C5C5C5CULL;
  constexpr std::uint64_t kLetterU = 0x7575757575757575ULL;
  constexpr std::uint64_t kLastByte = 0x80ULL << 56;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t piece = 0;
    std::memcpy(&piece, text.data() + at, 8);
    const std::uint64_t backslashes = ZeroBytes(piece ^ kBackslashes);
    const std::uint64_t letters = ZeroBytes(piece ^ kLetterU);
    // Byte k + 1 lies 8 bits above byte k.
    if (((backslashes << 8) & letters) != 0 || (backslashes & kLastByte) != 0) break;
  }
  return at;
}

double Component(bool fractions, double value) {
  if (std::isnan(value)) return 0;
  return fractions ? value * 255 : value;
}

}  // namespace

// The code page a reader of the document takes its text in: the one of the
// script whose characters the text escapes most often (\uN), Western
// European (1252) when it holds none of another script. Every character
// beyond ASCII is written as its Unicode escape; the code page names what
// the document's text is written in. A "\u" whose backslash is itself
// escaped ("\\u") is plain text, and at most six digits belong to an escape.
void ScriptTally::Add(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (digits_ < 0 && backslashes_ == 0) {
      // Outside an escape only a backslash changes anything: skip to it.
      i = text.find('\\', SkipPiecesWithoutEscape(text, i));
      if (i == std::string_view::npos) return;
      // A backslash and a character other than "u" after it (a control
      // word's first letter, a symbol, or a second backslash, which makes
      // an escaped one) open nothing: both are passed over.
      if (i + 1 < text.size() && text[i + 1] != 'u') {
        ++i;
        continue;
      }
    }
    const char c = text[i];
    const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
    if (digits_ >= 0) {
      if (digit) {
        code_ = code_ * 10 + static_cast<unsigned>(c - '0');
        if (++digits_ < 6) continue;
      }
      // The escape ends: at its sixth digit, or before what is no digit.
      if (digits_ > 0) {
        if (const int page = CodePageOfCharacter(code_)) ++counts_[page];
      }
      digits_ = -1;
      if (digit) {
        backslashes_ = 0;
        continue;
      }
    }
    if (c == '\\') {
      ++backslashes_;
      continue;
    }
    if (c == 'u' && backslashes_ % 2 == 1) {
      digits_ = 0;
      code_ = 0;
    }
    backslashes_ = 0;
  }
}

std::map<int, std::size_t> ScriptTally::Counts() const {
  std::map<int, std::size_t> counts = counts_;
  if (digits_ > 0) {
    if (const int page = CodePageOfCharacter(code_)) ++counts[page];
  }
  return counts;
}

int ScriptTally::CodePage(const ScriptTally& more) const {
  std::map<int, std::size_t> counts = Counts();
  for (const auto& [page, count] : more.Counts()) counts[page] += count;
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

void CRtfDocument::AppendBody(std::string_view text) {
  bodyScripts_.Add(text);
  if (spool_.IsOpen()) {
    // The body waits on disk: the text follows it there.
    spool_.Write(text);
    return;
  }
  body_ += text;
  // Saved already (the file is closed): what follows stays in memory.
  if (body_.size() <= kRtfBodyInMemory || spoolUnusable_ || spool_.Opened()) return;
  if (!spool_.Open()) {
    spoolUnusable_ = true;  // kept in memory, as a short document is
    return;
  }
  spool_.Write(body_);
  std::string().swap(body_);  // its memory goes with it
}

std::string CRtfDocument::Head(bool withStylesheet) const {
  ScriptTally fontScripts;
  fontScripts.Add(fontEntries_);
  std::string text(kHeader);
  text += std::to_string(bodyScripts_.CodePage(fontScripts));
  text += ' ';
  if (holdsTable_ && holdsColumns_) text += kLookAheadStop;
  text += "{\\fonttbl ";
  text += fontEntries_;
  text += '}';
  if (withStylesheet) text += kStylesheet;
  // The colour table starts with the automatic colour (the empty entry).
  if (colorsUsed_) text += "{\\colortbl ;" + colorEntries_ + '}';
  text += settings_;
  return text;
}

bool CRtfDocument::CloseSpool() {
  if (spool_.IsOpen()) {
    spool_.Write(body_);
    body_.clear();
    spoolFailed_ = !spool_.Close();
  }
  return !spoolFailed_;
}

bool CRtfDocument::ReadBody(const std::function<bool(std::string_view)>& piece) const {
  if (spool_.Opened() && !spool_.Read(piece)) return false;
  return piece(body_);
}

std::string CRtfDocument::Assemble(bool withStylesheet) const {
  std::string text = Head(withStylesheet);
  if (!ReadBody([&text](std::string_view piece) {
        text += piece;
        return true;
      })) {
    return {};
  }
  text += '}';
  return text;
}

bool CRtfDocument::Save(const std::filesystem::path& path, bool withStylesheet) {
  if (!CloseSpool()) return false;
  const std::string head = Head(withStylesheet);
  return platform::WriteWholeFileFrom(path, [&](const platform::ByteSink& sink) {
    std::string lines;
    const auto write = [&](std::string_view text) {
      lines.clear();
      AppendWithCrLf(lines, text);
      return sink(lines);
    };
    return write(head) && ReadBody(write) && sink("}");
  });
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  AppendWithCrLf(out, text);
  return out;
}

void AppendWithCrLf(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size() + text.size() / 16);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t line = text.find('\n', at);
    if (line == std::string_view::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, line - at);
    out += "\r\n";
    at = line + 1;
  }
}

}  // namespace rtf
