/*
 * Builds the capture listing as one string. Writer collects the text with locale-free number
 * formatting. DrawNumbers rebases drawing numbers on the recording's first stamped node.
 * DumpPageCapture calls the section writers in a fixed order: bounds, nodes, styles, text tree,
 * paths, regions and hidden glyphs. Each section opens with its name and item count, so two
 * listings line up when compared. The hidden-glyph section reads the process-wide capture state,
 * not the PageCapture.
 */
#include "tools/pagedump/listing/capture_listing.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "capture/devices/capture_state.h"

namespace capture {
namespace {

class Writer {
 public:
  Writer& operator<<(const char* text) {
    out_ += text;
    return *this;
  }
  Writer& operator<<(const std::string& text) {
    out_ += text;
    return *this;
  }
  Writer& operator<<(int value) {
    char buffer[16];
    // An int needs at most 11 characters, so the 16-byte buffer always has room and the error code
    // is not checked.
    out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    return *this;
  }
  // A number with `decimals` fraction digits; -0 shows as 0.
  Writer& Number(double value, int decimals = 2) {
    // Non-finite values are written as words and skip the rounding test below.
    if (!std::isfinite(value)) {
      out_ += std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
      return *this;
    }
    // A value that rounds to zero at this precision is replaced by +0. For example, -0.004 at 2
    // decimals gives round(-0.4) == 0 and prints "0.00", not "-0.00".
    if (std::round(value * std::pow(10.0, decimals)) == 0) value = 0;
    // Fixed notation of the largest double has about 309 integer digits, so 400 bytes holds any
    // finite value at these few decimals.
    char buffer[400];
    out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, decimals).ptr);
    return *this;
  }
  // A box that encloses nothing (a clip around nothing painted) shows as
  // "empty" rather than as the engine's sentinel corners.
  Writer& Rect(const fz_rect& r) {
    if (!fz_is_valid_rect(r)) return *this << "empty";
    Number(r.x0) << " ";
    Number(r.y0) << " ";
    Number(r.x1) << " ";
    return Number(r.y1);
  }
  Writer& Box(const IntBox& b) { return *this << b.x0 << " " << b.y0 << " " << b.x1 << " " << b.y1; }
  Writer& Point(const fz_point& p) {
    Number(p.x) << " ";
    return Number(p.y);
  }
  Writer& Matrix(const fz_matrix& m) {
    // The six affine components are written in a, b, c, d, e, f order, at three decimals.
    const float values[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
    for (int i = 0; i < 6; ++i) {
      if (i > 0) out_ += ' ';
      Number(values[i], 3);
    }
    return *this;
  }
  // This moves the text out and leaves the Writer's buffer unspecified, so call it once, at the
  // end.
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

void AppendUtf8(std::string& out, int code) {
  // Negative codes, codes above U+10FFFF and surrogate halves become U+FFFD, so every code
  // produces well-formed UTF-8.
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  // The code is encoded in one to four bytes depending on its range. For example, U+00E9 becomes
  // 0xC0|(0xE9>>6) = 0xC3 followed by 0x80|(0xE9&0x3F) = 0xA9.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// "U+0041 A": the code and, for a printable character, the character.
std::string CharacterLabel(int code) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string label = "U+";
  const unsigned value = code < 0 ? 0xFFFDu : static_cast<unsigned>(code);
  // Codes below U+10000 get four hex digits, codes up to U+FFFFF get five and larger codes six;
  // for example, 0x1F600 gives "U+1F600". A negative code is labelled FFFD.
  const int digits = value > 0xFFFF ? (value > 0xFFFFF ? 6 : 5) : 4;
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) label += kHex[(value >> shift) & 0xF];
  // The character itself is appended only above space, and never for DEL or the C1 controls 0x80
  // to 0x9F. So 0x41 gives "U+0041 A", while 0x20 and negative codes show only the code.
  if (code > 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0)) {
    label += ' ';
    AppendUtf8(label, code);
  }
  return label;
}

// Drawing numbers relative to the recording's first one.
class DrawNumbers {
 public:
  // Only stamped commands carry drawing numbers. first_ is the first one in recording order, not
  // the smallest, and last_ is the largest.
  explicit DrawNumbers(const RecordedPage& recording) {
    for (const RecordedNode& node : recording.nodes()) {
      if (!IsStampedCommand(node.command)) continue;
      if (count_ == 0) first_ = node.DrawingNumber;
      last_ = std::max(last_, node.DrawingNumber);
      ++count_;
    }
  }
  std::string operator()(int number) const {
    // For example, with first_ 1000 and last_ 1010, number 1004 prints "4", while 999 and 1011
    // print "-".
    if (count_ == 0 || number < first_ || number > last_) return "-";
    char buffer[16];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, number - first_).ptr);
  }

 private:
  int first_ = 0;
  int last_ = 0;
  int count_ = 0;
};

// This relies on the NodeCommand order: commands up to BeginTile carry a box, except the three
// closing commands.
bool HasBox(NodeCommand command) {
  return command <= NodeCommand::BeginTile && command != NodeCommand::PopClip &&
         command != NodeCommand::EndMask && command != NodeCommand::EndGroup;
}

void DumpNodes(Writer& w, const PageCapture& capture, const DrawNumbers& draw) {
  const auto& nodes = capture.recording.nodes();
  w << "nodes " << static_cast<int>(nodes.size()) << " content-errors "
    << capture.recording.contentErrors() << "\n";
  for (const RecordedNode& node : nodes) {
    w << "  ";
    // A node without a positive replay index shows "-".
    if (node.ReplayIndex > 0)
      w << node.ReplayIndex;
    else
      w << "-";
    w << " " << NodeCommandName(node.command);
    if (IsStampedCommand(node.command)) w << " draw " << draw(node.DrawingNumber);
    if (HasBox(node.command)) {
      w << " box ";
      w.Rect(node.box);
    }
    w << "\n";
  }
}

