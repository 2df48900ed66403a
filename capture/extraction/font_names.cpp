/*
 * Maps the font names a PDF uses to the family names the document writers emit. The constant table
 * is copied once into FontNameRows; BuildFontNameTable gives each mapper its own copy plus a
 * search list of the rows' names. MapFontName strips any subset prefix, finds the first matching
 * row, and returns its family, dropping bold or italic requests the family has no face for. When
 * no row matches, it returns one of the mapper's default families, chosen by CJK text first and
 * otherwise by the look FontLookOf derives from engine and descriptor flags. IsItalicFace decides
 * italics from the names and the engine's flag.
 */
#include "capture/extraction/font_names.h"

#include <mupdf/pdf.h>

#include <algorithm>

#include "capture/extraction/font_name_data.h"
#include "model/text_routines.h"

namespace {

// Faces the flags leave unset stay empty strings, which DropMissingFaces reads as missing.
FontNameRow RowFromData(const FontNameData& data) {
  const std::u16string family(data.outputFamily);
  FontNameRow row;
  row.firstName = data.firstName;
  row.secondName = data.secondName;
  row.outputFamily = family;
  row.regularFace = family;
  if (data.faces & kHasBoldFace) row.boldFace = family;
  if (data.faces & kHasItalicFace) row.italicFace = family;
  if (data.faces & kHasBoldItalicFace) row.boldItalicFace = family;
  return row;
}

// The name without a subset prefix (StripSubsetPrefix), in place.
std::u16string_view WithoutSubsetPrefix(std::u16string_view name) {
  // Expects a prefix of six characters before a '+' and does not check what those six are.
  // Requiring more than seven units keeps a name that is only a prefix and '+' whole. The view
  // points into the caller's text, so it is valid only while that text is.
  return name.size() > 7 && name[6] == u'+' ? name.substr(7) : name;
}

// The rows' first and second names in row order, two per row.
NameSearch NamesOfRows(const std::vector<FontNameRow>& rows) {
  // Exactly two entries per row, first name then second name, so an index i found in the list
  // belongs to row i / 2.
  NameSearch names;
  for (const FontNameRow& row : rows) {
    names.Add(row.firstName);
    names.Add(row.secondName);
  }
  return names;
}

// The first row whose first name, or else whose second name, occurs in the
// name without its subset prefix; `rowNames` holds the rows' names
// (NamesOfRows).
const FontNameRow* FindRow(const std::vector<FontNameRow>& rows, const NameSearch& rowNames,
                           std::u16string_view pdfFontName) {
  const std::size_t found = rowNames.FindFirstIn(WithoutSubsetPrefix(pdfFontName));
  // For example, a match at list index 5 is the second name of row 2, which is the third row.
  return found != NameSearch::npos ? &rows[found / 2] : nullptr;
}

// Only the combination actually requested is checked. A bold italic request needs a bold italic
// face, or both flags are cleared; bold alone needs a bold face, and italic alone needs an italic
// face. Nothing is ever set to true here.
void DropMissingFaces(const FontNameRow& row, bool& bold, bool& italic) {
  if (bold && italic) {
    if (row.boldItalicFace.empty()) bold = italic = false;
  } else if (bold) {
    if (row.boldFace.empty()) bold = false;
  } else if (italic) {
    if (row.italicFace.empty()) italic = false;
  }
}

}  // namespace

const std::vector<FontNameRow>& FontNameRows() {
  // Built once on first call; C++ initializes a function's static local only once, even when
  // several threads call it.
  static const std::vector<FontNameRow> rows = [] {
    std::vector<FontNameRow> built;
    for (const FontNameData& data : kFontNameData) built.push_back(RowFromData(data));
    return built;
  }();
  return rows;
}

std::unique_ptr<FontNameMapper> BuildFontNameTable() {
  auto mapper = std::make_unique<FontNameMapper>();
  // The mapper gets its own copy of the rows, and the name list is built from that copy
  // afterwards, so list positions line up with this mapper's rows.
  mapper->rows = FontNameRows();
  mapper->rowNames = NamesOfRows(mapper->rows);
  return mapper;
}

