#pragma once
// Font-name substitution: the page builder passes every word's PDF font
// name (often with a subset prefix and style suffixes, such as
// ABCDEF+TimesNewRomanPS-BoldMT) through a fixed table that maps it to an
// installed-font family name, and drops a bold or italic flag when that
// family has no such face.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "capture/extraction/name_search.h"

// One row of the table. The face fields hold the output family when the
// family has that face, else they are empty.
struct FontNameRow {
  std::u16string firstName;  // the family as usually written, with blanks
  std::u16string secondName;  // the PostScript form, mostly without blanks
  std::u16string outputFamily;
  std::u16string regularFace;
  std::u16string boldFace;
  std::u16string italicFace;
  std::u16string boldItalicFace;
};

// The fixed table in match order (the first matching row wins), built once.
const std::vector<FontNameRow>& FontNameRows();

// The kind of face a font is, for a font whose name no row matches: its
// words take the default family of that kind.
enum class FontLook { Serif, SansSerif, Monospace };

// The kind of face as the engine and the font's descriptor tell it
// (`descriptorFlags` 0 for a font without a descriptor). Fixed pitch when
// the engine says so: it reads the font program, or the descriptor of a
// font it substitutes. An embedded font's descriptor alone is not taken
// for it, since a CJK font declares its grid of full-width characters so
// and sets its Latin letters in proportion. Sans-serif when the engine reads the font as such (it
// does so from a TrueType or OpenType font's family class, or from the
// descriptor of a font it substitutes), or when the descriptor declares a
// font of the Latin character set (nonsymbolic, not of fixed pitch) without
// the serif flag.
// A symbolic font's descriptor says nothing of its serifs: many writers
// mark every embedded subset symbolic and set no other flag. Serif
// otherwise, as when nothing tells.
FontLook FontLookOf(bool engineSerif, bool engineMonospaced, int descriptorFlags);

// A reader's copy of the table with the default families. Read-only once
// built.
struct FontNameMapper {
  std::vector<FontNameRow> rows;
  // The rows' first and second names in row order, two per row, which
  // FindFontNameRow searches; made with the rows by BuildFontNameTable.
  NameSearch rowNames;
  std::u16string defaultLatinFamily = u"Times New Roman";
  std::u16string defaultSansSerifFamily = u"Arial";
  // For a font of fixed pitch whose name no row matches: its text keeps
  // one blank per blank and its look.
  std::u16string defaultMonospaceFamily = u"Courier New";
  std::u16string defaultCjkFamily = u"Arial Unicode MS";
};

std::unique_ptr<FontNameMapper> BuildFontNameTable();

// Drops a subset prefix: the first seven characters when the name is longer
// than seven characters and its seventh character is "+".
std::u16string StripSubsetPrefix(std::u16string_view name);

// The family for a word set in the given PDF font. The first row whose first
// name, or else whose second name, occurs in the stripped name (a
// case-sensitive substring search) gives its output family, and clears the
// style flags its family lacks: bold and italic together are both cleared
// without a bold italic face, bold alone without a bold face, italic alone
// without an italic face. Without a match the family is the CJK default
// when any UTF-16 unit of the word's text is U+3000 or above, else the
// default of the font's kind (`look`: the monospace, sans-serif or Latin
// default), and the flags stay. `secondName` receives the family too.
std::u16string MapFontName(const FontNameMapper& mapper, std::u16string_view pdfFontName,
                           std::u16string_view wordText, bool& bold, bool& italic,
                           std::u16string& secondName, FontLook look = FontLook::Serif);

// MapFontName in two steps, for a caller that maps many words of one font:
// the row of the font's name (null when none matches), found once per
// font, then the family of each word from it.
const FontNameRow* FindFontNameRow(const FontNameMapper& mapper, std::u16string_view pdfFontName);
// Whether a word without a matching row takes the CJK default: a UTF-16
// unit of its text is U+3000 or above.
bool TakesCjkDefault(std::u16string_view wordText);
// Whether the words of a font are set in an italic face: when the engine's
// font name or the PDF font name says so ("Italic", "Oblique"), or when the
// engine reads the font as italic (its style flags or its italic angle) and
// the name is not that of a family the table knows. A known family's
// faces carry their style in their PostScript names (Helvetica-Oblique,
// Arial-ItalicMT), so such a name without it is the upright face, whatever
// angle a font program embedded under it declares: some writers give the
// plain face the angle at which they slant it with the text matrix.
bool IsItalicFace(bool engineItalic, std::string_view engineFontName, std::string_view pdfFontName);

std::u16string FamilyOfFontRow(const FontNameMapper& mapper, const FontNameRow* row,
                               std::u16string_view wordText, bool& bold, bool& italic,
                               std::u16string& secondName, FontLook look = FontLook::Serif);
