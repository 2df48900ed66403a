#pragma once
// What a person sees of an output document, read by independent tools:
// LibreOffice (headless) turns documents into PDF, and the PDF engine's own
// tool gives the pages' text; then the words of a page model are looked up
// in that text.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Converts the documents to PDF with LibreOffice (headless, a private user
// profile below `work`) in one call, into `work`. Empty when it ran, else
// what it printed.
std::string ConvertWithLibreOffice(const std::vector<std::filesystem::path>& documents,
                                   const std::filesystem::path& work);

// The pages of a PDF (0 when it cannot be read) and the text of one page
// (1-based) as the engine's own text extraction gives it.
int PdfPageCount(const std::filesystem::path& pdf);
std::string PdfPageText(const std::filesystem::path& pdf, int page);

// One horizontal line of text on a PDF page as the engine's structured
// text gives it: its characters without blanks, and the baseline and left
// of its first character, in points from the page's top left corner.
struct PdfTextLine {
  std::string text;
  float baseline = 0;
  float left = 0;
  float textLeft = 0;  // the left of its first character that is not a blank
};

// The horizontal lines of page `page` (1-based); lines of turned text are
// left out.
std::vector<PdfTextLine> PdfTextLines(const std::filesystem::path& pdf, int page);

// One character of a PDF page: its text (UTF-8), its left and right edges
// and baseline in points from the page's top left corner, and its font
// size.
struct PdfGlyph {
  std::string text;
  float left = 0;
  float right = 0;
  float baseline = 0;
  float size = 0;
};

// The characters of page `page` (1-based) but its blanks, in the order of
// the engine's structured text.
std::vector<PdfGlyph> PdfGlyphs(const std::filesystem::path& pdf, int page);

// For each character of page `page` smaller than `smallSize` points, how
// far its baseline lies above (below when negative) that of the nearest
// character of at least that size ending left of it on its row (within
// half that character's size across); a small character with none is left
// out.
std::vector<float> SmallGlyphRises(const std::filesystem::path& pdf, int page, float smallSize);

// Empty when page 1 of `shown` raises its small characters (SmallGlyphRises)
// as page 1 of `source` does: as many, each (in order of rise) within half
// a point of the source's; otherwise both lists, for the failure message. A
// source without such characters never agrees.
std::string SmallGlyphRisesDiffer(const std::filesystem::path& source,
                                  const std::filesystem::path& shown, float smallSize);

// The characters of page `page` row by row as a person reads them across
// the page, left to right: characters whose baselines lie within a few
// points of each other form a row, ordered by their left edges (whatever
// order the PDF holds them in, which for right-to-left text is the reading
// order). Blanks left out; rows top-down.
std::vector<std::string> PdfRowsLeftToRight(const std::filesystem::path& pdf, int page);

// The text without blanks, tabs and line ends, so that words can be found
// whatever lines and spacing a reader gave them.
std::string WithoutSpaces(std::string_view text);

// The words of `words` that `text` (spaces removed) does not hold in this
// order: each is looked for after the previous one found. A word is also
// found written backwards, as right-to-left text comes out of a PDF.
std::vector<std::string> WordsOutOfOrder(std::string_view text,
                                         const std::vector<std::u16string>& words);

// The words of `words` that `text` (spaces removed) does not hold anywhere,
// forwards or backwards.
std::vector<std::string> WordsMissing(std::string_view text,
                                      const std::vector<std::u16string>& words);

// How LibreOffice shows right-to-left lines (each given as its words left
// to right as its page shows them) in the rows of its PDF
// (PdfRowsLeftToRight). A line is judged when one row, or two rows one
// after the other, hold all its words (a line wrapped more than once or
// with words lost is left to the other checks). It is out of order unless
// a row shows its words in the page's order (WordsOutOfOrder), or, wrapped
// once, a row shows its right part (read first) in order and the next row
// the rest.
struct RightToLeftOrder {
  std::size_t judged = 0;
  std::vector<std::string> outOfOrder;  // each line's words joined by blanks
};
RightToLeftOrder CheckRightToLeftLines(const std::vector<std::string>& rows,
                                       const std::vector<std::vector<std::u16string>>& lines);

// The words joined by blanks, for a failure message.
std::string JoinedWords(const std::vector<std::string>& words);

}  // namespace testsupport