std::u16string StripSubsetPrefix(std::u16string_view name) {
  return std::u16string(WithoutSubsetPrefix(name));
}

std::u16string MapFontName(const FontNameMapper& mapper, std::u16string_view pdfFontName,
                           std::u16string_view wordText, bool& bold, bool& italic,
                           std::u16string& secondName, FontLook look) {
  return FamilyOfFontRow(mapper, FindFontNameRow(mapper, pdfFontName), wordText, bold, italic,
                         secondName, look);
}

FontLook FontLookOf(bool engineSerif, bool engineMonospaced, int descriptorFlags) {
  // Monospace takes precedence: a monospaced font that is also serif is still treated as
  // monospace.
  if (engineMonospaced) return FontLook::Monospace;
  if (!engineSerif) return FontLook::SansSerif;
  // A descriptor that declares a fixed pitch the font program lacks is a
  // CJK font's, declaring its full-width grid; such descriptors leave the
  // serif flag clear on serif faces too (MS Mincho).
  const bool declaredLatinText = (descriptorFlags & PDF_FD_NONSYMBOLIC) != 0 &&
                                 (descriptorFlags & PDF_FD_SYMBOLIC) == 0 &&
                                 (descriptorFlags & PDF_FD_FIXED_PITCH) == 0;
  // Only a descriptor that declares nonsymbolic text, without the symbolic or fixed-pitch bits,
  // can overrule the engine's serif flag. If such a descriptor lacks the serif bit, the font is
  // sans-serif; if the fixed-pitch bit is set, the engine's serif reading stands.
  if (declaredLatinText && (descriptorFlags & PDF_FD_SERIF) == 0) return FontLook::SansSerif;
  return FontLook::Serif;
}

const FontNameRow* FindFontNameRow(const FontNameMapper& mapper, std::u16string_view pdfFontName) {
  return FindRow(mapper.rows, mapper.rowNames, pdfFontName);
}

bool IsItalicFace(bool engineItalic, std::string_view engineFontName, std::string_view pdfFontName) {
  // An italic marker in either name counts even when the engine's flag says the face is upright.
  if (IsItalicFontName(engineFontName) || IsItalicFontName(pdfFontName)) return true;
  if (!engineItalic) return false;
  // Built once from the shared rows. The engine's italic flag counts only when neither name
  // belongs to a known family, so a known family whose names carry no italic marker is read as
  // upright. Names are widened byte by byte, so only ASCII names compare as intended.
  static const NameSearch rowNames = NamesOfRows(FontNameRows());
  const auto namesKnownFamily = [](std::string_view name) {
    return FindRow(FontNameRows(), rowNames, std::u16string(name.begin(), name.end())) != nullptr;
  };
  return !namesKnownFamily(engineFontName) && !namesKnownFamily(pdfFontName);
}

bool TakesCjkDefault(std::u16string_view wordText) {
  // Checks single UTF-16 units, so surrogate halves (0xD800 and above) also count: any character
  // outside the Basic Multilingual Plane selects the CJK default.
  return std::any_of(wordText.begin(), wordText.end(),
                     [](char16_t unit) { return unit >= 0x3000; });
}

std::u16string FamilyOfFontRow(const FontNameMapper& mapper, const FontNameRow* row,
                               std::u16string_view wordText, bool& bold, bool& italic,
                               std::u16string& secondName, FontLook look) {
  std::u16string family;
  if (row != nullptr) {
    family = row->outputFamily;
    DropMissingFaces(*row, bold, italic);
  } else {
    // Text decides before look, and only when no row matched. A sans-serif font with no row that
    // draws "東京" gets defaultCjkFamily.
    if (TakesCjkDefault(wordText)) {
      family = mapper.defaultCjkFamily;
    } else {
      switch (look) {
        case FontLook::Monospace: family = mapper.defaultMonospaceFamily; break;
        case FontLook::SansSerif: family = mapper.defaultSansSerifFamily; break;
        case FontLook::Serif: family = mapper.defaultLatinFamily; break;
      }
    }
  }
  // The caller's secondName receives the family written, not the matched row's second name.
  secondName = family;
  return family;
}
