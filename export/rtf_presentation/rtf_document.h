#pragma once
// One RTF file being built: the font table, the colour table, the
// document-level control words and the body are kept apart while the pages
// come, with the lists that give each font and colour its RTF number and
// the page sizes seen; at the end they are written out one after the other.
// The body, which grows with every page, waits compressed in a file of a
// private temporary folder once it passes 256 KB, and the escaped characters
// that choose the code page are counted as it comes.
//
// The assembled document reads: "{\rtf1\ansi\ansicpg936 ", the font table,
// the style sheet (writer without OCR only), the colour table (only once a
// colour was added), "\jexpand\dntblnsbdb\viewkind1" and what the first page
// added (margins, paper size), a blank, the pages' text, "}". It is pure
// ASCII; each line feed is saved as CR LF.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "export/rtf_presentation/rtf_body_spool.h"

namespace rtf {

// Counts the characters that RTF text escapes (\uN) by the code page of
// their script, over text that comes piece by piece: an escape split
// between two pieces counts once, as in the whole text.
class ScriptTally {
 public:
  void Add(std::string_view text);
  // The code page of the script counted most often, 1252 when none; the
  // counts of `more` (another text) are added.
  int CodePage(const ScriptTally& more) const;

 private:
  // The counts with an escape left open at the end of the text closed.
  std::map<int, std::size_t> Counts() const;

  std::map<int, std::size_t> counts_;
  std::size_t backslashes_ = 0;  // the run of backslashes just read
  int digits_ = -1;              // digits read of an open \u escape; -1: none open
  unsigned code_ = 0;
};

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
  void AppendBody(std::string_view text);
  // Record that the body holds a table, and a section of two or more
  // columns; a document with both opens with a stop for readers' look-ahead.
  void NoteTable() { holdsTable_ = true; }
  void NoteColumns() { holdsColumns_ = true; }

  // The whole document, with or without the style sheet.
  std::string Assemble(bool withStylesheet) const;

  // Writes the document to `path` with CR LF line ends, replacing a file of
  // that name. False, leaving no file, when it cannot be written completely
  // (or the body's file failed).
  bool Save(const std::filesystem::path& path, bool withStylesheet);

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
  bool holdsTable_ = false;
  bool holdsColumns_ = false;
  std::string settings_ = "\\jexpand\\dntblnsbdb\\viewkind1";
  std::string body_ = " ";  // what the body's file does not hold yet
  ScriptTally bodyScripts_;

  // The body's file, once the body passed the limit; the file is closed
  // when the document is saved.
  RtfBodySpool spool_;
  bool spoolFailed_ = false;     // a write failed: the document cannot be saved
  bool spoolUnusable_ = false;   // no private folder: the body stays in memory

  // Everything before the body.
  std::string Head(bool withStylesheet) const;
  // The body's file ended, with what memory held appended; false when it failed.
  bool CloseSpool();
  // Hands the body in pieces of at most 64 KB to `piece`.
  bool ReadBody(const std::function<bool(std::string_view)>& piece) const;
};

// The text with every line feed written as CR LF.
std::string WithCrLf(std::string_view text);
// The same, appended to `out`.
void AppendWithCrLf(std::string& out, std::string_view text);

}  // namespace rtf
