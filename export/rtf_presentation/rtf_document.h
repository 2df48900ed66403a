#pragma once
// One RTF file being built: the font table, the colour table, the
// document-level control words and the body are kept apart while the pages
// come, with the lists that give each font and colour its RTF number and
// the page sizes seen; at the end they are assembled into one text and
// saved.
//
// The assembled document reads: "{\rtf1\ansi\ansicpg936 ", the font table,
// the style sheet (writer without OCR only), the colour table (only once a
// colour was added), "\jexpand\dntblnsbdb\viewkind1" and what the first page
// added (margins, paper size), a blank, the pages' text, "}". It is pure
// ASCII; each line feed is saved as CR LF.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rtf {

// A position in one of the document's lists, and whether the entry was
// there already (false: it was just added).
struct ListPosition {
  int index = 0;
  bool found = false;
};

class CRtfDocument {
 public:
  // An exact match of both sizes, or a new entry at the end.
  ListPosition FindOrAddPageSize(float width, float height);

  // Components on the 0..1 scale when `fractions` (multiplied by 255
  // first), else on the 0..255 scale; an exact match of the three scaled
  // components, or a new entry at the end. A component that is not a number
  // counts as 0, so it cannot add an entry on every call.
  ListPosition FindOrAddColor(bool fractions, double red, double green, double blue);

  // An exact, case-sensitive match of the whole name, or a new entry.
  ListPosition FindOrAddFont(std::u16string_view name);

  // Insert an entry at the end of the font or colour table; the colour
  // table is written from the first colour entry on.
  void AddFont(std::string_view entry);
  void AddColorEntry(std::string_view entry);
  void AppendSettings(std::string_view text) { settings_ += text; }
  void AppendBody(std::string_view text) { body_ += text; }

  // The whole document, with or without the style sheet.
  std::string Assemble(bool withStylesheet) const;

  // Assembles and writes the document to `path` with CR LF line ends,
  // replacing a file of that name. False, leaving no file, when it cannot be
  // written completely.
  bool Save(const std::filesystem::path& path, bool withStylesheet) const;

  const std::vector<std::u16string>& fonts() const { return fonts_; }
  std::size_t colorCount() const { return colors_.size(); }
  std::size_t pageSizeCount() const { return pageSizes_.size(); }

 private:
  struct Rgb {
    double red;
    double green;
    double blue;
  };
  struct Size {
    float width;
    float height;
  };

  std::vector<Size> pageSizes_;
  std::vector<Rgb> colors_;
  std::vector<std::u16string> fonts_;
  std::string fontEntries_;
  std::string colorEntries_;
  bool colorsUsed_ = false;
  std::string settings_ = "\\jexpand\\dntblnsbdb\\viewkind1";
  std::string body_ = " ";
};

// The text with every line feed written as CR LF.
std::string WithCrLf(std::string_view text);

}  // namespace rtf
