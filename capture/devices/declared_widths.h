#pragma once
// The advances a PDF font declares for its glyphs.
//
// The interpreter places each next glyph by the width the font dictionary
// declares for its character (Widths of a simple font, W and DW of a CID
// font), not by the width of the glyph in the font program, and the two
// differ wherever the font is not embedded and a substitute stands in for
// it. The text capture advances its pen and sizes its character boxes by
// the declared width, so that what it sees between two glyphs is the gap
// that is on the page.
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstddef>
#include <vector>

namespace capture {

class DeclaredWidths {
 public:
  // The widths as the text capture reads them for every glyph of a span:
  // held in locals, so that the loop does not read the table's bounds
  // again after every advance it writes.
  struct Table {
    const float* ems;
    std::size_t size;
    float defaultEms;

    // The declared advance of glyph `gid` (not negative) in ems
    // (thousandths of the text size); the font's default width for a glyph
    // no character names.
    float Of(int gid) const {
      return static_cast<std::size_t>(gid) < size ? ems[gid] : defaultEms;
    }
  };

  // Whether the font's declared widths were read.
  bool known() const { return known_; }
  // The widths; read them only when known.
  Table table() const { return {ems_.data(), ems_.size(), defaultEms_}; }
  // The declared advance of the glyph (Table::Of; a glyph id below 0 takes
  // the default width). False when the widths are not known.
  bool Find(int gid, float& ems) const {
    if (!known_) return false;
    ems = gid >= 0 ? table().Of(gid) : defaultEms_;
    return true;
  }

  // Reads the widths of a font whose glyphs come from a font program (not
  // Type 3), by glyph id, as the interpreter finds them: each character's
  // width belongs to the glyph its character id selects; where two
  // characters share a glyph, the wider counts. `budget` bounds the work
  // and memory of one page: it is lowered by the characters and glyphs
  // this font takes, and a font that would exceed it stays unknown, as does
  // a font whose tables cannot be read.
  static DeclaredWidths Read(fz_context* ctx, pdf_font_desc* desc, std::size_t& budget);

 private:
  bool known_ = false;
  float defaultEms_ = 0;
  std::vector<float> ems_;  // by glyph id
};

}  // namespace capture
