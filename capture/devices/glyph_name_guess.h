#pragma once
// Unicode values guessed from glyph names, and what the text capture needs
// to know about the fonts of a page (their names, guesses and declared
// widths).
//
// Simple fonts without a ToUnicode map that name their glyphs outside the
// Adobe Glyph List ("g35", "gA1", "c12", "uni0041") carry their character
// codes in the names. Before a page is recorded, a pre-pass loads every
// font the page can show (through the same font cache the interpreter
// uses) and writes the values guessed from such names into the font's
// code-to-Unicode table, so the interpreter hands them to the devices.
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "capture/devices/declared_widths.h"

namespace capture {

struct PageFontInfo {
  std::string baseFont;  // the font dictionary's BaseFont; empty when absent
  // At least one code got its Unicode value from a guessed glyph name.
  bool unicodeGuessed = false;
  // The advances the font declares, by glyph.
  DeclaredWidths widths;
  // What reading them took of the page's budget (see DeclaredWidths::Read).
  std::size_t widthCost = 0;
  // The loaded font this was learnt from.
  const pdf_font_desc* desc = nullptr;
};

// The fonts of one page, kept loaded until the page has been recorded and
// replayed, so that the interpreter finds the prepared tables.
class PageFonts {
 public:
  explicit PageFonts(fz_context* ctx) : ctx_(ctx) {}
  PageFonts(const PageFonts&) = delete;
  PageFonts& operator=(const PageFonts&) = delete;
  ~PageFonts();

  // What the pre-pass learnt about the engine font; null for a font it did
  // not meet (a fallback font of the interpreter).
  const PageFontInfo* Find(fz_font* font) const;
  // Frees the loaded fonts and forgets them.
  void Clear();
  // Takes over the other's loaded fonts and what was learnt about them,
  // leaving it empty (both of one context). Of its own fonts, those the
  // other did not load stay loaded too, up to the kMaxEarlierFonts used
  // last: a document's pages take turns with a few sets of fonts, and a
  // font met again need not be read again.
  void TakeOver(PageFonts& other);

  // The most fonts of earlier pages kept besides the last page's.
  static constexpr std::size_t kMaxEarlierFonts = 32;

 private:
  friend void PreparePageFonts(fz_context* ctx, fz_page* page, PageFonts& out,
                               PageFonts* previous);
  // Moves what was learnt about the loaded font into `into` when its
  // widths were read and their cost fits the budget, which it lowers.
  bool HandOver(pdf_font_desc* desc, std::size_t& budget, PageFonts& into);
  fz_context* ctx_;
  std::vector<pdf_font_desc*> loaded_;
  std::unordered_map<fz_font*, PageFontInfo> fonts_;
};

// The pre-pass over a page: walks the fonts reachable from the page (its
// resources, form XObjects, patterns, soft masks, Type 3 glyph resources
// and annotation appearances), loads each, reads its declared widths, and
// fills the code-to-Unicode table of each simple font without ToUnicode
// from its glyph names (see GuessUnicodeFromGlyphName). The first font of a
// document that needs a guess decides whether the document's names are
// hexadecimal. A font that cannot be loaded is skipped with a warning (the
// interpreter substitutes one); nothing here fails the page. Pages of other
// formats are left alone. Hold the capture lock.
// With `previous` (the fonts of pages of the same document prepared
// before, still loaded), a font one of those pages loaded too is not read
// again: what was learnt moves over (its guesses are in the loaded font
// already), and `previous` keeps the rest.
void PreparePageFonts(fz_context* ctx, fz_page* page, PageFonts& out,
                      PageFonts* previous = nullptr);

// Whether the name is in the Adobe Glyph List, directly or (as the list's
// rules allow) with a suffix after a period, such as "a.sc".
bool IsAdobeGlyphName(const char* name);

// Whether the 256 names of a font (null for none) show hexadecimal codes:
// some name is an ASCII letter followed by two hexadecimal digits, or is
// two hexadecimal digits, and one of those digits is a letter a to f.
bool LooksLikeHexGlyphNames(const char* const names[256]);

// The ligature character U+FB00 to U+FB06 a glyph named by its letters
// joined with underscores stands for ("f_i" is U+FB01, which the text
// capture writes as "f" and "i"); -1 for any other name.
int LigatureOfGlyphName(const char* name);

// The Unicode value read from a glyph name outside the Adobe Glyph List,
// or -1 when the name gives none. With hexadecimal names: a letter and two
// hex digits ("gA1"), or two hex digits ("A1"), read as hexadecimal; with
// decimal names: 2 to 4 characters starting with two digits ("35"); then
// for both: 3 to 5 characters with digits in second and third place
// ("g35", "c123"), read from the second character; 4 to 6 characters with
// digits in third and fourth place ("ch12"), read from the third; and
// "uni" with four or more hex digits, at least 7 characters in all.
// Values above 0xFFFF give -1.
int GuessUnicodeFromGlyphName(const char* name, bool hexNames);

}  // namespace capture