void DumpStyles(Writer& w, const TextSheet& sheet) {
  w << "styles " << static_cast<int>(sheet.styles().size()) << "\n";
  for (const auto& style : sheet.styles()) {
    w << "  style " << style->id << " font \"" << style->fontInfo.fontName << "\" pdf-font \""
      << style->fontInfo.pdfFontName << "\" bold " << (style->fontInfo.bold ? 1 : 0) << " italic "
      << (style->fontInfo.italic ? 1 : 0) << " guessed " << (style->fontInfo.unicodeGuessed ? 1 : 0)
      << " size ";
    w.Number(style->size) << " wmode " << style->writingMode << " colour ";
    w.Number(style->red, 3) << " ";
    w.Number(style->green, 3) << " ";
    w.Number(style->blue, 3) << " matrix ";
    w.Matrix(style->matrix) << "\n";
  }
}

void DumpText(Writer& w, const CapturedTextPage& page) {
  w << "text blocks " << static_cast<int>(page.blocks.size()) << "\n";
  int blockNumber = 0;
  for (const CapturedTextBlock& block : page.blocks) {
    w << "  block " << blockNumber++ << " box ";
    w.Rect(block.box) << "\n";
    int lineNumber = 0;
    for (const CapturedTextLine& line : block.lines) {
      w << "    line " << lineNumber++ << " box ";
      w.Rect(line.box) << "\n";
      for (const CapturedSpan& span : line.spans) {
        std::string text;
        for (const CapturedChar& c : span.chars()) AppendUtf8(text, c.unicode);
        w << "      span " << span.spanId << " replay " << span.replayIndex << " style "
          << (span.style() ? span.style()->id : -1) << " ignore " << span.ignoreFlag() << " box ";
        w.Rect(span.box) << " matrix ";
        w.Matrix(span.matrix()) << " \"" << text << "\"\n";
        for (const CapturedChar& c : span.chars()) {
          w << "        " << CharacterLabel(c.unicode) << " glyph " << c.glyphItemIndex << " box ";
          w.Rect(c.box) << "\n";
        }
      }
    }
  }
}

void DumpPaths(Writer& w, const std::vector<CapturedPath>& paths, const DrawNumbers& draw) {
  w << "paths " << static_cast<int>(paths.size()) << "\n";
  int number = 0;
  for (const CapturedPath& path : paths) {
    w << "  path " << number++ << " draw " << draw(path.drawingNumber) << " replay "
      << path.replayIndex << " filled " << path.filled << " closed " << path.closed
      << " irregular " << path.irregular << " keep " << path.keep << " fill ";
    // Fill and stroke components are written with no decimals.
    w.Number(path.fillRed, 0) << " ";
    w.Number(path.fillGreen, 0) << " ";
    w.Number(path.fillBlue, 0) << " box ";
    w.Box(path.box) << " visible ";
    w.Box(path.visibleBox) << "\n";
    for (const CapturedSegment& s : path.segments) {
      w << "    " << (s.curve ? "curve " : "line ");
      w.Point(s.start) << " -> ";
      w.Point(s.end);
      if (s.curve) {
        w << " controls ";
        w.Point(s.firstControl) << " ";
        w.Point(s.secondControl);
      }
      w << " stroked " << s.stroked << " rgb ";
      w.Number(s.strokeRed, 0) << " ";
      w.Number(s.strokeGreen, 0) << " ";
      w.Number(s.strokeBlue, 0) << " width ";
      w.Number(s.width) << " dash " << s.dashClass << "\n";
    }
  }
}

void DumpRegions(Writer& w, const std::vector<CapturedRegion>& regions, const DrawNumbers& draw) {
  w << "regions " << static_cast<int>(regions.size()) << "\n";
  int number = 0;
  for (const CapturedRegion& region : regions) {
    w << "  region " << number++ << " draw " << draw(region.drawingNumber) << " replay "
      << region.replayIndex << " masked " << region.masked << " box ";
    w.Box(region.box) << " pixels ";
    w.Number(region.width) << " ";
    w.Number(region.height) << "\n";
  }
}

void DumpHiddenGlyphs(Writer& w, const HiddenGlyphTable& table) {
  w << "hidden-glyphs " << static_cast<int>(table.entries().size()) << "\n";
  for (const HiddenGlyphTable::Entry& entry : table.entries()) {
    w << "  replay " << entry.replayIndex << ":";
    // Each entry is its replay index followed by the glyph item indexes noted for it.
    for (int glyph : entry.glyphItemIndexes) w << " " << glyph;
    w << "\n";
  }
}

}  // namespace

// The sections are written in a fixed order so that listings compare line by line.
std::string DumpPageCapture(const PageCapture& capture, int pageNumber) {
  Writer w;
  const DrawNumbers draw(capture.recording);
  w << "page " << pageNumber << " bounds ";
  w.Rect(capture.bounds) << "\n";
  DumpNodes(w, capture, draw);
  DumpStyles(w, capture.sheet);
  DumpText(w, capture.textPage);
  DumpPaths(w, capture.paths, draw);
  DumpRegions(w, capture.regions, draw);
  // The hidden-glyph notes come from the global capture state, which is why the header asks for
  // the capture lock.
  DumpHiddenGlyphs(w, GlobalCaptureState().hiddenGlyphs);
  return w.Take();
}

}  // namespace capture
